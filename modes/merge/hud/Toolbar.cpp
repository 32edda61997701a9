/*
 * Drives the bottom tabs: a press on a tab runs one of the manager's Open... methods, which marks
 * the tab current, recolours all three and then asks the HUD for the matching panel. Each tab
 * answers its recolouring by tweening its icon up or down. The shared state is currentTab, which
 * makes a press on the current tab do nothing.
 */
#include "modes/merge/hud/Toolbar.h"

#include "modes/merge/hud/HUD.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/firebase/GameConfigLibrary.h"

namespace {

HUD* Hud() {
    return HUD::TryInstance();
}

}  // namespace

// Called before new tweens start, so that a quick change of tabs does not leave an upward and a
// downward tween pulling on the same icon.
void TabToolbar::KillTweens() {
    scale_.Kill(false);
    move_.Kill(false);
}

void TabToolbar::SetColor(bool isSelect) {
    for (const engine::Ref<engine::Graphic>& g : graphic)
        if (engine::Graphic* target = g.Get()) target->SetColor(isSelect ? onSelectColor : onUnselectColor);
    if (isSelect) {
        ScaleUp();
    } else {
        ScaleDown();
    }
}

void TabToolbar::ScaleUp() {
    KillTweens();
    engine::RectTransform* icon = mainIcon.Get();
    if (icon == nullptr) return;
    scale_ = engine::Tweens::Scale(icon->GetTransform(), kSelectedScale, kSeconds);
    move_ = engine::Tweens::LocalMoveY(icon->GetTransform(), kSelectedHeight, kSeconds);
}

void TabToolbar::ScaleDown() {
    KillTweens();
    engine::RectTransform* icon = mainIcon.Get();
    if (icon == nullptr) return;
    scale_ = engine::Tweens::Scale(icon->GetTransform(), 1.0f, kSeconds);
    move_ = engine::Tweens::LocalMoveY(icon->GetTransform(), kUnselectedHeight, kSeconds);
}

void ToolbarManager::OnAwake() {
    if (TabToolbar* tab = tabHome.Get()) tab->AddEvent(ButtonBase::Action(this, &ToolbarManager::OpenHome));
    if (TabToolbar* tab = tabStore.Get()) tab->AddEvent(ButtonBase::Action(this, &ToolbarManager::OpenStore));
    if (TabToolbar* tab = tabMode.Get()) tab->AddEvent(ButtonBase::Action(this, &ToolbarManager::OpenPuzzleMode));
}

void ToolbarManager::OnEnable() {
    ApplyModeTabRule();
}

void ToolbarManager::ApplyModeTabRule() {
    // One enabled mode is enough: with drop off and break on the tab still shows, and it goes only
    // when both are off.
    if (TabToolbar* tab = tabMode.Get())
        tab->Owner().SetActive(GameConfigLibrary::EnableModeDrop() || GameConfigLibrary::EnableModeBreak());
}

void ToolbarManager::Open() {
    Owner().SetActive(true);
    // Applied here as well as in OnEnable, because activating an object that is already active
    // does not enable it again.
    ApplyModeTabRule();
}

void ToolbarManager::Close() {
    Owner().SetActive(false);
}

void ToolbarManager::Select(ToolbarType tab) {
    currentTab = tab;
    const std::pair<TabToolbar*, ToolbarType> tabs[] = {
        {tabHome.Get(), ToolbarType::Home}, {tabStore.Get(), ToolbarType::Store}, {tabMode.Get(), ToolbarType::PuzzleMode}};
    for (const auto& [button, type] : tabs)
        if (button != nullptr) button->SetColor(type == tab);
}

void ToolbarManager::OpenHome() {
    // After OpenSkin the current tab is Skin, so a press on home passes this test and opens the
    // home panel.
    if (currentTab == ToolbarType::Home) return;
    // The tab is current before the HUD opens the panel, so code run by that opening already sees
    // the new tab. Without a HUD the tabs still change.
    Select(ToolbarType::Home);
    if (HUD* hud = Hud()) hud->OpenHomePanel();
}

void ToolbarManager::OpenStore() {
    if (currentTab == ToolbarType::Store) return;
    Select(ToolbarType::Store);
    if (HUD* hud = Hud()) hud->OpenShopPanel();
}

void ToolbarManager::OpenPuzzleMode() {
    if (currentTab == ToolbarType::PuzzleMode) return;
    Select(ToolbarType::PuzzleMode);
    if (HUD* hud = Hud()) hud->OpenModePuzzlePanel();
}

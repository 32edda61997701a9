/*
 * Builds the panel where the player picks a puzzle mode, and starts the chosen one. Build finds
 * the buttons and wires them; UpdateUI then refreshes the level label and shows only the cards of
 * the modes that are switched on in the config. Both play buttons take the same path: SwitcherFor
 * checks that the mode's scene exists, the highest playable level is selected, and the loader
 * changes scene. Settings and daily go through the HUD instead.
 */
#include "modes/merge/panels/ModePuzzlePanel.h"

#include <string>

#include "shell/SceneLoader.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/hud/Toolbar.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/league/ButtonOpenTrophyLeague.h"
#include "meta/league/LeagueScreens.h"
#include "meta/campaign/CampaignModeDI.h"
#include "runtime/CompositeFormat.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "services/firebase/GameConfigLibrary.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"
#include "ui/toast/ToastMultiple.h"

using CampaignModeSystem::CampaignModeDI;
using Nimbo::UI::LayoutBuilder;

namespace {

// The scene switcher, when a mode registered the scene (GameScenes); otherwise the player is told by a
// toast that the mode is still to come, and the refusal is logged.
SceneLoader* SwitcherFor(int buildIndex, const char* mode, const char* title) {
    // Tested before the loader is fetched, so a missing scene ends in a toast and a null result
    // rather than a failed load. `mode` is worded for the log, `title` for the player.
    if (!SceneLoader::IsInBuild(buildIndex)) {
        engine::Log::Warning(std::string("ModePuzzlePanel: the ") + mode + " mode is not available in this build");
        Nimbo::ToastSystem::ToastMultiple::Show(runtime::Format(ModePuzzlePanel::kComingSoonFormat, title));
        return nullptr;
    }
    return SceneLoader::Instance();
}

// Acts on the button's parent, so the whole mode card goes and not just its play button: for
// btnPlay that is "Modes/Drop", with its trophy button and level text.
void ShowParent(const engine::Ref<ButtonBase>& button, bool shown) {
    if (const ButtonBase* b = button.Get())
        if (engine::Transform* parent = b->GetTransform().Parent()) parent->Owner().SetActive(shown);
}

}  // namespace

engine::Ref<ModePuzzlePanel> ModePuzzlePanel::Build(engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    engine::Ref<ModePuzzlePanel> panel = o.AddComponent<ModePuzzlePanel>();
    panel->Group = o.GetComponent<engine::CanvasGroup>();
    panel->btnPlay = LayoutBuilder::Find<ButtonBase>(o, "Modes/Drop/BtnPlay");
    panel->btnPlayBreak = LayoutBuilder::Find<ButtonBase>(o, "Modes/Break/BtnPlayBreak");
    panel->btnTrophy = LayoutBuilder::Find<ButtonBase>(o, "Modes/Drop/BtnTrophy");
    panel->btnSetting = LayoutBuilder::Find<ButtonBase>(o, "TopBar/BtnSetting");
    panel->btnDaily = LayoutBuilder::Find<ButtonBase>(o, "TopBar/BtnDaily");
    panel->txtCurrentLevel = LayoutBuilder::Find<engine::Text>(o, "Modes/Drop/TxtCurrentLevel");
    // The trophy button opens the trophy league (or says when it unlocks); the panel's own handler stays empty.
    if (ButtonBase* trophy = panel->btnTrophy.Get()) (void)trophy->Owner().AddComponent<TrophyLeagueSystem::ButtonOpenTrophyLeague>();
    // The drop-ball card also shows the league's time left, the trophy multiplier's button and its running mark.
    if (engine::RectTransform* drop = LayoutBuilder::Find<engine::RectTransform>(o, "Modes/Drop"))
        (void)TrophyLeagueSystem::Screens::BuildModeCardControls(*drop);
    // Comes after the lookups because AddEvent passes over buttons that are still null.
    panel->AddEvent();
    return panel;
}

void ModePuzzlePanel::AddEvent() {
    if (ButtonBase* b = btnPlay.Get()) b->AddListener(ButtonBase::Action(this, &ModePuzzlePanel::ButtonPlay_OnClick));
    if (ButtonBase* b = btnPlayBreak.Get())
        b->AddListener(ButtonBase::Action(this, &ModePuzzlePanel::ButtonPlayBreak_OnClick));
    if (ButtonBase* b = btnTrophy.Get()) b->AddListener(ButtonBase::Action(this, &ModePuzzlePanel::ButtonTrophy_OnClick));
    // The HUD is looked up at the press and not kept, so the button does nothing when no HUD is
    // alive at that moment.
    if (ButtonBase* b = btnSetting.Get()) b->AddListener(ButtonBase::Action([] {
        if (HUD* hud = HUD::TryInstance()) hud->OpenSettingPopup();
    }));
    if (ButtonBase* b = btnDaily.Get()) b->AddListener(ButtonBase::Action([] {
        if (HUD* hud = HUD::TryInstance()) hud->OpenDailyPopup();
    }));
}

void ModePuzzlePanel::UpdateUI() {
    if (engine::Text* level = txtCurrentLevel.Get())
        level->SetText("LEVEL " + std::to_string(CampaignModeDI::MaxLevelCanPlay()));
    // Repeated at each refresh: as the last sibling the toolbar comes after the others in drawing
    // order, so panels under the same parent do not cover it.
    if (ToolbarManager* toolbar = ToolbarManager::TryInstance()) toolbar->GetTransform().SetAsLastSibling();
    // The two cards follow their own switches, so one can show without the other. The toolbar's
    // mode tab follows the same two switches and is hidden when both are off.
    ShowParent(btnPlayBreak, GameConfigLibrary::EnableModeBreak());
    ShowParent(btnPlay, GameConfigLibrary::EnableModeDrop());
}

void ModePuzzlePanel::ButtonPlay_OnClick() {
    SceneLoader* loader = SwitcherFor(SceneLoader::kPuzzleBuildIndex, "drop-ball", kDropBallTitle);
    // Leaving here keeps the selected level as it was; it changes only when the scene can really
    // be opened.
    if (loader == nullptr) return;
    // Set before the load, so the choice is already stored when the scene changes. With level 12
    // as the highest playable one, the label reads "LEVEL 12" and this selects 12.
    CampaignModeDI::SetLevelSelected(CampaignModeDI::MaxLevelCanPlay());
    loader->LoadPuzzle();
}

void ModePuzzlePanel::ButtonPlayBreak_OnClick() {
    SceneLoader* loader = SwitcherFor(SceneLoader::kBreakBuildIndex, "block-puzzle", kBlockPuzzleTitle);
    if (loader == nullptr) return;
    CampaignModeDI::SetLevelSelected(CampaignModeDI::MaxLevelCanPlay());
    // Sent only once the loader is there, so a press answered by the coming-soon toast does not
    // count as a started game, and before the load leaves this scene.
    AnalyticsLogEventLibrary::BreakModeStartGame();
    loader->LoadBreakMode();
}

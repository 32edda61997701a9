/*
 * Connects the booster bar's buttons to the boosters' effects on the board. Bind attaches the
 * controller to a layout node, finds its buttons and count labels by path and fills in names and
 * icons; OnStart then adds the click listeners. OpenBooster either applies the effect at once,
 * when the HUD reports unlimited use, or opens the booster popup and tells it which type was
 * chosen. ApplyEffect reaches the spawner through the game manager. The owned amounts live in
 * PrefData, and UpdateUI copies them into the labels.
 */
#include "modes/merge/boosters/BoosterController.h"

#include <memory>
#include <string>

#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/HUD.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/common/BoosterInfo.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

namespace {

// A button shows its booster as every screen does: the name and icon of the booster table.
void ShowBooster(engine::SceneObject& bar, const char* button, BoosterType type) {
    const std::shared_ptr<const BoosterInfoRow> info = BoosterInfoTable::Find(type);
    // A type without a table row leaves the button's name and icon as the layout made them.
    if (info == nullptr) return;
    // The child path is built from the button's name, so "BtnReroll" looks for "BtnReroll/Name"
    // and "BtnReroll/Glyph". These strings must match the layout's node names, and a part that is
    // not found is skipped.
    if (engine::Text* name = LayoutBuilder::Find<engine::Text>(bar, std::string(button) + "/Name")) name->SetText(info->name);
    if (engine::Image* glyph = LayoutBuilder::Find<engine::Image>(bar, std::string(button) + "/Glyph"))
        glyph->SetSprite(BoosterInfoTable::Icon(type));
}

}  // namespace

engine::Ref<BoosterController> BoosterController::Bind(engine::Transform* node) {
    // A missing node gives an empty ref, and no component is added.
    if (node == nullptr) return {};
    engine::SceneObject& o = node->Owner();
    engine::Ref<BoosterController> bar = o.AddComponent<BoosterController>();
    // The button refs must be filled before OnStart, which reads them once to add listeners. A
    // path that finds nothing leaves its ref empty, and later uses test for that.
    bar->btnBoosterDestroy = LayoutBuilder::Find<ButtonBase>(o, "BtnDestroy");
    bar->btnBoosterLevelUp = LayoutBuilder::Find<ButtonBase>(o, "BtnLevelUp");
    bar->btnBoosterReroll = LayoutBuilder::Find<ButtonBase>(o, "BtnReroll");
    bar->btnBoosterBiggestPop = LayoutBuilder::Find<ButtonBase>(o, "BtnBiggest");
    bar->btnBoosterChange = LayoutBuilder::Find<ButtonBase>(o, "BtnChange");
    bar->txtBoosterDestroy = LayoutBuilder::Find<engine::Text>(o, "BtnDestroy/Count/Label");
    bar->txtBoosterLevelUp = LayoutBuilder::Find<engine::Text>(o, "BtnLevelUp/Count/Label");
    bar->txtBoosterReroll = LayoutBuilder::Find<engine::Text>(o, "BtnReroll/Count/Label");
    bar->txtBoosterBiggetPop = LayoutBuilder::Find<engine::Text>(o, "BtnBiggest/Count/Label");
    bar->txtBoosterChange = LayoutBuilder::Find<engine::Text>(o, "BtnChange/Count/Label");
    ShowBooster(o, "BtnDestroy", BoosterType::DestroyBall);
    ShowBooster(o, "BtnLevelUp", BoosterType::LevelUp);
    ShowBooster(o, "BtnReroll", BoosterType::Reroll);
    ShowBooster(o, "BtnBiggest", BoosterType::BiggestPop);
    ShowBooster(o, "BtnChange", BoosterType::Change);
    return bar;
}

void BoosterController::OnStart() {
    // A button that Bind did not find is passed over and the others still get their listeners.
    if (ButtonBase* b = btnBoosterDestroy.Get()) b->AddListener(ButtonBase::Action(this, &BoosterController::OpenBoosterDestroy));
    if (ButtonBase* b = btnBoosterLevelUp.Get()) b->AddListener(ButtonBase::Action(this, &BoosterController::OpenBoosterLevelup));
    if (ButtonBase* b = btnBoosterReroll.Get()) b->AddListener(ButtonBase::Action(this, &BoosterController::OpenBoosterReroll));
    if (ButtonBase* b = btnBoosterBiggestPop.Get())
        b->AddListener(ButtonBase::Action(this, &BoosterController::OpenBoosterBiggetPop));
}

int BoosterController::Owned(BoosterType type) {
    return PrefData::GetBoosterAmount(type);
}

void BoosterController::SetOwned(BoosterType type, int amount) {
    (void)PrefData::SetBoosterAmount(type, amount);
}

void BoosterController::UpdateUI() {
    // Each label is paired with its stored amount, so one loop can handle them all and a missing
    // label does not stop the rest.
    const std::pair<engine::Text*, int> labels[] = {
        {txtBoosterDestroy.Get(), PrefData::BoosterDestruct()}, {txtBoosterLevelUp.Get(), PrefData::BoosterLevelup()},
        {txtBoosterReroll.Get(), PrefData::BoosterReroll()},    {txtBoosterBiggetPop.Get(), PrefData::BoosterBiggest()},
        {txtBoosterChange.Get(), PrefData::BoosterChange()}};
    // An amount of 0 or less shows "+" in place of a number, while 3 shows "3".
    for (const auto& [label, amount] : labels)
        if (label != nullptr) label->SetText(amount <= 0 ? "+" : std::to_string(amount));
}

void BoosterController::ApplyEffect(BoosterType type) {
    GameManager* manager = GameManager::TryInstance();
    // Without a manager or a live spawner there is no board to act on, and the call ends with no
    // effect.
    GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    if (spawner == nullptr) return;
    switch (type) {
        case BoosterType::DestroyBall:
            // This effect goes on after the call returns, since it runs as a routine of the
            // spawner; the other three finish within the call.
            spawner->Destroy3BallRandom();
            return;
        case BoosterType::LevelUp:
            spawner->IncreaseLevel2Ball();
            return;
        case BoosterType::Reroll:
            spawner->RerollAllBall();
            return;
        case BoosterType::BiggestPop:
            spawner->DestroyBiggestBallRandom();
            return;
        // Types without a board effect here, BoosterType::Change among them, change nothing.
        default:
            return;
    }
}

void BoosterController::OpenBooster(BoosterType type) {
    HUD* hud = HUD::TryInstance();
    if (hud == nullptr) return;
    // In unlimited mode the popup is skipped, and the stored amount is neither read nor changed
    // here.
    if (HUD::IsUnlimited()) {
        ApplyEffect(type);
        return;
    }
    // The popup needs the type to know which booster it is for. When the HUD returns no popup,
    // nothing is applied.
    if (UseBoosterUI* popup = hud->OpenBoosterPopup()) popup->SetBoosterType(type);
}

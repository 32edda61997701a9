/*
 * Shows the player's level and opens the leaderboard from it. Attach finds the label and button,
 * then Setup subscribes to the level-up event and draws the first value; OnDestroy ends the
 * subscription.
 */
#include "modes/merge/home/LevelProgressUI.h"

#include <string>

#include "modes/merge/hud/HUD.h"
#include "ui/panel/UIBase.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/common/MetaViews.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/Constant.h"

engine::Ref<LevelProgressUI> LevelProgressUI::Attach(engine::SceneObject& node) {
    engine::Ref<LevelProgressUI> widget = node.AddComponent<LevelProgressUI>();
    widget->txtLevel = Meta::Views::Find<engine::Text>(node, "BtnLeaderboard/Level");
    widget->btnLeaderboard = Meta::Views::Find<ButtonBase>(node, "BtnLeaderboard");
    widget->Setup();
    return widget;
}

void LevelProgressUI::Setup() {
    if (!listening_) {
        Qv::EventDispatcher::Instance().AddListener(
            Constant::OnLevelUp, Qv::EventDispatcher::SimpleCallback(this, &LevelProgressUI::UpdateLevel));
        listening_ = true;
    }
    if (ButtonBase* b = btnLeaderboard.Get()) b->AddListener(ButtonBase::Action(this, &LevelProgressUI::OpenLeaderboard));
    UpdateLevel();
}

void LevelProgressUI::UpdateLevel() {
    // Stored levels count from 0, so a stored 0 is shown as "1".
    if (engine::Text* level = txtLevel.Get()) level->SetText(std::to_string(PrefData::CurrentLevel() + 1));
}

void LevelProgressUI::OpenLeaderboard() {
    HUD* hud = HUD::TryInstance();
    if (hud == nullptr) return;
    hud->OpenLeaderboard();
    // The browse hook runs after opening, and only if the panel exists and the hook is set.
    if (hud->Leaderboard.IsAlive() && hud->hooks.leaderboardBrowse) hud->hooks.leaderboardBrowse();
}

void LevelProgressUI::OnDestroy() {
    // The dispatcher may be gone first during teardown, so its presence is checked before
    // Instance.
    if (listening_ && Qv::EventDispatcher::HasInstance())
        Qv::EventDispatcher::Instance().RemoveListener(
            Constant::OnLevelUp, Qv::EventDispatcher::SimpleCallback(this, &LevelProgressUI::UpdateLevel));
    listening_ = false;
}

void LevelProgressUI::OnCloned(const engine::CloneMap& map) {
    txtLevel = map.Map(txtLevel);
    btnLeaderboard = map.Map(btnLeaderboard);
    // The clone itself is not subscribed; a copied true would make Setup skip its listener.
    listening_ = false;
}

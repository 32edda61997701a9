/*
 * Builds the home panel from its layout and turns a press on play into a running merge game. Build
 * fills the fields and registers the press before it returns the panel, so the caller gets a wired
 * panel, or a null reference when the layout does not load.
 */
#include "app/hud/HomePanel.h"

#include "app/DataManager.h"
#include "app/board/GameManager.h"
#include "app/hud/HUD.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

engine::Ref<HomePanel> HomePanel::Build(engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    engine::Ref<HomePanel> panel = o.AddComponent<HomePanel>();
    panel->Group = o.GetComponent<engine::CanvasGroup>();
    panel->txtBestScore = LayoutBuilder::Find<engine::Text>(o, "BestScore");
    panel->btnPlay = LayoutBuilder::Find<ButtonBase>(o, "BtnPlay");
    // Comes after the fields are filled: AddEvent reads btnPlay and registers nothing while it is
    // null.
    panel->AddEvent();
    return panel;
}

void HomePanel::AddEvent() {
    if (ButtonBase* b = btnPlay.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::PlayGame));
}

void HomePanel::UpdateUI() {
    if (engine::Text* best = txtBestScore.Get()) best->SetText("Best: " + std::to_string(PrefData::BestScore()));
}

// The same snapshot serves both ends: Spawn runs before StartGame, SaveData after it. Without a
// DataManager or a snapshot both are skipped and the game still starts.
void HomePanel::PlayGame() {
    const DataManager* data = DataManager::TryInstance();
    LevelDataSave* snapshot = data != nullptr ? data->LevelDataSave.Get() : nullptr;
    if (snapshot != nullptr) snapshot->Spawn();
    Close();
    if (HUD* hud = HUD::TryInstance()) hud->OpenGamePopup();
    if (GameManager* manager = GameManager::TryInstance()) manager->StartGame();
    AnalyticsLogEventLibrary::PlayGame();
    if (snapshot != nullptr) snapshot->SaveData();
}

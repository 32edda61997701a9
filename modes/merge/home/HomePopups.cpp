/*
 * Builds three stacked popups from their layouts and carries out what their buttons do. Building
 * adds the popup component to the layout's root, fills its references by node path and then runs
 * AddEvent, so the listeners are attached before the caller gets the popup. UpdateUI redraws the
 * content from the stored preferences or the shop data. The settings and new-game popups put up an
 * ad in UpdateUI and take it down in Close, so those two calls belong together. Confirming a new
 * game reaches furthest: it resets the score, clears the board, switches the HUD to the game and
 * saves, in that order.
 */
#include "modes/merge/home/HomePopups.h"

#include "modes/merge/data/MergeData.h"
#include "shell/DataManager.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/popups/RecommendBallBubble.h"
#include "data/prefs/PrefData.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "meta/common/MetaViews.h"
#include "meta/shop/ShopItemViews.h"
#include "services/audio/SoundManager.h"
#include "ui/panel/ButtonBase.h"

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

namespace {

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

// Turns the raw pointer of a node lookup into a reference; a node the layout does not have becomes
// an empty reference.
engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
    return object != nullptr ? engine::Ref<engine::SceneObject>(object) : engine::Ref<engine::SceneObject>();
}

// Keeps the two pictures of a switch exclusive: true shows `on` and hides `off`, false does the
// reverse.
void ShowSwitch(const engine::Ref<engine::SceneObject>& on, const engine::Ref<engine::SceneObject>& off, bool value) {
    Show(on, value);
    Show(off, !value);
}

}  // namespace

// --- settings ----------------------------------------------------------------------------------------

engine::Ref<SettingPopup> SettingPopup::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    // A layout that cannot be built gives an empty reference, so callers must check the result
    // before using the popup.
    if (o == nullptr) return {};
    engine::Ref<SettingPopup> popup = o->AddComponent<SettingPopup>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->btnSound = Find<ButtonBase>(*o, "Content/Sound/BtnSound");
    popup->btnMusic = Find<ButtonBase>(*o, "Content/Music/BtnMusic");
    popup->btnVibration = Find<ButtonBase>(*o, "Content/Vibration/BtnVibration");
    popup->btnClose = Find<ButtonBase>(*o, "Content/BtnClose");
    popup->soundOn = RefOf(Node(*o, "Content/Sound/BtnSound/On"));
    popup->soundOff = RefOf(Node(*o, "Content/Sound/BtnSound/Off"));
    popup->musicOn = RefOf(Node(*o, "Content/Music/BtnMusic/On"));
    popup->musicOff = RefOf(Node(*o, "Content/Music/BtnMusic/Off"));
    popup->vibrationOn = RefOf(Node(*o, "Content/Vibration/BtnVibration/On"));
    popup->vibrationOff = RefOf(Node(*o, "Content/Vibration/BtnVibration/Off"));
    popup->txtVersion = Find<engine::Text>(*o, "Content/Version");
    // Has to follow the lookups above, because AddEvent reads the button references. A button that
    // was not found is skipped there and simply has no action.
    popup->AddEvent();
    return popup;
}

void SettingPopup::AddEvent() {
    if (ButtonBase* b = btnSound.Get()) b->AddListener(ButtonBase::Action(this, &SettingPopup::ChangeSoundStatus));
    if (ButtonBase* b = btnMusic.Get()) b->AddListener(ButtonBase::Action(this, &SettingPopup::ChangeMusicStatus));
    if (ButtonBase* b = btnVibration.Get()) b->AddListener(ButtonBase::Action(this, &SettingPopup::ChangeVibrationStatus));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
}

void SettingPopup::UpdateUI() {
    Ads().ShowMRec();
    // The preferences are read again on each call, so the switches show the stored state and not
    // the one from the last time the popup was drawn.
    ShowSwitch(soundOn, soundOff, PrefData::Sound());
    ShowSwitch(musicOn, musicOff, PrefData::Music());
    ShowSwitch(vibrationOn, vibrationOff, PrefData::Vibration());
    if (engine::Text* version = txtVersion.Get()) version->SetText("V" + engine::App::Version());
}

void SettingPopup::ChangeSoundStatus() {
    PrefData::SetSound(!PrefData::Sound());
    // Reads the preference back after storing it, so the picture follows what was stored.
    ShowSwitch(soundOn, soundOff, PrefData::Sound());
}

void SettingPopup::ChangeMusicStatus() {
    PrefData::SetMusic(!PrefData::Music());
    ShowSwitch(musicOn, musicOff, PrefData::Music());
    // ChangeMusicStatus is given no value, so the new preference is stored before the call.
    // Without a sound manager the switch still changes and is still stored.
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeMusicStatus();
}

void SettingPopup::ChangeVibrationStatus() {
    // The new state is worked out once, before the write. Reading it as "not stored" again after
    // SetVibration would give the opposite.
    const bool on = !PrefData::Vibration();
    PrefData::SetVibration(on);
    ShowSwitch(vibrationOn, vibrationOff, on);
    if (on) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayVibrate();
    }
}

// Takes down the ad that UpdateUI put up; without this it would outlast the popup.
void SettingPopup::Close() {
    UIBase::Close();
    Ads().HideAllMRec();
}

// --- new game ----------------------------------------------------------------------------------------

engine::Ref<NewGamePopup> NewGamePopup::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<NewGamePopup> popup = o->AddComponent<NewGamePopup>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->btnCancel = Find<ButtonBase>(*o, "Content/BtnCancel");
    popup->btnConfirm = Find<ButtonBase>(*o, "Content/BtnConfirm");
    popup->AddEvent();
    return popup;
}

void NewGamePopup::AddEvent() {
    if (ButtonBase* b = btnCancel.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
    if (ButtonBase* b = btnConfirm.Get()) b->AddListener(ButtonBase::Action(this, &NewGamePopup::PlayNewGame));
}

void NewGamePopup::UpdateUI() {
    Ads().ShowMRec();
}

void NewGamePopup::Close() {
    Ads().HideAllMRec();
    UIBase::Close();
}

// The steps build on each other: the old score and balls go first, then the HUD changes over to
// the game, then the game starts, and the save comes last. The HUD, the board and the save data
// are each optional, and a missing one skips just its own steps.
void NewGamePopup::PlayNewGame() {
    // Once per opening: a second press while it fades out would start yet another game.
    if (!Opening) return;
    const engine::Vector3 at = GetTransform().Position();
    // The score is cleared by adding its negative: at 340 points the change is -340, which leaves
    // 0. The popup's own position goes along as the place of the change.
    PrefData::AddPoint(-PrefData::CurrentPoint(), {at.x, at.y});
    GameManager* manager = GameManager::TryInstance();
    if (manager != nullptr) {
        // The balls must be gone before StartGame and SaveData below, or the old board would be
        // carried into the new game and its snapshot.
        if (GameSpawner* spawner = manager->spawner.Get()) spawner->DespawnAllBall();
    }
    PrefData::SetRewardIngameShowed(0);
    HUD* hud = HUD::TryInstance();
    if (hud != nullptr) {
        if (HomePanel* home = hud->Home.Get()) home->Close();
        if (GameUI* game = hud->Game.Get()) {
            if (RecommendBallBubble* bubble = game->recommendBallBubble.Get()) bubble->StopMove();
        }
        hud->HideAllPopup();
        hud->OpenGamePopup();
    }
    // Outside the HUD block on purpose: the game starts even when there is no HUD to switch over.
    if (manager != nullptr) manager->StartGame();
    const MergeData* data = MergeData::TryInstance();
    // Saved last, so the snapshot describes the emptied board and replaces the one of the
    // abandoned game.
    if (LevelDataSave* snapshot = data != nullptr ? data->LevelDataSave.Get() : nullptr) snapshot->SaveData();
}

// --- more coins --------------------------------------------------------------------------------------

namespace {

// Shared by Build and MakeEmbedded, so the stacked popup and the embedded panel get the same
// references and listeners.
engine::Ref<MoreCoinUI> Assemble(engine::SceneObject& o) {
    engine::Ref<MoreCoinUI> popup = o.AddComponent<MoreCoinUI>();
    popup->Group = o.GetComponent<engine::CanvasGroup>();
    popup->btnClose = Find<ButtonBase>(o, "Content/BtnClose");
    // The free coin pack is optional: without its node `freeCoin` stays empty and UpdateUI passes
    // over it.
    if (engine::SceneObject* pack = Node(o, "Content/FreeCoins")) {
        const runtime::Json* values = Meta::Views::LayoutValues(MoreCoinUI::kLayout, "Content/FreeCoins");
        popup->freeCoin = ShopFreeCoinPackView::Attach(*pack, Meta::Views::Text(values, "where", "more_coin_popup"),
                                                       Meta::Views::Text(values, "reason", "free_coin"));
    }
    popup->AddEvent();
    return popup;
}

}  // namespace

engine::Ref<MoreCoinUI> MoreCoinUI::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    return o != nullptr ? Assemble(*o) : engine::Ref<MoreCoinUI>();
}

// Same layout and wiring as Build, but handed out as a UIBase, so the window that holds it need
// not know the concrete type.
engine::Ref<UIBase> MoreCoinUI::MakeEmbedded(engine::RectTransform& slot) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, slot);
    if (o == nullptr) return {};
    // The window dims the screen itself.
    Show(Node(*o, "Dim"), false);
    return Assemble(*o);
}

void MoreCoinUI::AddEvent() {
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
}

void MoreCoinUI::UpdateUI() {
    const DataManager* data = DataManager::TryInstance();
    const ShopData* shop = data != nullptr ? data->Shop.Get() : nullptr;
    // Needs both the pack view and the shop data; if either is missing, the pack keeps what it
    // last showed.
    if (ShopFreeCoinPackView* pack = freeCoin.Get(); pack != nullptr && shop != nullptr) pack->UpdateUI(shop->Coin.Free);
}

/*
 * Implements the buttons of a cheat panel on one shared base. The base connects the click, runs
 * the derived Button_OnClick and then asks Label for the text to show, so a derived class supplies
 * only its action and, if wanted, its caption. The actions reach the HUD, background, ads facade,
 * preferences or campaign data through static accessors that may return null in the current scene;
 * such a case is logged or skipped. Toggle states such as isHide live in the button, not in the
 * object they control.
 */
#include "services/cheat/CheatButtons.h"

#include <charconv>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "app/hud/HUD.h"
#include "app/visuals/BackgroundManager.h"
#include "data/prefs/PrefData.h"
#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "modes/pegfall/progress/CampaignLevelTable.h"
#include "modes/pegfall/progress/CampaignModeDI.h"
#include "services/cheat/CheatDI.h"
#include "services/cheat/CheatUiInGame.h"
#include "ui/transition/SceneTransitioner.h"

namespace CheatSystem {
namespace {

using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsShowMode;

constexpr const char* kNoAdsManager = "AdsManager instance not exist";

// The fake network; null (logged) without an ads facade.
FakeAdsService* Fake(bool logMissing) {
    // Label code passes false for logMissing because it runs on each enable and after each click,
    // which would repeat the error.
    if (AdsManager::Instance() == nullptr) {
        if (logMissing) engine::Log::Error(kNoAdsManager);
        return nullptr;
    }
    return AdsManager::GetAdsService<FakeAdsService>("fake");
}

// Returns null after a warning that names the cheat, so callers need only a null test.
HUD* Hud(const char* cheat) {
    HUD* hud = HUD::TryInstance();
    if (hud == nullptr) engine::Log::Warning(std::string("Cheat ") + cheat + ": no merge HUD in this scene");
    return hud;
}

}  // namespace

void ButtonCheatBase::OnCreate() {
    // A button that is already assigned wins; otherwise the one on this object is used.
    if (button == nullptr) button = GetComponent<engine::Button>();
    // The label is refreshed after the action, so it shows the state the click has just produced.
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] {
        Button_OnClick();
        RefreshLabel();
    });
}

void ButtonCheatBase::OnEnable() {
    RefreshLabel();
}

void ButtonCheatBase::OnCloned(const engine::CloneMap& map) {
    // Points the clone at its own button instead of the one it was copied from.
    button = map.Map(button);
}

void ButtonCheatBase::RefreshLabel() {
    const std::optional<std::string> text = Label();
    // No value means the button has no caption of its own, and the existing text is left alone.
    if (!text) return;
    if (engine::Text* label = Owner().GetComponentInChildren<engine::Text>(true)) label->SetText(*text);
}

void ButtonCheat_BoosterUnlimited::Button_OnClick() {
    // Flipped before it is sent, so the HUD receives the new value. The flag and the label change
    // even when there is no HUD.
    isUnlimited = !isUnlimited;
    if (HUD* hud = Hud("Booster Unlimited")) hud->IsUnlimited = isUnlimited;
}

std::optional<std::string> ButtonCheat_BoosterUnlimited::Label() const {
    return isUnlimited ? "<color=green>Booster Unlimited</color>" : "Booster Limited";
}

void ButtonCheat_ChangeAdsFakeActiveMode::Button_OnClick() {
    FakeAdsService* fake = Fake(true);
    if (fake == nullptr) return;
    // Any mode other than On switches to On, which matches the label: it reads "Disable" only
    // while the mode is On.
    fake->SetActiveMode(fake->ActiveMode() == FakeAdsActiveMode::On ? FakeAdsActiveMode::Off : FakeAdsActiveMode::On);
}

std::optional<std::string> ButtonCheat_ChangeAdsFakeActiveMode::Label() const {
    if (AdsManager::Instance() == nullptr) return kNoAdsManager;
    const FakeAdsService* fake = Fake(false);
    if (fake == nullptr) return "Enable Fake Ads";
    return fake->ActiveMode() == FakeAdsActiveMode::On ? "Disable Fake Ads" : "Enable Fake Ads";
}

void ButtonCheat_ChangeAdsFakeShowMode::Button_OnClick() {
    FakeAdsService* fake = Fake(true);
    if (fake == nullptr) return;
    // Swaps Normal and Silent; the label offers "Disable" only while the mode is Silent.
    fake->SetShowMode(fake->ShowMode() == FakeAdsShowMode::Normal ? FakeAdsShowMode::Silent : FakeAdsShowMode::Normal);
}

std::optional<std::string> ButtonCheat_ChangeAdsFakeShowMode::Label() const {
    if (AdsManager::Instance() == nullptr) return kNoAdsManager;
    const FakeAdsService* fake = Fake(false);
    if (fake == nullptr) return "Enable Fake Ads Silent";
    return fake->ShowMode() == FakeAdsShowMode::Silent ? "Disable Fake Ads Silent" : "Enable Fake Ads Silent";
}

void ButtonCheat_EnableDisableCheatUiInGame::Button_OnClick() {
    // The setting changes even when no overlay exists; an overlay that is found is redrawn at once
    // from the new value.
    CheatDI::SetCheatUiInGame_IsOn(!CheatDI::cheatUiInGame_IsOn());
    if (CheatUiInGame* overlay = engine::Scenes::FindComponent<CheatUiInGame>(true)) overlay->UpdateUI();
}

std::optional<std::string> ButtonCheat_EnableDisableCheatUiInGame::Label() const {
    if (engine::Scenes::FindComponent<CheatUiInGame>(true) == nullptr) return "Cheat UI InGame instance not exist...";
    return CheatDI::cheatUiInGame_IsOn() ? "Disable Cheat UI InGame" : "Enable Cheat UI InGame";
}

void ButtonCheat_GreenScreen::Button_OnClick() {
    // The HUD receives the value held before this click, and the flag flips afterwards, with or
    // without a HUD.
    if (HUD* hud = Hud("Green Screen")) hud->TurnGreenScreen(isGreen);
    isGreen = !isGreen;
}

std::optional<std::string> ButtonCheat_GreenScreen::Label() const {
    return isGreen ? "<color=green>Green Screen</color>" : "Normal Screen";
}

void ButtonCheat_HideAllBanner::Button_OnClick() {
    if (auto* banner = AdsManager::CollapsibleBanner()) {
        banner->HideAll();
    } else {
        engine::Log::Error(kNoAdsManager);
    }
}

void ButtonCheat_HideAllMRec::Button_OnClick() {
    if (auto* mRec = AdsManager::MRec()) {
        mRec->HideAll();
    } else {
        engine::Log::Error(kNoAdsManager);
    }
}

void ButtonCheat_OpenAppLovinMediationDebugger::Button_OnClick() {
    engine::Log::Warning("Cheat: the AppLovin MAX mediation debugger is not available in this build (no such network)");
}

// Accepts only a whole number from 1 to maxLevel. With maxLevel 30, "12" gives 12, while "12a"
// stops at the letter, "31" is out of range and " 12" fails on the space; all three give no value.
// Digits too large for an int are reported by from_chars as an error and rejected as well. With
// maxLevel 0 nothing passes.
std::optional<int> ButtonCheat_SelectPegLevel::ParseLevel(const std::string& text, int maxLevel) {
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, level);
    if (text.empty() || error != std::errc() || next != end) return std::nullopt;
    if (level < 1 || level > maxLevel) return std::nullopt;
    return level;
}

void ButtonCheat_SelectPegLevel::Button_OnClick() {
    const engine::InputField* field = ipfLevel.Get();
    // A missing input field counts as empty text, which ParseLevel rejects, so the click ends in
    // the error below.
    const std::string text = field != nullptr ? field->GetText() : std::string();
    using CampaignModeSystem::CampaignLevelTable;
    using CampaignModeSystem::CampaignModeDI;
    const int maxLevel = CampaignLevelTable::MaxLevel();
    const std::optional<int> level = ParseLevel(text, maxLevel);
    // Being in range is not enough: the table must also hold that level. Nothing is written before
    // both checks pass.
    if (!level || !CampaignLevelTable::HasLevel(*level)) {
        engine::Log::Error("Sai định dạng số level");
        engine::Log::Info("Cheat Select Level: \"" + text + "\" is not a level of the campaign (1 to " +
                          std::to_string(maxLevel) + ")");
        return;
    }
    // Choosing level 5 marks 4 as the highest completed, which lowers the stored progress if it
    // was further on. Both values are set before the reload, so they are in place when the scene
    // starts again.
    CampaignModeDI::SetMaxLevelCompleted(*level - 1);
    CampaignModeDI::SetLevelSelected(*level);
    const std::string scene = engine::Scenes::Active().Name();
    // Loads the active scene again by name. Without a transitioner the choice is still stored, but
    // nothing reloads.
    if (auto* transitioner = Nimbo::SceneTransitionerSystem::SceneTransitioner::Default()) transitioner->LoadSceneAsync(scene);
}

void ButtonCheat_SelectPegLevel::OnCloned(const engine::CloneMap& map) {
    // The base call remaps the button; without it the clone would keep the source's button and
    // only the input field would be its own.
    ButtonCheatBase::OnCloned(map);
    ipfLevel = map.Map(ipfLevel);
}

void ButtonCheat_ShowHideHeaderGameUI::Button_OnClick() {
    if (HUD* hud = Hud("Show/Hide Header")) hud->IsHideHeaderGameUI = isHide;
    isHide = !isHide;
}

std::optional<std::string> ButtonCheat_ShowHideHeaderGameUI::Label() const {
    return isHide ? "Show Header" : "Hide Header";
}

void ButtonCheat_ShowHideSnowEffect::Button_OnClick() {
    // Without a background only a warning is logged, yet the flag below still flips, so the label
    // changes all the same.
    if (BackgroundManager* background = BackgroundManager::TryInstance()) {
        background->HideSnowEffect(isHide);
    } else {
        engine::Log::Warning("Cheat Show/Hide Snow Effect: no merge background in this scene");
    }
    isHide = !isHide;
}

std::optional<std::string> ButtonCheat_ShowHideSnowEffect::Label() const {
    return isHide ? "Show SNOW EFFECT" : "Hide SNOW EFFECT";
}

void ButtonCheat_ShowHideUI::Button_OnClick() {
    if (HUD* hud = Hud("Show/Hide UI")) hud->IsHideUI = isHide;
    isHide = !isHide;
}

std::optional<std::string> ButtonCheat_ShowHideUI::Label() const {
    return isHide ? "Show UI" : "Hide UI";
}

void ButtonCheat_ShowInter::Button_OnClick() {
    auto* inter = AdsManager::Interstitial();
    if (inter == nullptr) {
        engine::Log::Error(kNoAdsManager);
        return;
    }
    // The callback runs when the show finishes, and the result is read only if the token has one;
    // a show that ends without a result logs nothing.
    inter->Show("popup_cheat", "show_test")->OnFinish([](const auto& token) {
        if (token->HasResulted())
            engine::Log::Info("Show Inter Result: " + Nimbo::AdsSystem::ToString(token->Result()));
    });
}

void ButtonCheat_ShowRewarded::Button_OnClick() {
    auto* rewarded = AdsManager::Rewarded();
    if (rewarded == nullptr) {
        engine::Log::Error(kNoAdsManager);
        return;
    }
    // Same pattern as the interstitial button: this only logs the outcome, and no reward is
    // granted here.
    rewarded->Show("popup_cheat", "show_test")->OnFinish([](const auto& token) {
        if (token->HasResulted())
            engine::Log::Info("Show Rewarded Result: " + Nimbo::AdsSystem::ToString(token->Result()));
    });
}

void ButtonCheat_UnlockAllLevel::Button_OnClick() {
    // Sets the cash to kCash instead of adding to it, so repeated clicks leave the same amount. No
    // level data is written.
    PrefData::SetCash(kCash);
}

}  // namespace CheatSystem

namespace Sorvane::Core {

// Does the same as ButtonCheat_HideAllBanner, on the same banner object. The error text repeats
// kNoAdsManager as a literal, so a change to one must be made in the other.
void ButtonCheat_HideAllCollapsibleBanner::Button_OnClick() {
    if (auto* banner = Nimbo::AdsSystem::AdsManager::CollapsibleBanner()) {
        banner->HideAll();
    } else {
        engine::Log::Error("AdsManager instance not exist");
    }
}

}  // namespace Sorvane::Core

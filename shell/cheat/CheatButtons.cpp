/*
 * Turns a click on a cheat button into a call on the system it targets, then rewrites the button's
 * label. OnCreate registers a listener that runs the subclass's Button_OnClick and then
 * RefreshLabel, which asks Label for the text; OnEnable refreshes without a click. Run cheats go
 * through Switch to the RunState seam, ad cheats go to AdsManager or through Fake to the fake
 * network, and the overlay and level cheats store their new state before UpdateUI or the scene
 * reload is asked for. Toggles keep their state in a member flag, in CheatDI or in the fake
 * service.
 */
#include "shell/cheat/CheatButtons.h"

#include <charconv>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "framework/common/Seam.h"
#include "shell/run/RunState.h"
#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/campaign/CampaignModeDI.h"
#include "shell/cheat/CheatDI.h"
#include "shell/cheat/CheatUiInGame.h"
#include "ui/transition/SceneTransitioner.h"

namespace CheatSystem {
namespace {

using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsShowMode;

// Serves both as the logged error and as the label text of the two fake-network buttons.
constexpr const char* kNoAdsManager = "AdsManager instance not exist";

// The fake network; null (logged) without an ads facade.
FakeAdsService* Fake(bool logMissing) {
    // Clicks pass true and Label passes false, because labels are rebuilt on enabling and after
    // clicks and would repeat the error. Only a missing manager is logged here; callers still have
    // to check the returned service for null.
    if (AdsManager::Instance() == nullptr) {
        if (logMissing) engine::Log::Error(kNoAdsManager);
        return nullptr;
    }
    return AdsManager::GetAdsService<FakeAdsService>("fake");
}

// Sets a switch of the run (shell/run/RunState.h); without a scene that answers it, says so.
void Switch(RunSwitch which, bool on, const char* cheat, const char* target) {
    // Set returns false when nothing in the scene answers the switch. The green screen cheat then
    // logs "Cheat Green Screen: no merge HUD in this scene".
    if (!Nimbo::Seam<RunState>::Get().Set(which, on))
        engine::Log::Warning(std::string("Cheat ") + cheat + ": no merge " + target + " in this scene");
}

}  // namespace

void ButtonCheatBase::OnCreate() {
    // A button assigned beforehand wins; otherwise the Button on the same object is used, which is
    // why the popup's template can add these components without setting the field.
    if (button == nullptr) button = GetComponent<engine::Button>();
    // The label is refreshed after the click handler because Label reads the state that the
    // handler has just changed.
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] {
        Button_OnClick();
        RefreshLabel();
    });
}

void ButtonCheatBase::OnEnable() {
    RefreshLabel();
}

void ButtonCheatBase::OnCloned(const engine::CloneMap& map) {
    // Without the remap a cloned cheat would keep the reference to the source object's button, and
    // OnCreate would not replace it since it is not null.
    button = map.Map(button);
}

void ButtonCheatBase::RefreshLabel() {
    const std::optional<std::string> text = Label();
    // No text means the label written in the layout stays as it is.
    if (!text) return;
    if (engine::Text* label = Owner().GetComponentInChildren<engine::Text>(true)) label->SetText(*text);
}

void ButtonCheat_BoosterUnlimited::Button_OnClick() {
    // Flipped before it is sent, so the flag equals the state last requested and Label shows that
    // state. The green screen and show/hide cheats below send first and flip afterwards.
    isUnlimited = !isUnlimited;
    Switch(RunSwitch::BoostersUnlimited, isUnlimited, "Booster Unlimited", "HUD");
}

std::optional<std::string> ButtonCheat_BoosterUnlimited::Label() const {
    return isUnlimited ? "<color=green>Booster Unlimited</color>" : "Booster Limited";
}

void ButtonCheat_ChangeAdsFakeActiveMode::Button_OnClick() {
    FakeAdsService* fake = Fake(true);
    if (fake == nullptr) return;
    // Only On leads to Off; any other mode leads to On.
    fake->SetActiveMode(fake->ActiveMode() == FakeAdsActiveMode::On ? FakeAdsActiveMode::Off : FakeAdsActiveMode::On);
}

std::optional<std::string> ButtonCheat_ChangeAdsFakeActiveMode::Label() const {
    // There are three cases: no manager shows the error text, a manager without the fake service
    // shows the "Enable" text, and otherwise the current mode decides.
    if (AdsManager::Instance() == nullptr) return kNoAdsManager;
    const FakeAdsService* fake = Fake(false);
    if (fake == nullptr) return "Enable Fake Ads";
    return fake->ActiveMode() == FakeAdsActiveMode::On ? "Disable Fake Ads" : "Enable Fake Ads";
}

void ButtonCheat_ChangeAdsFakeShowMode::Button_OnClick() {
    FakeAdsService* fake = Fake(true);
    if (fake == nullptr) return;
    fake->SetShowMode(fake->ShowMode() == FakeAdsShowMode::Normal ? FakeAdsShowMode::Silent : FakeAdsShowMode::Normal);
}

std::optional<std::string> ButtonCheat_ChangeAdsFakeShowMode::Label() const {
    if (AdsManager::Instance() == nullptr) return kNoAdsManager;
    const FakeAdsService* fake = Fake(false);
    if (fake == nullptr) return "Enable Fake Ads Silent";
    return fake->ShowMode() == FakeAdsShowMode::Silent ? "Disable Fake Ads Silent" : "Enable Fake Ads Silent";
}

void ButtonCheat_EnableDisableCheatUiInGame::Button_OnClick() {
    // The switch is stored first because UpdateUI reads it back from CheatDI. With no overlay in
    // the scene the value still changes, and an overlay created later picks it up in its OnStart.
    CheatDI::SetCheatUiInGame_IsOn(!CheatDI::cheatUiInGame_IsOn());
    if (CheatUiInGame* overlay = engine::Scenes::FindComponent<CheatUiInGame>(true)) overlay->UpdateUI();
}

std::optional<std::string> ButtonCheat_EnableDisableCheatUiInGame::Label() const {
    if (engine::Scenes::FindComponent<CheatUiInGame>(true) == nullptr) return "Cheat UI InGame instance not exist...";
    return CheatDI::cheatUiInGame_IsOn() ? "Disable Cheat UI InGame" : "Enable Cheat UI InGame";
}

void ButtonCheat_GreenScreen::Button_OnClick() {
    // The flag holds the value the next click will send: the first click sends true, the second
    // false. Label therefore names the screen that the next click asks for.
    Switch(RunSwitch::GreenScreen, isGreen, "Green Screen", "HUD");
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

std::optional<int> ButtonCheat_SelectPegLevel::ParseLevel(const std::string& text, int maxLevel) {
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, level);
    // The whole text must be a number: "12" gives 12, while "12a" stops early, " 12" and "+12" do
    // not parse, and a value too large for int reports an error. "-3" does parse and is turned
    // down by the range check below.
    if (text.empty() || error != std::errc() || next != end) return std::nullopt;
    if (level < 1 || level > maxLevel) return std::nullopt;
    return level;
}

void ButtonCheat_SelectPegLevel::Button_OnClick() {
    const engine::InputField* field = ipfLevel.Get();
    // A missing input field counts as empty text, which ParseLevel rejects.
    const std::string text = field != nullptr ? field->GetText() : std::string();
    using CampaignModeSystem::CampaignLevelTable;
    using CampaignModeSystem::CampaignModeDI;
    const int maxLevel = CampaignLevelTable::MaxLevel();
    const std::optional<int> level = ParseLevel(text, maxLevel);
    // Being within the range is not enough; the table must also hold that very level.
    if (!level || !CampaignLevelTable::HasLevel(*level)) {
        engine::Log::Error("Sai định dạng số level");
        engine::Log::Info("Cheat Select Level: \"" + text + "\" is not a level of the campaign (1 to " +
                          std::to_string(maxLevel) + ")");
        return;
    }
    // Level 12 passes 11 as the highest completed and 12 as selected; level 1 passes 0. Both are
    // set before the reload is requested, so the reloaded scene can start from them.
    CampaignModeDI::SetMaxLevelCompleted(*level - 1);
    CampaignModeDI::SetLevelSelected(*level);
    const std::string scene = engine::Scenes::Active().Name();
    // Without a default transitioner the progress is still changed, but the scene is not reloaded.
    if (auto* transitioner = Nimbo::SceneTransitionerSystem::SceneTransitioner::Default()) transitioner->LoadSceneAsync(scene);
}

void ButtonCheat_SelectPegLevel::OnCloned(const engine::CloneMap& map) {
    ButtonCheatBase::OnCloned(map);
    ipfLevel = map.Map(ipfLevel);
}

void ButtonCheat_ShowHideHeaderGameUI::Button_OnClick() {
    Switch(RunSwitch::HideHeader, isHide, "Show/Hide Header", "HUD");
    isHide = !isHide;
}

std::optional<std::string> ButtonCheat_ShowHideHeaderGameUI::Label() const {
    return isHide ? "Show Header" : "Hide Header";
}

void ButtonCheat_ShowHideSnowEffect::Button_OnClick() {
    Switch(RunSwitch::HideSnow, isHide, "Show/Hide Snow Effect", "background");
    isHide = !isHide;
}

std::optional<std::string> ButtonCheat_ShowHideSnowEffect::Label() const {
    return isHide ? "Show SNOW EFFECT" : "Hide SNOW EFFECT";
}

void ButtonCheat_ShowHideUI::Button_OnClick() {
    Switch(RunSwitch::HideUI, isHide, "Show/Hide UI", "HUD");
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
    // The callback captures nothing, so it does not depend on this button still existing when the
    // ad finishes. The result is read only after HasResulted confirms there is one.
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
    rewarded->Show("popup_cheat", "show_test")->OnFinish([](const auto& token) {
        if (token->HasResulted())
            engine::Log::Info("Show Rewarded Result: " + Nimbo::AdsSystem::ToString(token->Result()));
    });
}

// Adds the difference to the target instead of a fixed amount: a balance of 500 adds 19500, and
// one of 25000 adds -5000.
void ButtonCheat_UnlockAllLevel::Button_OnClick() {
    (void)CoinBalance::Add(std::int64_t{kCash} - CoinBalance::Balance());
}

}  // namespace CheatSystem

namespace Sorvane::Core {

void ButtonCheat_HideAllCollapsibleBanner::Button_OnClick() {
    if (auto* banner = Nimbo::AdsSystem::AdsManager::CollapsibleBanner()) {
        banner->HideAll();
    } else {
        engine::Log::Error("AdsManager instance not exist");
    }
}

}  // namespace Sorvane::Core

// The cheat popup's buttons in the merge scene: each cheat's effect on the HUD, the background, the coins,
// the fake ad network and the saved campaign, and its label after each click; without their target they
// log and change nothing.
#include "shell/cheat/CheatButtons.h"

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/prefs/PrefData.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/campaign/CampaignModeDI.h"
#include "ui/transition/SceneTransitioner.h"
#include "framework/common/Seam.h"
#include "shell/cheat/CheatPanel.h"
#include "shell/run/RunState.h"
#include "shell/cheat/PopupCheatManager.h"
#include "shell/cheat/PopupEnableCheat.h"
#include "ui/window/WindowManager.h"
#include "tests/modes/merge/MergeFixture.h"
#include "tests/shell/cheat/CheatFixture.h"

namespace {

using namespace CheatSystem;

// Goes through OpenStatic on every call, so a test can ask for several cheats one after another.
// The case tables below hold many of these references at once and click them later, which needs
// each further open to leave the buttons found earlier alive.
template <class T>
T& Cheat() {
    PopupCheatManager* popup = PopupCheatManager::OpenStatic();
    // EXPECT and not ASSERT, because a GoogleTest ASSERT leaves the function with a plain return
    // and this one has to return a reference.
    EXPECT_NE(popup, nullptr);
    T* button = popup->Owner().GetComponentInChildren<T>(true);
    EXPECT_NE(button, nullptr);
    return *button;
}

// Reads the text component below the cheat's own object and not any state of the cheat, so a label
// check fails when a click changes the flag but leaves the old text standing.
std::string LabelOf(const ButtonCheatBase& cheat) {
    return cheat.Owner().GetComponentInChildren<engine::Text>(true)->GetText();
}

// Gives these tests a suite name of their own over the merge fixture, from which Frame() and `log`
// come.
class CheatButtonsTest : public merge::test::MergeTest {};

TEST_F(CheatButtonsTest, TheHudAndBackgroundCheatsFlipTheirFlagAndLabel) {
    // Both targets are fetched before the table is built, as its probes capture them by reference
    // and are called only later, between the clicks.
    HUD& hud = *HUD::TryInstance();
    BackgroundManager& background = *BackgroundManager::TryInstance();
    // `effect` is a probe read three times per row: before any click, after the first and after
    // the second. The wording of the labels follows no common rule: after one click the booster
    // label reads as the state just entered, while the green screen label reads "Normal Screen",
    // the mode the next click returns to. Each row therefore spells out both of its labels.
    const struct {
        const char* cheat;
        ButtonCheatBase& button;
        std::function<bool()> effect;
        const char* firstLabel;  // after the first click
        const char* secondLabel;
    } cases[] = {
        {"booster unlimited", Cheat<ButtonCheat_BoosterUnlimited>(), [] { return HUD::IsUnlimited(); },
         "<color=green>Booster Unlimited</color>", "Booster Limited"},
        {"green screen", Cheat<ButtonCheat_GreenScreen>(),
         [&] { return HUD::IsGreenScreen() && hud.scrollBg.IsAlive() && !hud.scrollBg->ActiveSelf(); },
         "Normal Screen", "<color=green>Green Screen</color>"},
        {"hide UI", Cheat<ButtonCheat_ShowHideUI>(), [] { return HUD::IsHideUI(); }, "Hide UI", "Show UI"},
        {"hide header", Cheat<ButtonCheat_ShowHideHeaderGameUI>(), [] { return HUD::IsHideHeaderGameUI(); },
         "Hide Header", "Show Header"},
        {"hide snow", Cheat<ButtonCheat_ShowHideSnowEffect>(),
         [&] { return background.snowEffect.IsAlive() && !background.snowEffect->ActiveSelf(); },
         "Hide SNOW EFFECT", "Show SNOW EFFECT"},
    };
    // All rows share one scene and one popup. The second click puts the row's flag back to off, so
    // the next row finds the HUD and the background as this one did.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cheat);
        // The starting point has to be off. With a flag already on, the first click would switch
        // it off and the labels would come in the opposite order.
        EXPECT_FALSE(c.effect());
        c.button.button->Click();
        EXPECT_TRUE(c.effect());
        EXPECT_EQ(LabelOf(c.button), c.firstLabel);
        c.button.button->Click();
        EXPECT_FALSE(c.effect());
        EXPECT_EQ(LabelOf(c.button), c.secondLabel);
    }
}

// Five quick taps on the top-left corner; whether the password popup opened.
class CheatEntryTest : public CheatButtonsTest {
protected:
    // Sends the taps as touches at a screen position instead of clicking the button object, so
    // whatever lies topmost at the corner receives them. Touch down and touch up each get a frame
    // of their own, which makes ten frames for the five taps. The panel is built first and gets
    // one frame before the first touch.
    bool FiveTapsOnTheCorner() {
        CheatSystem::CheatPanel::BuildInActiveScene();
        Frame();
        // Touch positions count from the bottom-left, so the height less 60 lies just below the
        // top edge: on a screen 1920 high, y is 1860.
        const engine::Vector2 corner{60.0f, static_cast<float>(engine::Screen::Height()) - 60.0f};
        for (int i = 0; i < 5; ++i) {
            engine::InputInjector::TouchDown(0, corner);
            Frame();
            engine::InputInjector::TouchUp(0);
            Frame();
        }
        // No frames are spent on the popup's animation, so a window that is still opening has to
        // count as well.
        return Nimbo::WindowSystem::WindowManager::IsWindowOpeningOrOpened(PopupEnableCheat::kWindowPath);
    }
};

TEST_F(CheatEntryTest, OnTheHomeScreenFiveTapsInTheTopLeftCornerOpenThePasswordPopupThroughItsBackdrop) {
    EXPECT_TRUE(FiveTapsOnTheCorner());
}

// The same five taps as in the test above, with a button placed over the corner. The control is
// created before the panel, so it is the sorting order of its canvas, and not the order of
// creation, that has to keep it on top.
TEST_F(CheatEntryTest, TapsThatAControlOverTheCornerTakesNeverCount) {
    engine::CanvasDef def;
    def.name = "Top Canvas";
    def.sortingOrder = 50;
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas(def);
    engine::RectDef corner;
    // Both anchors and the pivot at (0, 1) pin the box to the top-left corner. Its 300 x 300 size
    // then extends to the right and downwards, over the tapped point.
    corner.anchorMin = corner.anchorMax = corner.pivot = {0.0f, 1.0f};
    corner.size = {300.0f, 300.0f};
    engine::Ref<engine::Button> control = engine::UiBuilder::CreateButton("Control", canvas->GetRectTransform(), corner);
    int clicks = 0;
    control->OnClick().AddListener([&] { ++clicks; });
    EXPECT_FALSE(FiveTapsOnTheCorner());
    // Five clicks on the control show that the taps were really delivered. Without this count, a
    // popup that stays shut could just as well mean that no touch arrived anywhere.
    EXPECT_EQ(clicks, 5) << "the control had every tap";
}

// Starts below and above the target to tell setting from adding or raising: adding 20000 would
// turn 150 into 20150, and a cheat that only raises the balance would leave 50000 as it is. The
// button's class is named after levels, but its effect checked here is on the coins.
TEST_F(CheatButtonsTest, TheCoinCheatSetsTheBalanceTo20000WhateverItWas) {
    for (const int before : {0, 150, 50000}) {
        PrefData::SetCash(before);
        Cheat<ButtonCheat_UnlockAllLevel>().button->Click();
        EXPECT_EQ(PrefData::Cash(), 20000) << before;
    }
}

TEST_F(CheatButtonsTest, TheLevelCheatWritesOnlyALevelOfTheCampaignAndReloadsTheScene) {
    using CampaignModeSystem::CampaignLevelTable;
    using CampaignModeSystem::CampaignModeDI;
    // The table depends on this number: "8" is accepted as the last level and "9" refused as the
    // first one past it. A campaign of another length stops the test here, before rows that no
    // longer fit it.
    ASSERT_EQ(CampaignLevelTable::MaxLevel(), 8) << "the shipped campaign";
    // Selecting level n also marks n - 1 as the highest completed: "8" gives 8 and 7, "1" gives 1
    // and 0. The refused texts cover zero, one past the end, a negative number, a word and an
    // empty box.
    const struct {
        const char* text;
        int selected;   // -1: refused, the save keeps 2 / 5
        int completed;
    } cases[] = {{"1", 1, 0}, {"8", 8, 7}, {"0", -1, -1}, {"9", -1, -1}, {"-2", -1, -1}, {"two", -1, -1}, {"", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every row starts again from 2 and 5. No accepted row ends on either value, so a click
        // that wrote nothing cannot pass for one that worked.
        CampaignModeDI::SetLevelSelected(2);
        CampaignModeDI::SetMaxLevelCompleted(5);
        // Rows look both for the presence and for the absence of the same error line, so lines
        // from the row before must be gone.
        log.Clear();
        // Looked up again for each row, because an accepted level reloads the scene and the button
        // of the previous row cannot be relied on after that.
        ButtonCheat_SelectPegLevel& select = Cheat<ButtonCheat_SelectPegLevel>();
        select.ipfLevel->SetText(c.text);
        select.button->Click();
        if (c.selected < 0) {
            // Both lines are expected for each refusal, whether the text is no number at all or a
            // number out of range. The Vietnamese one says that the level number has the wrong
            // format.
            EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Sai định dạng số level"));
            EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "is not a level of the campaign (1 to 8)"));
            EXPECT_EQ(CampaignModeDI::LevelSelected(), 2);
            EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), 5);
        } else {
            EXPECT_FALSE(log.Contains(engine::LogKind::Error, "Sai định dạng số level"));
            EXPECT_EQ(CampaignModeDI::LevelSelected(), c.selected);
            EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), c.completed);
            int loads = 0;
            // Subscribed only after the click, so the count relies on the reload finishing in a
            // later frame and not inside Click() itself.
            const auto sub = engine::Scenes::SubscribeLoaded([&](engine::Scene scene) {
                if (scene.Name() == MergeScenes::kGameScene) ++loads;
            });
            auto* transitioner = Nimbo::SceneTransitionerSystem::SceneTransitioner::Default();
            // Waits until the scene has loaded and the transitioner is idle again. The limit of
            // 900 frames makes a reload that never comes fail at the count below instead of
            // hanging the test.
            for (int i = 0; i < 900 && (loads == 0 || transitioner->IsLoading()); ++i) Frame();
            Frame(60);  // the loading window closes
            // The callback writes to `loads`, a local of this branch, so it has to be removed
            // before the branch ends. A load in a later row would otherwise write to a variable
            // that is gone.
            engine::Scenes::UnsubscribeLoaded(sub);
            // Exactly one: the subscription also covered the 60 frames after the transition, so a
            // second reload in that time would be counted too.
            EXPECT_EQ(loads, 1) << "the active scene reloads";
        }
    }
}

// ParseLevel is given the last level as an argument, so this runs without a fixture or a scene.
// With 10 as the limit, "10" is still a level and "11" is not. "3a" and " 3" are the texts a
// lenient parser such as std::stoi would read as 3, and "99999999999" does not fit a 32-bit int;
// all three must give no level.
TEST(CheatLevelText, OnlyAWholeNumberWithinTheCampaignIsALevel) {
    const struct {
        const char* text;
        std::optional<int> level;
    } cases[] = {{"1", 1}, {"7", 7}, {"10", 10}, {"0", std::nullopt}, {"-1", std::nullopt}, {"11", std::nullopt},
                 {"", std::nullopt}, {"abc", std::nullopt}, {"3a", std::nullopt}, {" 3", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ButtonCheat_SelectPegLevel::ParseLevel(c.text, 10), c.level) << c.text;
}

// The ads cheats over the ads facade with the fake network, and without a facade.
class CheatAdsTest : public cheat::test::CheatTest {};

TEST_F(CheatAdsTest, WithoutTheMergeSceneTheSceneCheatsSaySoAndChangeNothing) {
    // The run state is installed by hand so that its switches can be read after each click. This
    // has to come before the first Get() below.
    Nimbo::Seam<RunState>::Install(RunState::MakeHolder());
    const struct {
        ButtonCheatBase& button;
        RunSwitch which;
        const char* warning;
    } cases[] = {
        {Cheat<ButtonCheat_BoosterUnlimited>(), RunSwitch::BoostersUnlimited,
         "Cheat Booster Unlimited: no merge HUD in this scene"},
        {Cheat<ButtonCheat_GreenScreen>(), RunSwitch::GreenScreen,
         "Cheat Green Screen: no merge HUD in this scene"},
        {Cheat<ButtonCheat_ShowHideUI>(), RunSwitch::HideUI,
         "Cheat Show/Hide UI: no merge HUD in this scene"},
        {Cheat<ButtonCheat_ShowHideHeaderGameUI>(), RunSwitch::HideHeader,
         "Cheat Show/Hide Header: no merge HUD in this scene"},
        {Cheat<ButtonCheat_ShowHideSnowEffect>(), RunSwitch::HideSnow,
         "Cheat Show/Hide Snow Effect: no merge background in this scene"},
    };
    // Each row pairs a cheat with the switch it would turn on. The log is cleared before the
    // click, so the warning found belongs to this row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        log_.Clear();
        c.button.button->Click();
        EXPECT_TRUE(log_.Contains(engine::LogKind::Warning, c.warning));
        // The switch must still be off, which means a cheat has to find its target before it
        // touches the run state. One that flipped first and warned afterwards would fail here.
        EXPECT_FALSE(Nimbo::Seam<RunState>::Get().IsOn(c.which));
    }
}

TEST_F(CheatAdsTest, WithoutAnAdsFacadeTheAdsCheatsOnlySaySo) {
    auto& active = Cheat<ButtonCheat_ChangeAdsFakeActiveMode>();
    // One step and no click: the cheat has to put the message on its label by itself, not only in
    // answer to a press.
    Step();
    EXPECT_EQ(LabelOf(active), "AdsManager instance not exist");
    EXPECT_EQ(LabelOf(Cheat<ButtonCheat_ChangeAdsFakeShowMode>()), "AdsManager instance not exist");
    // The list type is written out because the pointers have different types, and a bare braced
    // list could not deduce a common base for them. All seven cheats answer a click with the same
    // error line.
    for (ButtonCheatBase* cheat :
         std::initializer_list<ButtonCheatBase*>{&active, &Cheat<ButtonCheat_ChangeAdsFakeShowMode>(),
                                                 &Cheat<ButtonCheat_ShowInter>(), &Cheat<ButtonCheat_ShowRewarded>(),
                                                 &Cheat<ButtonCheat_HideAllBanner>(), &Cheat<ButtonCheat_HideAllMRec>(),
                                                 &Cheat<Sorvane::Core::ButtonCheat_HideAllCollapsibleBanner>()}) {
        log_.Clear();
        cheat->button->Click();
        EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "AdsManager instance not exist"));
    }
    // The debugger cheat stands apart from the list: without a facade it logs a warning with a
    // text of its own and not the shared error.
    log_.Clear();
    Cheat<ButtonCheat_OpenAppLovinMediationDebugger>().button->Click();
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Warning, "mediation debugger is not available"));
}

TEST_F(CheatAdsTest, TheFakeNetworkCheatsStepItsModesAndTheShowCheatsLogTheResult) {
    using Nimbo::AdsSystem::AdsManager;
    using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode;
    using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
    using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsShowMode;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Ads Manager");
    engine::Ref<FakeAdsService> fake = object->AddComponent<FakeAdsService>();
    // The service goes into the list before the first step, as initialization takes place during
    // the steps that follow. The loop allows 120 of them, and the ASSERT stops the test if the
    // facade is still not ready, since everything below needs it.
    object->AddComponent<AdsManager>()->listAdsService = {fake};
    for (int i = 0; i < 120 && !AdsManager::IsInitialized(); ++i) Step();
    ASSERT_TRUE(AdsManager::IsInitialized());

    auto& active = Cheat<ButtonCheat_ChangeAdsFakeActiveMode>();
    // Refreshed by hand, because no step has run since the popup was opened and the label is read
    // straight away.
    active.RefreshLabel();
    EXPECT_EQ(fake->ActiveMode(), FakeAdsActiveMode::OnlyOnEditor);
    EXPECT_EQ(LabelOf(active), "Enable Fake Ads");
    // OnlyOnEditor is only the starting mode here: the first click goes to On, and from then on
    // the cheat alternates between Off and On. The label names what the next click will do, so On
    // goes with "Disable Fake Ads".
    const struct {
        FakeAdsActiveMode mode;
        const char* label;
    } steps[] = {{FakeAdsActiveMode::On, "Disable Fake Ads"},
                 {FakeAdsActiveMode::Off, "Enable Fake Ads"},
                 {FakeAdsActiveMode::On, "Disable Fake Ads"}};
    for (const auto& s : steps) {
        active.button->Click();
        EXPECT_EQ(fake->ActiveMode(), s.mode);
        EXPECT_EQ(LabelOf(active), s.label);
    }

    // The show mode has two values, and two clicks go through both: Normal to Silent and back. As
    // above, the label offers the opposite of the current mode.
    auto& silent = Cheat<ButtonCheat_ChangeAdsFakeShowMode>();
    silent.button->Click();
    EXPECT_EQ(fake->ShowMode(), FakeAdsShowMode::Silent);
    EXPECT_EQ(LabelOf(silent), "Disable Fake Ads Silent");
    silent.button->Click();
    EXPECT_EQ(fake->ShowMode(), FakeAdsShowMode::Normal);
    EXPECT_EQ(LabelOf(silent), "Enable Fake Ads Silent");

    silent.button->Click();  // silent shows answer without a tap
    Cheat<ButtonCheat_ShowInter>().button->Click();
    // The result is logged some time after the click, so each show gets 60 steps to finish before
    // the next one starts.
    Step(60);
    Cheat<ButtonCheat_ShowRewarded>().button->Click();
    Step(60);
    // Only the beginning of each line is compared, so the test asks that an answer came back and
    // not which one it was.
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Log, "Show Inter Result: "));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Log, "Show Rewarded Result: "));
}

}  // namespace

// The cheat panel's way in: the five-tap gesture and its timing edges, the password popup over the remote
// password (right, wrong, empty, none configured; never logged), the open button, and the in-game overlay.
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "framework/rx/SubscribeExtension.h"
#include "shell/cheat/ButtonOpenEnableCheat.h"
#include "shell/cheat/CheatDI.h"
#include "shell/cheat/CheatPanel.h"
#include "shell/cheat/CheatUiInGame.h"
#include "shell/cheat/PopupCheatManager.h"
#include "shell/cheat/PopupEnableCheat.h"
#include "tests/shell/cheat/CheatFixture.h"
#include "ui/window/WindowManager.h"

namespace cheat::test {
namespace {

using CheatSystem::CheatDI;
using CheatSystem::PopupEnableCheat;
using Nimbo::WindowSystem::WindowManager;

constexpr double kTick = 1.0 / 64.0;  // exact in binary, so 16 ticks are exactly 0.25 s

// Clicks the button object directly and moves time by whole ticks, so each gap is exact. 16 ticks
// are the longest gap that still counts; 17 are 0.265625 s and break the series.
TEST_F(CheatTest, FiveTapsWithGapsOfAtMostAQuarterSecondOpenThePasswordPopup) {
    const struct {
        const char* story;
        // The first tap comes before the loop, so n gaps make n + 1 taps. The last row taps eight
        // times: three, a pause of 40 ticks (0.625 s), then five. The tap that ends the pause
        // counts as the first of the new series, so the popup opens on the eighth tap and not on
        // the fifth.
        std::vector<int> gaps;  // ticks between taps
        bool opens;
    } cases[] = {
        {"four quick taps", {1, 1, 1}, false},
        {"five quick taps", {1, 1, 1, 1}, true},
        {"gaps of exactly 0.25 s", {16, 16, 16, 16}, true},
        {"one gap just over 0.25 s", {16, 16, 17, 16}, false},
        {"a pause, then five again", {1, 1, 40, 1, 1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Sets the fixture up again for each row, so neither a half-counted series nor an open
        // popup passes from one row to the next.
        UiKitTest::SetUp();
        CheatSystem::CheatPanel::BuildInActiveScene();
        auto* entry = engine::Scenes::FindComponent<CheatSystem::ButtonOpenEnableCheat>();
        ASSERT_NE(entry, nullptr);
        entry->buttonEnableCheat->Click();
        for (const int gap : c.gaps) {
            Step(gap, kTick);
            // Checked before every further tap, which catches a popup that opens too early. In the
            // row with the pause, this is what shows that taps from before it are not added to
            // those after it.
            EXPECT_FALSE(WindowManager::IsWindowOpeningOrOpened(PopupEnableCheat::kWindowPath)) << "before the last tap";
            entry->buttonEnableCheat->Click();
        }
        // Read right after the last click with no step between, so the popup has to begin opening
        // within that click.
        EXPECT_EQ(WindowManager::IsWindowOpeningOrOpened(PopupEnableCheat::kWindowPath), c.opens);
    }
}

// The gesture again, but as input at a screen position, which the table above bypasses by calling
// Click(). On the fixture's 1080 x 1920 screen, the point lies 60 pixels from the left edge and 60
// from the top.
TEST_F(CheatTest, TheHiddenButtonTakesARealTapInTheTopLeftCorner) {
    CheatSystem::CheatPanel::BuildInActiveScene();
    for (int i = 0; i < 5; ++i) Tap({60.0f, 1860.0f});  // screen pixels from the bottom-left
    EXPECT_TRUE(WindowManager::IsWindowOpeningOrOpened(PopupEnableCheat::kWindowPath));
}

// `remote` tells a missing key (nullopt) from a key with an empty value. Both must refuse an empty
// input, although in the last row the two texts are equal: plain comparison is not enough, an
// empty remote password has to count as none.
TEST_F(CheatTest, OnlyTheRemotePasswordTypedExactlyEnablesCheats) {
    const struct {
        const char* story;
        std::optional<std::string> remote;
        std::string typed;
        bool enabled;
    } cases[] = {
        {"the right password", "Open Sesame", "Open Sesame", true},
        {"another case", "Open Sesame", "open sesame", false},
        {"a trailing blank", "Open Sesame", "Open Sesame ", false},
        {"a prefix", "Open Sesame", "Open", false},
        {"an empty input", "Open Sesame", "", false},
        {"no remote password, empty input", std::nullopt, "", false},
        {"no remote password, a guess", std::nullopt, "rhubarb", false},
        {"an empty remote password, empty input", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // A fresh run for each row. The first one enables cheats, and that state would otherwise
        // make the refusals after it look like successes.
        StartWithRemotePassword(c.remote);
        std::vector<bool> emitted;
        // Subscribed before the click to catch its event. The whole list is compared further down,
        // so a refused row also shows that subscribing by itself emits nothing.
        auto subscription = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            CheatDI::onCheatStateChanged(), [&emitted](const bool& on) { emitted.push_back(on); });
        PopupEnableCheat* popup = PopupEnableCheat::OpenStatic();
        ASSERT_NE(popup, nullptr);
        Step(30);
        EXPECT_FALSE(popup->buttonOpenPopupCheat->Owner().ActiveInHierarchy());
        popup->ipfPassword->SetText(c.typed);
        // Cleared after the text is set, so the entries scanned at the end of the row come from
        // the click and the two steps after it.
        log_.Clear();
        popup->buttonEnable->Click();
        Step(2);
        EXPECT_EQ(CheatDI::cheatEnabled(), c.enabled);
        EXPECT_EQ(ToastShows("Enable cheat success!"), c.enabled);
        EXPECT_EQ(ToastShows("Password error!"), !c.enabled);
        EXPECT_EQ(popup->ipfPassword->GetText(), c.enabled ? "" : c.typed) << "a wrong text stays";
        EXPECT_EQ(popup->buttonOpenPopupCheat->Owner().ActiveInHierarchy(), c.enabled);
        EXPECT_EQ(emitted, c.enabled ? std::vector<bool>{true} : std::vector<bool>{});
        for (const engine::LogEntry& entry : log_.Entries()) {
            // Empty texts are left out of the search, here and for the typed text below: find("")
            // returns 0 for any string, so every log entry would count as a leak.
            if (c.remote && !c.remote->empty()) {
                EXPECT_EQ(entry.text.find(*c.remote), std::string::npos) << entry.text;
            }
            if (!c.typed.empty()) {
                EXPECT_EQ(entry.text.find(c.typed), std::string::npos) << entry.text;
            }
        }
    }
}

// Follows one popup object through a refused click, the right password, closing and opening again,
// and then starts a second run to show that the enabled state does not outlive the first.
TEST_F(CheatTest, EnabledCheatsShowTheOpenButtonWheneverThePopupOpensAgainAndItOpensTheCheatPopup) {
    StartWithRemotePassword("pw");
    PopupEnableCheat* popup = PopupEnableCheat::OpenStatic();
    Step(30);
    // Cheats off: the open button is hidden, and a click that reaches it anyway opens nothing.
    popup->buttonOpenPopupCheat->OnClick().Invoke();
    Step(30);
    EXPECT_FALSE(WindowManager::IsWindowOpeningOrOpened(CheatSystem::PopupCheatManager::kWindowPath));
    EXPECT_TRUE(WindowManager::IsWindowOpened(PopupEnableCheat::kWindowPath));
    popup->ipfPassword->SetText("pw");
    popup->buttonEnable->Click();
    popup->SimpleClose();
    Step(30);
    // Opening again must give the same object, because the checks after this line go on using the
    // pointer from the first opening.
    ASSERT_EQ(PopupEnableCheat::OpenStatic(), popup);
    Step(30);
    EXPECT_TRUE(popup->buttonOpenPopupCheat->Owner().ActiveInHierarchy()) << "for the rest of the run";
    popup->buttonOpenPopupCheat->Click();
    // The steps let both animations end: the cheat popup has to be fully open by then, and the
    // password popup gone.
    Step(30);
    EXPECT_TRUE(WindowManager::IsWindowOpened(CheatSystem::PopupCheatManager::kWindowPath));
    EXPECT_FALSE(WindowManager::IsWindowOpeningOrOpened(PopupEnableCheat::kWindowPath));

    StartWithRemotePassword("pw");
    EXPECT_FALSE(CheatDI::cheatEnabled()) << "a new run starts with cheats off";
}

TEST_F(CheatTest, ThePasswordBoxTakesTypedTextMaskedAndTheEnableButtonReadsIt) {
    StartWithRemotePassword("Ab1");
    PopupEnableCheat* popup = PopupEnableCheat::OpenStatic();
    Step(30);
    // The field has to be active first, as the typed characters carry no target of their own. The
    // test above sets the text directly and so never goes through this path.
    popup->ipfPassword->ActivateInputField();
    engine::InputInjector::TypeText("Ab1");
    Step();
    // TextComponent() is the text as drawn: one star for each of the three characters of "Ab1",
    // then the caret. The value the button compares stays unmasked, as the click below succeeds
    // with it.
    EXPECT_EQ(popup->ipfPassword->TextComponent()->GetText(), "***|") << "masked, with the caret";
    popup->buttonEnable->Click();
    EXPECT_TRUE(CheatDI::cheatEnabled());
}

// The two buttons move the overlay between three states: shown (content on, alpha 1), faded
// (content on, alpha 0) and off (content off, alpha 0). From shown, show/hide fades and on/off
// switches off; from either of the others, both buttons lead back to shown. The root stays active
// throughout, and the clicks below walk through all six moves.
TEST_F(CheatTest, TheOverlaySwitchesItsRootContentAndFade) {
    CheatSystem::CheatPanel::BuildInActiveScene();
    Step();
    auto* overlay = engine::Scenes::FindComponent<CheatSystem::CheatUiInGame>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->root->ActiveSelf()) << "off until a cheat turns it on";
    // Setting the flag is followed by an explicit UpdateUI(), so the overlay takes it over at
    // once, without a step.
    CheatDI::SetCheatUiInGame_IsOn(true);
    overlay->UpdateUI();
    const auto state = [overlay] {
        return std::make_tuple(overlay->root->ActiveSelf(), overlay->cheatContent->ActiveSelf(),
                               overlay->rootCanvasGroup->Alpha());
    };
    EXPECT_EQ(state(), std::make_tuple(true, true, 1.0f));
    overlay->buttonShowHide->Click();
    EXPECT_EQ(state(), std::make_tuple(true, true, 0.0f)) << "on but faded";
    overlay->buttonShowHide->Click();
    EXPECT_EQ(state(), std::make_tuple(true, true, 1.0f));
    overlay->buttonOnOff->Click();
    EXPECT_EQ(state(), std::make_tuple(true, false, 0.0f));
    overlay->buttonShowHide->Click();
    EXPECT_EQ(state(), std::make_tuple(true, true, 1.0f)) << "show/hide brings off content back, visible";
    overlay->buttonShowHide->Click();
    overlay->buttonOnOff->Click();
    EXPECT_EQ(state(), std::make_tuple(true, true, 1.0f)) << "on/off turns faded content on and visible";
}

}  // namespace
}  // namespace cheat::test

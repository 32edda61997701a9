// The embedded more-coins window: its layout, the merge game's panel made by the installed maker, coins
// flying to its own counter on event 101, and the ways it closes.
#include <gtest/gtest.h>

#include "data/prefs/PrefData.h"
#include "engine/camera/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "tests/meta/MetaFixture.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/WindowManager.h"

namespace meta::test {
namespace {

using Shared::PopupMoreCoinEmbedManager;

// The window gets its panel from an installed maker and runs a coin counter of its own beside it.
// The fixture installs a maker that builds a bare panel and counts its calls, then opens the
// window and lets half a second pass. From there a cash change must become a fly-in to the
// window's counter, and closing the panel, pressing the button or having no panel must all end
// with the window closing.
constexpr double kFrame = 1.0 / 60.0;

// Stands for the merge game's more-coins panel.
class MoreCoinPanel final : public UIBase {};

class PopupMoreCoinEmbedTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        (void)engine::EventSystem::Create();
        PrefData::SetCash(300);
        // The maker is bound to this fixture, and it must be installed before a test opens the
        // window, which asks for its panel then.
        maker_ = PopupMoreCoinEmbedManager::PanelMaker(this, &PopupMoreCoinEmbedTest::MakePanel);
        PopupMoreCoinEmbedManager::InstallPanelMaker(maker_);
    }
    // The installed maker is kept statically and points at this fixture, so it has to go before
    // the fixture does. The result is ignored because one test has already uninstalled it by this
    // point.
    void TearDown() override {
        (void)PopupMoreCoinEmbedManager::UninstallPanelMaker(maker_);
        MetaTest::TearDown();
    }
    // The panel is created under the slot the window passes in, so it belongs to the window's
    // hierarchy.
    engine::Ref<UIBase> MakePanel(engine::RectTransform& slot) {
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create("More Coin", &slot.Owner());
        engine::Ref<engine::CanvasGroup> group = rect->Owner().AddComponent<engine::CanvasGroup>();
        engine::Ref<MoreCoinPanel> panel = rect->Owner().AddComponent<MoreCoinPanel>();
        // Assigned by hand, because this panel is built in code and no layout connects its group.
        panel->Group = group;
        ++panelsMade;
        return panel;
    }
    void Step(int frames = 1) { E().StepFrames(frames, kFrame); }
    void Seconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }

    PopupMoreCoinEmbedManager* Open() {
        PopupMoreCoinEmbedManager* popup = PopupMoreCoinEmbedManager::SimpleStaticOpen();
        Seconds(0.5);
        return popup;
    }
    static std::string Counter(PopupMoreCoinEmbedManager& popup) {
        return popup.coinDisplayer->textAmount->GetText();
    }

    PopupMoreCoinEmbedManager::PanelMaker maker_;
    int panelsMade = 0;
};

TEST_F(PopupMoreCoinEmbedTest, TheLayoutLoadsWhole) {
    EXPECT_NE(Nimbo::UI::UiLayout::Load(PopupMoreCoinEmbedManager::kLayoutPath), nullptr) << log.Dump();
}

TEST_F(PopupMoreCoinEmbedTest, OpeningShowsThePanelAndTheBalance) {
    PopupMoreCoinEmbedManager* popup = Open();
    ASSERT_NE(popup, nullptr) << log.Dump();
    EXPECT_EQ(panelsMade, 1);
    ASSERT_NE(popup->moreCoinUI, nullptr);
    EXPECT_TRUE(popup->moreCoinUI->Opening);
    EXPECT_TRUE(popup->GetWindowComponent()->IsOpened());
    EXPECT_EQ(Counter(*popup), "300");
}

TEST_F(PopupMoreCoinEmbedTest, BoughtCoinsFlyToTheWindowsCounter) {
    PopupMoreCoinEmbedManager* popup = Open();
    ASSERT_NE(popup, nullptr);
    PrefData::SetCash(450);  // the panel's free pack paid
    Step();
    // A plain balance signal would show 450 after one frame. Staying at 300 proves that the window
    // itself began a fly-in, since the test asks for none.
    EXPECT_EQ(Counter(*popup), "300") << "the counter waits for the coins";
    EXPECT_TRUE(popup->coinDisplayer->IsPlusEffectPlaying());
    Seconds(1.5);
    EXPECT_EQ(Counter(*popup), "450");
    EXPECT_FALSE(popup->coinDisplayer->IsPlusEffectPlaying());
}

TEST_F(PopupMoreCoinEmbedTest, ThePanelsOwnCloseClosesTheWindow) {
    PopupMoreCoinEmbedManager* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->moreCoinUI->Close();
    // The window has two frames to react to its panel closing. The check accepts a window that is
    // still closing.
    Step(2);
    EXPECT_TRUE(popup->GetWindowComponent()->IsClosingOrClosed());
}

TEST_F(PopupMoreCoinEmbedTest, TheCloseButtonClosesTheWindow) {
    PopupMoreCoinEmbedManager* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->buttonClose, nullptr);
    // Runs the click listeners directly, without a pointer event. One frame later the window is at
    // least closing, and half a second after that it must be fully closed.
    popup->buttonClose->OnClick().Invoke();
    Step();
    EXPECT_TRUE(popup->GetWindowComponent()->IsClosingOrClosed());
    Seconds(0.5);
    EXPECT_TRUE(popup->GetWindowComponent()->IsClosed());
}

TEST_F(PopupMoreCoinEmbedTest, WithoutAPanelTheWindowClosesAgain) {
    // Asserted, because with the maker still installed the rest would test the ordinary opening.
    ASSERT_TRUE(PopupMoreCoinEmbedManager::UninstallPanelMaker(maker_));
    PopupMoreCoinEmbedManager* popup = Open();
    // Opening still returns the window even though it has nothing to show. It reports the missing
    // panel in the log and closes by itself, with no action from the caller.
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Popup More Coin Embed: no more-coins panel"));
    Seconds(0.5);
    EXPECT_TRUE(popup->GetWindowComponent()->IsClosed());
}

}  // namespace
}  // namespace meta::test

// The merge scene on a notched phone (1080 x 2400, safe from y 100 to 2300): every button of the full-screen
// panels and of the toolbar stays out of the cut-outs, on the home panel, in a game, in the shop and on the
// modes panel; without a safe area the same buttons reach into them.
#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/Toolbar.h"
#include "tests/modes/merge/MergeFixture.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/UIBase.h"

namespace merge::test {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
const engine::Rect kSafe{0.0f, 100.0f, 1080.0f, 2200.0f};

class SafeAreaTest : public MergeTest {
protected:
    void TearDown() override {
        engine::Screen::ClearSafeArea();
        MergeTest::TearDown();
    }

    // The buttons shown under `panel` and under the toolbar that reach outside `area`, by name (a button
    // parked off the screen, as the recommended ball's balloon between its crossings, is not shown).
    static std::vector<std::string> ButtonsOutside(const UIBase& panel, const engine::Rect& area) {
        std::vector<std::string> outside;
        const engine::Transform* bar = ToolbarManager::Initialized() ? &ToolbarManager::Instance()->GetTransform() : nullptr;
        for (const ButtonBase* button : engine::Scenes::FindComponents<ButtonBase>()) {
            const engine::Transform& at = button->GetTransform();
            const bool mine = at.IsChildOf(panel.GetTransform()) || (bar != nullptr && at.IsChildOf(*bar));
            if (!mine || !button->Owner().ActiveInHierarchy()) continue;
            const auto corners = button->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
            const float bottom = corners[0].y;
            const float top = corners[2].y;
            if (top <= 0.0f || bottom >= static_cast<float>(kHeight)) continue;  // parked off the screen
            if (bottom < area.y - 0.5f || top > area.y + area.height + 0.5f) outside.push_back(button->Owner().Name());
        }
        return outside;
    }
    void Notch(bool safeArea) {
        engine::Screen::SetSize(kWidth, kHeight);
        if (safeArea)
            engine::Screen::SetSafeArea(kSafe);
        else
            engine::Screen::ClearSafeArea();
        Frame(2);
    }
    // Each full-screen panel as the player reaches it, with the buttons of each that reach outside `area`.
    std::vector<std::string> Tour(const engine::Rect& area) {
        std::vector<std::string> outside;
        const auto look = [&](const UIBase* panel, const char* name) {
            Seconds(0.5);  // its fade in
            EXPECT_NE(panel, nullptr) << name;
            if (panel == nullptr) return;
            for (const std::string& button : ButtonsOutside(*panel, area)) outside.push_back(std::string(name) + "/" + button);
        };
        Hud().OpenHomePanel();
        look(Hud().Home.Get(), "home");
        Play();
        look(Hud().Game.Get(), "game");
        Hud().OpenShopPanel();
        look(Hud().Shop.Get(), "shop");
        Hud().OpenModePuzzlePanel();
        look(Hud().ModePuzzle.Get(), "modes");
        return outside;
    }
};

TEST_F(SafeAreaTest, TheFullScreenPanelsKeepTheirButtonsOutOfANotchedScreensCutOuts) {
    Notch(true);
    const std::vector<std::string> outside = Tour(kSafe);
    EXPECT_TRUE(outside.empty()) << "in a cut-out: " << testing::PrintToString(outside);
}

TEST_F(SafeAreaTest, WithoutASafeAreaTheSameButtonsReachIntoTheCutOuts) {
    Notch(false);
    EXPECT_FALSE(Tour(kSafe).empty()) << "the tour would not see a panel that ignored the safe area";
}

}  // namespace
}  // namespace merge::test

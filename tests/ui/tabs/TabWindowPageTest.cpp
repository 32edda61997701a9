// Tab pages that are windows: the selected tab's window opens, the others close, at each switch.
#include <gtest/gtest.h>

#include "tests/ui/UiKitFixture.h"
#include "ui/tabs/TabContentUseWindow.h"
#include "ui/tabs/TabView.h"

namespace ui::test {
namespace {

using Nimbo::TabSystem::TabContentUseWindow;
using Nimbo::TabSystem::TabData;
using Nimbo::TabSystem::TabView;

class TabWindowPageTest : public UiKitTest {};

TEST_F(TabWindowPageTest, TheSelectedTabsWindowOpensAndTheOthersClose) {
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Tabs");
    // The view is built inactive so that listTabData is filled before activation runs its hooks;
    // both pages exist by then.
    root->SetActive(false);
    engine::Ref<TabView> view = root->AddComponent<TabView>();
    std::vector<engine::Ref<Window>> windows;
    for (int i = 0; i < 2; ++i) {
        windows.push_back(MakeWindow("Page" + std::to_string(i), Anim::Fade));
        // The page component sits on the window's own object, and that object is what the tab data
        // is given.
        engine::Ref<TabContentUseWindow> page = windows.back()->Owner().AddComponent<TabContentUseWindow>();
        page->Reset();
        view->listTabData.push_back(std::make_shared<TabData>(std::to_string(i), engine::Ref<engine::SceneObject>(&page->Owner())));
    }
    root->SetActive(true);
    Step();

    view->OpenTabImmediate(1);
    EXPECT_TRUE(windows[1]->IsOpening());
    EXPECT_FALSE(windows[0]->IsOpeningOrOpened());
    // The pause lets window 1 finish its fade, so the next switch closes a window that is fully
    // open and not one still opening.
    StepSeconds(0.5);
    view->OpenTab(0);
    EXPECT_TRUE(windows[0]->IsOpening()) << "at the switch, the start of the transition";
    EXPECT_TRUE(windows[1]->IsClosing());
    StepSeconds(0.5);
    EXPECT_TRUE(windows[0]->IsOpened());
    EXPECT_TRUE(windows[1]->IsClosed());
}

}  // namespace
}  // namespace ui::test

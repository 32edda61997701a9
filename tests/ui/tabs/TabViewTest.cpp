// TabView: the index and smooth-index rules, animated, forced, immediate and snapped openings on the
// frame clock, tab paths, adding and removing tabs, module notifications and their failures, the first
// action and the view's life.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "tests/ui/tabs/TabFixture.h"

namespace Nimbo::TabSystem::test {
namespace {

using engine::LogCapture;
using engine::LogKind;

// A switch notifies the button and the page of each tab in the list, button before page, not just
// the two tabs involved. Opening the tab that is already current changes neither index, so neither
// the event nor the modules hear of it.
TEST_F(TabTest, TheFirstSwitchReportsNoPreviousTabAndARepeatReportsNothing) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b"}));
    std::vector<std::string> switches;
    view->onSwitchTab.AddListener(SwitchRecorder(switches));

    view->OpenTabImmediate(0);
    // The listener gets the old index and tab first; before any opening these are -1 and no tab.
    EXPECT_EQ(switches, (std::vector<std::string>{"-1(none)->0(a)"}));
    EXPECT_EQ(Entries("switch"), (std::vector<std::string>{"a.button", "a.page", "b.button", "b.page"}));
    EXPECT_EQ(Entries("transition"), (std::vector<std::string>{"a.button", "a.page", "b.button", "b.page"}))
        << "the first smooth-index change pushes even at 0";

    TabJournal().clear();
    view->OpenTabImmediate(0);
    EXPECT_EQ(switches.size(), 1u);
    EXPECT_TRUE(TabJournal().empty());

    view->OpenTabImmediate(1);
    EXPECT_EQ(switches.back(), "0(a)->1(b)");
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 1.0f);
    EXPECT_EQ(view->PrevTabIndex(), 0);
}

// A speed transition lasts distance / speed, and a fixed one ignores the distance. From 0 to 3 at
// 4 tabs per second takes 0.75 s, three frames of 0.25 s. On the scaled clock at 0.5, a frame
// counts as 0.125 s and moves the index by 0.5, so six frames are needed. The unscaled clock keeps
// moving at scale 0.
TEST_F(TabTest, AnimatedOpeningsTakeTheirDurationOnTheirClock) {
    struct Case {
        const char* name;
        TabViewTransitionType type;
        bool ignoreTimeScale;
        float timeScale;
        // Smooth index at the start and after each 0.25 s frame, until it lands.
        std::vector<float> smooth;
    };
    const Case cases[] = {
        {"speed, 3 tabs at 4 per second", TabViewTransitionType::Speed, true, 1.0f, {0, 1, 2, 3}},
        {"speed, unscaled while paused", TabViewTransitionType::Speed, true, 0.0f, {0, 1, 2, 3}},
        {"fixed duration 0.25 s", TabViewTransitionType::Duration, true, 1.0f, {0, 3}},
        {"scaled clock at half speed", TabViewTransitionType::Speed, false, 0.5f, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetScale(c.timeScale);
        Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c", "d"}), [&](TabView& v, SceneObject&) {
            v.transitionType = c.type;
            v.ignoreTimeScale = c.ignoreTimeScale;
        });
        // Opened before the listener is attached, so the recorded list holds only the animated
        // switch.
        view->OpenTabImmediate(0);
        std::vector<std::string> switches;
        view->onSwitchTab.AddListener(SwitchRecorder(switches));

        view->OpenTab(3);
        EXPECT_EQ(switches, (std::vector<std::string>{"0(a)->3(d)"})) << "the switch comes at the start";
        EXPECT_EQ(view->CurrentTabIndex(), 3);
        std::vector<float> seen{view->CurrentSmoothTabIndex()};
        for (int frame = 0; frame < 10 && view->IsTransitioning(); ++frame) {
            Step(1, 0.25);
            seen.push_back(view->CurrentSmoothTabIndex());
        }
        // Vector equality compares floats exactly, which works because the expected values are
        // multiples of 0.5 and have exact float forms.
        EXPECT_EQ(seen, c.smooth);
        EXPECT_FALSE(view->IsTransitioning());
        engine::DestroyImmediate(&view->Owner());
        // The time scale is global; without this the last case would leave it at 0.5 for code that
        // runs later.
        engine::Time::SetScale(1.0f);
    }
}

// In both cases the smooth index jumps without a frame passing: with a duration of 0, and with an
// inactive view.
TEST_F(TabTest, AnOpeningOnAnInactiveViewOrWithoutDurationIsImmediate) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c"}));
    view->OpenTabImmediate(0);
    view->OpenTab(2, 0.0f);
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 2.0f);
    EXPECT_FALSE(view->IsTransitioning());

    view->Owner().SetActive(false);
    // This call names no duration and has two tabs to cover, so it is the inactive view alone that
    // makes it land at once.
    view->OpenTab(0);
    EXPECT_EQ(view->CurrentTabIndex(), 0);
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 0.0f);
    EXPECT_FALSE(view->IsTransitioning());
}

// The block belongs to the forced transition, and only calls through the driver are refused. It
// ends as soon as another opening takes over, even while the index is still moving.
TEST_F(TabTest, AForcedOpeningMakesTheDriverIneffectiveButNotTheButtons) {
    Ref<TestDriver> driver;
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c", "d"}), [&](TabView& v, SceneObject& root) {
        driver = root.AddComponent<TestDriver>();
        v.tabInteractive = driver;
    });
    view->OpenTabImmediate(0);
    view->OpenTabForce(2);  // 0.5 s
    EXPECT_TRUE(view->IsBlockInteractive());
    // Had these calls got through, the current tab would be 1 and the transition would have
    // stopped, as happens with the plain one below.
    driver->SetCurrentTabIndex(1, true, true);
    driver->SetCurrentSmoothTabIndex(0.7f, true);
    EXPECT_EQ(view->CurrentTabIndex(), 2);
    EXPECT_TRUE(view->IsTransitioning());
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 1.0f);

    // A tab button still opens its tab (a plain opening that replaces the forced one).
    view->GetTabButton(3)->Button()->Click();
    EXPECT_EQ(view->CurrentTabIndex(), 3);
    EXPECT_FALSE(view->IsBlockInteractive());
    // From the 1 reached to tab 3 is two tabs, which take 0.5 s at 4 per second, so two frames
    // finish it.
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 3.0f);

    // Free again: the driver's calls land and stop a plain transition.
    view->OpenTab(0);
    driver->SetCurrentSmoothTabIndex(2.5f, true);
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 2.5f);
}

// The target is the nearest tab, held within the list, and the time is the distance at 4 tabs per
// second. At 2.6 the nearest whole number is 3, but the last tab is 2, so 0.6 tabs take 0.15 s. At
// -0.3 the target is 0, reached in 0.3 / 4 = 0.075 s.
TEST_F(TabTest, SnappingGoesToTheNearestTabAtTheSnapSpeed) {
    struct Case {
        float smooth;
        int tab;
        double seconds;
    };
    for (const Case& c : {Case{2.4f, 2, 0.1}, Case{2.6f, 2, 0.15}, Case{0.4f, 0, 0.1}, Case{-0.3f, 0, 0.075}}) {
        SCOPED_TRACE(c.smooth);
        Ref<TestDriver> driver;
        Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c"}), [&](TabView& v, SceneObject& root) {
            driver = root.AddComponent<TestDriver>();
            v.tabInteractive = driver;
        });
        // Tab 1 is the target of no case, so a current tab left unchanged would show.
        view->OpenTabImmediate(1);
        driver->SetCurrentSmoothTabIndex(c.smooth, true);
        view->SnapTab();
        EXPECT_EQ(view->CurrentTabIndex(), c.tab);
        // Stepping to 0.01 s before the expected end and then 0.01 s past it pins the duration
        // from both sides.
        Step(1, c.seconds - 0.01);
        EXPECT_TRUE(view->IsTransitioning());
        Step(1, 0.02);
        EXPECT_FALSE(view->IsTransitioning());
        EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), static_cast<float>(c.tab));
        engine::DestroyImmediate(&view->Owner());
    }
}

TEST_F(TabTest, AnImmediateOpeningStopsARunningTransition) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c", "d"}));
    view->OpenTabImmediate(0);
    view->OpenTabForce(3);
    Step(1, 0.25);
    view->OpenTabImmediate(1);
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_FALSE(view->IsBlockInteractive());
    // At 4 tabs per second the forced opening had 0.5 s left; stepping a full second shows that
    // nothing is still pulling the index towards tab 3.
    Step(4, 0.25);
    EXPECT_EQ(view->CurrentTabIndex(), 1);
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 1.0f);
}

// A path is walked from the outer view inwards: each level opens its tab, then the rest goes to
// that tab's childTabView. Levels already passed stay opened when a later one fails.
TEST_F(TabTest, PathsOpenNestedTabsLevelByLevel) {
    Ref<TabView> skins;
    Ref<TabView> shop = MakeView("ShopTabs", Tabs({"coins", "skins"}));
    Ref<TabView> main = MakeView("MainTabs", Tabs({"home", "shop"}), [&](TabView& v, SceneObject&) {
        v.listTabData[1]->childTabView = shop;
    });
    main->OpenTabImmediate(0);
    shop->OpenTabImmediate(0);

    // Both separators work in one path, and the trailing one adds no level.
    main->OpenTabImmediate("shop\\skins/");
    EXPECT_EQ(main->CurrentTabIndex(), 1);
    EXPECT_EQ(shop->CurrentTabIndex(), 1);

    // Animated along the path: each level starts its own transition.
    main->OpenTab("/home");
    EXPECT_EQ(main->CurrentTabIndex(), 0);
    EXPECT_TRUE(main->IsTransitioning());
    Step(1, 0.25);
    EXPECT_FALSE(main->IsTransitioning());
    main->OpenTabForce("shop/coins");
    EXPECT_TRUE(main->IsBlockInteractive());
    EXPECT_TRUE(shop->IsBlockInteractive());
    Step(3, 0.25);

    EXPECT_EQ(main->GetTabData("shop/skins")->id, "skins");
    EXPECT_EQ(main->GetTabContent("shop\\coins"), shop->GetTabContent(0));
    EXPECT_EQ(main->GetTabButton("home"), main->GetTabButton(0));

    struct Case {
        const char* path;
        const char* error;  // null: no log
        int mainTab, shopTab;
    };
    const Case cases[] = {
        {"", "TabPath cannot empty", 1, 0},
        {"nope", "Has not tab with id: nope", 1, 0},
        {"home/x", "Tab 'home' has no childTabView to open tab 'x'", 0, 0},
        {"shop/nope", "Has not tab with id: nope", 1, 0},
        {"shop//coins", "Has not tab with id: ", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both views return to a known state because "home/x" leaves main on tab 0: its first
        // level is valid and is opened before the missing child view is noticed.
        main->OpenTabImmediate(1);
        shop->OpenTabImmediate(0);
        LogCapture log;
        main->OpenTabImmediate(c.path);
        EXPECT_TRUE(log.Contains(LogKind::Error, c.error)) << log.Dump();
        // One error per bad path: the walk stops at the level that fails.
        EXPECT_EQ(log.CountKind(LogKind::Error), 1u);
        EXPECT_EQ(main->CurrentTabIndex(), c.mainTab);
        EXPECT_EQ(shop->CurrentTabIndex(), c.shopTab);
    }

    // Lookups by path: a missing id is none without a log; a missing child view logs.
    LogCapture log;
    EXPECT_EQ(main->GetTabData("nope"), nullptr);
    EXPECT_EQ(main->GetTabData("shop/nope"), nullptr);
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u);
    EXPECT_EQ(main->GetTabData("home/x"), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Tab 'home' has no childTabView to open tab 'x'"));
}

// Runs of separators are dropped at both ends but not merged inside, so "a//b" has three levels. A
// path of separators alone still gives one entry, not an empty list.
TEST_F(TabTest, SplittingPaths) {
    using Ids = std::vector<std::string>;
    EXPECT_EQ(TabView::SplitTabPath("shop\\skins/"), (Ids{"shop", "skins"}));
    EXPECT_EQ(TabView::SplitTabPath("//a/b//"), (Ids{"a", "b"}));
    EXPECT_EQ(TabView::SplitTabPath("a"), (Ids{"a"}));
    EXPECT_EQ(TabView::SplitTabPath("/"), (Ids{""}));
    EXPECT_EQ(TabView::SplitTabPath("a//b"), (Ids{"a", "", "b"}));
}

TEST_F(TabTest, BadIndexesThrowAndAnEmptyViewLogs) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b"}));
    // Only out_of_range is turned into text; another exception type would leave the lambda and
    // fail the test.
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::out_of_range& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(message([&] { view->OpenTab(5); }), "Tab index out of range");
    EXPECT_EQ(message([&] { view->OpenTabImmediate(-1); }), "Tab index out of range");
    EXPECT_EQ(message([&] { (void)view->GetTabData(2); }), "Tab index out of range");
    EXPECT_EQ(message([&] { view->SetCurrentTabIndex(7, true, true); }), "Tab index out of range: 7");
    EXPECT_EQ(message([&] { view->RemoveTab(2); }), "TabIndex out of range");

    // With no tabs the same calls do not throw, even though index 0 does not exist: each logs one
    // error, four in all, and the lookup gives null.
    Ref<TabView> empty = MakeView("Empty", {});
    LogCapture log;
    empty->OpenTab(0);
    empty->OpenTabImmediate(0);
    EXPECT_EQ(empty->GetTabData(0), nullptr);
    empty->SnapTab();
    EXPECT_EQ(log.Count(LogKind::Error, "List tab empty"), 4u) << log.Dump();
}

TEST_F(TabTest, RemovingTabsRenumbersTheRestAndLeavesTheCurrentIndex) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"A", "B", "C"}), [](TabView& v, SceneObject& root) {
        v.listTabMotor.push_back(root.AddComponent<RecordingMotor>("motor"));
    });
    view->OpenTabImmediate(0);
    std::vector<std::string> removed;
    view->onRemoveTab.AddListener([&](const TabDataPtr& t, int i) { removed.push_back(t->id + std::to_string(i)); });
    TabJournal().clear();

    // The tabs behind the removed one are told their new index before the motor hears of the
    // removal, and the motor gets the index the tab had. A's own modules get no notice.
    view->RemoveTab(0);
    EXPECT_EQ(TabJournal(), (std::vector<std::string>{"B.button:index 1->0", "B.page:index 1->0",
                                                       "C.button:index 2->1", "C.page:index 2->1",
                                                       "motor:remove A 0"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"A0"}));
    EXPECT_EQ(view->CurrentTabIndex(), 0) << "now names B";

    // The current tab (index 1, C) is removed: the next switch has no previous tab to report.
    view->OpenTabImmediate(1);
    // Removing C leaves the index at 1 in a list that now holds only B, so the next switch reports
    // index 1 with no tab.
    view->RemoveTab(1);
    std::vector<std::string> switches;
    view->onSwitchTab.AddListener(SwitchRecorder(switches));
    view->OpenTabImmediate(0);
    EXPECT_EQ(switches, (std::vector<std::string>{"1(none)->0(B)"}));

    view->RemoveAllTab();
    EXPECT_EQ(view->TabCount(), 0);
}

TEST_F(TabTest, AddedTabsAreInitialisedBoundAndAnnounced) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"a"}), [](TabView& v, SceneObject& root) {
        v.listTabMotor.push_back(root.AddComponent<RecordingMotor>("motor"));
    });
    view->OpenTabImmediate(0);
    std::vector<std::string> added;
    view->onAddTab.AddListener([&](const TabDataPtr& t, int i) { added.push_back(t->id + std::to_string(i)); });
    TabJournal().clear();

    Ref<engine::RectTransform> page = engine::UiBuilder::CreateRect("b.page", Root());
    Ref<RecordingContent> content = page->Owner().AddComponent<RecordingContent>("b.page");
    content->Reset();
    const TabDataPtr tab = view->AddTab("b", &page->Owner());
    // The new page is initialised before it is bound to the view, and the motor is told last.
    EXPECT_EQ(TabJournal(), (std::vector<std::string>{"b.page:init", "b.page:view", "motor:add b 1"}));
    EXPECT_EQ(added, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(content->TabIndex, 1);
    EXPECT_EQ(view->GetTabContent(1), content.Get());
    EXPECT_EQ(view->CurrentTabIndex(), 0);

    view->OpenTabImmediate(1);
    EXPECT_TRUE(content->IsSelected());
}

TEST_F(TabTest, AFailingModuleIsLoggedOncePerPushAndTheOthersStillRun) {
    Ref<TabView> view = MakeView("Tabs", {{"a", true, {}}, {"b", true, "transition"}, {"c", true, {}}},
                                 [](TabView& v, SceneObject& root) {
                                     v.listTabMotor.push_back(root.AddComponent<RecordingMotor>("motor"));
                                 });
    int transitions = 0;
    view->onTransition.AddListener([&] { ++transitions; });
    view->OpenTabImmediate(0);
    TabJournal().clear();
    // The first opening also pushes, so its entries and its count are cleared, and the log is
    // captured only from here on.
    transitions = 0;

    LogCapture log;
    view->OpenTab(2);  // 0.5 s: pushes at 0.25 and at the end
    Step(2, 0.25);
    // b is set up to fail in its transition notice. Two pushes log two exceptions, while c and the
    // motor, which come after b, still get theirs.
    EXPECT_EQ(log.CountKind(LogKind::Exception), 2u) << log.Dump();
    EXPECT_EQ(Entries("transition"),
              (std::vector<std::string>{"a.button", "a.page", "b.button", "b.page", "c.button", "c.page", "motor",
                                        "a.button", "a.page", "b.button", "b.page", "c.button", "c.page", "motor"}));
    EXPECT_EQ(transitions, 2);
}

// A first action at creation or first enable has run by the time activation returns; at the first
// frame it waits for one step. An animated action also reads 2 at once, because the current index
// changes at the start of the transition.
TEST_F(TabTest, TheFirstActionRunsAtItsMomentUnlessAnOpeningCameFirst) {
    using When = TabView::FirstAction::WhenType;
    using Action = TabView::FirstAction::ActionType;
    struct Case {
        const char* name;
        When when;
        Action action;
        bool openBefore;  // an explicit opening while inactive, before the first enable
        int tabAfterActivation;
        int tabAfterFirstFrame;
    };
    const Case cases[] = {
        {"created", When::Created, Action::OpenImmediate, false, 2, 2},
        {"first enable", When::FirstEnable, Action::OpenImmediate, false, 2, 2},
        {"first frame", When::FirstFrame, Action::OpenImmediate, false, 0, 2},
        {"animated", When::FirstEnable, Action::Open, false, 2, 2},
        {"an earlier opening wins", When::FirstFrame, Action::OpenImmediate, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c"}), [&](TabView& v, SceneObject&) {
            v.firstAction.when = c.when;
            v.firstAction.actionType = c.action;
            v.firstAction.openTab = "c";
        }, nullptr, false);
        if (c.openBefore) view->OpenTabImmediate(1);
        view->Owner().SetActive(true);
        EXPECT_EQ(view->CurrentTabIndex(), c.tabAfterActivation);
        Step();
        EXPECT_EQ(view->CurrentTabIndex(), c.tabAfterFirstFrame);
        // Also true when the earlier opening took the action's place, so the flag means the matter
        // is settled, not that the action opened its tab.
        EXPECT_TRUE(view->firstAction.isPerformed);
        engine::DestroyImmediate(&view->Owner());
    }

    // A blank path does nothing.
    Ref<TabView> blank = MakeView("Tabs", Tabs({"a", "b"}), [](TabView& v, SceneObject&) {
        v.firstAction.openTab = "  ";
    });
    std::vector<std::string> switches;
    blank->onSwitchTab.AddListener(SwitchRecorder(switches));
    Step();
    EXPECT_TRUE(switches.empty());
}

TEST_F(TabTest, ATransitionCutShortByDeactivationEndsOnItsTab) {
    Ref<TestDriver> driver;
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c", "d"}), [&](TabView& v, SceneObject& root) {
        driver = root.AddComponent<TestDriver>();
        v.tabInteractive = driver;
    });
    view->OpenTabImmediate(0);
    view->OpenTabForce(3);
    Step(1, 0.25);
    view->Owner().SetActive(false);
    EXPECT_FALSE(view->IsBlockInteractive());
    EXPECT_FALSE(view->IsTransitioning());
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 1.0f);
    view->Owner().SetActive(true);
    // Activation puts the smooth index on the current tab with no frame stepped; the rest of the
    // transition is not played.
    EXPECT_FLOAT_EQ(view->CurrentSmoothTabIndex(), 3.0f);
}

TEST_F(TabTest, ModulesAreInitialisedOnceAndBoundToTheirView) {
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b"}));
    EXPECT_EQ(Entries("init"), (std::vector<std::string>{"a.button", "a.page", "b.button", "b.page"}));
    EXPECT_EQ(Entries("view"), (std::vector<std::string>{"a.button", "a.page", "b.button", "b.page"}));
    TabButton* button = view->GetTabButton(1);
    EXPECT_EQ(button->TabView.Get(), view.Get());
    EXPECT_EQ(button->TabIndex, 1);
    EXPECT_EQ(button->OldTabIndex, -1);
    EXPECT_THROW(button->SetTabView(nullptr, 0), std::invalid_argument);
    // The view is initialised already, so this call adds nothing: two tabs with two modules each
    // stay at 4 entries.
    view->InitIfNot();
    EXPECT_EQ(Entries("init").size(), 4u);
}

}  // namespace
}  // namespace Nimbo::TabSystem::test

// The ready-made tab modules: button and page looks at the switch and the transition, the page dots, the
// scroll view that follows the smooth index and the swipe driver with its velocity threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/LogCapture.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/tabs/TabFixture.h"
#include "ui/tabs/TabButtonChangeAnimation.h"
#include "ui/tabs/TabButtonChangeColor.h"
#include "ui/tabs/TabButtonChangeSprite.h"
#include "ui/tabs/TabButtonChangeUI.h"
#include "ui/tabs/TabContentChangeActive.h"
#include "ui/tabs/TabContentOnOffCanvas.h"
#include "ui/tabs/TabInteractiveScrollViewSimple.h"
#include "ui/tabs/TabMotorDotSimple.h"
#include "ui/tabs/TabMotorScrollViewSimple.h"

namespace Nimbo::TabSystem::test {
namespace {

using engine::Color;
using engine::LogCapture;
using engine::LogKind;
using engine::RectTransform;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;

// A view whose tabs' buttons and pages carry modules of kinds B and C, made by `decorate`.
class TabModuleTest : public TabTest {
protected:
    // Builds a view in the manner of MakeView, but with module types chosen by the test. decorate
    // gets each tab's two modules and its index, and runs before the view's creation hooks.
    template <class B, class C>
    Ref<TabView> MakeModuleView(int tabs, const std::function<void(B&, C&, int)>& decorate) {
        Ref<RectTransform> root = UiBuilder::CreateRect("Tabs", Root());
        // The root stays inactive until the tab list is complete, so the view starts up with all
        // its tabs and their decorated modules.
        root->Owner().SetActive(false);
        Ref<TabView> view = root->Owner().AddComponent<TabView>();
        for (int i = 0; i < tabs; ++i) {
            Ref<engine::Button> button = UiBuilder::CreateButton("button" + std::to_string(i), *root);
            Ref<B> b = button->Owner().template AddComponent<B>();
            // Reset comes before decorate, so that whatever it sets up cannot overwrite the test's
            // own values.
            b->Reset();
            Ref<RectTransform> page = UiBuilder::CreateRect("page" + std::to_string(i), *root);
            Ref<C> c = page->Owner().template AddComponent<C>();
            c->Reset();
            decorate(*b, *c, i);
            view->listTabData.push_back(std::make_shared<TabData>(std::to_string(i), Ref<SceneObject>(&button->Owner()),
                                                                  Ref<SceneObject>(&page->Owner())));
        }
        root->Owner().SetActive(true);
        return view;
    }
};

TEST_F(TabModuleTest, ButtonColoursChangeAtTheSwitchThatStartsTheTransition) {
    Ref<TabView> view = MakeModuleView<TabButtonChangeColor, TabContentDoNothing>(3, [](auto&, auto&, int) {});
    view->OpenTabImmediate(0);
    const auto colours = [&] {
        std::vector<Color> out;
        // The cast holds because the view was built with this button type for each tab.
        for (int i = 0; i < 3; ++i)
            out.push_back(static_cast<TabButtonChangeColor*>(view->GetTabButton(i))->imageBackground->GetColor());
        return out;
    };
    const Color white{1, 1, 1, 1};
    const Color green{0, 1, 0, 1};
    EXPECT_EQ(colours(), (std::vector<Color>{green, white, white}));
    // No frame is stepped between this call and the colour check, so the colours must change
    // within the call, while the transition is still under way.
    view->OpenTab(2);
    EXPECT_TRUE(view->IsTransitioning());
    EXPECT_EQ(colours(), (std::vector<Color>{white, white, green}));
}

TEST_F(TabModuleTest, SpritesAndObjectsFollowTheSelection) {
    const engine::SpriteRef normal = engine::MakeSprite("normal");
    const engine::SpriteRef selected = engine::MakeSprite("selected");
    std::vector<Ref<RectTransform>> normalUI, selectedUI;
    // Two views cover four modules: one pairs sprites with pages switched by their active flag,
    // the other pairs swapped objects with pages switched by their canvas.
    Ref<TabView> sprites = MakeModuleView<TabButtonChangeSprite, TabContentChangeActive>(
        2, [&](TabButtonChangeSprite& b, TabContentChangeActive&, int) {
            b.normalSprite = normal;
            b.selectedSprite = selected;
        });
    Ref<TabView> objects = MakeModuleView<TabButtonChangeUI, TabContentOnOffCanvas>(
        2, [&](TabButtonChangeUI& b, TabContentOnOffCanvas& c, int i) {
            normalUI.push_back(UiBuilder::CreateRect("normal" + std::to_string(i), Root()));
            selectedUI.push_back(UiBuilder::CreateRect("selected" + std::to_string(i), Root()));
            // The module gets the scene object itself, so later growth of the vector does not
            // affect it.
            b.normalUI = &normalUI.back()->Owner();
            b.selectedUI = &selectedUI.back()->Owner();
            c.canvas = UiBuilder::CreateCanvas({}, &c.Owner());
            // The canvas object starts inactive, so the check below also shows that the module
            // activates it. From then on only the canvas component is switched on and off.
            c.canvas->Owner().SetActive(false);
        });
    // Opening 1 and then 0 puts each tab through both the selected and the unselected look.
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab);
        sprites->OpenTabImmediate(tab);
        objects->OpenTabImmediate(tab);
        for (int i = 0; i < 2; ++i) {
            const bool on = i == tab;
            EXPECT_EQ(static_cast<TabButtonChangeSprite*>(sprites->GetTabButton(i))->imageBackground->GetSprite(),
                      on ? selected : normal);
            EXPECT_EQ(sprites->GetTabContent(i)->Content()->ActiveSelf(), on);
            EXPECT_EQ(selectedUI[static_cast<size_t>(i)]->Owner().ActiveSelf(), on);
            EXPECT_EQ(normalUI[static_cast<size_t>(i)]->Owner().ActiveSelf(), !on);
            const auto* canvasPage = static_cast<TabContentOnOffCanvas*>(objects->GetTabContent(i));
            EXPECT_TRUE(canvasPage->canvas->Owner().ActiveSelf()) << "the page stays in the hierarchy";
            EXPECT_EQ(canvasPage->canvas->Enabled(), on);
        }
    }
}

TEST_F(TabModuleTest, ButtonAnimatorsCrossFadeAtEveryTransitionPush) {
    Ref<engine::AnimatorController> controller = engine::DataAsset::Create<engine::AnimatorController>("tab");
    engine::AnimatorLayer layer;
    // The module's state names are left at their defaults here, and the controller's states have
    // to match them for the cross fade to find its target.
    layer.states = {{.name = "normal", .length = 1.0f, .loop = true}, {.name = "selected", .length = 1.0f, .loop = true}};
    controller->AddLayer(layer);
    Ref<TabView> view = MakeModuleView<TabButtonChangeAnimation, TabContentDoNothing>(
        2, [&](TabButtonChangeAnimation& b, TabContentDoNothing&, int) {
            // The animator is added while the view is still inactive, so the module has it before
            // the first push.
            b.animator = b.Owner().AddComponent<engine::Animator>(controller);
            b.transitionDuration = 0.5f;
        });
    view->OpenTabImmediate(1);
    const auto animator = [&](int i) {
        return static_cast<TabButtonChangeAnimation*>(view->GetTabButton(i))->animator.Get();
    };
    // An update of zero seconds takes up the requested cross fade without moving it on, so the
    // transition can be examined at its start.
    animator(0)->Update(0.0f);
    animator(1)->Update(0.0f);
    EXPECT_TRUE(animator(1)->IsInTransition(0));
    EXPECT_TRUE(animator(1)->NextStateInfo(0).IsName("selected"));
    EXPECT_FLOAT_EQ(animator(1)->TransitionInfo(0).durationSeconds, 0.5f);
    EXPECT_EQ(animator(0)->CurrentStateName(0), "normal");
}

TEST_F(TabModuleTest, TheMarkerSitsBetweenTheDotsOfTheSmoothIndex) {
    Ref<TestDriver> driver;
    Ref<TabMotorDotSimple> dots;
    Ref<RectTransform> container = UiBuilder::CreateRect("Dots", Root());
    Ref<RectTransform> oldDot = UiBuilder::CreateRect("OldDot", *container);
    Ref<SceneObject> dotTemplate = SceneObject::CreateTemplate("Dot");
    // The dots are placed through their rectangles, so the template needs one before it is copied.
    engine::RectTransform::Ensure(*dotTemplate);
    Ref<RectTransform> marker = UiBuilder::CreateRect("Marker", Root());
    Ref<TabView> view = MakeView("Tabs", Tabs({"a", "b", "c", "d"}), [&](TabView& v, SceneObject& root) {
        // The test driver stands in for touch input and lets the test set the smooth index
        // directly.
        driver = root.AddComponent<TestDriver>();
        v.tabInteractive = driver;
        dots = root.AddComponent<TabMotorDotSimple>();
        dots->selectedDot = &marker->Owner();
        dots->normalDotContainer = &container->Owner();
        dots->normalDotTemplate = dotTemplate;
        v.listTabMotor.push_back(dots);
    });
    Step();
    // One dot per tab is made from the template. The child that was in the container beforehand
    // must not count among them.
    ASSERT_EQ(dots->listNormalDot.size(), 4u);
    EXPECT_TRUE(oldDot == nullptr) << "the container's old children are gone";
    // Lay the dots out 100 units apart.
    for (size_t i = 0; i < 4; ++i) dots->listNormalDot[i]->SetAnchoredPosition({100.0f * static_cast<float>(i), 0});
    const auto dotX = [&](size_t i) { return dots->listNormalDot[i]->GetTransform().Position().x; };
    const auto markerX = [&] { return marker->GetTransform().Position().x; };

    // Index 1.25 lies a quarter of the way from dot 1 to dot 2: 100 + 0.25 * 100 = 125 units, plus
    // the container's own offset.
    driver->SetCurrentSmoothTabIndex(1.25f, true);
    Step();
    EXPECT_NEAR(markerX(), dotX(1) + 0.25f * (dotX(2) - dotX(1)), 1e-3f);

    // The view appends a tab: its dot is appended.
    Ref<RectTransform> page = UiBuilder::CreateRect("e.page", Root());
    const TabDataPtr added = view->AddTab("e", &page->Owner());
    ASSERT_EQ(dots->listNormalDot.size(), 5u);
    // A dot for a tab inserted at index 1 goes in at position 1, among the container's children too, and
    // the marker follows the new order.
    dots->OnTabViewAddTab(added, 1);
    // The motor was called directly, so it now holds six dots while the view has five tabs.
    ASSERT_EQ(dots->listNormalDot.size(), 6u);
    EXPECT_EQ(dots->listNormalDot[1]->GetTransform().SiblingIndex(), 1);
    // The new dot is put far from the others, so the marker's position at index 1 tells which dot
    // the motor counts as number 1.
    dots->listNormalDot[1]->SetAnchoredPosition({1000.0f, 0.0f});
    driver->SetCurrentSmoothTabIndex(1.0f, true);
    Step();
    EXPECT_NEAR(markerX(), 1000.0f + container->GetTransform().Position().x, 1e-3f);

    // A removed tab takes its dot with it.
    view->RemoveTab(1);
    // The dot removed is the one at 1000, and the original second dot at 100 moves back to
    // position 1.
    ASSERT_EQ(dots->listNormalDot.size(), 5u);
    EXPECT_NEAR(dotX(1), 100.0f + container->GetTransform().Position().x, 1e-3f);

    // A smooth index whose dot is missing hides the marker; nothing shows it again.
    driver->SetCurrentSmoothTabIndex(3.0f, true);
    Step();
    EXPECT_TRUE(marker->Owner().ActiveSelf());
    // Only dots 0 to 2 remain in the list, so the smooth index 3 set above no longer has a dot.
    dots->listNormalDot.resize(3);
    Step();
    EXPECT_FALSE(marker->Owner().ActiveSelf());
    // Dot 0 still exists, yet the marker stays hidden: the motor only ever switches it off.
    driver->SetCurrentSmoothTabIndex(0.0f, true);
    Step();
    EXPECT_FALSE(marker->Owner().ActiveSelf());
}

// A horizontal scroll view of three 1000-unit pages filling a 1000 x 2000 screen; the pages are the tabs.
class SwipeTest : public TabTest {
protected:
    // The driver and the following motor share one scroll view. While a finger drags, the driver
    // turns the scroll position into the smooth index; when the index moves by itself, the motor
    // turns it back into a scroll position. The content is 3000 units wide in a 1000-unit window,
    // so it scrolls over 2000 units, and 1000 units are one tab.
    void SetUp() override {
        TabTest::SetUp();
        scroll_ = UiBuilder::CreateScrollView("Pager", Root(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                              {3000.0f, 2000.0f});
        // Both modules refuse a scroll view that moves on both axes, so the vertical one has to be
        // off.
        scroll_->SetVertical(false);
        RectTransform& content = *scroll_->Content();
        // The tab list is passed empty and filled in the configure step, because these pages
        // belong under the scroll content and not under the view's root, where MakeView would put
        // them.
        view_ = MakeView("Tabs", {}, [&](TabView& v, SceneObject& root) {
            for (int i = 0; i < 3; ++i) {
                Ref<engine::Image> page = UiBuilder::CreateImage(
                    "page" + std::to_string(i), content,
                    {{0, 0}, {0, 1}, {0, 0.5f}, {1000.0f * static_cast<float>(i), 0}, {1000.0f, 0}});
                Ref<TabContentDoNothing> module = page->Owner().AddComponent<TabContentDoNothing>();
                module->Reset();
                v.listTabData.push_back(std::make_shared<TabData>(std::to_string(i), Ref<SceneObject>(&page->Owner())));
            }
            Ref<TabMotorScrollViewSimple> follow = root.AddComponent<TabMotorScrollViewSimple>();
            follow->scrollRect = scroll_;
            v.listTabMotor.push_back(follow);
            driver_ = root.AddComponent<TabInteractiveScrollViewSimple>();
            driver_->scrollRect = scroll_;
            v.tabInteractive = driver_;
        });
        // Every test starts from a settled first tab, with one frame passed before any touch.
        view_->OpenTabImmediate(0);
        Step();
    }

    // Presses at x 500, drags to `toX` (the drag begins on its first move) and releases with the scroll
    // view moving at `velocity` units per second; frames of `frame` seconds.
    void Swipe(std::vector<float> xs, float velocity, double frame = 0.02) {
        // Each touch event gets a frame of its own, so that press, drag and release are seen one
        // after the other.
        engine::InputInjector::TouchDown(0, {500.0f, 1000.0f});
        Step(1, frame);
        for (float x : xs) {
            engine::InputInjector::TouchMove(0, {x, 1000.0f});
            Step(1, frame);
        }
        // The velocity is set right before the release and replaces whatever the drag produced.
        // Distance and speed of a swipe can so be chosen independently.
        scroll_->SetVelocity({velocity, 0.0f});
        engine::InputInjector::TouchUp(0);
        Step(1, frame);
    }

    Ref<engine::ScrollRect> scroll_;
    Ref<TabView> view_;
    Ref<TabInteractiveScrollViewSimple> driver_;
};

TEST_F(SwipeTest, DraggingDrivesTheTabAndTheSmoothIndex) {
    engine::InputInjector::TouchDown(0, {500.0f, 1000.0f});
    Step();
    engine::InputInjector::TouchMove(0, {480.0f, 1000.0f});  // the drag begins here
    Step();
    engine::InputInjector::TouchMove(0, {-320.0f, 1000.0f});  // 800 units left: 0.4 of the way, 0.8 tabs
    Step();
    EXPECT_TRUE(driver_->touchDownValid);
    EXPECT_NEAR(view_->CurrentSmoothTabIndex(), 0.8f, 1e-3f);
    // The tab index follows the nearest page during the drag, so 0.8 already counts as tab 1 with
    // the finger still down.
    EXPECT_EQ(view_->CurrentTabIndex(), 1);
}

TEST_F(SwipeTest, AReleaseSnapsOrMovesOnePageByItsVelocity) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        float velocity;
        int tab;
    };
    // Drag distances count from the first move: 480 to 180 is 300 units or 0.3 tabs, and 480 to
    // -120 is 0.6 tabs. At 300 units per second the nearest page wins, so 0.3 returns to 0 and 0.6
    // goes on to 1. At 1200 the swipe moves one page even from 0.3. The last case swipes towards a
    // page before the first, which does not exist.
    const Case cases[] = {
        {"fast left from 0.3", {480.0f, 180.0f}, -1200.0f, 1},
        {"slow left from 0.3 snaps back", {480.0f, 180.0f}, -300.0f, 0},
        {"slow left from 0.6 snaps on", {480.0f, -120.0f}, -300.0f, 1},
        {"fast right on the first tab stays", {520.0f, 620.0f}, 1200.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so each returns to the first tab before its swipe.
        view_->OpenTabImmediate(0);
        Step();
        Swipe(c.xs, c.velocity);
        // The target tab is already decided in the frame of the release; the smooth index reaches
        // it only during the frames that follow.
        EXPECT_EQ(view_->CurrentTabIndex(), c.tab);
        Step(30);
        EXPECT_FALSE(view_->IsTransitioning());
        EXPECT_FLOAT_EQ(view_->CurrentSmoothTabIndex(), static_cast<float>(c.tab));
        // Three pages leave two steps, so tabs 0, 1 and 2 lie at the normalized positions 0, 0.5
        // and 1.
        EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), static_cast<float>(c.tab) / 2.0f, 1e-3f);
    }
}

TEST_F(SwipeTest, AFastSwipeKeepsItsOwnSpeed) {
    // The last drag frame moves 0.2 tabs in 1/60 s: 12 tabs per second, so 0.6 tabs take 0.05 s.
    Swipe({480.0f, 280.0f, 80.0f}, -1200.0f, 1.0 / 60.0);
    // The two moves after the first cover 400 units, 0.4 tabs. The frame of the release does not
    // yet carry the index further.
    EXPECT_NEAR(view_->CurrentSmoothTabIndex(), 0.4f, 1e-3f);
    // 0.05 s is three frames of 1/60 s; the fourth leaves room for rounding.
    Step(4, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(view_->CurrentSmoothTabIndex(), 1.0f) << "at the snap speed it would still be moving";
    EXPECT_FALSE(view_->IsTransitioning());
}

TEST_F(SwipeTest, APressOutsideTheScrollViewOrDuringAForcedOpeningDoesNothing) {
    // The cover is created last under the root, so it lies over the scroll view and receives the
    // press in its place.
    Ref<engine::Image> cover = UiBuilder::CreateImage("Cover", Root(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Swipe({480.0f, 180.0f}, -1200.0f);
    EXPECT_FALSE(driver_->touchDownValid);
    EXPECT_EQ(view_->CurrentTabIndex(), 0);
    EXPECT_FALSE(view_->IsTransitioning());
    // The cover has to be gone at once, or it would also catch the next press and the second half
    // would prove nothing about forced openings.
    engine::DestroyImmediate(&cover->Owner());

    view_->OpenTabForce(2);
    // The press comes right after the forced opening starts. A fast swipe to the right would lead
    // back one page if it counted, so staying on tab 2 shows that it was ignored.
    Swipe({520.0f, 920.0f}, 1200.0f);
    EXPECT_EQ(view_->CurrentTabIndex(), 2);
    Step(30);
    EXPECT_FLOAT_EQ(view_->CurrentSmoothTabIndex(), 2.0f);
}

TEST_F(SwipeTest, AScrollViewWithBothAxesIsRefused) {
    // The fixture has built a working view by now, so the second axis is switched on afterwards
    // and has to be noticed at each use, not only at creation.
    scroll_->SetVertical(true);
    LogCapture log;
    Step();
    view_->OpenTabImmediate(1);
    EXPECT_EQ(log.Count(LogKind::Error, kScrollRectBothAxes), 2u) << "one from the driver's frame, one from the push";
}

}  // namespace
}  // namespace Nimbo::TabSystem::test

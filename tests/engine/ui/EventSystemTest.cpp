// Pointer routing: which element a press reaches, click rules, drag order, pointer-over-UI.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Checks which object receives a pointer event and in what order the events arrive. A table of
// cases puts something over a centred button and counts the clicks that get through. The later
// tests give two boxes a journal of received events and compare it with exact lists for clicks,
// drags, hovering and several fingers. They also switch the event system off or destroy the target
// in the middle of a press. Injected input takes effect when a frame is stepped, so events
// injected before one Step belong to the same frame.
const Vector2 kCentre{500, 1000};

// A button under the centre of the screen, then something else built by the case; a tap at the centre
// must click the button `expectedClicks` times.
struct RoutingCase {
    // Doubles as the test's name suffix, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // Runs after the button exists, so what it adds to the root becomes a later sibling and lies
    // above the button.
    std::function<void(UiTest&, RectTransform& root)> build;
    int expectedClicks;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

// The using-declaration makes Box public, because the table's lambdas are not members of the
// fixture. Their downcast from UiTest is valid because the test body passes itself, and it is a
// RoutingTest.
class RoutingTest : public UiTest, public ::testing::WithParamInterface<RoutingCase> {
public:
    using UiTest::Box;
};

// Builds a further canvas whose sorting order decides whether it lies above or below the root
// canvas. Passing false for raycaster leaves its graphics visible to no pointer.
Ref<Canvas> SecondCanvas(int order, bool raycaster = true) {
    CanvasDef def;
    def.name = "Second";
    def.sortingOrder = order;
    def.raycaster = raycaster;
    return UiBuilder::CreateCanvas(def);
}

TEST_P(RoutingTest, TapAtTheCentreClicksTheButtonOrNot) {
    const RoutingCase& c = GetParam();
    Ref<Button> button = UiBuilder::CreateButton(
        "Button", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
    // Captured by reference in the listener, so it must outlive the tap; both are local to the
    // test body.
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    c.build(*this, Root());
    Tap(kCentre);
    EXPECT_EQ(clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutingTest,
    ::testing::Values(
        RoutingCase{"nothing_above", [](UiTest&, RectTransform&) {}, 1},
        RoutingCase{"raycast_target_above_takes_it",
                    [](UiTest& fixture, RectTransform&) {
                        // The cover is 50 x 50 inside the 200 x 100 button, so the tap at the
                        // centre hits both and only their order decides.
                        static_cast<RoutingTest&>(fixture).Box("Cover", kCentre, {50, 50});
                    },
                    0},
        RoutingCase{
            "non_target_above_lets_through",
            [](UiTest& fixture, RectTransform&) {
                static_cast<RoutingTest&>(fixture).Box("Cover", kCentre, {50, 50})->SetRaycastTarget(false);
            },
            1},
        RoutingCase{"blocking_group_above_takes_it_even_transparent",
                    [](UiTest& fixture, RectTransform&) {
                        Ref<Image> cover = static_cast<RoutingTest&>(fixture).Box("Cover", kCentre, {50, 50});
                        // Alpha does not affect routing: a fully transparent group still takes the
                        // press as long as it blocks raycasts.
                        cover->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
                    },
                    0},
        RoutingCase{"non_blocking_group_above_lets_through",
                    [](UiTest& fixture, RectTransform&) {
                        Ref<Image> cover = static_cast<RoutingTest&>(fixture).Box("Cover", kCentre, {50, 50});
                        cover->Owner().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                    },
                    1},
        RoutingCase{
            "inactive_cover",
            [](UiTest& fixture, RectTransform&) {
                static_cast<RoutingTest&>(fixture).Box("Cover", kCentre, {50, 50})->Owner().SetActive(false);
            },
            1},
        RoutingCase{"disabled_cover_graphic",
                    [](UiTest& fixture, RectTransform&) {
                        static_cast<RoutingTest&>(fixture).Box("Cover", kCentre, {50, 50})->SetEnabled(false);
                    },
                    1},
        RoutingCase{
            "cover_clipped_by_mask",
            [](UiTest&, RectTransform& root) {
                // The mask is centred at x = 800 and spans 750 to 850. The cover is shifted back
                // by 300, so it is centred at 500 and spans 100 to 900; at the tap point it is
                // clipped away and the button gets the click.
                Ref<RectTransform> mask = UiBuilder::CreateRect(
                    "Mask", root, RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {100, 100}});
                (void)mask->Owner().AddComponent<RectMask>();
                // Spans the centre, but its mask does not.
                UiBuilder::CreateImage(
                    "Cover", *mask, RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {800, 800}});
            },
            1},
        RoutingCase{"cover_in_canvas_sorted_below",
                    [](UiTest&, RectTransform&) {
                        Ref<Canvas> second = SecondCanvas(-1);
                        second->GetTransform().SetAsFirstSibling();
                        // Anchors from 0 to 1 with no size delta stretch the cover over its whole
                        // canvas, so the tap point is certainly inside it.
                        UiBuilder::CreateImage("Cover", second->GetRectTransform(),
                                               RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
                    },
                    1},
        RoutingCase{"cover_in_canvas_sorted_above",
                    [](UiTest&, RectTransform&) {
                        UiBuilder::CreateImage("Cover", SecondCanvas(1)->GetRectTransform(),
                                               RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
                    },
                    0},
        RoutingCase{"cover_in_canvas_above_without_raycaster",
                    [](UiTest&, RectTransform&) {
                        UiBuilder::CreateImage("Cover", SecondCanvas(1, false)->GetRectTransform(),
                                               RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
                    },
                    1},
        RoutingCase{"cover_in_disabled_canvas_above",
                    [](UiTest&, RectTransform&) {
                        Ref<Canvas> second = SecondCanvas(1);
                        UiBuilder::CreateImage("Cover", second->GetRectTransform(),
                                               RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
                        // Disabled only after the cover is in place, so the case shows that an
                        // existing full-screen target stops taking presses along with its canvas.
                        second->SetEnabled(false);
                    },
                    1},
        RoutingCase{"camera_canvas_never_covers_an_overlay",
                    [](UiTest&, RectTransform&) {
                        Ref<SceneObject> camObject = SceneObject::Create("Camera");
                        camObject->GetTransform().SetPosition({0, 0, -10});
                        Ref<Camera> camera = camObject->AddComponent<Camera>();
                        CanvasDef def;
                        def.renderMode = RenderMode::ScreenSpaceCamera;
                        def.camera = camera.Get();
                        // A high order on purpose: it would win if sorting order were compared
                        // across render modes, yet the button still gets its click.
                        def.sortingOrder = 1000;
                        UiBuilder::CreateImage("Cover", UiBuilder::CreateCanvas(def)->GetRectTransform(),
                                               RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
                    },
                    1},
        RoutingCase{"button_not_interactable_under_group",
                    [](UiTest&, RectTransform& root) {
                        // The group sits on the root, so the button inherits the setting from an
                        // ancestor while its own interactable flag is untouched.
                        root.Owner().AddComponent<CanvasGroup>()->SetInteractable(false);
                    },
                    0},
        RoutingCase{"event_system_disabled",
                    [](UiTest&, RectTransform&) { EventSystem::Current()->SetEnabled(false); }, 0},
        RoutingCase{"no_event_system", [](UiTest&, RectTransform&) { EventSystem::Remove(); }, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Puts A over x 200 to 400 and B over x 600 to 800, both over y 900 to 1100, with a gap between
// them. Each carries a journal component that appends entries such as "A:Down". The journal is
// cleared last in SetUp so that a test starts from an empty list.
class ClickRulesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        a_ = Box("A", {300, 1000}, {200, 200});
        b_ = Box("B", {700, 1000}, {200, 200});
        (void)a_->Owner().AddComponent<PointerJournal>("A");
        (void)b_->Owner().AddComponent<PointerJournal>("B");
        Journal().clear();
    }
    Ref<Image> a_;
    Ref<Image> b_;
};

TEST_F(ClickRulesTest, OneClickPerPressAndOnlyOnTheObjectPressed) {
    // Held for several frames with moves under the drag threshold: one click at release.
    Down(0, {300, 1000});
    // About 3.6 pixels from the press, and the later move ends 5 away, both below the 10-pixel
    // threshold, so the press remains a click.
    Move(0, {303, 1002});
    Step(3);
    Move(0, {305, 1000});
    Up(0);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down", "A:PotentialDrag", "A:Up", "A:Click"}));

    // Pressed on A, released on B: A gets up (it was pressed) and nobody clicks. A drag began on the way.
    Journal().clear();
    Down(0, {300, 1000});
    // A single jump of 400 pixels crosses the threshold, so BeginDrag and the first Drag come in
    // the same frame. Both go to A, the object pressed, although the pointer is already over B.
    Move(0, {700, 1000});
    Up(0);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down", "A:PotentialDrag", "A:BeginDrag", "A:Drag",
                                                   "A:EndDrag", "A:Up"}));

    // Two fingers: each press clicks its own object once.
    Journal().clear();
    // Both touches are injected before one Step, so they arrive in the same frame. The events are
    // still grouped by finger: finger 0's are complete before finger 1's start, on press and on
    // release.
    InputInjector::TouchDown(0, {300, 1000});
    InputInjector::TouchDown(1, {700, 1000});
    Step();
    InputInjector::TouchUp(0);
    InputInjector::TouchUp(1);
    Step();
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down", "A:PotentialDrag", "B:Down", "B:PotentialDrag",
                                                   "A:Up", "A:Click", "B:Up", "B:Click"}));
}

TEST_F(ClickRulesTest, DragEventsComeInOrderAndEndWithoutClick) {
    Down(0, {300, 1000});
    Move(0, {305, 1000});  // under the 10-pixel threshold: no drag yet
    Move(0, {320, 1000});
    Move(0, {340, 1010});
    Step();                // stationary: no drag event
    Move(0, {310, 1000});  // back over A: a drag that began never clicks
    Up(0);
    // The three Drag entries come from the moves to 320, 340 and 310. The move to 305 and the
    // stationary frame add none.
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down", "A:PotentialDrag", "A:BeginDrag", "A:Drag",
                                                   "A:Drag", "A:Drag", "A:EndDrag", "A:Up"}));
}

TEST_F(ClickRulesTest, HoverEnterAndExitFollowTheMouse) {
    // The mouse is driven directly here, so it must not also be derived from touches.
    Input::SetSimulateMouseWithTouches(false);
    InputInjector::MouseMove({300, 1000});
    Step();
    InputInjector::MouseMove({700, 1000});
    Step();
    // This point is below both boxes, so B is left and nothing is entered.
    InputInjector::MouseMove({500, 100});
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Enter", "A:Exit", "B:Enter", "B:Exit"}));

    Journal().clear();
    // Move and press fall in one frame, and Enter still has to come before Down.
    InputInjector::MouseMove({700, 1000});
    InputInjector::MouseDown(0);
    Step();
    InputInjector::MouseUp(0);
    Step();
    InputInjector::MouseScroll({0, 1});
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B:Enter", "B:Down", "B:PotentialDrag", "B:Up", "B:Click",
                                                   "B:Scroll"}));
}

TEST_F(ClickRulesTest, DisablingTheEventSystemReleasesAPointerMidDrag) {
    Down(0, {300, 1000});
    Move(0, {400, 1000});
    EventSystem::Current()->SetEnabled(false);
    Up(0);
    // EndDrag and Up appear once each although the finger is lifted after the system went off, so
    // that lift adds nothing. There is no Click, since a drag had begun.
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down", "A:PotentialDrag", "A:BeginDrag", "A:Drag",
                                                   "A:EndDrag", "A:Up"}));
}

TEST_F(ClickRulesTest, AClickHandlerMaySwitchTheEventSystemOff) {
    // The merge HUD blocks all input from inside a button's click.
    struct Blocker : Component, PointerClickHandler {
        // Runs while the event system is still dispatching the release, so the system must
        // tolerate being disabled from inside its own call.
        void OnPointerClick(PointerEvent&) override { EventSystem::Current()->SetEnabled(false); }
    };
    (void)a_->Owner().AddComponent<Blocker>();
    Down(0, {300, 1000});
    Up(0);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down", "A:PotentialDrag", "A:Up", "A:Click"}));
    EXPECT_FALSE(EventSystem::Current()->IsEnabled());
    // Current() still returns the system while it is disabled, which is what makes switching it
    // back on possible. The press on B then shows that nothing is left over from the press on A.
    EventSystem::Current()->SetEnabled(true);
    Journal().clear();
    Down(0, {700, 1000});
    Up(0);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"B:Down", "B:PotentialDrag", "B:Up", "B:Click"}));
}

TEST_F(ClickRulesTest, PointerOverUiPerFingerAndForTheSimulatedMouse) {
    EventSystem& events = *EventSystem::Current();
    // Finger ids 3 and 5 neither start at zero nor follow each other, so the queries must look
    // fingers up by id rather than by position.
    InputInjector::TouchDown(3, {300, 1000});  // over A
    InputInjector::TouchDown(5, {500, 100});   // over nothing
    Step();
    EXPECT_TRUE(events.IsPointerOverUI(3));
    EXPECT_FALSE(events.IsPointerOverUI(5));
    EXPECT_FALSE(events.IsPointerOverUI(7)) << "a finger not on the screen";
    EXPECT_TRUE(Input::IsMouseSimulated());
    EXPECT_TRUE(events.IsPointerOverUI()) << "the simulated mouse follows the first touch";

    // Lifted this frame: still answers for where it was lifted; gone the frame after.
    InputInjector::TouchUp(3);
    Step();
    EXPECT_TRUE(events.IsPointerOverUI(3));
    Step();
    EXPECT_FALSE(events.IsPointerOverUI(3));
    EXPECT_FALSE(events.IsPointerOverUI()) << "finger 5 is first now, over nothing";

    events.SetEnabled(false);
    // Finger 5 moves onto A while the system is off. The answer stays false, even though the same
    // point counted as over the UI before.
    InputInjector::TouchMove(5, {300, 1000});
    Step();
    EXPECT_FALSE(events.IsPointerOverUI(5));
    EXPECT_TRUE(events.RaycastAll({300, 1000}).empty()) << "disabled means no hits";
}

TEST_F(ClickRulesTest, HandlersMayDestroyWhatTheyAreCalledFor) {
    // A's down handler destroys A at once: no later event reaches it and nothing crashes.
    struct Destroyer : Component, PointerDownHandler {
        // Destroying the owner also destroys this component, so nothing after the call may touch
        // its members.
        void OnPointerDown(PointerEvent&) override { DestroyImmediate(&Owner()); }
    };
    (void)a_->Owner().AddComponent<Destroyer>();
    Down(0, {300, 1000});
    Move(0, {360, 1000});
    Up(0);
    // The fixture's reference compares equal to null once its object is gone, although nobody
    // reset it.
    EXPECT_EQ(a_, nullptr);
    // Even PotentialDrag, which normally follows Down within the same press, is missing: the
    // target is checked again between the two.
    EXPECT_EQ(Presses(), (std::vector<std::string>{"A:Down"}));
}

}  // namespace
}  // namespace engine::test

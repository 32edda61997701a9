// Scroll-to-target, canvas and rectangle conversions, camera extents, pointer tests, fades and text
// tweens over the engine's UI, driven frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/components/TweenAnimation.h"
#include "framework/components/TweenFade.h"
#include "framework/extensions/CameraExtension.h"
#include "framework/extensions/CanvasExtension.h"
#include "framework/extensions/InputUtils.h"
#include "framework/extensions/RichTextExtension.h"
#include "framework/extensions/ScrollViewExtension.h"
#include "framework/extensions/UIRectExtension.h"
#include "runtime/Exceptions.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Camera;
using engine::Color;
using engine::RectDef;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;
using Nimbo::Extensions::UIRectExtension;

// A centred placement of `size` at `position`.
RectDef Sized(Vector2 size, Vector2 position = {}) {
    RectDef d;
    d.size = size;
    d.position = position;
    return d;
}

// Adds quarter-second frames, cameras and log capture to the engine's UI fixture, which supplies
// the canvas and the touch input. The screen is 1000 x 2000, so its centre is (500, 1000) and its
// width is half its height; many numbers below rest on that.
class UiHelpersTest : public engine::test::UiTest {
protected:
    void Quarters(int frames) { E().StepFrames(frames, kQuarter); }
    Ref<Camera> MakeCamera(Vector3 position, bool orthographic) {
        Ref<Camera> c = SceneObject::Create("cam")->AddComponent<Camera>();
        c->GetTransform().SetPosition(position);
        c->SetOrthographic(orthographic);
        return c;
    }
    // Collects messages for the whole test, so a check that must prove a new message clears it
    // first.
    engine::LogCapture logs_;
};

// A view 200 x 100 over a content 1000 x 100 whose pivot is its left edge (x pivot 0).
class ScrollViewExtensionTest : public UiHelpersTest {
protected:
    void SetUp() override {
        // Has to run first, because the scroll view is created under the canvas root that the base
        // fixture sets up.
        UiHelpersTest::SetUp();
        scroll = UiBuilder::CreateScrollView("Scroll", Root(), Sized({200, 100}), {1000, 100});
        content = scroll->Content();
    }
    // The world x where the content point x lies, and the viewport's world x at fraction a.
    float ContentWorldX(float x) const { return content->GetTransform().TransformPoint({x, -50, 0}).x; }
    float ViewWorldX(float a) const {
        // Corner 0 is on the left edge and corner 3 on the right, so their difference in x is the
        // visible width in world units.
        const auto corners = scroll->ViewRect()->GetWorldCorners();
        return corners[0].x + (corners[3].x - corners[0].x) * a;
    }
    Ref<engine::ScrollRect> scroll;
    RectTransform* content = nullptr;
};

// The position is (x - anchor x view width) / (content width - view width). For x = 300 at anchor
// 1 this is (300 - 200) / 800 = 0.125, and for x = 50 at the middle (50 - 100) / 800 = -0.0625.
// The calculation leaves values outside 0 to 1 as they are; scrolling clamps them.
TEST_F(ScrollViewExtensionTest, NormalizedPositionsPutThePointAtTheAnchor) {
    struct Case {
        float x;
        float anchor;
        float normalized;
    };
    for (const Case& c : {Case{500, 0.5f, 0.5f}, Case{50, 0.5f, -0.0625f}, Case{100, 0.5f, 0.0f},
                          Case{900, 0.5f, 1.0f}, Case{300, 0.0f, 0.375f}, Case{300, 1.0f, 0.125f}}) {
        EXPECT_NEAR(
            ScrollViewExtension::CalculateHorizontalNormalizedPos(*scroll, Vector3{c.x, 0, 0}, c.anchor),
            c.normalized, 1e-5f)
            << c.x << " at " << c.anchor;
    }
    // Checked in world space and not against the formula, so an error common to the formula and
    // its expected numbers would still show.
    ScrollViewExtension::ScrollHorizontalTo(*scroll, Vector3{300, 0, 0}, 0.25f);
    EXPECT_NEAR(ContentWorldX(300), ViewWorldX(0.25f), 1e-3f)
        << "agrees with the scroll view's own placement";
    ScrollViewExtension::ScrollHorizontalTo(*scroll, Vector3{50, 0, 0});
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "clamped";

    // The content now covers 2000 units and the point lies at 1000 of them: (1000 - 100) / (2000 -
    // 200) = 0.5. Leaving the scale out of either part would move the point off the middle.
    content->GetTransform().SetLocalScale({2, 1, 1});
    ScrollViewExtension::ScrollHorizontalTo(*scroll, Vector3{500, 0, 0});
    EXPECT_NEAR(ContentWorldX(500), ViewWorldX(0.5f), 1e-3f) << "with a scaled content";
    // Content and view are both 100 high, so the range to scroll is zero and the division has no
    // meaning; 0 is the answer for that case.
    EXPECT_EQ(ScrollViewExtension::CalculateVerticalNormalizedPos(*scroll, Vector3{0, -50, 0}), 0.0f)
        << "content no taller than the view";
}

TEST_F(ScrollViewExtensionTest, TargetsAreMappedThroughTheirParents) {
    // The row is scaled by 2, so a mapping that only adds up positions would place the cell at 450
    // and not at 400 + 2 x 50 = 500.
    Ref<RectTransform> row = UiBuilder::CreateRect("row", *content, Sized({100, 100}));
    row->GetTransform().SetLocalPosition({400, -50, 0});
    row->GetTransform().SetLocalScale({2, 2, 1});
    Ref<RectTransform> cell = UiBuilder::CreateRect("cell", *row);
    cell->GetTransform().SetLocalPosition({50, 0, 0});
    EXPECT_TRUE(Near(ScrollViewExtension::Transform_TargetInAnySpaceInsideContent_To_LocalPointInContentSpace(
                         content->GetTransform(), cell->GetTransform()),
                     {500, -50, 0}));
    // The same mapping for a bare point in the row's space: 400 - 2 x 100 = 200.
    EXPECT_TRUE(
        Near(ScrollViewExtension::Transform_LocalPointInAnySpaceInsideContent_To_LocalPointInContentSpace(
                 content->GetTransform(), row->GetTransform(), {-100, 0, 0}),
             {200, -50, 0}));
    // Takes the target's transform, maps it to 500 in the content and uses the middle as the
    // default anchor, which gives (500 - 100) / 800 = 0.5.
    ScrollRectExtension::ScrollHorizontalTo(*scroll, cell->GetTransform());
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-5f);

    // A sibling of the scroll view. Its position could be turned into content coordinates, but
    // scrolling to it is refused, because a target has to be below the content.
    Ref<RectTransform> outside = UiBuilder::CreateRect("outside", Root());
    try {
        ScrollViewExtension::ScrollVerticalTo(*scroll, outside->GetTransform());
        ADD_FAILURE() << "no exception for a target outside the content";
    } catch (const runtime::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Target is not inside content");
    }
    EXPECT_THROW(
        (void)ScrollViewExtension::Transform_LocalPointInAnySpaceInsideContent_To_LocalPointInContentSpace(
            content->GetTransform(), outside->GetTransform(), {}),
        runtime::ArgumentException);
}

TEST_F(ScrollViewExtensionTest, ScrollTweensClampUnlessAskedToScrollOutOfRange) {
    // Two quarters long. OutQuad has covered 1 - 0.5 x 0.5 = 0.75 of the way at half time, where a
    // linear tween would be at 0.5.
    engine::Tween t = ScrollViewExtension::DoScrollHorizontalTo(*scroll, Vector3{900, 0, 0}, 0.5f, false);
    Quarters(1);
    EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0.5f) << "OutQuad: past half way at half time";
    Quarters(1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_FALSE(t.IsActive());

    // This form takes the anchor before the duration: the middle, then 0.25 s, so a single frame
    // finishes it. The target of -0.0625 is clamped to 0.
    ScrollViewExtension::DoScrollHorizontalTo(*scroll, Vector3{50, 0, 0}, 0.5f, 0.25f, false);
    Quarters(1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetMovementType(
        engine::ScrollMovementType::Unrestricted);  // no elastic pull-back after the tween
    // With the last argument true the target keeps its computed value, (50 - 100) / 800.
    ScrollViewExtension::DoScrollHorizontalTo(*scroll, Vector3{50, 0, 0}, 0.25f, true);
    Quarters(1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), -0.0625f, 1e-5f) << "kept out of range";
}

TEST_F(UiHelpersTest, RenderCamerasAndRectangleModesFollowTheRootCanvas) {
    Ref<Camera> cam = MakeCamera({0, 0, -10}, true);
    // An overlay canvas draws without a camera, so null is the regular answer here and callers
    // must expect it.
    EXPECT_EQ(CanvasExtension::GetRenderCamera(*canvas_), nullptr);
    Ref<engine::Canvas> camCanvas = UiBuilder::CreateCanvas(
        {.name = "CamCanvas", .renderMode = engine::RenderMode::ScreenSpaceCamera, .camera = cam.Get()});
    // The nested canvas gets no camera of its own, so the one returned can only come from the
    // canvas above it.
    Ref<engine::Canvas> nested = UiBuilder::CreateCanvas({.name = "Nested"}, &camCanvas->Owner());
    EXPECT_EQ(CanvasExtension::GetRenderCamera(*nested), cam.Get()) << "the root's camera";

    Ref<RectTransform> overlayRect = UiBuilder::CreateRect("a", Root(), Sized({100, 100}));
    Ref<RectTransform> camRect = UiBuilder::CreateRect("b", camCanvas->GetRectTransform());
    Ref<engine::Canvas> world =
        UiBuilder::CreateCanvas({.name = "World", .renderMode = engine::RenderMode::WorldSpace});
    Ref<RectTransform> worldRect = UiBuilder::CreateRect("c", world->GetRectTransform());
    EXPECT_EQ(UIRectExtension::GetCanvasRenderMode(*overlayRect), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(UIRectExtension::GetCanvasRenderMode(*worldRect), engine::RenderMode::ScreenSpaceOverlay)
        << "a world canvas without a camera reads as overlay";
    engine::RenderMode mode{};
    Camera* found = nullptr;
    // Hands back both values in one call, ready to be passed on to the point conversions.
    UIRectExtension::GetCanvasRenderModeAndCamera(*camRect, mode, found);
    EXPECT_EQ(mode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(found, cam.Get());
    // The canvas keeps its world mode; the reported mode changes because a camera is now assigned.
    // That matters for the conversions below, which accept the two screen modes and throw for the
    // world mode.
    world->SetWorldCamera(cam.Get());
    EXPECT_EQ(UIRectExtension::GetCanvasRenderMode(*worldRect), engine::RenderMode::ScreenSpaceCamera)
        << "any canvas with a camera reads as screen camera";

    // The overlay rectangle is 100 x 100 at the screen's centre (500, 1000).
    EXPECT_TRUE(Near(Vector3(UIRectExtension::ScreenPointToLocalPoint(
                         *overlayRect, {520, 1010}, engine::RenderMode::ScreenSpaceOverlay, cam.Get())),
                     {20, 10, 0}));
    // On this screen the viewport point is (0.52 x 1000, 0.505 x 2000) = (520, 1010), the same as
    // the screen point above. In overlay mode it makes no difference whether a camera is passed.
    EXPECT_TRUE(Near(Vector3(UIRectExtension::ViewportPointToLocalPoint(
                         *overlayRect, {0.52f, 0.505f}, engine::RenderMode::ScreenSpaceOverlay, nullptr)),
                     {20, 10, 0}));
    try {
        (void)UIRectExtension::ScreenPointToLocalPoint(*overlayRect, {0, 0}, engine::RenderMode::WorldSpace,
                                                       nullptr);
        ADD_FAILURE() << "no exception for the world mode";
    } catch (const runtime::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Cannot support RenderMode: WorldSpace");
    }
}

TEST_F(UiHelpersTest, WorldPointsMoveBetweenCanvasesByTheirOffsetFromTheCentre) {
    Ref<engine::Canvas> world =
        UiBuilder::CreateCanvas({.name = "World", .renderMode = engine::RenderMode::WorldSpace});
    world->GetRectTransform().SetSizeDelta({400, 400});
    world->GetTransform().SetPosition({100, 0, 0});
    // One canvas unit becomes 0.01 world units. The point at (600, 1100) is (100, 100) from the
    // overlay's centre, so it lands 1 right of and 1 above this canvas's position: (101, 1, 0).
    world->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // The overlay canvas's world space is screen pixels, its centre at (500, 1000).
    EXPECT_TRUE(Near(CanvasExtension::TransformWorldPoint(Root(), world->GetRectTransform(), {600, 1100, 0}),
                     {101, 1, 0}));
    // One helper rectangle shared by the moves. It has to be left without a parent, or it would be
    // destroyed together with the canvas it was last attached to.
    RectTransform& syncer = CanvasExtension::RectSyncer();
    EXPECT_EQ(syncer.Owner().Name(), "Canvas Extension - Rect Syncer");
    EXPECT_EQ(syncer.GetTransform().Parent(), nullptr) << "detached between moves";

    // An offset of (-200, 300) becomes (-2, 3) at scale 0.01, added to the canvas's (100, 0).
    Ref<RectTransform> badge = UiBuilder::CreateRect("badge", Root(), Sized({100, 100}, {-200, 300}));
    EXPECT_TRUE(Near(CanvasExtension::TransformWorldPoint(*world, *badge), {98, 3, 0}));

    // From here the syncer reference is dangling and must not be used; the calls below ask
    // RectSyncer for a new one.
    engine::DestroyImmediate(&syncer.Owner());
    // Belongs to no canvas, so there is no centre to measure from: the result is zero and a
    // message is logged.
    Ref<RectTransform> loose = RectTransform::Create("loose");
    logs_.Clear();
    EXPECT_TRUE(Near(CanvasExtension::TransformWorldPoint(*world, *loose), {0, 0, 0}));
    EXPECT_TRUE(logs_.Contains(engine::LogKind::Log, "Cannot found canvas of this rect"));
    EXPECT_NE(&CanvasExtension::RectSyncer(), nullptr) << "made again after it was destroyed";
    // Repeats the earlier move to show that the new rectangle works like the first.
    EXPECT_TRUE(Near(CanvasExtension::TransformWorldPoint(*world, *badge), {98, 3, 0}));
}

TEST_F(UiHelpersTest, CameraExtentsAndPlanePicks) {
    Ref<Camera> ortho = MakeCamera({2, 3, -10}, true);
    ortho->SetOrthographicSize(5);
    // An orthographic size of 5 is half the height, so the view is 10 high and, on a screen half
    // as wide as it is high, 5 wide.
    EXPECT_TRUE(Near(Vector3(CameraExtension::GetScreenSizeInWorldCoords(*ortho, 10)), {5, 10, 0}));
    EXPECT_FLOAT_EQ(CameraExtension::GetWidthCameraInWorldCoords(*ortho, 10), 5);
    // A different depth from the lines above with a matching result: distance has no effect on an
    // orthographic view.
    EXPECT_FLOAT_EQ(CameraExtension::GetHeightCameraInWorldCoords(*ortho, 5), 10);
    // Half the width of 5 to either side of the camera's x of 2 gives -0.5 and 4.5, at the
    // camera's own height of 3.
    EXPECT_TRUE(Near(Vector3(CameraExtension::GetLeftLimitPoint(*ortho, 10)), {-0.5f, 3, 0}));
    EXPECT_TRUE(Near(Vector3(CameraExtension::GetRightLimitPoint(*ortho, 10)), {4.5f, 3, 0}));
    ortho->SetOrthographicSize(0.0005f);
    EXPECT_TRUE(Near(Vector3(CameraExtension::GetScreenSizeInWorldCoords(*ortho, 10)), {0, 0, 0}));
    ortho->SetOrthographicSize(5);

    Ref<Camera> persp = MakeCamera({0, 0, -10}, false);
    persp->SetFieldOfView(90);
    // At 90 degrees half the height equals the distance: 2 x 10 x tan 45 = 20, and half of that in
    // width. A negative depth still gives a positive size.
    EXPECT_TRUE(Near(Vector3(CameraExtension::GetScreenSizeInWorldCoords(*persp, -10)), {10, 20, 0}, 1e-3f));

    EXPECT_TRUE(
        Near(CameraExtension::ScreenToWorldPoint(*ortho, {500, 1000}, {0, 0, -1}, {0, 0, 0}), {2, 3, 0}));
    // The plane's normal points away from the camera here and towards it in the pick above; both
    // sides of a plane can be hit.
    EXPECT_TRUE(
        Near(CameraExtension::ScreenToWorldPoint(*persp, {500, 1000}, {0, 0, 1}, {0, 0, 4}), {0, 0, 4}));
    logs_.Clear();
    // The plane's normal is at right angles to the view direction, so the ray runs parallel to it
    // and can't meet it. The result is then zero with an error logged, and a caller can't tell
    // that zero from a real hit at the origin.
    EXPECT_TRUE(
        Near(CameraExtension::ScreenToWorldPoint(*ortho, {500, 1000}, {1, 0, 0}, {9, 0, 0}), {0, 0, 0}));
    EXPECT_TRUE(logs_.Contains(engine::LogKind::Error, "Not raycast to ray"));

    // The depth is the position's component along the camera's forward axis. The camera's z of -10
    // is not subtracted, or this would be 17.
    EXPECT_FLOAT_EQ(CameraExtension::CalculateDeptOfPos(*ortho, {1, 2, 7}), 7);
    EXPECT_FLOAT_EQ(CameraExtension::CalculateDeptOfPos(*ortho, {1, 2, -3}), -3)
        << "its own position plays no part";
    // After a quarter turn about y the forward axis is +x, so the depth becomes the x value, 4.
    ortho->GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(CameraExtension::CalculateDeptOfPos(*ortho, {4, 5, 6}), 4, 1e-4f);
}

// Records the pointer tests in each update, where the game's input reads them.
struct PointerProbe : engine::Component {
    // Writes a letter for each test that passes and a dash for each that fails, so a frame
    // compares as one string and a mismatch shows its column.
    void OnUpdate() override {
        std::string s;
        s += InputUtils::PointerDown() ? 'D' : '-';
        s += InputUtils::PointerUp() ? 'U' : '-';
        s += InputUtils::ScrollDown() ? 'S' : '-';
        s += InputUtils::MouseButtonDown() ? 'm' : '-';
        s += InputUtils::MouseButton() ? 'h' : '-';
        s += InputUtils::MouseButtonUp() ? 'u' : '-';
        s += InputUtils::IsPointerOverUIObject() ? 'O' : '-';
        frames.push_back(s);
    }
    std::vector<std::string> frames;
};

TEST_F(UiHelpersTest, PointerTestsIgnorePressesOnUiAndSecondFingers) {
    (void)UiBuilder::CreateButton("button", Root(), Sized({200, 200}));
    // Created before the first tap, so the list starts with that tap's press. A tap adds two
    // entries, a single Down or Up adds one.
    Ref<PointerProbe> probe = SceneObject::Create("probe")->AddComponent<PointerProbe>();
    Tap({100, 100});   // empty screen
    // The mouse tests stay silent here as well, so they too take account of the UI and don't just
    // pass on the button state.
    Tap({500, 1000});  // on the button
    Down(0, {100, 100});
    // The second finger must cause neither a new press nor, when it lifts, a release; both belong
    // to the first finger alone.
    Down(1, {900, 100});
    Up(1);
    Up(0);
    EXPECT_EQ(probe->frames,
              (std::vector<std::string>{"D-Smh--", "-U---u-",    // free tap
                                        "------O", "------O",    // on the button: nothing but the raw raycast
                                        "D-Smh--", "----h--",    // a second finger joins
                                        "----h--", "-U---u-"}))  // it lifts; then the first
        << "columns: PointerDown PointerUp ScrollDown MouseDown Mouse MouseUp OverUI";

    // With no event system there is nothing to ask whether the pointer is over UI. The press and
    // release tests then fail instead of assuming free space, while ScrollDown still passes.
    engine::EventSystem::Remove();
    probe->frames.clear();
    Tap({100, 100});
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"--S----", "-------"}))
        << "without an event system only the scroll tests pass";
}

TEST_F(UiHelpersTest, TouchFormsOfPointerOverNothing) {
    (void)Box("box", {500, 1000}, {200, 200});
    std::vector<std::string> seen;
    struct Reader : engine::Component {
        // Points at the test's own list. It is set after the component is created but before the
        // first touch, the earliest moment OnUpdate would use it.
        std::vector<std::string>* out = nullptr;
        void OnUpdate() override {
            // Skips frames without a finger, so the list has entries for touches only, and
            // GetTouch(0) has a touch to return.
            if (engine::Input::TouchCount() == 0) return;
            const engine::Touch t = engine::Input::GetTouch(0);
            std::string s;
            // Three forms: the first asks for a phase without being given a touch, the second
            // takes a touch in any phase, the third takes a touch and requires the phase.
            s += InputUtils::PointerOverNothing(engine::TouchPhase::Began) ? 'b' : '-';
            s += InputUtils::PointerOverNothing(t) ? 'n' : '-';
            s += InputUtils::PointerOverNothing(t, engine::TouchPhase::Ended) ? 'e' : '-';
            out->push_back(s);
        }
    };
    Ref<Reader> reader = SceneObject::Create("reader")->AddComponent<Reader>();
    reader->out = &seen;
    Tap({100, 100});
    Tap({500, 1000});
    // The free tap passes the phase test for Began in its first frame and for Ended in its second,
    // and the plain form in both. Over the box all three fail in both frames.
    EXPECT_EQ(seen, (std::vector<std::string>{"bn-", "-ne", "---", "---"}));
}

TEST_F(UiHelpersTest, FadesKeepTheColourAndPlayInGroups) {
    Ref<engine::Image> image = Box("img", {500, 1000}, {100, 100});
    // Red at full alpha, so a fade that wrote a whole colour instead of the alpha would show in
    // the red channel.
    image->SetColor({1, 0, 0, 1});
    TweenTransition::Settings s;
    s.duration = 1.0f;
    (void)image->Owner().AddComponent<TweenFade>(0.0f, 1.0f, s);
    // Added after the fade, which it has to find on its own object.
    Ref<TweenAnimation> group = image->Owner().AddComponent<TweenAnimation>();
    ASSERT_EQ(group->Transitions().size(), 1u);
    bool done = false;
    group->Play([&done] { done = true; }, true);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f) << "reset to the start alpha";
    Quarters(2);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f) << "only the alpha moves";
    Quarters(2);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);

    Ref<SceneObject> bare = SceneObject::Create("bare");
    Ref<TweenFade> orphan = bare->AddComponent<TweenFade>(0.0f, 1.0f, s);
    bool ran = false;
    // Without a graphic there is no tween to report the end, so the completion runs inside the
    // call; a group waiting for it would otherwise hang.
    orphan->DoTransition([&ran] { ran = true; }, true);
    EXPECT_TRUE(ran) << "nothing to fade: the completion still runs";
    EXPECT_TRUE(logs_.Contains(engine::LogKind::Error, "TweenFade: no graphic to fade"));
}

TEST_F(UiHelpersTest, TextNumbersCountOnTheirClocks) {
    Ref<engine::Text> label = UiBuilder::CreateText("label", Root(), "");
    // Whole-number arguments choose the integer form, which prints without decimals; the float
    // call further down shows "0.25" after the same quarter.
    engine::Tween t = RichTextExtension::DoTextNumber(*label, 0, 100, 1.0f);
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        Quarters(1);
        texts.push_back(label->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"25", "50", "75", "100"}));
    EXPECT_FALSE(t.IsActive());

    RichTextExtension::DoTextNumber(*label, 0.0f, 1.0f, 1.0f);
    Quarters(1);
    EXPECT_EQ(label->GetText(), "0.25");

    // Time stands still from here, so the formatted counts below can only advance on the unscaled
    // clock.
    engine::Time::SetScale(0.0f);
    RichTextExtension::DoTextNumber(*label, "x{0}", 0, 10, 1.0f);
    Quarters(1);
    EXPECT_EQ(label->GetText(), "x2") << "2.5 truncated, on the unscaled clock";
    // Starts while the count before it still has most of its second to run; the label must show
    // the new one. A quarter of the way from 1 down to 0 is 0.75.
    RichTextExtension::DoTextNumber(*label, "{0:0.00}s", 1.0f, 0.0f, 1.0f);
    Quarters(1);
    EXPECT_EQ(label->GetText(), "0.75s");
    // Put back before the world label starts its count, which is not one of the formatted forms
    // tested with time stopped.
    engine::Time::SetScale(1.0f);

    engine::TextRenderer* world = SceneObject::Create("floating")->AddComponent<engine::TextRenderer>().Get();
    RichTextExtension::DoTextNumber(*world, 10, 0, 0.5f);
    Quarters(2);
    EXPECT_EQ(world->Text(), "0") << "world labels count the same way";
    // Cuts towards zero, so -2.9 gives -2 where rounding down would give -3.
    EXPECT_EQ(RichTextExtension::TruncateToInt(-2.9f), -2);
    // Too large for an int, where a plain cast would be undefined in C++; the result is held at
    // the largest int.
    EXPECT_EQ(RichTextExtension::TruncateToInt(1e20f), 2147483647);
}

TEST_F(UiHelpersTest, BlinkStepsAlternateAndEndOnTheFirstColour) {
    Ref<engine::Text> label = UiBuilder::CreateText("moves", Root(), "5");
    // The two colours share red and alpha and differ in green and blue, so green alone tells the
    // state: 1 on the first colour, 0 on the second.
    const Color a{1, 1, 1, 1};
    const Color b{1, 0, 0, 1};
    label->SetColor(a);
    // A step lasts 1.25 / 2.5 = 0.5 s. Three whole steps take 1.5 s, six quarters, which is longer
    // than the 1.25 s passed in.
    RichTextExtension::DoBlinkColor(*label, a, b, 1.25f, 2.5f);  // three steps of 0.5 s
    std::vector<float> green;
    for (int i = 0; i < 6; ++i) {
        Quarters(1);
        green.push_back(label->GetColor().g);
    }
    // The third step heads for the second colour, but its last frame reads 1 and not 0, because
    // completion puts the first colour back in that same frame.
    EXPECT_EQ(green, (std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 1.0f}))
        << "to B, to A, to B, then A at completion";

    // Steps of 0.75 / 3 = 0.25 s, so one frame reaches the second colour and the kill comes at the
    // point furthest from the first.
    engine::Sequence s = RichTextExtension::DoBlinkColor(*label, a, b, 0.75f, 3.0f);
    Quarters(1);
    EXPECT_EQ(label->GetColor().g, 0.0f);
    s.Kill();
    EXPECT_EQ(label->GetColor().g, 1.0f) << "killed: back on A";
}

}  // namespace
}  // namespace framework::test

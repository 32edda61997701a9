// Root canvas placement, the canvas scaler, camera canvases, and the drawing order of sort groups.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/SortingLayers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Absolute tolerance for pixel and world coordinates. Floats near 2400 are about 0.00024 apart, so
// 0.001 leaves room for a few rounding steps; a much tighter bound would fail on arithmetic noise.
constexpr float kEps = 1e-3f;

// One row of the scaler table. The test passes every field to the scaler whatever the mode, so a
// row can also show that a setting is ignored: constant_pixel_size carries an 800 x 600 reference
// that must not influence its factor.
struct ScalerCase {
    const char* name;
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchValue;
    Vector2 reference;
    float constantFactor;
    int screenW, screenH;
    // Screen pixels per canvas unit. The root rectangle is therefore the screen size divided by
    // it: 1080 x 2400 at 2.5 gives 432 x 960.
    float expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ScalerCase. Without it a failing row would be printed as raw bytes instead of by name.
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the UI fixture with the parameter source, so a test body can use both canvas_ and
// GetParam(). GoogleTest builds a new fixture object for each row, so the scaler added for one row
// is not on the canvas of the next.
class ScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerTest, ScaleFactorAndRootRectangle) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    SceneObject& object = canvas_->Owner();
    Ref<CanvasScaler> scaler = object.AddComponent<CanvasScaler>();
    scaler->SetScaleMode(c.mode);
    scaler->SetScaleFactor(c.constantFactor);
    scaler->SetReferenceResolution(c.reference);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchValue);

    // There is no Step() between the setters and these reads: the factor and the root rectangle
    // have to be current as soon as the last setter returns, not at the next frame.
    EXPECT_NEAR(canvas_->ScaleFactor(), c.expected, 1e-4f);
    const Rect r = Root().GetRect();
    EXPECT_NEAR(r.width, static_cast<float>(c.screenW) / c.expected, kEps);
    EXPECT_NEAR(r.height, static_cast<float>(c.screenH) / c.expected, kEps);
    // Whatever the factor, the canvas covers the screen exactly (overlay: world = pixels).
    const auto corners = Root().GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right; these two opposite corners are
    // enough to fix an unrotated rectangle.
    EXPECT_NEAR(corners[0].x, 0, kEps);
    EXPECT_NEAR(corners[0].y, 0, kEps);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.screenW), kEps);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.screenH), kEps);
}

// For a 540 x 960 reference on a 1080 x 2400 screen the width ratio is 2 and the height ratio 2.5.
// Match 0 picks 2, match 1 picks 2.5, Expand the smaller and Shrink the larger. Match 0.5 gives
// sqrt(2 * 2.5), about 2.236; a plain average of 2.25 would miss the 1e-4 tolerance. The last
// argument turns row names into test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ScalerTest,
                         ::testing::Values(ScalerCase{"constant_pixel_size",
                                                      CanvasScaleMode::ConstantPixelSize,
                                                      ScreenMatchMode::MatchWidthOrHeight,
                                                      0,
                                                      {800, 600},
                                                      2.0f,
                                                      1000,
                                                      2000,
                                                      2.0f},
                                           ScalerCase{"reference_equals_screen",
                                                      CanvasScaleMode::ScaleWithScreenSize,
                                                      ScreenMatchMode::MatchWidthOrHeight,
                                                      0,
                                                      {1080, 1920},
                                                      1,
                                                      1080,
                                                      1920,
                                                      1.0f},
                                           ScalerCase{"match_width",
                                                      CanvasScaleMode::ScaleWithScreenSize,
                                                      ScreenMatchMode::MatchWidthOrHeight,
                                                      0,
                                                      {540, 960},
                                                      1,
                                                      1080,
                                                      2400,
                                                      2.0f},
                                           ScalerCase{"match_height",
                                                      CanvasScaleMode::ScaleWithScreenSize,
                                                      ScreenMatchMode::MatchWidthOrHeight,
                                                      1,
                                                      {540, 960},
                                                      1,
                                                      1080,
                                                      2400,
                                                      2.5f},
                                           ScalerCase{"match_half_is_geometric_mean",
                                                      CanvasScaleMode::ScaleWithScreenSize,
                                                      ScreenMatchMode::MatchWidthOrHeight,
                                                      0.5f,
                                                      {540, 960},
                                                      1,
                                                      1080,
                                                      2400,
                                                      std::sqrt(5.0f)},
                                           ScalerCase{"expand",
                                                      CanvasScaleMode::ScaleWithScreenSize,
                                                      ScreenMatchMode::Expand,
                                                      0,
                                                      {540, 960},
                                                      1,
                                                      1080,
                                                      2400,
                                                      2.0f},
                                           ScalerCase{"shrink",
                                                      CanvasScaleMode::ScaleWithScreenSize,
                                                      ScreenMatchMode::Shrink,
                                                      0,
                                                      {540, 960},
                                                      1,
                                                      1080,
                                                      2400,
                                                      2.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, ScreenChangeResizesRootCanvasAtOnceKeepingAnchoredChildren) {
    // Both anchors lie on the parent's top edge and span its full width, so a size of 0 in x means
    // "as wide as the parent". With the pivot on the bar's own top edge, the offset of -10 is the
    // gap below the parent's top.
    Ref<RectTransform> topBar =
        UiBuilder::CreateRect("TopBar", Root(), RectDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}});
    // Both dimensions change, and no Step() follows, so the new size must already have reached the
    // root and its child when they are read below. The bar's top edge then belongs at 1000 - 10 =
    // 990.
    Screen::SetSize(2000, 1000);
    EXPECT_NEAR(Root().Width(), 2000, kEps);
    EXPECT_NEAR(topBar->Width(), 2000, kEps);
    EXPECT_NEAR(topBar->GetWorldCorners()[1].y, 1000 - 10, kEps) << "still 10 below the top edge";
}

// An overlay root at rest does not compute its placement again; every write that can move it off the
// screen's placement must still be undone at the next update point.
struct CanvasWriteCase {
    const char* name;
    void (*prepare)(Canvas&);  // before the canvas comes to rest (null: nothing)
    // A plain function pointer, which a lambda converts to only if it captures nothing. Rows
    // therefore reach the canvas through the argument and cannot use fixture members.
    void (*write)(Canvas&);
};
void PrintTo(const CanvasWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasAtRestTest : public UiTest, public ::testing::WithParamInterface<CanvasWriteCase> {};

TEST_P(CanvasAtRestTest, DrivenPlacementIsRestoredAtTheNextUpdate) {
    const CanvasWriteCase& c = GetParam();
    // Runs before the resting frames, so that a change of parent made here has been absorbed by
    // the time the write under test happens.
    if (c.prepare != nullptr) c.prepare(*canvas_);
    // Lets the canvas come to rest first. Writing to a canvas that is still being placed anyway
    // would pass even if the write itself went unnoticed.
    Step(3);
    c.write(*canvas_);
    // Exactly one frame: a placement restored only on a later update counts as a failure.
    Step();
    // Read after the write, because the screen_resized row changes the screen to 1200 x 1800 and
    // the canvas must follow the new size.
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const RectTransform& rect = Root();
    // With both anchors on the same point the parent's size adds nothing, so the size delta
    // checked below is the whole size of the canvas.
    EXPECT_EQ(rect.AnchorMin(), Vector2::Zero());
    EXPECT_EQ(rect.AnchorMax(), Vector2::Zero());
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_NEAR(rect.SizeDelta().x, w, kEps);
    EXPECT_NEAR(rect.SizeDelta().y, h, kEps);
    const Transform& t = canvas_->GetTransform();
    // The pivot is in the middle, so the position is the screen centre. It is compared in world
    // space, which makes plain_parent_moved meaningful: the canvas must return to the centre
    // although its parent now has an offset and a scale of 3.
    EXPECT_NEAR(t.Position().x, w * 0.5f, kEps);
    EXPECT_NEAR(t.Position().y, h * 0.5f, kEps);
    EXPECT_NEAR(t.Position().z, 0.0f, kEps);
    // w is the cosine of half the angle, and q and -q are the same rotation, hence the absolute
    // value. The 30 degrees of the rotation row would give cos(15°), about 0.966, far outside the
    // tolerance.
    EXPECT_NEAR(std::fabs(t.Rotation().w), 1.0f, 1e-5f);
    // The scale is checked locally, unlike the position: under the parent scaled by 3 the canvas
    // still keeps a local scale of 1.
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(t.LocalScale().y, 1.0f, 1e-6f);
}

// Gives the canvas a parent that carries no canvas, so it remains a root. The local Ref ends with
// the function, but the holder stays reachable through the canvas's Parent(). Serves as a
// preparation in the table below and as the change itself in the root change table.
void UnderPlainParent(Canvas& canvas) {
    Ref<SceneObject> holder = SceneObject::Create("Holder");
    canvas.GetTransform().SetParent(&holder->GetTransform(), true);
}

// The rows disturb the placement one way at a time, so a failure names the kind of write that went
// unnoticed. The last two rows do not write to the canvas at all: they move its parent or resize
// the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasAtRestTest,
    ::testing::Values(CanvasWriteCase{"size_delta", nullptr,
                                      [](Canvas& c) {
                                          c.GetRectTransform().SetSizeDelta({10, 10});
                                      }},
                      CanvasWriteCase{"anchors", nullptr,
                                      [](Canvas& c) {
                                          c.GetRectTransform().SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
                                      }},
                      CanvasWriteCase{"pivot", nullptr,
                                      [](Canvas& c) {
                                          c.GetRectTransform().SetPivot({0, 1});
                                      }},
                      CanvasWriteCase{"local_scale", nullptr,
                                      [](Canvas& c) {
                                          c.GetTransform().SetLocalScale({2, 2, 2});
                                      }},
                      CanvasWriteCase{"position", nullptr,
                                      [](Canvas& c) {
                                          c.GetTransform().SetPosition({1, 2, 3});
                                      }},
                      CanvasWriteCase{"rotation", nullptr,
                                      [](Canvas& c) {
                                          c.GetTransform().SetRotation(Quaternion::Euler({0, 0, 30}));
                                      }},
                      CanvasWriteCase{"plain_parent_moved", UnderPlainParent,
                                      [](Canvas& c) {
                                          // Parent() is not null here only because this row's
                                          // preparation, UnderPlainParent, ran first.
                                          c.GetTransform().Parent()->SetLocalPosition({40, 50, 0});
                                          c.GetTransform().Parent()->SetLocalScale({3, 3, 3});
                                      }},
                      CanvasWriteCase{"screen_resized", nullptr,
                                      [](Canvas&) { Screen::SetSize(1200, 1800); }}),
    [](const auto& p) { return std::string(p.param.name); });

// A canvas at rest that gains or loses a canvas above it: the update points place it exactly while it is
// a root, and leave its rectangle to its parent once it is nested.
struct RootChangeCase {
    const char* name;
    // Changes the hierarchy around `outer` (the fixture's root) and `inner` (a canvas inside it); returns
    // the canvas whose driven placement is checked.
    Canvas& (*change)(Canvas& outer, Canvas& inner);
    // True if the checked canvas must be resized to the screen, false if it must keep the size the
    // test wrote to it.
    bool placed;
};
void PrintTo(const RootChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasRootChangeTest : public UiTest, public ::testing::WithParamInterface<RootChangeCase> {};

TEST_P(CanvasRootChangeTest, OnlyARootIsPlaced) {
    const RootChangeCase& c = GetParam();
    // A fixed 100 x 100 rectangle, easy to tell from the 1000 x 2000 screen size that a placed
    // canvas would receive.
    Ref<RectTransform> innerRect =
        UiBuilder::CreateRect("Inner", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    Ref<Canvas> inner = innerRect->Owner().AddComponent<Canvas>();
    Step(3);
    // Establishes the starting point: were a nested canvas already placed here, the rows would
    // prove nothing, so the test stops.
    ASSERT_NEAR(innerRect->SizeDelta().x, 100, kEps) << "nested: not placed";
    Canvas& checked = c.change(*canvas_, *inner);
    // The 10 x 10 size is a marker written after the change. In root_moved_under_canvas the
    // checked canvas still has its 1000 x 2000 size from its time as a root, so without the marker
    // a canvas left alone would look like one that was placed.
    checked.GetRectTransform().SetSizeDelta({10, 10});
    // Two frames, since Destroy() takes effect during a frame rather than at the call: the inner
    // canvas may become a root only in the first one and needs an update point after that.
    Step(2);
    const Vector2 size = checked.GetRectTransform().SizeDelta();
    if (c.placed) {
        EXPECT_NEAR(size.x, 1000, kEps);
        EXPECT_NEAR(size.y, 2000, kEps);
    } else {
        EXPECT_NEAR(size.x, 10, kEps);
        EXPECT_NEAR(size.y, 10, kEps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanvasRootChangeTest,
    ::testing::Values(RootChangeCase{"outer_canvas_destroyed",
                                     [](Canvas& outer, Canvas& inner) -> Canvas& {
                                         // Destroys the canvas component, not its object, so the
                                         // inner canvas survives in place and is left with no
                                         // canvas above it.
                                         Destroy(&outer);
                                         return inner;
                                     },
                                     true},
                      RootChangeCase{"outer_canvas_disabled",
                                     [](Canvas& outer, Canvas& inner) -> Canvas& {
                                         // A disabled canvas still counts as the canvas above: the
                                         // inner one stays nested and keeps its own rectangle,
                                         // unlike after the destruction in the previous row.
                                         outer.SetEnabled(false);
                                         return inner;
                                     },
                                     false},
                      RootChangeCase{"moved_to_scene_root",
                                     [](Canvas&, Canvas& inner) -> Canvas& {
                                         inner.GetTransform().SetParent(nullptr, true);
                                         return inner;
                                     },
                                     true},
                      RootChangeCase{"moved_under_plain_object",
                                     [](Canvas&, Canvas& inner) -> Canvas& {
                                         // The inner canvas still has a parent, but no canvas
                                         // among its ancestors, and that is what makes it a root.
                                         UnderPlainParent(inner);
                                         return inner;
                                     },
                                     true},
                      RootChangeCase{"root_moved_under_canvas",
                                     [](Canvas& outer, Canvas&) -> Canvas& {
                                         // The opposite direction: the canvas checked is the outer
                                         // one, which came to rest as a root and now has to give
                                         // up its placement.
                                         Ref<Canvas> top = UiBuilder::CreateCanvas({});
                                         outer.GetTransform().SetParent(&top->GetTransform(), true);
                                         return outer;
                                     },
                                     false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, CameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
    struct Case {
        bool orthographic;
        // Orthographic: simply the orthographic size, 5. Perspective: distance times the tangent
        // of half the field of view, 10 * tan(45°) = 10.
        float halfHeight;  // of the view at the plane distance
    };
    for (const Case c : {Case{true, 5.0f}, Case{false, 10.0f}}) {
        Ref<SceneObject> camObject = SceneObject::Create("Camera");
        // Off centre in x and y, so a canvas that ignored the camera's position would be caught.
        // From z = -10, a plane distance of 10 puts the canvas at z = 0.
        camObject->GetTransform().SetPosition({3, 4, -10});
        Ref<Camera> camera = camObject->AddComponent<Camera>();
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(5);
        camera->SetFieldOfView(90);

        CanvasDef def;
        def.renderMode = RenderMode::ScreenSpaceCamera;
        def.camera = camera.Get();
        def.planeDistance = 10;
        Ref<Canvas> canvas = UiBuilder::CreateCanvas(def);
        Ref<RectTransform> fill = UiBuilder::CreateRect("Fill", canvas->GetRectTransform());
        fill->Stretch();

        const auto corners = fill->GetWorldCorners();
        // Half of the half height, as the screen is half as wide as it is high. In the
        // orthographic case the view spans x from 0.5 to 5.5 and y from -1 to 9.
        const float halfWidth = c.halfHeight * 0.5f;  // the 1000 x 2000 screen's aspect
        EXPECT_NEAR(corners[0].x, 3 - halfWidth, kEps);
        EXPECT_NEAR(corners[0].y, 4 - c.halfHeight, kEps);
        EXPECT_NEAR(corners[2].x, 3 + halfWidth, kEps);
        EXPECT_NEAR(corners[2].y, 4 + c.halfHeight, kEps);
        EXPECT_NEAR(corners[0].z, 0, kEps);
        const Vector3 topRight = camera->WorldToScreenPoint(corners[2]);
        // Looser than kEps because projecting magnifies world rounding: in the orthographic case
        // 2000 pixels cover 10 units, so an error of 0.00001 units becomes 0.002 pixels.
        EXPECT_NEAR(topRight.x, 1000, 0.01f);
        EXPECT_NEAR(topRight.y, 2000, 0.01f);
        EXPECT_EQ(canvas->EventCamera(), camera.Get());
        // Screen points map into the canvas's rectangles through the camera.
        const std::optional<Vector2> local =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*fill, {750, 1500}, camera.Get());
        ASSERT_TRUE(local.has_value());
        // Local points count from the pivot in the middle, in canvas units of one pixel here:
        // (750, 1500) minus the centre (500, 1000) is (250, 500), whatever the world size of the
        // canvas.
        EXPECT_NEAR(local->x, 250, 0.05f);
        EXPECT_NEAR(local->y, 500, 0.05f);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*fill, {10, 10}, camera.Get()));

        // Without a camera the canvas falls back to an overlay.
        canvas->SetWorldCamera(nullptr);
        // No frame passes after the camera is taken away, so both the reported mode and the
        // corners, now in pixels, must switch at once.
        EXPECT_EQ(canvas->EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
        EXPECT_NEAR(fill->GetWorldCorners()[2].x, 1000, kEps);
        // Destruction waits for the frame, hence the Step(): the second case must not start with
        // the first one's camera and canvas still in the scene.
        Destroy(&canvas->Owner());
        Destroy(camObject);
        Step();
    }
}

// Draw list and hit list agree on the order of sort groups: camera groups (by camera depth, then
// sorting layer, order, distance) below overlay groups (by layer and order), nested overriding
// canvases sorting on their own.
TEST_F(UiTest, SortGroupsOrderDrawingAndHitsAlike) {
    // Listed from back to front. The order matters more than the sorting numbers: camBackground99
    // ends up below camDefault10, and that below camUI0.
    SortingLayers::Define({"Background", "Default", "UI"});
    Ref<SceneObject> camObject = SceneObject::Create("Camera");
    camObject->GetTransform().SetPosition({0, 0, -10});
    Ref<Camera> camera = camObject->AddComponent<Camera>();
    camera->SetOrthographic(true);

    struct Setup {
        const char* name;
        RenderMode mode;
        const char* layer;
        int order;
        bool nestedInFixtureCanvas;
    };
    // Listed in an order that is not the expected one, so creation order alone cannot satisfy the
    // test. overlayMinus1 has the lowest number of all and still belongs above the three camera
    // canvases.
    const Setup setups[] = {
        {"camUI0", RenderMode::ScreenSpaceCamera, "UI", 0, false},
        {"camDefault10", RenderMode::ScreenSpaceCamera, "Default", 10, false},
        {"camBackground99", RenderMode::ScreenSpaceCamera, "Background", 99, false},
        {"overlayMinus1", RenderMode::ScreenSpaceOverlay, "Default", -1, false},
        {"overlay5", RenderMode::ScreenSpaceOverlay, "Default", 5, false},
        {"nested3", RenderMode::ScreenSpaceOverlay, "Default", 3, true},
    };
    // Puts the fixture's canvas between overlayMinus1 and nested3. The nested canvas has to sort
    // by its own 3; overlay5 then comes above it and the fixture's box below.
    canvas_->SetSortingOrder(2);
    Box("fixture", {500, 1000}, {100, 100});
    for (const Setup& s : setups) {
        CanvasDef def;
        def.name = s.name;
        def.renderMode = s.mode;
        def.camera = camera.Get();
        def.sortingLayer = s.layer;
        def.sortingOrder = s.order;
        Ref<Canvas> c = UiBuilder::CreateCanvas(def, s.nestedInFixtureCanvas ? &canvas_->Owner() : nullptr);
        // A nested canvas is not placed on the screen, so it is stretched over its parent to bring
        // its centre, and with it the image, to the point tested.
        if (s.nestedInFixtureCanvas) c->GetRectTransform().Stretch();
        // The image takes the name of its canvas, so hits and drawn items can be compared as plain
        // names. All images sit in the middle of their canvas and overlap at (500, 1000), where a
        // single raycast meets them all.
        UiBuilder::CreateImage(s.name, c->GetRectTransform(),
                               RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50}});
    }
    const std::vector<std::string> topFirst = {"overlay5", "nested3",      "fixture",        "overlayMinus1",
                                               "camUI0",   "camDefault10", "camBackground99"};

    std::vector<std::string> hits;
    for (const UiHit& r : EventSystem::Current()->RaycastAll({500, 1000}))
        hits.push_back(r.object->Name());
    EXPECT_EQ(hits, topFirst);

    std::vector<std::string> drawn;
    for (const UiDrawGroup& g : UiDrawList::Collect())
        for (const UiDrawItem& item : g.items) drawn.push_back(item.graphic->Owner().Name());
    // Hits come front to back and drawing goes back to front, so the same list is expected in
    // reverse.
    EXPECT_EQ(drawn, std::vector<std::string>(topFirst.rbegin(), topFirst.rend()));
}

TEST_F(UiTest, DrawListAppliesGroupAlphaAndMaskClip) {
    Ref<RectTransform> panel = UiBuilder::CreateRect(
        "Panel", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200}});
    Ref<CanvasGroup> outer = panel->Owner().AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    (void)panel->Owner().AddComponent<RectMask>();
    // Spans x from 475 to 525, well within the panel's 400 to 600. The "outside" box around x =
    // 900 lies wholly beyond that range and is dropped by the mask.
    Ref<Image> inside = Box("inside", {500, 1000}, {50, 50}, panel.Get());
    inside->SetColor(Color(1, 0, 0, 0.8f));
    (void)Box("outside", {900, 1000}, {50, 50}, panel.Get());
    // Lies inside the mask, so its own group's alpha of 0 is the only reason for it to be left
    // out.
    Ref<Image> hidden = Box("hidden", {500, 1000}, {50, 50}, panel.Get());
    Ref<CanvasGroup> own = hidden->Owner().AddComponent<CanvasGroup>();
    own->SetAlpha(0.0f);

    const auto groups = UiDrawList::Collect();
    // The size checks are assertions because the lines after them index into the lists.
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 1u) << "clipped-away and transparent items are left out";
    const UiDrawItem& item = groups[0].items[0];
    EXPECT_EQ(item.graphic.Get(), inside.Get());
    // The image's own alpha times that of the panel's group: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(item.color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(item.screenRect.x, 475, kEps);
    EXPECT_NEAR(item.screenRect.width, 50, kEps);
    ASSERT_TRUE(item.screenClip.has_value());
    // The clip is the panel's rectangle, 500 - 100 = 400 and 200 wide, not the item's own bounds.
    EXPECT_NEAR(item.screenClip->x, 400, kEps);
    EXPECT_NEAR(item.screenClip->width, 200, kEps);

    // Ignoring parent groups restores full alpha below.
    own->SetAlpha(1.0f);
    // Both changes are needed: with its own alpha still 0 the item would stay out, and with the
    // parent group still applied it would show 0.5 instead of 1.
    own->SetIgnoreParentGroups(true);
    const auto again = UiDrawList::Collect();
    // Two items, not three: ignoring parent groups concerns alpha, and the "outside" box remains
    // clipped. The formerly hidden image comes second because it was created after "inside" under
    // the same parent.
    ASSERT_EQ(again[0].items.size(), 2u);
    EXPECT_NEAR(again[0].items[1].color.a, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test

// Camera conversions, rays and picking; the main camera; screen facts and sorting layers.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/SortingLayers.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// One camera set-up for the round trip. The viewport is in fractions of the screen, and the name
// also becomes the test's suffix.
struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraRoundTripTest : public EngineTest, public ::testing::WithParamInterface<CameraCase> {
protected:
    // Sets both the orthographic size and the field of view for every case, so switching the
    // projection needs no other change.
    Ref<Camera> Make(const CameraCase& c) {
        Ref<SceneObject> object = SceneObject::Create("Camera");
        object->GetTransform().SetPosition(c.position);
        object->GetTransform().SetEulerAngles(c.euler);
        object->GetTransform().SetLocalScale({3, 3, 3});  // scale plays no part
        Ref<Camera> camera = object->AddComponent<Camera>();
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(4);
        camera->SetFieldOfView(50);
        camera->SetViewportRect(c.viewport);
        return camera;
    }
};

TEST_P(CameraRoundTripTest, ScreenWorldScreenViewportAndRays) {
    Screen::SetSize(800, 1200);
    const CameraCase& c = GetParam();
    Ref<Camera> camera = Make(c);
    // The viewport in pixels. On this screen of 800 by 1200 the half viewport {0.5, 0, 0.5, 1}
    // starts at x = 400 and is 400 by 1200, an aspect of one third.
    const Rect pixels = camera->PixelRect();
    EXPECT_NEAR(camera->Aspect(), pixels.width / pixels.height, 1e-6f);

    // Points near two opposite corners and at the centre, each at another depth. They are offset
    // from the pixel rectangle, not from the screen, so they stay inside a viewport that does not
    // start at 0.
    for (const Vector3 screen :
         {Vector3{pixels.x + 10, pixels.y + 20, 5}, Vector3{pixels.Center().x, pixels.Center().y, 12},
          Vector3{pixels.XMax() - 1, pixels.YMax() - 3, 0.5f}}) {
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 2e-3f);
        EXPECT_NEAR(back.y, screen.y, 2e-3f);
        EXPECT_NEAR(back.z, screen.z, 1e-4f) << "z is the distance along the forward axis";

        const Vector3 viewport = camera->WorldToViewportPoint(world);
        const Vector3 viewportWorld = camera->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(Vector3::Distance(viewportWorld, world), 0.0f, 1e-4f);
        EXPECT_NEAR(camera->ViewportToScreenPoint(viewport).x, screen.x, 2e-3f);

        // The ray through the point passes through the world point at that depth.
        const Ray ray = camera->ScreenPointToRay(screen.XY());
        const Vector3 toWorld = world - ray.origin;
        // Distance along the ray, which is not the depth z: away from the centre of a perspective
        // view the ray is slanted and longer. The dot product gives it only because the direction
        // has length 1, as checked below.
        const float along = Vector3::Dot(toWorld, ray.direction);
        EXPECT_NEAR(Vector3::Distance(ray.GetPoint(along), world), 0.0f, 1e-3f);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraRoundTripTest,
    ::testing::Values(
        CameraCase{"ortho", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"ortho_turned_half_viewport", true, {2, -3, -8}, {0, 0, 30}, {0.5f, 0, 0.5f, 1}},
        CameraCase{"perspective", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"perspective_tilted_corner", false, {1, 5, -10}, {20, -15, 5}, {0.1f, 0.2f, 0.6f, 0.5f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EngineTest, ScreenRaysPickOnTheBoardPlane) {
    Screen::SetSize(1000, 2000);
    Ref<SceneObject> object = SceneObject::Create("Camera");
    object->GetTransform().SetPosition({1, 2, -10});
    Ref<Camera> camera = object->AddComponent<Camera>();

    // With both projections the centre ray runs straight ahead and a picked point must project
    // back, so the same checks serve twice.
    for (bool ortho : {true, false}) {
        camera->SetOrthographic(ortho);
        // The screen centre looks at the point straight ahead, on z = 0.
        const std::optional<Vector3> centre = camera->ScreenPointToWorldZ0({500, 1000});
        ASSERT_TRUE(centre.has_value());
        EXPECT_NEAR(Vector3::Distance(*centre, {1, 2, 0}), 0.0f, 1e-4f);
        // Any picked point projects back onto the screen point it was picked at.
        const std::optional<Vector3> picked = camera->ScreenPointToWorldZ0({100, 1700});
        ASSERT_TRUE(picked.has_value());
        EXPECT_NEAR(picked->z, 0.0f, 1e-5f);
        const Vector3 back = camera->WorldToScreenPoint(*picked);
        EXPECT_NEAR(back.x, 100, 1e-2f);
        EXPECT_NEAR(back.y, 1700, 1e-2f);
        // The camera stands at z = -10 and looks along +z, so each point on the plane z = 0 is 10
        // deep.
        EXPECT_NEAR(back.z, 10, 1e-4f);
    }
    // Orthographic size 5: the top edge of the screen is 5 units above the camera.
    camera->SetOrthographic(true);
    EXPECT_NEAR(camera->ScreenPointToWorldZ0({500, 2000})->y, 2 + 5, 1e-4f);
    // The screen is half as wide as it is high, so half its width is 5 * 0.5 = 2.5 units to the
    // right of the camera's x of 1.
    EXPECT_NEAR(camera->ScreenPointToWorldZ0({1000, 1000})->x, 1 + 2.5f, 1e-4f);

    // Looking along the plane, or away from it: no point.
    object->GetTransform().SetEulerAngles({0, 90, 0});
    // Turned by 90 degrees, the centre ray runs parallel to the plane and never meets it.
    EXPECT_FALSE(camera->ScreenPointToWorldZ0({500, 1000}).has_value());
    object->GetTransform().SetEulerAngles({0, 180, 0});
    // Turned by 180 degrees, the plane lies behind the camera, where a ray does not reach.
    EXPECT_FALSE(camera->ScreenPointToWorldZ0({500, 1000}).has_value());
}

TEST_F(EngineTest, MainCameraIsTheFirstEnabledTaggedOneAndViewsCopy) {
    // The tag is set after the camera has been added, so Main has to go by the present tag and not
    // by the one at creation.
    const auto make = [](const char* name, bool tagged) {
        Ref<SceneObject> o = SceneObject::Create(name);
        Ref<Camera> c = o->AddComponent<Camera>();
        c->SetMainTag(tagged);
        return c;
    };
    EXPECT_EQ(Camera::Main(), nullptr);
    Ref<Camera> ui = make("UI", false);
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras are never main";
    Ref<Camera> world = make("World", true);
    Ref<Camera> second = make("Second", true);
    EXPECT_EQ(Camera::Main(), world.Get());
    world->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second.Get());
    world->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second.Get()) << "re-enabled cameras go to the end of the order";
    Destroy(second);
    // Destroy waits for the frame, so the step is needed before "second" is gone from the list.
    Step();
    EXPECT_EQ(Camera::Main(), world.Get());
    // "UI" and "World" remain; this list includes untagged cameras.
    EXPECT_EQ(Camera::AllCameras().size(), 2u);

    world->SetOrthographic(true);
    world->SetOrthographicSize(7.5f);
    world->SetNearClipPlane(0.1f);
    world->SetFarClipPlane(50);
    world->SetFieldOfView(40);
    world->SetViewportRect({0, 0.1f, 1, 0.8f});
    world->SetAllowHdr(false);
    world->SetCullingMask(0x1);
    world->SetDepth(-1);
    // Given values of its own before the copy, so that the checks below can show that mask and
    // depth were not overwritten.
    ui->SetCullingMask(0x20);
    ui->SetDepth(5);
    ui->CopyViewFrom(*world);
    EXPECT_TRUE(ui->Orthographic());
    EXPECT_EQ(ui->OrthographicSize(), 7.5f);
    EXPECT_EQ(ui->NearClipPlane(), 0.1f);
    EXPECT_EQ(ui->FarClipPlane(), 50.0f);
    EXPECT_EQ(ui->FieldOfView(), 40.0f);
    EXPECT_EQ(ui->ViewportRect(), Rect(0, 0.1f, 1, 0.8f));
    EXPECT_FALSE(ui->AllowHdr());
    EXPECT_EQ(ui->CullingMask(), 0x20u) << "the culling mask is the camera's own";
    EXPECT_EQ(ui->Depth(), 5.0f);
    // The source camera carries the main tag; copying its view must not make a second main camera.
    EXPECT_FALSE(ui->HasMainTag());
}

TEST_F(EngineTest, ScreenFactsAreSettableAndNotifyTheirReaders) {
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    int changes = 0;
    // The callback writes to a local variable by reference, so it must not be called after the
    // test has returned.
    const SubscriptionId id = Screen::SubscribeChanged([&changes] { ++changes; });
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 2400)) << "the whole screen until one is set";
    Screen::SetSafeArea({0, 100, 1080, 2200});
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1080, 2200));
    Screen::SetSize(2400, 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The area is 2200 high and the screen now only 1080, yet it is neither cut to fit nor turned
    // with the screen.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1080, 2200)) << "a set safe area stays until changed";
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2400, 1080));
    Screen::SetDpi(400);
    Screen::SetDpi(400);  // no change, no notification
    EXPECT_EQ(Screen::Dpi(), 400.0f);
    // Two sizes, one safe area set, one cleared, one orientation and the first of the two equal
    // DPI calls.
    EXPECT_EQ(changes, 6);
    Screen::Unsubscribe(id);
    Screen::SetSize(10, 10);
    EXPECT_EQ(changes, 6);
}

TEST_F(EngineTest, SortingLayersKeepDefaultAndOrderBottomFirst) {
    EXPECT_EQ(SortingLayers::Value("Default"), 0);
    // The second "UI" is dropped, and a layer's value is its place in the list: Background 0,
    // Default 1, UI 2.
    SortingLayers::Define({"Background", "Default", "UI", "UI"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Background", "Default", "UI"}));
    EXPECT_EQ(SortingLayers::Value("UI"), 2);
    // The value is that of Default in the present list, which is 1 here and not a fixed 0.
    EXPECT_EQ(SortingLayers::Value("Missing"), 1) << "unknown names sort as Default";
    SortingLayers::Define({"Top"});
    // Define replaces the whole list. "Default" was left out, so it is put in at the bottom, below
    // "Top".
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Top"}));
}

}  // namespace
}  // namespace engine::test

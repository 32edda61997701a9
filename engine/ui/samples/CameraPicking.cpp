// Sample: world picking through a camera. A tap's screen point becomes a point on the board plane
// (z = 0) through the main camera's ray, for an orthographic and a perspective camera alike; the
// picked point projects back onto the tapped pixel.
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"

using namespace engine;

int main() {
    Engine::Reset();
    Engine& engine = Engine::Instance();
    Screen::SetSize(1080, 1920);

    Ref<SceneObject> object = SceneObject::Create("Main Camera");
    object->GetTransform().SetPosition({0, 0, -10});
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->SetMainTag(true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8);
    samples::Check(Camera::Main() == camera.Get(), "the tagged camera is the main camera");

    InputInjector::TouchDown(0, {1080, 1920});
    engine.Step(0.02);
    const Vector2 tap = Input::GetTouch(0).position;
    const std::optional<Vector3> corner = Camera::Main()->ScreenPointToWorldZ0(tap);
    samples::Check(corner && std::fabs(corner->x - 4.5f) < 1e-4f && std::fabs(corner->y - 8.0f) < 1e-4f,
                   "orthographic: the top-right pixel is (size x aspect, size) on the board");

    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    const std::optional<Vector3> picked = camera->ScreenPointToWorldZ0({200, 300});
    const Vector3 back = picked ? camera->WorldToScreenPoint(*picked) : Vector3{};
    samples::Check(picked && std::fabs(picked->z) < 1e-5f && std::fabs(back.x - 200) < 0.01f &&
                       std::fabs(back.y - 300) < 0.01f,
                   "perspective: the picked point lies on z = 0 and projects back to the tap");

    object->GetTransform().SetEulerAngles({0, 180, 0});
    samples::Check(!camera->ScreenPointToWorldZ0({540, 960}).has_value(),
                   "a camera facing away picks nothing");

    if (corner) std::printf("top-right corner on the board: (%.2f, %.2f)\n", corner->x, corner->y);
    Engine::Shutdown();
    return samples::ExitCode();
}

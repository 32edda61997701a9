/*
 * Fits the game camera to the board and scrolls a background. Camera2DUtility searches for the
 * orthographic size at which a world box fills a UI area, recentring the camera after each change
 * of size. CameraController takes the board and its area from the scene and jumps or glides to the
 * position found. Requests made before the first late update are held back and carried out there,
 * and a later change of screen size fits the camera again. ScrollBackground works on its own and
 * shares nothing with the camera.
 */
#include "modes/pegfall/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/extensions/CameraExtension.h"
#include "framework/extensions/CanvasExtension.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/SceneInstance.h"

namespace Pegfall {
namespace {

using engine::Vector2;
using engine::Vector3;

// A screen point in the area's local plane (the screen itself without an area).
Vector2 InArea(const Camera2DUtility::Context& c, Vector2 screen) {
    // Measurements are compared with AreaSize, so both must use the same units: pixels without an
    // area, the area's local units with one.
    if (c.rectTransform == nullptr) return screen;
    const std::optional<Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*c.rectTransform, screen, c.cameraOfRectTransform);
    return local.value_or(Vector2{});
}

Vector2 Projected(const Camera2DUtility::Context& c, Vector3 world) {
    return InArea(c, c.cameraOfWorldObject->WorldToScreenPoint(world).XY());
}

// One of the two searches: `measure` against `target`, the size nudged by `step` (shrinking by 0.75
// at each turn) until it matches within the tolerance.
void Search(const Camera2DUtility::Context& c, float target, float step, float (*measure)(const Camera2DUtility::Context&)) {
    // A larger orthographic size makes the object look smaller, so the size grows while the
    // measure is above the target and shrinks while it is below.
    engine::Camera& camera = *c.cameraOfWorldObject;
    Camera2DUtility::MoveCamera_To_WorldObjectCenter_Match_RectTransformCenter(c);
    float h = measure(c);
    // Set to the first direction, so the first turn of the loop uses the full step.
    int previous = h > target ? 1 : -1;
    int steps = 0;
    while (step > 0.01f && std::fabs(h - target) > Camera2DUtility::kTolerance) {
        const int direction = h > target ? 1 : -1;
        // A change of direction means the target was passed, so the step shrinks: 1, 0.75, 0.5625
        // and so on. From 1 it takes 17 reversals to fall below 0.01, which also ends the search
        // when the tolerance is not met.
        if (direction != previous) step *= 0.75f;
        const float size = camera.OrthographicSize() + step * static_cast<float>(direction);
        // Stops at the smallest allowed size instead of letting the step carry the size to zero or
        // below.
        if (size < Camera2DUtility::kSmallestSize) {
            camera.SetOrthographicSize(Camera2DUtility::kSmallestSize);
            Camera2DUtility::MoveCamera_To_WorldObjectCenter_Match_RectTransformCenter(c);
            return;
        }
        camera.SetOrthographicSize(size);
        // Changing the size also shifts the world point seen under an area that is off the
        // screen's centre, so the camera is recentred each time; the position left at the end then
        // belongs to the final size.
        Camera2DUtility::MoveCamera_To_WorldObjectCenter_Match_RectTransformCenter(c);
        h = measure(c);
        // A bound on the loop; the last size tried and its position stay on the camera.
        if (++steps >= Camera2DUtility::kMostSteps) {
            engine::Log::Error("Loop vô hạn rồi");
            return;
        }
        previous = direction;
    }
}

}  // namespace

Camera2DUtility::Context::Context(engine::Camera& camera, Vector3 center, Vector3 size, const engine::RectTransform* area)
    : cameraOfWorldObject(&camera),
      cameraOfWorldObjectTransform(&camera.GetTransform()),
      worldObjectCenter(center),
      worldObjectSize(size),
      cameraOfRectTransform(nullptr),
      rectTransform(area) {
    // The canvas camera stays null without an area or a parent canvas, and is passed on as null to
    // the conversions between screen and area.
    if (area != nullptr)
        if (const engine::Canvas* canvas = area->GetComponentInParent<engine::Canvas>(true))
            cameraOfRectTransform = CanvasExtension::GetRenderCamera(*canvas);
}

Vector2 Camera2DUtility::AreaSize(const Context& c) {
    if (c.rectTransform == nullptr)
        return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    return {c.rectTransform->Width(), c.rectTransform->Height()};
}

// Finds the world point now seen at the area's position, on the plane z = 0, and shifts the camera
// by its distance from the object's centre. With the centre at (2, 3) and the point at (1, 1), the
// camera moves by (1, 2).
Vector3 Camera2DUtility::CalculateCameraPos_To_WorldObjectCenter_Match_RectTransformCenter(const Context& c) {
    Vector2 pivotScreen{static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.5f};
    if (c.rectTransform != nullptr)
        pivotScreen = engine::RectTransformUtility::WorldToScreenPoint(c.cameraOfRectTransform, c.rectTransform->GetTransform().Position());
    const Vector3 p = CameraExtension::ScreenToWorldPoint(*c.cameraOfWorldObject, pivotScreen, {0.0f, 0.0f, 1.0f}, Vector3::Zero());
    return c.cameraOfWorldObjectTransform->Position() + (c.worldObjectCenter - p);
}

void Camera2DUtility::MoveCamera_To_WorldObjectCenter_Match_RectTransformCenter(const Context& c) {
    c.cameraOfWorldObjectTransform->SetPosition(CalculateCameraPos_To_WorldObjectCenter_Match_RectTransformCenter(c));
}

// Projects the middle of the top and bottom edges and takes their distance, so the result follows
// the camera's present size and must be measured again after each change.
float Camera2DUtility::Calculate_HeightInRectTransform_Of_WorldObject(const Context& c) {
    const Vector3 half{0.0f, c.worldObjectSize.y * 0.5f, 0.0f};
    return std::fabs(Projected(c, c.worldObjectCenter + half).y - Projected(c, c.worldObjectCenter - half).y);
}

float Camera2DUtility::Calculate_WidthInRectTransform_Of_WorldObject(const Context& c) {
    const Vector3 half{c.worldObjectSize.x * 0.5f, 0.0f, 0.0f};
    return std::fabs(Projected(c, c.worldObjectCenter + half).x - Projected(c, c.worldObjectCenter - half).x);
}

void Camera2DUtility::FindCameraDestPos_To_WorldObjectHeight_Match_RectTransformHeight(const Context& c) {
    Search(c, AreaSize(c).y, 1.0f, &Calculate_HeightInRectTransform_Of_WorldObject);
}

void Camera2DUtility::FindCameraDestPos_To_WorldObjectWidth_Match_RectTransformWidth(const Context& c) {
    Search(c, AreaSize(c).x, 0.5f, &Calculate_WidthInRectTransform_Of_WorldObject);
}

void Camera2DUtility::MoveCamera_To_WorldObject_MatchInside_RectTransform(const Context& c) {
    FindCameraDestPos_To_WorldObjectHeight_Match_RectTransformHeight(c);
    // The height is matched first; the width is searched only if the object then sticks out
    // sideways. With an area 900 wide and an object measuring 1000, the second search zooms out
    // until the widths match, which leaves the height smaller than the area.
    if (AreaSize(c).x < Calculate_WidthInRectTransform_Of_WorldObject(c))
        FindCameraDestPos_To_WorldObjectWidth_Match_RectTransformWidth(c);
}

// The search works on the real camera, so the position is put back afterwards and returned for the
// caller to apply. The orthographic size is not put back: the position returned is right only with
// the size the search left.
Vector3 Camera2DUtility::CalculateCameraPos_To_WorldObject_Inside_RectTransform(engine::Camera& camera, Vector3 worldObjectCenter,
                                                                               Vector3 worldObjectSize,
                                                                               const engine::RectTransform* rectTransform) {
    const Context context(camera, worldObjectCenter, worldObjectSize, rectTransform);
    const Vector3 remembered = camera.GetTransform().Position();
    MoveCamera_To_WorldObject_MatchInside_RectTransform(context);
    const Vector3 fitted = camera.GetTransform().Position();
    camera.GetTransform().SetPosition(remembered);
    return fitted;
}

// ---- the controller ----

CameraController* CameraController::Instance() {
    return SceneInstance<CameraController>::Get();
}

void CameraController::OnCreate() {
    // An instance that fails to claim the scene's slot leaves its camera reference as it was.
    if (!SceneInstance<CameraController>::Claim(*this)) return;
    if (camera == nullptr) camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
}

void CameraController::OnDestroy() {
    SceneInstance<CameraController>::Release(*this);
}

// Returns false, with the camera untouched, when there is no board or no camera. On success the
// new orthographic size is already applied and only the position is left to the caller, so an
// animated move changes the zoom at once and glides the position.
bool CameraController::FittedPosition(Vector3& position) {
    const PegfallGamePlay* gamePlay = PegfallGamePlay::Current();
    const Board* board = gamePlay != nullptr ? gamePlay->board.Get() : nullptr;
    engine::Camera* view = camera.Get();
    if (board == nullptr || view == nullptr) return false;
    if (boardArea == nullptr) {
        // No play screen: the whole board and the shooter's next ball with a margin, on the screen's shape.
        const Vector3 center = board->Center();
        const Vector3 size = board->Size();
        // Both sides are held to at least 1, so a screen reporting zero cannot cause a division by
        // zero.
        const float aspect = static_cast<float>(std::max(1, engine::Screen::Width())) /
                             static_cast<float>(std::max(1, engine::Screen::Height()));
        // The orthographic size is half the visible height, so the half width is divided by the
        // aspect to compare the two. On a 1080 by 1920 screen the aspect is 0.5625, and a half
        // width of 4.5 with its margin needs a size of 8; the larger need wins.
        view->SetOrthographicSize(std::max(size.y * 0.5f + kScreenMargin, (size.x * 0.5f + kScreenMargin) / aspect));
        position = {center.x, center.y, GetTransform().Position().z};
        return true;
    }
    position = Camera2DUtility::CalculateCameraPos_To_WorldObject_Inside_RectTransform(*view, board->Center(), board->Size(),
                                                                                       boardArea.Get());
    // The camera looks along +z from in front of the board.
    position.z = GetTransform().Position().z;
    return true;
}

void CameraController::MoveCamera_To_Board_Inside_BoardArea() {
    // A running glide is ended first, or it would go on pulling the camera away from the new
    // position.
    StopDoMoveCamera();
    if (!sized_) {
        // Kept for OnLateUpdate. There is one slot, so the last request made before then wins,
        // whether instant or animated.
        pending_ = Pending::Instant;
        return;
    }
    Vector3 position;
    if (FittedPosition(position)) GetTransform().SetPosition(position);
}

void CameraController::DoMoveCamera_To_Board_Inside_BoardArea() {
    StopDoMoveCamera();
    if (!sized_) {
        pending_ = Pending::Animated;
        return;
    }
    Vector3 position;
    if (FittedPosition(position)) tweenMove = engine::Tweens::Move(GetTransform(), position, kMoveSeconds);
}

void CameraController::StopDoMoveCamera() {
    if (tweenMove.IsActive()) tweenMove.Kill();
    tweenMove = {};
}

void CameraController::OnUpdate() {
    if (!sized_) return;
    // Fits again only when the width or height has changed; this jumps at once and ends a glide in
    // progress.
    if (engine::Screen::Width() == screenWidth_ && engine::Screen::Height() == screenHeight_) return;
    screenWidth_ = engine::Screen::Width();
    screenHeight_ = engine::Screen::Height();
    MoveCamera_To_Board_Inside_BoardArea();
}

void CameraController::OnLateUpdate() {
    if (sized_) return;
    // Must be set before the request is replayed below, or the move methods would only store it
    // again.
    sized_ = true;
    screenWidth_ = engine::Screen::Width();
    screenHeight_ = engine::Screen::Height();
    const Pending pending = pending_;
    pending_ = Pending::None;
    if (pending == Pending::Animated) DoMoveCamera_To_Board_Inside_BoardArea();
    if (pending == Pending::Instant) MoveCamera_To_Board_Inside_BoardArea();
}

void ScrollBackground::OnUpdate() {
    // Unscaled time keeps the background moving while the game's time is stopped.
    const float dt = engine::Time::UnscaledDelta();
    // Wraps within one tile, so the offset stays small and the jump back lands on the same
    // picture: with a tile of 2, 1.9 plus 0.2 becomes 0.1. The remainder keeps its sign, so
    // negative speeds wrap too; both tile sizes must be nonzero, as fmod by zero gives NaN.
    offset.x = std::fmod(offset.x + scrollSpeed.x * dt, tileSize.x);
    offset.y = std::fmod(offset.y + scrollSpeed.y * dt, tileSize.y);
    GetTransform().SetLocalPosition({offset.x, offset.y, GetTransform().LocalPosition().z});
}

}  // namespace Pegfall

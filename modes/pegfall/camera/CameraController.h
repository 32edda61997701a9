#pragma once
// The camera fit of the puzzle scene: the world camera is placed and zoomed so that the board fills the
// play screen's board area as far as it can without leaving it. The fit is found by measuring: the
// orthographic size is nudged, the camera centred again and the board's projected size measured, until
// the board's height matches the area's height within 10 UI units (or, when that would make it wider than
// the area, its width matches the area's width). The size never goes below kSmallestSize, where a search
// stops. Without a board area (a board with no play screen) the board fills the screen with a margin.
//
// CameraController sits on the camera's object: an instant fit, or a glide of 0.5 s (scaled time) to the
// fitted position (the zoom applies at once). A fit asked for before the screen's canvas has its size
// (while the scene is built) runs in the first late update. A screen whose size changes is fitted again
// at once. ScrollBackground moves its picture's texture offset with unscaled time. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace Pegfall {

class Camera2DUtility final {
public:
    static constexpr float kTolerance = 10.0f;
    static constexpr float kSmallestSize = 0.05f;
    static constexpr int kMostSteps = 10001;

    struct Context {
        Context(engine::Camera& camera, engine::Vector3 center, engine::Vector3 size, const engine::RectTransform* area);
        engine::Camera* cameraOfWorldObject;
        engine::Transform* cameraOfWorldObjectTransform;
        engine::Vector3 worldObjectCenter;
        engine::Vector3 worldObjectSize;
        const engine::Camera* cameraOfRectTransform;  // null: a screen-overlay canvas
        const engine::RectTransform* rectTransform;   // null: the whole screen
    };

    Camera2DUtility() = delete;

    static engine::Vector3 CalculateCameraPos_To_WorldObject_Inside_RectTransform(engine::Camera& camera,
                                                                                   engine::Vector3 worldObjectCenter,
                                                                                   engine::Vector3 worldObjectSize,
                                                                                   const engine::RectTransform* rectTransform);
    static void MoveCamera_To_WorldObject_MatchInside_RectTransform(const Context& context);
    static void FindCameraDestPos_To_WorldObjectHeight_Match_RectTransformHeight(const Context& context);
    static void FindCameraDestPos_To_WorldObjectWidth_Match_RectTransformWidth(const Context& context);
    static void MoveCamera_To_WorldObjectCenter_Match_RectTransformCenter(const Context& context);
    static engine::Vector3 CalculateCameraPos_To_WorldObjectCenter_Match_RectTransformCenter(const Context& context);
    static float Calculate_HeightInRectTransform_Of_WorldObject(const Context& context);
    static float Calculate_WidthInRectTransform_Of_WorldObject(const Context& context);
    // The area's size in its own units (the screen's pixels without an area).
    static engine::Vector2 AreaSize(const Context& context);
};

class CameraController final : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kScreenMargin = 0.4f;

    static CameraController* Instance();

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RectTransform> boardArea;
    engine::Tween tweenMove;

    engine::Camera* GetCamera() const { return camera.Get(); }
    void MoveCamera_To_Board_Inside_BoardArea();
    void DoMoveCamera_To_Board_Inside_BoardArea();
    void StopDoMoveCamera();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    // The fitted position for the current board; false without a board or a camera.
    bool FittedPosition(engine::Vector3& position);

    enum class Pending { None, Instant, Animated };
    Pending pending_ = Pending::None;
    bool sized_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

// Tiles of one picture under its object, moved by scrollSpeed x the unscaled frame time and wrapped
// every `tileSize`, so the pattern keeps scrolling while the game is paused.
class ScrollBackground final : public engine::Component {
public:
    engine::Vector2 scrollSpeed{0.15f, 0.1f};
    engine::Vector2 tileSize{4.0f, 4.0f};
    engine::Vector2 offset;

protected:
    void OnUpdate() override;
};

}  // namespace Pegfall

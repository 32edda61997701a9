#pragma once
// TutorialPointerObject: a pointing hand that follows a target (a UI element on any canvas, or a world
// object), placed `offset` from it in the local units of the hand's parent and turned toward it. Each
// frame (late update) with a live target: the target's world position seen through its render camera
// (a world target: the main camera; an overlay canvas: none, the position is the screen point) becomes a
// local point in the hand's parent through the hand's own canvas camera; the hand sits at that point +
// offset, its up axis along -offset. A hand whose target is gone (or was never set) stays where it is.
//
// Setup fails, logged, when the hand has no parent ("Pointer not in any Transform"), when no canvas lies
// above it ("Pointer not in canvas"), or when a UI target has no canvas above it ("Target not in
// canvas"). With flipByOffset the pivot is mirrored horizontally when the offset's x and y have
// opposite signs. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}

namespace Nimbo::TutorialSystem {

class TutorialPointerObject : public engine::Component {
public:
    bool flipByOffset = true;
    // The child that carries the hand picture and its animation.
    engine::Ref<engine::SceneObject> pivot;
    engine::Ref<engine::Camera> selfCanvasRenderCamera;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Camera> targetRenderCamera;
    engine::Vector2 offset;

    bool Setup(engine::SceneObject& targetObject, engine::Vector2 targetOffset);
    void StartPointer() { ExecuteStartPointer(); }
    // Destroys the hand's object (at the end of the frame).
    void DestroySelf();

    virtual void ExecuteStartPointer() {}
    virtual void OnDestroySelf() {}

protected:
    TutorialPointerObject() = default;
    TutorialPointerObject(const TutorialPointerObject&) = default;
    void OnLateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

// The hand of the shipped pointer: its pivot pokes toward the target and back, forever, on unscaled time
// (local y to -doMoveRange over doMoveDuration seconds, in-out sine, back and forth).
class TutorialPointerObjectSimple final : public TutorialPointerObject {
public:
    float doMoveRange = 100.0f;
    float doMoveDuration = 0.5f;

    void ExecuteStartPointer() override;
    void OnDestroySelf() override;
    bool IsPoking() const { return tweenDoMove_.IsActive(); }

protected:
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Tween tweenDoMove_;
};

}  // namespace Nimbo::TutorialSystem

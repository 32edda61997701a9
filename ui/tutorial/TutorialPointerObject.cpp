/*
 * Keeps a hand next to its target by converting the target's position in each late update from
 * world to screen to the hand's parent space. Setup must succeed first: it stores the target, the
 * offset and the two cameras that the conversion uses. The simple variant adds an endless tween on
 * the pivot, so the poke moves the picture while the follow code moves the hand object itself.
 */
#include "ui/tutorial/TutorialPointerObject.h"

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Nimbo::TutorialSystem {

namespace {

// The camera a canvas is drawn through; none for a screen overlay.
engine::Camera* RenderCamera(const engine::Canvas& canvas) {
    const engine::Canvas* root = canvas.RootCanvas();
    if (root == nullptr || root->EffectiveRenderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->WorldCamera();
}

}  // namespace

bool TutorialPointerObject::Setup(engine::SceneObject& targetObject, engine::Vector2 targetOffset) {
    offset = targetOffset;
    if (flipByOffset) {
        if (engine::SceneObject* p = pivot.Get()) {
            // Offset (100, -50) mirrors the pivot and (100, 50) does not; a zero x or y counts as
            // not opposite. The x scale is set to -1 or 1, not multiplied, while y and z stay.
            const bool opposite = (offset.x > 0.0f && offset.y < 0.0f) || (offset.x < 0.0f && offset.y > 0.0f);
            engine::Vector3 scale = p->GetTransform().LocalScale();
            scale.x = opposite ? -1.0f : 1.0f;
            p->GetTransform().SetLocalScale(scale);
        }
    }
    if (GetTransform().Parent() == nullptr) {
        engine::Log::Error("Pointer not in any Transform", this);
        return false;
    }
    const engine::Canvas* ownCanvas = GetComponentInParent<engine::Canvas>(true);
    if (ownCanvas == nullptr) {
        engine::Log::Error("Pointer not in canvas", this);
        return false;
    }
    // Both cameras are resolved once, here, so a later change of canvas, render mode or main
    // camera needs a new Setup.
    selfCanvasRenderCamera = RenderCamera(*ownCanvas);
    target = &targetObject;
    if (targetObject.GetComponent<engine::RectTransform>() != nullptr) {
        const engine::Canvas* targetCanvas = targetObject.GetComponentInParent<engine::Canvas>(true);
        if (targetCanvas == nullptr) {
            engine::Log::Error("Target not in canvas", this);
            return false;
        }
        targetRenderCamera = RenderCamera(*targetCanvas);
    } else {
        targetRenderCamera = engine::Camera::Main();
    }
    return true;
}

void TutorialPointerObject::DestroySelf() {
    OnDestroySelf();
    engine::Destroy(&Owner());
}

void TutorialPointerObject::OnLateUpdate() {
    const engine::SceneObject* t = target.Get();
    engine::Transform* parent = GetTransform().Parent();
    if (t == nullptr || parent == nullptr) return;
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(targetRenderCamera.Get(), t->GetTransform().Position());
    engine::Vector2 local;
    if (const engine::RectTransform* parentRect = parent->Owner().GetComponent<engine::RectTransform>()) {
        const std::optional<engine::Vector2> p = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parentRect, screen, selfCanvasRenderCamera.Get());
        // Without a local point for this screen position the hand keeps its last place for the
        // frame.
        if (!p) return;
        local = *p;
    } else {
        local = parent->InverseTransformPoint(engine::Vector3(screen, 0.0f)).XY();
    }
    // With offset (0, 100) the hand sits above the target and its up axis is (0, -100), pointing
    // down at it.
    GetTransform().SetUp({-offset.x, -offset.y, 0.0f});
    GetTransform().SetLocalPosition({local.x + offset.x, local.y + offset.y, 0.0f});
}

void TutorialPointerObject::OnCloned(const engine::CloneMap& map) {
    pivot = map.Map(pivot);
    selfCanvasRenderCamera = map.Map(selfCanvasRenderCamera);
    target = map.Map(target);
    targetRenderCamera = map.Map(targetRenderCamera);
}

void TutorialPointerObjectSimple::ExecuteStartPointer() {
    // A restart must not leave two tweens moving the same pivot.
    tweenDoMove_.Kill();
    engine::SceneObject* p = pivot.Get();
    if (p == nullptr) return;
    // With the defaults one pass takes 0.5 seconds to y = -100 and Yoyo runs it back, so a full
    // poke lasts 1 second; -1 loops means no end.
    tweenDoMove_ = engine::Tweens::LocalMoveY(p->GetTransform(), -doMoveRange, doMoveDuration)
                       .SetEase(engine::Ease::InOutSine)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetIgnoreTimeScale();
}

void TutorialPointerObjectSimple::OnDestroySelf() {
    tweenDoMove_.Kill();
}

void TutorialPointerObjectSimple::OnDestroy() {
    tweenDoMove_.Kill();
}

void TutorialPointerObjectSimple::OnCloned(const engine::CloneMap& map) {
    TutorialPointerObject::OnCloned(map);
    // The tween belongs to the source hand; an empty handle keeps this clone from killing it.
    tweenDoMove_ = {};
}

}  // namespace Nimbo::TutorialSystem

/*
 * Shows a toggle's state in four ways: switching objects, swapping a sprite, cross-fading two
 * images or moving an object. The first two have no transition, so their UpdateTarget just calls
 * UpdateTargetImmediate. The fading and moving kinds each hold one tween handle, which every
 * update kills before it touches the visual, so two tweens never compete for it. Missing
 * references are skipped, so a partly wired target still shows what it can.
 */
#include "ui/toggles/NToggleTarget.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "ui/toggles/NToggle.h"

namespace Nimbo::UI::ToggleSystem {

// ---- NToggleTargetChangeObject

void NToggleTargetChangeObject::UpdateTarget(NToggle& toggle) {
    UpdateTargetImmediate(toggle);
}

void NToggleTargetChangeObject::UpdateTargetImmediate(NToggle& toggle) {
    if (engine::SceneObject* off = offObject.Get()) off->SetActive(!toggle.IsOn());
    if (engine::SceneObject* on = onObject.Get()) on->SetActive(toggle.IsOn());
}

void NToggleTargetChangeObject::OnCloned(const engine::CloneMap& map) {
    offObject = map.Map(offObject);
    onObject = map.Map(onObject);
}

// ---- NToggleTargetImageChangeSprite

void NToggleTargetImageChangeSprite::UpdateTarget(NToggle& toggle) {
    UpdateTargetImmediate(toggle);
}

void NToggleTargetImageChangeSprite::UpdateTargetImmediate(NToggle& toggle) {
    if (engine::Image* i = image.Get()) i->SetSprite(toggle.IsOn() ? onSprite : offSprite);
}

// Only the image is a scene reference to remap; the clone keeps the same two sprites as its
// source.
void NToggleTargetImageChangeSprite::OnCloned(const engine::CloneMap& map) {
    image = map.Map(image);
}

// ---- NToggleTargetImageFade

void NToggleTargetImageFade::UpdateTarget(NToggle& toggle) {
    tween_.Kill();
    const float end = toggle.IsOn() ? 1.0f : 0.0f;
    // The time shrinks with the distance left: switched off at progress 0.4, the fade has 0.4 to
    // go and takes 0.25 x 0.4 = 0.1 s. At the end value already, it takes 0 s.
    const float duration = transitionDuration * std::fabs(end - isOnVisualProgress);
    tween_ = engine::Tweens::To(*this, &NToggleTargetImageFade::VisualProgress,
                                &NToggleTargetImageFade::ApplyVisualProgress, end, duration)
                 .SetIgnoreTimeScale()
                 .OnComplete([this] { tween_ = {}; });
}

void NToggleTargetImageFade::UpdateTargetImmediate(NToggle& toggle) {
    // A fade left running would overwrite the value set below on its next step.
    tween_.Kill();
    tween_ = {};
    ApplyVisualProgress(toggle.IsOn() ? 1.0f : 0.0f);
}

// Both the tween and the immediate update write through here, so the stored progress matches the
// alphas and the next fade can start from it.
void NToggleTargetImageFade::ApplyVisualProgress(float progress) {
    isOnVisualProgress = progress;
    if (engine::Image* off = imageOff.Get()) off->SetAlpha(1.0f - progress);
    if (engine::Image* on = imageOn.Get()) on->SetAlpha(progress);
}

void NToggleTargetImageFade::OnDestroy() {
    // The tween's setter and its completion callback both use this object, so the tween must not
    // outlive it.
    tween_.Kill();
}

void NToggleTargetImageFade::OnCloned(const engine::CloneMap& map) {
    imageOff = map.Map(imageOff);
    imageOn = map.Map(imageOn);
    // The clone starts with no handle, so its first update cannot kill the fade of the source.
    tween_ = {};
}

// ---- NToggleTargetTwoPoint

void NToggleTargetTwoPoint::UpdateTarget(NToggle& toggle) {
    tween_.Kill();
    tween_ = {};
    engine::SceneObject* moved = targetMove.Get();
    engine::SceneObject* to = (toggle.IsOn() ? pointOn : pointOff).Get();
    // Without a moved object or a point for the new state nothing moves, but the old move has
    // already been stopped.
    if (moved == nullptr || to == nullptr) return;
    const engine::Vector3 end = to->GetTransform().LocalPosition();
    const float left = engine::Vector3::Distance(moved->GetTransform().LocalPosition(), end);
    // Stays 0 when either point is missing, which makes the duration 0 and the move a jump.
    float whole = 0.0f;
    if (pointOn != nullptr && pointOff != nullptr) {
        whole = engine::Vector3::Distance(pointOn->GetTransform().LocalPosition(),
                                          pointOff->GetTransform().LocalPosition());
    }
    // Coinciding points have no way to go: the move completes at once.
    const float duration = whole > 0.0f ? transitionDuration * (left / whole) : 0.0f;
    // With the points 40 apart and the knob 10 from its goal, the duration is 0.25 x 10 / 40 =
    // 0.0625 s, so the speed is that of a whole move.
    tween_ = engine::Tweens::LocalMove(moved->GetTransform(), end, duration)
                 .SetEase(engine::Ease::Linear)
                 .SetIgnoreTimeScale()
                 .OnComplete([this] { tween_ = {}; });
}

void NToggleTargetTwoPoint::UpdateTargetImmediate(NToggle& toggle) {
    tween_.Kill();
    tween_ = {};
    engine::SceneObject* moved = targetMove.Get();
    engine::SceneObject* to = (toggle.IsOn() ? pointOn : pointOff).Get();
    if (moved == nullptr || to == nullptr) return;
    moved->GetTransform().SetLocalPosition(to->GetTransform().LocalPosition());
}

void NToggleTargetTwoPoint::OnDestroy() {
    // Ends the move before the completion callback could write to a destroyed target.
    tween_.Kill();
}

void NToggleTargetTwoPoint::OnCloned(const engine::CloneMap& map) {
    targetMove = map.Map(targetMove);
    pointOff = map.Map(pointOff);
    pointOn = map.Map(pointOn);
    tween_ = {};
}

}  // namespace Nimbo::UI::ToggleSystem

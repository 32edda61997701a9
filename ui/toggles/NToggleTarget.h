#pragma once
// NToggleTarget: one visual of an NToggle. UpdateTarget shows the toggle's state with the target's own
// transition (if it has one); UpdateTargetImmediate shows it at once. The four kinds:
//   NToggleTargetChangeObject       an object for each state, active exactly in its state;
//   NToggleTargetImageChangeSprite  an image showing a sprite per state;
//   NToggleTargetImageFade          two images cross-faded by a visual progress 0 (off) .. 1 (on);
//   NToggleTargetTwoPoint           an object moved between two points (a knob).
// The animated targets run their tweens on unscaled time; a new update kills the running tween first and
// goes on from where it left the visual, so an interrupted transition takes only the time left to go.
// Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Nimbo::UI::ToggleSystem {

class NToggle;

class NToggleTarget : public engine::Component {
public:
    virtual void UpdateTarget(NToggle& toggle) = 0;
    virtual void UpdateTargetImmediate(NToggle& toggle) = 0;
    // What adding the target in a scene builder sets up; nothing by default.
    virtual void Reset() {}

protected:
    NToggleTarget() = default;
    NToggleTarget(const NToggleTarget&) = default;
};

class NToggleTargetChangeObject final : public NToggleTarget {
public:
    engine::Ref<engine::SceneObject> offObject;
    engine::Ref<engine::SceneObject> onObject;

    void UpdateTarget(NToggle& toggle) override;
    void UpdateTargetImmediate(NToggle& toggle) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class NToggleTargetImageChangeSprite final : public NToggleTarget {
public:
    engine::Ref<engine::Image> image;
    engine::SpriteRef offSprite;
    engine::SpriteRef onSprite;

    void UpdateTarget(NToggle& toggle) override;
    void UpdateTargetImmediate(NToggle& toggle) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class NToggleTargetImageFade final : public NToggleTarget {
public:
    engine::Ref<engine::Image> imageOff;
    engine::Ref<engine::Image> imageOn;
    // Seconds for a whole fade (0 to 1); a partial fade takes its share.
    float transitionDuration = 0.25f;
    // 0: off shown; 1: on shown.
    float isOnVisualProgress = 0.0f;

    // Kills the running fade and tweens the progress to the toggle's state over
    // transitionDuration x the distance to go (unscaled time).
    void UpdateTarget(NToggle& toggle) override;
    void UpdateTargetImmediate(NToggle& toggle) override;
    // Stores `progress`; the off image gets alpha 1 - progress, the on image alpha progress (colours kept).
    void ApplyVisualProgress(float progress);
    float VisualProgress() const { return isOnVisualProgress; }
    bool IsFading() const { return tween_.IsActive(); }

protected:
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Tween tween_;
};

class NToggleTargetTwoPoint final : public NToggleTarget {
public:
    engine::Ref<engine::SceneObject> targetMove;
    engine::Ref<engine::SceneObject> pointOff;
    engine::Ref<engine::SceneObject> pointOn;
    // Seconds for the whole way between the two points; a partial way takes its share.
    float transitionDuration = 0.25f;

    // Kills the running move and moves targetMove's local position to the local position of the state's
    // point, linear, on unscaled time.
    void UpdateTarget(NToggle& toggle) override;
    void UpdateTargetImmediate(NToggle& toggle) override;
    bool IsMoving() const { return tween_.IsActive(); }

protected:
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Tween tween_;
};

}  // namespace Nimbo::UI::ToggleSystem

#pragma once
// Tweens: making tweens, and acting on groups of them by target or id. Main thread only.
//
//   // any value through a getter and a setter, with a target that is checked before every call:
//   Tweens::To(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1.0f, 0.3f).SetIgnoreTimeScale();
//   // transform shortcuts:
//   Tweens::LocalMoveY(transform, 20.0f, 0.2f).SetEase(Ease::OutSine);
//   Tweens::Rotate(transform, {0, 0, 360}, 3.0f, RotateMode::FastBeyond360).SetRelative()
//       .SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
//   // a plain value:
//   Tweens::Value(0, 250, 1.5f, [label](int v) { label->SetText(std::to_string(v)); });
//   // a delayed call (unscaled: still runs while the time scale is 0):
//   Tweens::DelayedCall(0.2f, [] { Unlock(); }, /*ignoreTimeScale=*/true);
//
// Every tween: default ease OutQuad (kDefaultEase), one loop, the scaled clock, auto-killed at its end.
// Start values are taken at the first update after the delay. Durations are seconds; negative or NaN
// durations count as 0 (a zero-duration tween completes on its first update).
//
// Writing a shortcut for another component is one call of To() with the component as the target:
//   inline Tween Fade(CanvasGroup& g, float to, float d) {
//       return Tweens::To(g, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, d);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/PropertyTweener.h"

namespace engine {

class Tweens {
public:
    // ---- generic ----

    // Tweens the value read by `getter()` to `end` through `setter(value)`. The value type is what the
    // getter returns: float, double, int, Vector2, Vector3, Color or Quaternion (shortest-arc).
    // No target: the callables must stay valid while the tween lives (or give it one with SetTarget).
    template <class Getter, class Setter, class V>
    static Tween To(Getter getter, Setter setter, V end, float duration);

    // The same on an object: `getter` and `setter` are member functions (or callables taking O&) of
    // `object`, which becomes the tween's target. For engine objects (components, scene objects,
    // transforms) the getter and setter are never called once the object is destroyed.
    template <class O, class Getter, class Setter, class V>
    requires(!std::is_pointer_v<O>) static Tween
        To(O& object, Getter getter, Setter setter, V end, float duration);

    // A value with no owner: `onValue(value)` gets every step's value, from `from` to `to`.
    template <class T, class F>
    static Tween Value(T from, T to, float duration, F onValue);

    // Calls `action` after `delay` seconds (of unscaled time with `ignoreTimeScale`). Kill it like any
    // tween; SetLoops(n) repeats the call every `delay` seconds (-1: forever).
    static Tween DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = false);

    // An empty sequence (see engine/tween/Sequence.h).
    static Sequence NewSequence();

    // ---- transform shortcuts (target: the transform's scene object) ----

    static Tween Move(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform& transform, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform& transform, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform& transform, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);
    // Local scale.
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);
    static Tween ScaleZ(Transform& transform, float end, float duration);
    // World / local rotation to euler angles `end` (degrees); see RotateMode. With SetRelative the angles
    // are added to the start (Fast: composed with the start rotation).
    static Tween Rotate(Transform& transform, Vector3 end, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, Vector3 end, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Rotation to a quaternion (shortest arc).
    static Tween Rotate(Transform& transform, Quaternion end, float duration);
    static Tween LocalRotate(Transform& transform, Quaternion end, float duration);

    // Shakes of the local position / rotation (euler offsets) / scale around their start, ending exactly
    // on it. `vibrato`: number of shakes; `randomness` 0..180 degrees; with `fadeOut` they die down. The
    // scalar strength shakes every axis. Directions come from the system's seeded generator
    // (SetRandomSeed), so runs repeat exactly.
    static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    // Punches of the local position / rotation (euler offsets) / scale: out by `punch`, swinging back
    // `vibrato` times with `elasticity` (0: never past the start, 1: as far past it as out), ending
    // exactly on the start.
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    static Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Jumps to the world / local position `end` with `jumps` arcs of `height` along the up axis.
    static Tween Jump(Transform& transform, Vector3 end, float height, int jumps, float duration,
                      bool snapping = false);
    static Tween LocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration,
                           bool snapping = false);

    // ---- groups: top-level tweens (and sequences) whose target or id matches ----
    // Each returns how many tweens it acted on. Callbacks fired by these may make or kill other tweens.

    // Kills them; with `complete` each first jumps to its end.
    static int Kill(const TweenTarget& target, bool complete = false);
    static int Kill(const TweenId& id, bool complete = false);
    static int Complete(const TweenTarget& target);
    static int Complete(const TweenId& id);
    static int Pause(const TweenTarget& target);
    static int Pause(const TweenId& id);
    static int Play(const TweenTarget& target);
    static int Play(const TweenId& id);
    // True when an active tween matches (with `playingOnly`, one that is also playing).
    static bool IsTweening(const TweenTarget& target, bool playingOnly = false);
    static bool IsTweening(const TweenId& id, bool playingOnly = false);
    static int KillAll(bool complete = false);
    // Active top-level tweens.
    static int ActiveCount();

    // Reseeds the generator behind shakes.
    static void SetRandomSeed(uint32_t seed);

    // Registers a tween made by a shortcut (for shortcut writers outside this folder).
    static Tween Register(std::unique_ptr<detail::TweenCore> core, TweenTarget target);
};

// ---- templates ----

template <class Getter, class Setter, class V>
Tween Tweens::To(Getter getter, Setter setter, V end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::Tweenable<T>, "Tweens::To: the getter must return a tweenable value type");
    static_assert(std::is_invocable_v<Setter&, const T&>, "Tweens::To: the setter must take the value");
    auto get = [g = std::move(getter)]() mutable -> T { return g(); };
    auto set = [s = std::move(setter)](const T& v) mutable { s(v); };
    return Register(std::make_unique<detail::PropertyTweener<T, decltype(get), decltype(set)>>(
                        std::move(get), std::move(set), static_cast<T>(end), duration),
                    TweenTarget{});
}

template <class O, class Getter, class Setter, class V>
requires(!std::is_pointer_v<O>) Tween Tweens::To(O& object, Getter getter, Setter setter, V end,
                                                 float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&, O&>>;
    static_assert(detail::Tweenable<T>, "Tweens::To: the getter must return a tweenable value type");
    static_assert(std::is_invocable_v<Setter&, O&, const T&>, "Tweens::To: the setter must take the value");
    O* p = &object;
    auto get = [p, g = std::move(getter)]() mutable -> T { return std::invoke(g, *p); };
    auto set = [p, s = std::move(setter)](const T& v) mutable { std::invoke(s, *p, v); };
    return Register(std::make_unique<detail::PropertyTweener<T, decltype(get), decltype(set)>>(
                        std::move(get), std::move(set), static_cast<T>(end), duration),
                    TweenTarget(p));
}

template <class T, class F>
Tween Tweens::Value(T from, T to, float duration, F onValue) {
    static_assert(detail::Tweenable<T>, "Tweens::Value: not a tweenable value type");
    static_assert(std::is_invocable_v<F&, const T&>, "Tweens::Value: the callback must take the value");
    auto get = [from]() { return from; };
    auto set = [f = std::move(onValue)](const T& v) mutable { f(v); };
    return Register(std::make_unique<detail::PropertyTweener<T, decltype(get), decltype(set)>>(
                        std::move(get), std::move(set), to, duration),
                    TweenTarget{});
}

}  // namespace engine

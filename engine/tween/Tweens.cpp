/*
 * Builds the transform shortcuts, delayed calls and empty sequences, and acts on groups of tweens
 * picked by target or id. A shortcut makes a core, through To() with a getter and setter or as a
 * special tweener, and Register labels it with its target and hands it to the TweenSystem in
 * exchange for a handle. Group calls turn the target or id into a predicate and walk the system's
 * entry list with it. Making a tween uses TweenSystem::Get(), which creates the system when
 * missing; group calls use Current() and simply find nothing before the first tween.
 */
#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/AxisRotationTweener.h"
#include "engine/tween/detail/CallbackCore.h"
#include "engine/tween/detail/JumpTweener.h"
#include "engine/tween/detail/OffsetPathTweener.h"
#include "engine/tween/detail/SequenceCore.h"

namespace engine {
namespace {

using detail::TweenCore;

// One axis of a Vector3 property, read and written without touching the other two.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3), float Vector3::*Axis>
Tween AxisTween(Transform& transform, float end, float duration) {
    return Tweens::To(
        transform, [](Transform& t) { return (t.*Get)().*Axis; },
        [](Transform& t, float value) {
            // The whole vector is read again at each step instead of being kept from the start, so
            // MoveX and MoveY can run together on one transform: at (1, 2, 3) with a new x of 5,
            // (5, 2, 3) is written back.
            Vector3 v = (t.*Get)();
            v.*Axis = value;
            (t.*Set)(v);
        },
        end, duration);
}

// Applies `act` to each live top-level tween that `match` accepts. The result counts the tweens
// acted on, not those that changed: pausing an already paused tween still adds one.
template <class Match>
int ForEachMatch(Match&& match, void (*act)(TweenCore&)) {
    TweenSystem* system = TweenSystem::Current();
    if (system == nullptr) return 0;
    // Must be open before the walk. Without it, a nested scope ending inside a callback could
    // sweep, which shrinks the list and frees cores this loop still reads. Inside the update pass
    // this scope is not the outermost, so the sweep waits for the pass to end.
    TweenSystem::Scope scope(*system);
    int count = 0;
    // The tweens alive now: ones the actions' callbacks make are appended past `n`.
    const std::vector<TweenCore*>& entries = system->Entries();
    // Walks by index because an append may reallocate the vector and invalidate iterators. `n` is
    // read once: with three entries, a fourth made by a callback is left alone, so a callback that
    // starts a new tween on the same target cannot keep the loop going.
    for (size_t i = 0, n = entries.size(); i < n; ++i) {
        TweenCore* core = entries[i];
        // An earlier action's callbacks may have killed or nested this one meanwhile.
        if (core->killed || core->parent != nullptr || !match(*core)) continue;
        act(*core);
        ++count;
    }
    return count;
}

// The null test comes first because two default targets compare equal: without it, a null object
// pointer would match every tween that has no target, delayed calls included.
auto ByTarget(const TweenTarget& target) {
    return [target](const TweenCore& core) { return !target.IsNull() && core.target == target; };
}

// As with targets, "no id" must not match the tweens that were never given one. The number 0 is a
// real id and does match.
auto ById(const TweenId& id) {
    return [id](const TweenCore& core) { return !id.IsNull() && core.id == id; };
}

// The actions are plain functions so that ForEachMatch can take a function pointer and callers can
// choose one with a condition at run time.
void KillOnly(TweenCore& core) {
    core.Kill(true);
}
// Complete() comes first so the tween reaches its end; Kill() then removes one that
// SetAutoKill(false) would keep. If completing already killed it, `core` is still valid memory,
// because the scope in ForEachMatch holds the sweep.
void CompleteThenKill(TweenCore& core) {
    core.Complete();
    core.Kill(true);
}
void CompleteOnly(TweenCore& core) {
    core.Complete();
}
void PauseOnly(TweenCore& core) {
    core.Pause();
}
void PlayOnly(TweenCore& core) {
    core.Play();
}

// Needs no scope, as the predicates only compare and run no callbacks. Without `playingOnly`,
// paused tweens and finished ones that were kept alive count too; with it, a finished tween is
// refused even if its playing flag is still set.
bool AnyMatch(const auto& match, bool playingOnly) {
    TweenSystem* system = TweenSystem::Current();
    if (system == nullptr) return false;
    for (const TweenCore* core : system->Entries())
        if (!core->killed && core->parent == nullptr && match(*core) &&
            (!playingOnly || (core->playing && !core->complete)))
            return true;
    return false;
}

}  // namespace

// `core` must not be null. The target is written before the move, since `core` is empty
// afterwards, and it replaces one the core may already hold.
Tween Tweens::Register(std::unique_ptr<detail::TweenCore> core, TweenTarget target) {
    core->target = target;
    return Tween(TweenSystem::Get().Add(std::move(core)));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale) {
    detail::TweenCallback call;
    // An empty action is not wrapped: the wrapper would look callable and then throw
    // std::bad_function_call when run.
    if (action) call = [a = std::move(action)](Tween) { a(); };
    auto core = std::make_unique<detail::CallbackCore>(delay, std::move(call));
    core->clock = ignoreTimeScale ? TweenClock::Unscaled : TweenClock::Scaled;
    // With no target, the call is out of reach of Kill(target) until one is set; its handle, an id
    // or KillAll still finds it.
    return Register(std::move(core), TweenTarget{});
}

Sequence Tweens::NewSequence() {
    // Register returns a plain Tween, so its ref is wrapped again as a Sequence; both name the
    // same core.
    return Sequence(Register(std::make_unique<detail::SequenceCore>(), TweenTarget{}).Ref());
}

// ---- moves ----

Tween Tweens::Move(Transform& transform, Vector3 end, float duration, bool snapping) {
    // Each step writes the whole position, so of two Moves running on one transform the later-made
    // one wins, as tweens run in creation order.
    return To(transform, &Transform::Position, &Transform::SetPosition, end, duration).SetSnapping(snapping);
}
Tween Tweens::MoveX(Transform& transform, float end, float duration, bool snapping) {
    return AxisTween<&Transform::Position, &Transform::SetPosition, &Vector3::x>(transform, end, duration)
        .SetSnapping(snapping);
}
Tween Tweens::MoveY(Transform& transform, float end, float duration, bool snapping) {
    return AxisTween<&Transform::Position, &Transform::SetPosition, &Vector3::y>(transform, end, duration)
        .SetSnapping(snapping);
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration, bool snapping) {
    return AxisTween<&Transform::Position, &Transform::SetPosition, &Vector3::z>(transform, end, duration)
        .SetSnapping(snapping);
}
Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration, bool snapping) {
    return To(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration)
        .SetSnapping(snapping);
}
Tween Tweens::LocalMoveX(Transform& transform, float end, float duration, bool snapping) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::x>(transform, end,
                                                                                           duration)
        .SetSnapping(snapping);
}
Tween Tweens::LocalMoveY(Transform& transform, float end, float duration, bool snapping) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::y>(transform, end,
                                                                                           duration)
        .SetSnapping(snapping);
}
Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration, bool snapping) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition, &Vector3::z>(transform, end,
                                                                                           duration)
        .SetSnapping(snapping);
}

// ---- scales ----

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    return To(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}
Tween Tweens::Scale(Transform& transform, float end, float duration) {
    // `end` is a final size, not a factor: a scale of (1, 2, 3) with `end` 2 finishes at (2, 2,
    // 2).
    return Scale(transform, Vector3{end, end, end}, duration);
}
Tween Tweens::ScaleX(Transform& transform, float end, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::x>(transform, end,
                                                                                     duration);
}
Tween Tweens::ScaleY(Transform& transform, float end, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::y>(transform, end,
                                                                                     duration);
}
Tween Tweens::ScaleZ(Transform& transform, float end, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::z>(transform, end,
                                                                                     duration);
}

// ---- rotations ----

namespace {

Tween RotateTo(Transform& transform, bool local, Vector3 end, float duration, RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast:
            // As a quaternion the target keeps no full turns: from zero, (0, 0, 270) turns 90
            // degrees the other way, and (0, 0, 360) does not visibly move.
            return local ? Tweens::LocalRotate(transform, Quaternion::Euler(end), duration)
                         : Tweens::Rotate(transform, Quaternion::Euler(end), duration);
        case RotateMode::FastBeyond360:
            // Here the angles stay plain numbers, so z from 0 to 360 passes through 90, 180 and
            // 270.
            return local ? Tweens::To(transform, &Transform::LocalEulerAngles,
                                      &Transform::SetLocalEulerAngles, end, duration)
                         : Tweens::To(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, end,
                                      duration);
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd:
            break;
    }
    // Unlike To() on an object, Register cannot work out the target, so it is passed here; without
    // it, Kill(target) would miss this tween.
    return Tweens::Register(
        std::make_unique<detail::AxisRotationTweener>(transform, local, mode, end, duration),
        TweenTarget(transform));
}

}  // namespace

Tween Tweens::Rotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return RotateTo(transform, false, end, duration, mode);
}
Tween Tweens::LocalRotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return RotateTo(transform, true, end, duration, mode);
}
// RotateMode::Fast arrives here through RotateTo. This overload goes straight to To(), so the
// calls do not circle.
Tween Tweens::Rotate(Transform& transform, Quaternion end, float duration) {
    return To(transform, &Transform::Rotation, &Transform::SetRotation, end, duration);
}
Tween Tweens::LocalRotate(Transform& transform, Quaternion end, float duration) {
    return To(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, end, duration);
}

// ---- shakes, punches, jumps ----

namespace {

// Shared by the shakes and punches, which differ only in the builder and in the channel: local
// position, rotation or scale.
Tween PathTween(Transform& transform, detail::TransformChannel channel, detail::OffsetPathBuilder builder,
                float duration) {
    return Tweens::Register(
        std::make_unique<detail::OffsetPathTweener>(transform, channel, std::move(builder), duration),
        TweenTarget(transform));
}

}  // namespace

Tween Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return PathTween(transform, detail::TransformChannel::LocalPosition,
                     detail::ShakePath(strength, vibrato, randomness, fadeOut), duration)
        .SetSnapping(snapping);
}
// Duration comes before strength, and both are floats, so swapping them compiles: (transform,
// 1.0f, 0.5f) lasts one second at strength 0.5.
Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         snapping, fadeOut);
}
Tween Tweens::ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return PathTween(transform, detail::TransformChannel::LocalRotation,
                     detail::ShakePath(strength, vibrato, randomness, fadeOut), duration);
}
Tween Tweens::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
    return PathTween(transform, detail::TransformChannel::LocalScale,
                     detail::ShakePath(strength, vibrato, randomness, fadeOut), duration);
}
Tween Tweens::ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                      fadeOut);
}

Tween Tweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                            float elasticity, bool snapping) {
    return PathTween(transform, detail::TransformChannel::LocalPosition,
                     detail::PunchPath(punch, vibrato, elasticity), duration)
        .SetSnapping(snapping);
}
Tween Tweens::PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    return PathTween(transform, detail::TransformChannel::LocalRotation,
                     detail::PunchPath(punch, vibrato, elasticity), duration);
}
Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PathTween(transform, detail::TransformChannel::LocalScale,
                     detail::PunchPath(punch, vibrato, elasticity), duration);
}

Tween Tweens::Jump(Transform& transform, Vector3 end, float height, int jumps, float duration,
                   bool snapping) {
    // The flag after the transform means local: false takes `end` as a world position, and
    // LocalJump passes true.
    return Register(std::make_unique<detail::JumpTweener>(transform, false, end, height, jumps, duration),
                    TweenTarget(transform))
        .SetSnapping(snapping);
}
Tween Tweens::LocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration,
                        bool snapping) {
    return Register(std::make_unique<detail::JumpTweener>(transform, true, end, height, jumps, duration),
                    TweenTarget(transform))
        .SetSnapping(snapping);
}

// ---- groups ----

int Tweens::Kill(const TweenTarget& target, bool complete) {
    // A tween nested in a sequence is skipped even when its own target matches; the sequence
    // itself has to be matched.
    return ForEachMatch(ByTarget(target), complete ? &CompleteThenKill : &KillOnly);
}
int Tweens::Kill(const TweenId& id, bool complete) {
    return ForEachMatch(ById(id), complete ? &CompleteThenKill : &KillOnly);
}
int Tweens::Complete(const TweenTarget& target) {
    return ForEachMatch(ByTarget(target), &CompleteOnly);
}
int Tweens::Complete(const TweenId& id) {
    return ForEachMatch(ById(id), &CompleteOnly);
}
int Tweens::Pause(const TweenTarget& target) {
    return ForEachMatch(ByTarget(target), &PauseOnly);
}
int Tweens::Pause(const TweenId& id) {
    return ForEachMatch(ById(id), &PauseOnly);
}
int Tweens::Play(const TweenTarget& target) {
    return ForEachMatch(ByTarget(target), &PlayOnly);
}
int Tweens::Play(const TweenId& id) {
    return ForEachMatch(ById(id), &PlayOnly);
}
bool Tweens::IsTweening(const TweenTarget& target, bool playingOnly) {
    return AnyMatch(ByTarget(target), playingOnly);
}
bool Tweens::IsTweening(const TweenId& id, bool playingOnly) {
    return AnyMatch(ById(id), playingOnly);
}
// Tweens made by callbacks during the call survive it, so ActiveCount() may be above zero right
// afterwards.
int Tweens::KillAll(bool complete) {
    return ForEachMatch([](const TweenCore&) { return true; }, complete ? &CompleteThenKill : &KillOnly);
}
int Tweens::ActiveCount() {
    TweenSystem* system = TweenSystem::Current();
    return system != nullptr ? system->ActiveCount() : 0;
}

// Get() creates the system if needed, so a seed set before the first tween is kept. A new engine
// instance starts from the default seed again, and seed 0 gives that same default state.
void Tweens::SetRandomSeed(uint32_t seed) {
    TweenSystem::Get().SetRandomSeed(seed);
}

}  // namespace engine

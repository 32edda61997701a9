#pragma once
// Sequence: a tween made of tweens and callbacks laid on a timeline (Tweens::NewSequence()).
//
// Building (before the sequence's first update; nested tweens must not have started yet, i.e. add
// them in the code that made them):
//   Append(t)           at the current end
//   Join(t)             at the start of the item added last (runs beside it)
//   Insert(time, t)     at `time` seconds
//   Prepend(t)          at 0, every other item moved later by t's length
//   AppendInterval(s) / PrependInterval(s)   empty time at the end / start
//   AppendCallback(f) / InsertCallback(time, f) / PrependCallback(f)   a call at that time
// A nested tween's length is its delay + duration x loops; it cannot be endless or speed-based. Its
// clock, auto-kill and pause state are the sequence's; it is controlled through the sequence, and
// Tweens::Kill(target/id) looks at top-level tweens only. A sequence without a target takes the target
// of the first nested tween that has one (so Kill(target) finds it, and it ends silently when that
// target dies).
//
// Playing: nested tweens take their start values when the play head first reaches them. A frame that
// jumps over several items still runs each to its end state, in time order, with its callbacks (see
// engine/tween/detail/SequenceCore.h). Loops of a sequence restart or yoyo the whole timeline.
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence final : public TweenSettings<Sequence> {
public:
    constexpr Sequence() = default;
    explicit constexpr Sequence(detail::TweenRef ref) : TweenSettings(ref) {}

    Sequence Append(const TweenHandle& tween) const;
    Sequence Join(const TweenHandle& tween) const;
    Sequence Insert(float time, const TweenHandle& tween) const;
    Sequence Prepend(const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;

    template <class F>
    Sequence AppendCallback(F&& f) const {
        return AddCallback(Where::End, 0.0f, Wrap(std::forward<F>(f)));
    }
    template <class F>
    Sequence InsertCallback(float time, F&& f) const {
        return AddCallback(Where::At, time, Wrap(std::forward<F>(f)));
    }
    template <class F>
    Sequence PrependCallback(F&& f) const {
        return AddCallback(Where::Start, 0.0f, Wrap(std::forward<F>(f)));
    }

private:
    enum class Where { End, At, Start };
    Sequence AddCallback(Where where, float time, detail::TweenCallback callback) const;
};

}  // namespace engine

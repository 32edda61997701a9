#pragma once
// Internal: a sequence's timeline. Items (nested tweens and callbacks) sit at start times; the
// sequence's duration is the end of its last item or interval.
//
// Moving the play head (Seek) walks the items in time order and stops at every item start and end on
// the way, so nested tweens complete and callbacks fire in the order of their times even when one frame
// jumps over several of them; ties keep insertion order (reversed when moving backward). A callback
// item fires when the head crosses its time: forward over (head, to], backward over [to, head). Before
// the first update of a pass the head sits before 0, so items at 0 fire too.
//
// Loops: a Restart loop rewinds every item silently and starts the next pass before 0; a Yoyo loop
// plays the next pass backward from the end (nested tweens run backward, callbacks fire again as
// crossed). Incremental loops act as Restart.
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    struct Item {
        double start = 0.0;
        double span = 0.0;
        TweenCore* child = nullptr;                   // null for a callback item
        std::shared_ptr<const TweenCallback> action;  // callback items
    };

    // Places a nested tween (which must be unstarted and top-level) at `start`; false when refused.
    bool Insert(double start, TweenCore* child);
    bool InsertCallback(double start, TweenCallback action);
    // Shifts every item by `amount` and inserts the child at 0.
    bool Prepend(TweenCore* child);
    void PrependInterval(double amount);
    void AppendInterval(double amount);
    void PrependCallback(TweenCallback action);

    double End() const { return duration; }
    double LastStart() const { return lastStart_; }
    const std::vector<Item>& Items() const { return items_; }
    SequenceCore* AsSequence() override { return this; }

protected:
    void Apply(int loop, double loopTime, double fraction, bool fire) override;
    void KillChildren() override;

private:
    bool Accept(TweenCore* child);
    void Place(Item item);
    void Shift(double amount);
    void Seek(double to, bool fire);
    double NextStop(double at, double to) const;
    void StepForward(double to, bool fire);
    void StepBackward(double to, bool fire);
    void RewindAll();

    std::vector<Item> items_;  // ordered by start, ties by insertion
    double lastStart_ = 0.0;
    double head_ = -1.0;  // timeline position of the current pass; -1: before its start
    int passLoop_ = 0;
};

}  // namespace engine::detail

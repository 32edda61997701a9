/*
 * Plays nested tweens and callbacks from one play head. Items are added before the start, and
 * Place keeps them ordered by start time, which StepForward relies on. Once running, TweenCore
 * calls Apply with a loop and a time in it; Apply resets or reverses the pass when the loop
 * changes, and Seek then steps the head from boundary to boundary. The children do not run on
 * their own clock: the step methods hand them local times through MoveForward and MoveBackward. A
 * callback may kill the sequence at any point, so the walks recheck killed.
 */
#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::detail {

SequenceCore::SequenceCore() : TweenCore(0.0) {}

bool SequenceCore::Accept(TweenCore* child) {
    if (!ENGINE_CHECK(child != nullptr, "a sequence item must be a live tween")) return false;
    if (!ENGINE_CHECK(child != this, "a sequence cannot contain itself")) return false;
    if (!ENGINE_CHECK(!started && parent == nullptr,
                      "items are added to a sequence before it starts and before it is nested"))
        return false;
    if (!ENGINE_CHECK(child->parent == nullptr, "a tween can be nested in one sequence only")) return false;
    if (!ENGINE_CHECK(!child->started && child->time <= 0.0,
                      "only a tween that has not advanced yet can be nested"))
        return false;
    // An endless child would have no finite end to place on the timeline, so it is cut to one
    // loop.
    if (!ENGINE_CHECK(child->loops >= 0, "a nested tween cannot loop endlessly")) child->loops = 1;
    if (child->speedBased) {
        Log::Warning("a nested tween cannot be speed-based; its duration is read as seconds");
        child->speedBased = false;
    }
    child->parent = this;
    child->playing = true;
    // A sequence without a target takes the first child target that is not null, and from then on
    // CheckTarget kills the sequence when that target dies.
    if (target.IsNull()) target = child->target;
    if (system != nullptr) system->MarkDirty();  // leaves the top-level list at the next sweep
    return true;
}

void SequenceCore::Place(Item item) {
    // upper_bound puts a new item after those with the same start, which keeps ties in insertion
    // order.
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                [](double start, const Item& other) { return start < other.start; });
    duration = std::max(duration, item.start + item.span);
    items_.insert(pos, std::move(item));
}

bool SequenceCore::Insert(double start, TweenCore* child) {
    if (!Accept(child)) return false;
    start = std::max(start, 0.0);
    // The span is copied here, so a later change to the child's length does not move the timeline.
    Place(Item{start, child->Span(), child, nullptr});
    lastStart_ = start;
    return true;
}

bool SequenceCore::InsertCallback(double start, TweenCallback action) {
    if (!ENGINE_CHECK(!started, "items are added to a sequence before it starts")) return false;
    start = std::max(start, 0.0);
    Place(Item{start, 0.0, nullptr, std::make_shared<const TweenCallback>(std::move(action))});
    lastStart_ = start;
    return true;
}

void SequenceCore::Shift(double amount) {
    for (Item& item : items_) item.start += amount;
    duration += amount;
    lastStart_ += amount;
}

bool SequenceCore::Prepend(TweenCore* child) {
    if (!Accept(child)) return false;
    const double span = child->Span();
    // Shifting first makes room at 0: items at 0 and 2 with duration 3 become 1.5 and 3.5 with
    // duration 4.5 for a child of 1.5. Inserting at the front then keeps the order.
    Shift(span);
    items_.insert(items_.begin(), Item{0.0, span, child, nullptr});
    duration = std::max(duration, span);
    lastStart_ = 0.0;
    return true;
}

void SequenceCore::PrependInterval(double amount) {
    if (!ENGINE_CHECK(!started, "items are added to a sequence before it starts")) return;
    if (amount > 0.0) Shift(amount);
}

void SequenceCore::AppendInterval(double amount) {
    if (!ENGINE_CHECK(!started, "items are added to a sequence before it starts")) return;
    if (amount > 0.0) duration += amount;
}

void SequenceCore::PrependCallback(TweenCallback action) {
    if (!ENGINE_CHECK(!started, "items are added to a sequence before it starts")) return;
    items_.insert(items_.begin(),
                  Item{0.0, 0.0, nullptr, std::make_shared<const TweenCallback>(std::move(action))});
    lastStart_ = 0.0;
}

void SequenceCore::KillChildren() {
    for (Item& item : items_)
        if (item.child != nullptr) item.child->Kill(false);
}

void SequenceCore::RewindAll() {
    // Going backward through the items lets the earliest child write last, so a property moved by
    // several children ends at its first start value.
    for (size_t i = items_.size(); i-- > 0;) {
        TweenCore* child = items_[i].child;
        if (child != nullptr && child->started) child->MoveBackward(0.0, false);
    }
    // A head below 0 makes StepForward treat items at 0 as not yet crossed.
    head_ = -1.0;
}

void SequenceCore::Apply(int loop, double loopTime, double /*fraction*/, bool fire) {
    if (loop != passLoop_) {
        const bool nextPass = loop == passLoop_ + 1;
        // A yoyo pass that follows directly keeps the head where the last pass left it, since it
        // turns round there.
        if (!(nextPass && loopType == LoopType::Yoyo)) {
            // Restart: the next pass begins before 0. Any other jump rebuilds the pass from its start.
            RewindAll();
            // A backward pass begins at the end, so the children are first run there silently to
            // have something to undo.
            if (!nextPass && IsYoyoBackward(loop)) Seek(duration, false);
        }
        passLoop_ = loop;
    }
    const bool backwardPass = IsYoyoBackward(loop);
    // With duration 4, a loop time of 1 in a backward pass puts the head at 3.
    const double at = backwardPass ? duration - loopTime : loopTime;
    if (!fire && !backwardPass && at <= 0.0) {
        RewindAll();  // a silent move to the very start leaves the items at 0 still to come
        return;
    }
    Seek(at, fire);
}

void SequenceCore::Seek(double to, bool fire) {
    to = std::clamp(to, 0.0, duration);
    // Land exactly on an item boundary that rounding put just beside `to`.
    for (const Item& item : items_) {
        for (double b : {item.start, item.start + item.span})
            if (std::fabs(b - to) <= kTimeEpsilon) to = b;
    }
    if (to > head_) {
        StepForward(to, fire);
    } else if (to < head_) {
        StepBackward(to, fire);
    }
}

double SequenceCore::NextStop(double at, double to) const {
    // The item start or end nearest to `at` strictly between `at` and `to`, else `to`.
    const bool forward = to > at;
    double next = to;
    for (const Item& item : items_) {
        for (double b : {item.start, item.start + item.span})
            if (forward ? (b > at && b < next) : (b < at && b > next)) next = b;
    }
    return next;
}

void SequenceCore::StepForward(double to, bool fire) {
    double at = head_;
    while (!killed) {
        const double next = NextStop(at, to);
        for (size_t i = 0; i < items_.size() && !killed; ++i) {
            // Adding items is refused once the sequence has started, so callbacks cannot
            // invalidate this reference.
            const Item& item = items_[i];
            const double raw = next - item.start;
            if (raw < 0.0) break;  // items are ordered by start
            if (item.child == nullptr) {
                // The strict comparison keeps a callback at the head's old position from firing
                // twice.
                if (fire && item.start > at && !Invoke(item.action)) return;
                continue;
            }
            // Finished children are called again with their full span, which MoveForward ignores
            // because they are complete.
            item.child->MoveForward(std::min(raw, item.span), fire);
        }
        if (killed) return;
        head_ = next;
        if (next >= to) return;
        at = next;
    }
}

void SequenceCore::StepBackward(double to, bool fire) {
    double at = head_;
    while (!killed) {
        const double next = NextStop(at, to);
        for (size_t i = items_.size(); i-- > 0 && !killed;) {
            const Item& item = items_[i];
            if (item.start > at) continue;
            const double raw = next - item.start;
            if (item.child == nullptr) {
                // Moving from 3 to 2 fires a callback at 2; the next step starts at 2 and leaves
                // it alone.
                if (fire && raw <= 0.0 && item.start < at && !Invoke(item.action)) return;
                continue;
            }
            TweenCore* child = item.child;
            // A child that never started has nothing to undo, and one whose end is not yet passed
            // must keep its final value.
            if (!child->started || raw >= item.span) continue;
            const double local = std::max(raw, 0.0);
            // The complete test catches zero-length children, whose time is already 0; the time
            // test avoids applying a rewound child again.
            if (child->complete || local < child->time) child->MoveBackward(local, fire);
        }
        if (killed) return;
        head_ = next;
        if (next <= to) return;
        at = next;
    }
}

}  // namespace engine::detail

/*
 * Moves each track's current entry along its own clock and turns the moments that clock passes
 * into callbacks. Methods that change or advance a track only append to one shared pending list,
 * and Drain delivers that list in order once the track data is settled, so a callback may call
 * back into this class. Update runs AdvanceTrack on each occupied track, which has Play collect
 * events and completions and then hands over to queued entries that have fallen due. Clocks are
 * doubles, and comparisons with ends, event times and delays allow a small slack.
 */
#include "engine/render/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Slack for comparing summed float frame deltas with animation ends and event times.
constexpr double kTolerance = 1e-5;
// A delta spanning more loops than this fires the callbacks of this many only.
constexpr double kMaxLoopsPerUpdate = 1000.0;

}  // namespace

void AnimationState::SetData(Ref<SkeletonData> data) {
    // Clearing comes first so that, outside a callback, the end callbacks still run against the
    // old data.
    ClearTracks();
    data_ = std::move(data);
}

AnimationState::Track* AnimationState::TrackAt(int track) {
    if (!ENGINE_CHECK(track >= 0, "AnimationState: track indexes start at 0")) return nullptr;
    // Asking for track 3 on an empty state makes four tracks, the lower ones without an entry.
    // Growing can move the elements, so a Track pointer or reference must not be kept across
    // another TrackAt call.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return &tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->track_ = track;
    entry->loop_ = loop;
    // Checked before the skeleton lookup, so an empty entry can be made even without data. The
    // callers that pass this name rely on it and use the result without a null check.
    if (name == TrackEntry::kEmptyAnimationName) {
        entry->empty_ = true;
        entry->animation_.name = std::string(TrackEntry::kEmptyAnimationName);
        return entry;
    }
    const SkeletonData* data = data_.Get();
    const SkeletonAnimationInfo* info = data == nullptr ? nullptr : data->FindAnimation(name);
    if (info == nullptr) {
        Log::Error("AnimationState: the skeleton " +
                   (data == nullptr ? std::string("(none)") : "\"" + data->Name() + "\"") +
                   " has no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    entry->animation_ = *info;
    entry->mixDuration_ = data->DefaultMix();
    return entry;
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event) {
    pending_.push_back({kind, entry, std::move(event)});
}

// Puts an entry, or nothing when it is null, in place of the current one. It only queues
// callbacks, End of the old before Start of the new; the caller must Drain once it has finished
// with the tracks.
void AnimationState::Replace(Track& track, std::shared_ptr<TrackEntry> entry) {
    track.queue.clear();
    if (track.current) {
        // The new entry shares ownership of the old one, which keeps it alive for the blend until
        // AdvanceTrack finds the mix time used up.
        if (entry && entry->mixDuration_ > 0.0f) entry->mixingFrom_ = track.current;
        Queue(Kind::End, track.current);
    }
    track.current = std::move(entry);
    if (track.current) Queue(Kind::Start, track.current);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    Track* t = TrackAt(track);
    if (t == nullptr) return nullptr;
    std::shared_ptr<TrackEntry> entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    Replace(*t, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    Track* t = TrackAt(track);
    if (t == nullptr) return nullptr;
    std::shared_ptr<TrackEntry> entry = NewEntry(track, TrackEntry::kEmptyAnimationName, false);
    entry->mixDuration_ = std::max(0.0f, mixDuration);
    Replace(*t, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::Enqueue(int track, std::shared_ptr<TrackEntry> entry,
                                                    float delay) {
    Track* t = TrackAt(track);
    // A failed lookup arrives here as a null entry and passes through as a null result, leaving
    // the queue alone.
    if (t == nullptr || !entry) return nullptr;
    if (!t->current) {
        // Here delay_ is a countdown that AdvanceTrack runs off before the entry starts. For an
        // entry in the queue it is a point on the previous entry's track time instead.
        entry->delay_ = std::max(0.0, static_cast<double>(delay));
        Replace(*t, entry);
        Drain();
        return entry;
    }
    double start = static_cast<double>(delay);
    if (delay <= 0.0f) {
        const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
        double end = static_cast<double>(last.animation_.duration);
        // Only the current entry can be past its first loop, as queued ones have not played. With
        // duration 2, track time 4.5 and delay -0.5, the end becomes 2 * 3 = 6 and the start 5.5.
        // The slack makes a track time of exactly 4 count as the end of loop two, not as the start
        // of a third.
        if (&last == t->current.get() && last.loop_ && end > 0.0 && last.trackTime_ > end)
            end *= std::ceil(last.trackTime_ / end - kTolerance);
        start = std::max(0.0, end + start);
    }
    entry->delay_ = start;
    t->queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    return Enqueue(track, NewEntry(track, name, loop), delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    std::shared_ptr<TrackEntry> entry = NewEntry(track, TrackEntry::kEmptyAnimationName, false);
    entry->mixDuration_ = std::max(0.0f, mixDuration);
    return Enqueue(track, std::move(entry), delay);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Replace(tracks_[static_cast<size_t>(track)], nullptr);
    Drain();
}

void AnimationState::ClearTracks() {
    // Every track is emptied before any callback runs, so a callback that sets a new animation
    // does not have it cleared by this loop.
    for (Track& t : tracks_) Replace(t, nullptr);
    Drain();
}

// Queues the events and completions an entry passes while its track time goes from `from` to `to`.
void AnimationState::Play(const std::shared_ptr<TrackEntry>& self, double from, double to) {
    TrackEntry& entry = *self;
    const bool first = !entry.started_;
    entry.started_ = true;
    const double end = static_cast<double>(entry.animation_.duration);
    // The window is open below and closed above, and both ends carry the same slack, so one
    // update's upper bound is the next one's lower bound. An event at 0.5 fires in the step 0 to
    // 0.5 and not again in 0.5 to 1.
    const double lower = first ? -1.0 : from + kTolerance;  // events at 0 fire on the first update
    const double upper = to + kTolerance;
    // Nothing to play: the entry completes once, and the divisions by the length below are
    // avoided.
    if (end <= 0.0) {
        if (!entry.completeFired_) {
            entry.completeFired_ = true;
            Queue(Kind::Complete, self);
        }
        return;
    }
    if (!entry.loop_) {
        for (const SkeletonEvent& e : entry.animation_.events) {
            const auto t = static_cast<double>(e.time);
            if (t > lower && t <= upper && t <= end) Queue(Kind::Event, self, e);
        }
        if (!entry.completeFired_ && upper >= end) {
            entry.completeFired_ = true;
            Queue(Kind::Complete, self);
        }
        return;
    }
    // With length 2, going from 3.5 to 6.1 visits loops 1 to 3. The loop ends at 4 and 6 lie in
    // the window and give two completions, the one at 8 does not; an event at 0.5 fires once, at
    // 4.5.
    const double firstLoop = std::floor(std::max(0.0, from) / end);
    const double lastLoop = std::min(std::floor(upper / end), firstLoop + kMaxLoopsPerUpdate);
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        const double base = loop * end;
        for (const SkeletonEvent& e : entry.animation_.events) {
            const double t = base + static_cast<double>(e.time);
            if (t > lower && t <= upper) Queue(Kind::Event, self, e);
        }
        const double loopEnd = base + end;
        if (loopEnd > lower && loopEnd <= upper) {
            entry.completeFired_ = true;
            Queue(Kind::Complete, self);
        }
    }
}

void AnimationState::AdvanceTrack(Track& track, double delta) {
    std::shared_ptr<TrackEntry> entry = track.current;
    double d = delta * static_cast<double>(entry->timeScale_);
    // An entry taken from the queue has already been started by Play at the handover, so its
    // delay_ is not counted a second time here. With a delay of 0.3 and a step of 0.5, the
    // remaining 0.2 is played.
    if (entry->delay_ > 0.0 && !entry->started_) {  // started on an empty track with a delay
        const double wait = std::min(entry->delay_, d);
        entry->delay_ -= wait;
        d -= wait;
        if (entry->delay_ > 0.0) return;
    }
    const double from = entry->trackTime_;
    entry->trackTime_ += d;
    Play(entry, from, entry->trackTime_);
    if (entry->mixingFrom_) {
        // The blend runs on the state's delta, without the entry's time scale, so a slowed entry
        // still fades in at the normal rate.
        entry->mixTime_ += delta;
        if (entry->mixTime_ + kTolerance >= static_cast<double>(entry->mixDuration_))
            entry->mixingFrom_.reset();
    }
    // Loops because one long delta can pass several short entries. Each one taken over becomes the
    // base for the next delay.
    while (!track.queue.empty()) {
        std::shared_ptr<TrackEntry> next = track.queue.front();
        if (entry->trackTime_ + kTolerance < next->delay_) break;
        const double over = entry->trackTime_ - next->delay_;
        // The overshoot is turned back into unscaled time before the next entry's scale applies.
        // Track time 1.4 past a delay of 1.0 at scale 2 is 0.2 seconds, which gives 0.1 of track
        // time to a next entry at scale 0.5. A stopped entry has no such time, so 0 is used.
        const double realOver =
            entry->timeScale_ > 0.0f ? over / static_cast<double>(entry->timeScale_) : 0.0;
        track.queue.pop_front();
        if (next->mixDuration_ > 0.0f) next->mixingFrom_ = entry;
        Queue(Kind::End, entry);
        track.current = next;
        Queue(Kind::Start, next);
        next->trackTime_ = std::max(0.0, realOver) * static_cast<double>(next->timeScale_);
        Play(next, 0.0, next->trackTime_);
        entry = next;
    }
}

void AnimationState::Update(float deltaSeconds) {
    if (!ENGINE_CHECK(deltaSeconds >= 0.0f, "AnimationState::Update: the delta cannot be negative")) return;
    const double delta = static_cast<double>(deltaSeconds) * static_cast<double>(timeScale_);
    for (Track& track : tracks_)
        if (track.current) AdvanceTrack(track, delta);
    // Delivered after the loop because a callback may add a track and so move the elements being
    // iterated.
    Drain();
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain delivers what a callback queued
    draining_ = true;
    while (!pending_.empty()) {
        // Moved out and popped before emitting, since callbacks can append to the list. The local
        // copy also keeps the entry alive when its track has already let go of it.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (!p.entry) continue;
        TrackEntry& e = *p.entry;
        switch (p.kind) {
            case Kind::Start:
                // In each case the entry's own listeners hear the callback before those of the
                // whole state.
                e.start_.Emit(e);
                start_.Emit(e);
                break;
            case Kind::Complete:
                e.complete_.Emit(e);
                complete_.Emit(e);
                break;
            case Kind::End:
                e.end_.Emit(e);
                end_.Emit(e);
                break;
            case Kind::Event:
                e.event_.Emit(e, p.event);
                event_.Emit(e, p.event);
                break;
        }
    }
    draining_ = false;
}

}  // namespace engine

#pragma once
// AnimationState: the tracks of a skeletal animation. Each track plays one entry at a time and holds a
// queue of entries that follow it; higher tracks draw over lower ones (the presenter's business).
//
// Update(delta) advances every track by delta * TimeScale() * entry time scale, in track order, then
// delivers the queued callbacks (see TrackEntry for their timing): timed events when their time is
// passed (those at time 0 on the entry's first update), completion at each loop end (or once at the
// end), and for a queued entry that falls due: end of the old entry, start of the new one, which then
// plays the rest of the delta. The state-level callbacks (TrackListeners) hear every entry.
//
// A non-looping entry stays current after it completed (holding its last pose) until something
// replaces it. Unknown animation names log an error and return null without touching the track.
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/render/SkeletonData.h"
#include "engine/render/TrackEntry.h"

namespace engine {

class AnimationState : public TrackListeners {
public:
    AnimationState() = default;
    explicit AnimationState(Ref<SkeletonData> data) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const Ref<SkeletonData>& Data() const { return data_; }
    // Clears every track (their end callbacks run) and uses `data` from now on.
    void SetData(Ref<SkeletonData> data);

    // Replaces the track's entry (the old one ends) and drops its queue.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues an entry after the track's last one. delay > 0: seconds after that entry starts; delay <= 0:
    // that entry's end (its current loop's end while it plays looping) plus delay. On an empty track the
    // entry starts at once and waits `delay` seconds before advancing.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    // An entry of no animation (duration 0, completes on its first update) that blends the track out.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    // The current entry ends; the queue is dropped.
    void ClearTrack(int track);
    void ClearTracks();

    // Null when the track is empty.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Negative deltas are misuse.
    void Update(float deltaSeconds);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        SkeletonEvent event;
    };

    std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
    Track* TrackAt(int track);
    void Replace(Track& track, std::shared_ptr<TrackEntry> entry);
    std::shared_ptr<TrackEntry> Enqueue(int track, std::shared_ptr<TrackEntry> entry, float delay);
    void AdvanceTrack(Track& track, double delta);
    void Play(const std::shared_ptr<TrackEntry>& entry, double from, double to);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event = {});
    void Drain();

    Ref<SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1.0f;
    std::deque<Pending> pending_;
    bool draining_ = false;
};

}  // namespace engine

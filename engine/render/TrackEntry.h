#pragma once
// TrackEntry: one animation played on one track of an AnimationState. Held by shared_ptr, so a caller
// may keep it after it ended (it then reads its final values and fires nothing more).
//
// Callbacks (entry-level here, state-level on AnimationState; entry-level first) run on the main thread
// from the state's event queue: during SetAnimation/AddAnimation/ClearTrack calls for start and end, and
// during AnimationState::Update for events, completion and queued switches. A callback may call back
// into the state; what it causes is delivered after the current callback, in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/render/SkeletonData.h"

namespace engine {

class AnimationState;
class TrackEntry;

// The callback lists of a track entry and of a whole animation state (see the timing above).
class TrackListeners {
public:
    SubscriptionId OnStart(std::function<void(TrackEntry&)> callback) {
        return start_.Subscribe(std::move(callback));
    }
    // At each loop end for a looping entry, once at the end otherwise.
    SubscriptionId OnComplete(std::function<void(TrackEntry&)> callback) {
        return complete_.Subscribe(std::move(callback));
    }
    // When the entry is replaced, cleared or switched away from.
    SubscriptionId OnEnd(std::function<void(TrackEntry&)> callback) {
        return end_.Subscribe(std::move(callback));
    }
    SubscriptionId OnEvent(std::function<void(TrackEntry&, const SkeletonEvent&)> callback) {
        return event_.Subscribe(std::move(callback));
    }
    void Unsubscribe(SubscriptionId id);

private:
    friend class AnimationState;
    Signal<TrackEntry&> start_;
    Signal<TrackEntry&> complete_;
    Signal<TrackEntry&> end_;
    Signal<TrackEntry&, const SkeletonEvent&> event_;
};

class TrackEntry : public TrackListeners {
public:
    static constexpr std::string_view kEmptyAnimationName = "<empty>";

    const std::string& AnimationName() const { return animation_.name; }
    bool IsEmptyAnimation() const { return empty_; }
    int TrackIndex() const { return track_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Multiplies this entry's speed (0 holds it).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Queued entries: seconds of the previous entry's track time after which this one starts.
    float Delay() const { return static_cast<float>(delay_); }
    void SetDelay(float seconds) { delay_ = seconds; }
    // Seconds this entry has played (grows past the end; looping entries wrap in AnimationTime).
    float TrackTime() const { return static_cast<float>(trackTime_); }
    void SetTrackTime(float seconds) { trackTime_ = seconds; }
    // The animation's duration in seconds.
    float AnimationEnd() const { return animation_.duration; }
    // The pose time: track time wrapped into [0, end) when looping, else held at the end.
    float AnimationTime() const;
    // Seconds over which this entry blends in over the one it replaced (presenter data).
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds; }
    float MixTime() const { return static_cast<float>(mixTime_); }
    // The entry being blended out, until the mix is over.
    const std::shared_ptr<TrackEntry>& MixingFrom() const { return mixingFrom_; }
    // The first loop (or the whole animation) has played.
    bool IsComplete() const;

private:
    friend class AnimationState;

    SkeletonAnimationInfo animation_;  // a copy, so later changes to the data cannot dangle
    bool empty_ = false;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    double delay_ = 0.0;
    double trackTime_ = 0.0;
    float mixDuration_ = 0.0f;
    double mixTime_ = 0.0;
    std::shared_ptr<TrackEntry> mixingFrom_;
    bool started_ = false;
    bool completeFired_ = false;
};

}  // namespace engine

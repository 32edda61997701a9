/*
 * Derives the pose time from the track time and removes listeners by id.
 */
#include "engine/render/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    const double end = static_cast<double>(animation_.duration);
    // Also avoids fmod by zero. With end 2 and track time 5, looping gives 1, otherwise 2.
    if (end <= 0.0) return 0.0f;
    if (loop_) return static_cast<float>(std::fmod(trackTime_, end));
    return static_cast<float>(std::min(trackTime_, end));
}

bool TrackEntry::IsComplete() const {
    return completeFired_;
}

void TrackListeners::Unsubscribe(SubscriptionId id) {
    start_.Unsubscribe(id) || complete_.Unsubscribe(id) || end_.Unsubscribe(id) || event_.Unsubscribe(id);
}

}  // namespace engine

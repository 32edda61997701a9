/*
 * Play arms a sweep and OnUpdate advances it by the elapsed fraction of the duration: at 0.5
 * seconds, a 0.1 second frame adds 0.2.
 */
#include "engine/ui/UiShine.h"

#include "engine/Time.h"

namespace engine {

void UiShine::Play(float durationSeconds) {
    duration_ = durationSeconds;
    location_ = 0.0f;
    playing_ = true;
    ++plays_;
    // A zero, negative or NaN duration ends at once, which keeps OnUpdate from dividing by it.
    if (!(duration_ > 0.0f)) {
        location_ = 1.0f;
        playing_ = false;
    }
}

void UiShine::Reset() {
    location_ = 0.0f;
    playing_ = false;
}

void UiShine::OnUpdate() {
    if (!playing_) return;
    location_ += Time::UnscaledDelta() / duration_;
    if (location_ >= 1.0f) {
        location_ = 1.0f;
        playing_ = false;
    }
}

}  // namespace engine

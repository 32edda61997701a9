#pragma once
// UiShine: a band of light that sweeps once across the graphics of its object and their children (a
// presenter draws it at Location(), 0 at the start edge, 1 past the far edge). Play(duration) starts a
// sweep from 0 over `duration` seconds of unscaled time (a new Play restarts it); Reset() puts the band
// back at the start and stops it. It advances in its own update. Main thread only.
#include "engine/Component.h"

namespace engine {

class UiShine final : public Component {
public:
    void Play(float durationSeconds);
    void Reset();
    bool IsPlaying() const { return playing_; }
    float Location() const { return location_; }
    int PlayCount() const { return plays_; }

protected:
    void OnUpdate() override;

private:
    float duration_ = 1.0f;
    float location_ = 0.0f;
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine

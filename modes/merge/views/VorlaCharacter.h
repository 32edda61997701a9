#pragma once
// VorlaCharacter: the mascot's frame-by-frame fade animation over UI images. When its object becomes
// active it plays (ForcePlay) and when the object becomes inactive the play stops. One play lasts
// `lifeTime` seconds of game time: each image in turn (back to the first after the last) fades in over
// `deltaWaitTime`, is held `deltaTime`, then fades out over twice `deltaWaitTime` while the next comes,
// with a pause of `deltaWaitTime` between images when it is above 0. Designer values, set before the
// object turns on. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

class VorlaCharacter final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> icons;  // the frames
    float deltaTime = 0.05f;                       // seconds each frame is held
    float lifeTime = 1.0f;                         // seconds one play lasts
    float deltaWaitTime = 0.0f;                    // fade time and extra pause per frame

    // Starts a play from the first image, replacing a running one.
    void ForcePlay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Play();
    engine::RoutineHandle play_;
};

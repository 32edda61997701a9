#pragma once
// Fixture of the host's tests that play the game as a person would: the game-layer fixture (fresh engine,
// shipped resources, fresh save database) stepped at 60 frames a second, with a wait for a condition and
// a press of an on-screen element as the window's mouse makes it.
#include <functional>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "tests/services/GameDataFixture.h"

namespace host::test {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr int kFramesPerSecond = 60;
// The boot reaches the board in about 8 s with an app-open ad answered at once.
inline constexpr double kBootSeconds = 30.0;

class PlayerTest : public services::test::GameDataTest {
protected:
    // Frames until `done`, at most `seconds` of them; whether `done` came.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            if (done()) return true;
            E().StepFrames(1, kFrameSeconds);
        }
        return done();
    }
    void Seconds(double seconds) { E().StepFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5), kFrameSeconds); }
    // A press and release at the centre of `rect`, as the window's mouse makes it.
    void Press(const engine::RectTransform& rect) {
        const auto corners = rect.GetWorldCorners();
        engine::InputInjector::TouchDown(0, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        E().StepFrames(1, kFrameSeconds);
        engine::InputInjector::TouchUp(0);
        E().StepFrames(1, kFrameSeconds);
    }
    void Press(const engine::Component& element) { Press(*element.Owner().GetComponent<engine::RectTransform>()); }
};

}  // namespace host::test

#pragma once
// SpinWheel: the turning of the lucky wheel, a plain object owned by its panel. The reward segment is
// picked before the spin; the spin's length is computed so that the wheel comes to rest on it:
//
//   d = result - oldIndex (+ 8 when negative); duration r = 2.880194 + 0.045 d seconds;
//   each step (after a wait of 0.01 s of game time) the time left falls and the time passed grows by a
//   fixed 0.01, and `go` turns about its local z axis by speed × factor degrees, factor = time passed /
//   (r - timeToSlow) while more than timeToSlow is left, then time left / timeToSlow; the run stops after
//   the step in which the time left reaches 0.
//
// Since the time advances by a fixed 0.01 per step, the total turn does not depend on the frame rate:
// with speed 20 and timeToSlow 1, r = 2.880194 turns 2880 degrees (eight turns) and each 0.045 s more one
// segment (45 degrees), so the wheel stops just past the start edge of the picked segment; segment k
// covers local angles 45k..45k + 45. A spin takes 289 to 320 steps. While it runs, every step blocks all UI
// input and holds the back key (SceneLink); the lucky-wheel sound plays from start to end. At the end
// the callbacks get the final segment, which becomes oldIndex.
//
// Start a run on the panel: panel.StartRoutine(wheel.StartNewRun(index)). Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "runtime/Callback.h"

class SpinWheel {
public:
    using Reward = runtime::Callback<void(int segment)>;
    static constexpr float kBaseSeconds = 2.880194f;
    static constexpr float kSecondsPerSegment = 0.045f;
    static constexpr float kStepSeconds = 0.01f;
    static constexpr int kSegmentsPerTurn = 8;

    explicit SpinWheel(int segments);

    float degrees = 45.0f;
    int numberOfRewards = 8;
    float maxTime = 4.0f;
    float minTime = 2.0f;
    float timeToSlow = 1.0f;
    float offSet = 0.0f;
    float speed = 20.0f;
    int oldIndex = 0;
    engine::Ref<engine::SceneObject> go;
    std::vector<Reward> reward;

    // The spin toward `resultIndex` (see the class comment).
    engine::Routine StartNewRun(int resultIndex);
    // Angle 0 and oldIndex 0.
    void ResetProgress();
    void AddCallback(Reward callback);
    void RemoveCallback(const Reward& callback);
    void setWheel(engine::Ref<engine::SceneObject> wheel) { go = std::move(wheel); }
    void setVelocity(float velocity) { speed = velocity; }
    // Accepted only below maxTime - minTime.
    void setSlowingTime(float seconds);
    // Accepted only at or above minTime.
    void setMaxTime(float seconds);
    // Accepted only at or below maxTime.
    void setMinTime(float seconds);
    // 0 stays 0; any other value becomes half a segment (whole-number arithmetic).
    void setOffset(float value);
    bool hasOffset() const { return offSet != 0.0f; }
    // Integer part of angle / 360 × segments, plus 1.
    int ReturnIndex() const;
    // The wheel's local z angle in degrees, 0..360.
    float Angle() const;
    // The segment of the wheel's current angle.
    int Segment() const;
    // The duration of a spin from oldIndex to `resultIndex` (d counted with a fixed 8).
    float Duration(int resultIndex) const;
};

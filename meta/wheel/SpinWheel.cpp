/*
 * Turns the wheel object in fixed time steps and reports the segment it stops on. StartNewRun
 * takes its length from Duration, which measures from oldIndex, and at the end reads the segment
 * back from the object's angle. oldIndex must therefore match the current angle: a finished run
 * stores it and ResetProgress zeroes both.
 */
#include "meta/wheel/SpinWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/Waits.h"
#include "engine/math/Quaternion.h"
#include "framework/common/Seam.h"
#include "meta/common/SceneLink.h"
#include "services/audio/SoundManager.h"

SpinWheel::SpinWheel(int segments) : numberOfRewards(segments) {
    // A count of 0 or less keeps the default angle.
    if (segments > 0) degrees = 360.0f / static_cast<float>(segments);
}

float SpinWheel::Duration(int resultIndex) const {
    int d = resultIndex - oldIndex;
    // The wheel turns one way, so a lower target is reached by going on past 0. From 6 to 1, d is
    // -5, then 3, giving 2.880194 + 0.135 = 3.015194 seconds.
    if (d < 0) d += kSegmentsPerTurn;
    return kBaseSeconds + kSecondsPerSegment * static_cast<float>(d);
}

engine::Routine SpinWheel::StartNewRun(int resultIndex) {
    const float duration = Duration(resultIndex);
    float timeLeft = duration;
    float timePassed = 0.0f;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLuckyWheelSound();
    engine::WaitSeconds step{kStepSeconds};
    do {
        co_await step;
        SceneLink& hud = Nimbo::Seam<SceneLink>::Get();
        hud.Ignore(true);
        hud.SetLockBack(true);
        timeLeft -= kStepSeconds;
        timePassed += kStepSeconds;
        // Speed rises linearly, then falls over the last timeToSlow seconds. In a run of 2.880194
        // s the first step has factor 0.01 / 1.880194, about 0.005, a turn of roughly 0.1 degrees
        // at speed 20.
        const float factor = timeLeft <= timeToSlow ? timeLeft / timeToSlow : timePassed / (duration - timeToSlow);
        if (engine::SceneObject* wheel = go.Get()) {
            engine::Transform& t = wheel->GetTransform();
            t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(speed * factor, engine::Vector3::Forward()));
        }
    } while (timeLeft > 0.0f);
    const int segment = Segment();
    // A callback may add or remove callbacks: walk a copy.
    const std::vector<Reward> callbacks = reward;
    for (const Reward& callback : callbacks) callback(segment);
    // Set after the callbacks, which still see the segment this run started from.
    oldIndex = segment;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLuckyWheelSound();
}

void SpinWheel::ResetProgress() {
    if (engine::SceneObject* wheel = go.Get()) wheel->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    oldIndex = 0;
}

void SpinWheel::AddCallback(Reward callback) {
    reward.push_back(std::move(callback));
}

void SpinWheel::RemoveCallback(const Reward& callback) {
    std::erase(reward, callback);
}

void SpinWheel::setSlowingTime(float seconds) {
    // With the default times the limit is 2: 1.5 is accepted, 2 is ignored.
    if (seconds < maxTime - minTime) timeToSlow = seconds;
}

void SpinWheel::setMaxTime(float seconds) {
    if (seconds >= minTime) maxTime = seconds;
}

void SpinWheel::setMinTime(float seconds) {
    if (seconds <= maxTime) minTime = seconds;
}

void SpinWheel::setOffset(float value) {
    // With 8 segments, 360 / 8 is 45 and its half is cut to 22.
    offSet = value == 0.0f ? 0.0f : static_cast<float>(static_cast<int>(360 / numberOfRewards) / 2);
}

float SpinWheel::Angle() const {
    const engine::SceneObject* wheel = go.Get();
    return wheel != nullptr ? wheel->GetTransform().LocalEulerAngles().z : 0.0f;
}

int SpinWheel::ReturnIndex() const {
    // Counts from 1, unlike Segment: at 100 degrees with 8 rewards this gives 3, Segment gives 2.
    return static_cast<int>(Angle() / 360.0f * static_cast<float>(numberOfRewards)) + 1;
}

int SpinWheel::Segment() const {
    const int segment = static_cast<int>(Angle() / 360.0f * static_cast<float>(numberOfRewards));
    // The clamp keeps an angle of exactly 360 in the last segment; a missing wheel reads as angle
    // 0, segment 0.
    return std::clamp(segment, 0, std::max(numberOfRewards - 1, 0));
}

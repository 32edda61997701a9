#pragma once
// Scheduler: delivers the stand-ins' answers on the engine's clock. One per engine instance (an engine
// system, so Engine::Reset drops every answer still pending). Main thread only.
//
// Schedule(timing, answer):
// - timing.Immediate() (frames 0, seconds 0): `answer` runs before Schedule returns;
// - otherwise it runs in the frame-start slot (before any component hook) of the first frame that is at
//   least `frames` frames after the frame of the call (frame 0 before the first frame) and at which at
//   least `seconds` of real time have passed since the call. A routine that polls the answer sees it in
//   that same frame.
// Answers due in one frame run in the order they were scheduled; one scheduled by an answer runs no
// earlier than the next frame (unless immediate). With timing.workerThread the answer runs on a new
// thread and the caller (the frame, or Schedule itself) waits until it has ended, so a test sees a
// cross-thread answer at an exact frame; such an answer may itself schedule (the main thread is waiting
// for it). An answer's exception is logged and the others still run.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/EngineSystem.h"
#include "sdk/core/Reply.h"

namespace sdk {

class Scheduler final : public engine::EngineSystem {
public:
    // Before the other systems' frame start, so answers land before input and the rest of the frame.
    static constexpr int kSystemOrder = -1000;

    // The current engine instance's scheduler (created on first use).
    static Scheduler& Get();

    void Schedule(const Timing& timing, std::function<void()> answer);
    // Answers not delivered yet (including ones that never will be: a scheduler holds only timed ones).
    size_t PendingCount() const { return pending_.size(); }

    void OnFrameStart() override;

private:
    struct Pending {
        int dueFrame = 0;
        double dueRealTime = 0.0;
        bool workerThread = false;
        std::function<void()> answer;
    };

    static void Run(const std::function<void()>& answer, bool workerThread);

    std::vector<Pending> pending_;  // in scheduling order
};

}  // namespace sdk

#pragma once
// Time: the engine's clocks for the current frame. All values are constant within a frame except
// RealSinceStart (which reads the time source live; with a manual source it moves only when the test
// advances it). Seconds throughout. Main thread only.
//
// Inside a fixed step, Now() and Delta() read the fixed-step clock (FixedNow, FixedDelta).
// Before the first frame every clock reads 0; the first frame is frame 1.
namespace engine {

class Time {
public:
    // Scaled time since start and the scaled frame delta (time scale applied, delta capped).
    static float Now();
    static float Delta();
    static double NowAsDouble();
    // Unscaled time since start and the unscaled frame delta (not capped: includes pause gaps).
    static float UnscaledNow();
    static float UnscaledDelta();
    static double UnscaledNowAsDouble();
    // Real time since the engine instance started, read from the time source.
    static float RealSinceStart();
    static double RealSinceStartAsDouble();
    static int FrameCount();

    static float FixedDelta();
    // Takes effect from the next fixed step; must be positive.
    static void SetFixedDelta(float seconds);
    static float FixedNow();
    static bool InFixedStep();

    static float Scale();
    // 0 freezes scaled time, scaled waits and fixed steps; unscaled and real clocks go on. Negative is
    // misuse.
    static void SetScale(float scale);
    static float MaximumDelta();
    static void SetMaximumDelta(float seconds);
};

}  // namespace engine

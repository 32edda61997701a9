/*
 * Reads the engine core's clock and sets its fixed step, time scale and delta cap; nothing here
 * advances it. Float getters narrow on the way out, and the double variants keep the precision
 * that float loses as seconds add up.
 */
#include "engine/Time.h"

#include "engine/Assert.h"
#include "engine/detail/EngineCore.h"

namespace engine {
namespace {

const detail::Clock& C() {
    return detail::Core().clock;
}

}  // namespace

float Time::Now() {
    return static_cast<float>(NowAsDouble());
}
double Time::NowAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::Delta() {
    return static_cast<float>(C().inFixedStep ? C().fixedDelta : C().delta);
}
float Time::UnscaledNow() {
    return static_cast<float>(C().unscaledTime);
}
double Time::UnscaledNowAsDouble() {
    return C().unscaledTime;
}
float Time::UnscaledDelta() {
    return static_cast<float>(C().unscaledDelta);
}
float Time::RealSinceStart() {
    return static_cast<float>(RealSinceStartAsDouble());
}
double Time::RealSinceStartAsDouble() {
    detail::EngineCore& core = detail::Core();
    // Subtracting realStart makes the result count from the instance's start, whatever origin the
    // time source uses.
    return core.timeSource->NowSeconds() - core.clock.realStart;
}
int Time::FrameCount() {
    return C().frameCount;
}
float Time::FixedDelta() {
    return static_cast<float>(C().fixedDelta);
}
float Time::FixedNow() {
    return static_cast<float>(C().fixedTime);
}
bool Time::InFixedStep() {
    return C().inFixedStep;
}
float Time::Scale() {
    return static_cast<float>(C().timeScale);
}
float Time::MaximumDelta() {
    return static_cast<float>(C().maximumDelta);
}

void Time::SetFixedDelta(float seconds) {
    // Zero and NaN fail this test as well, and the previous step stays in force.
    if (!ENGINE_CHECK(seconds > 0.0f, "the fixed step must be positive")) return;
    detail::Core().clock.fixedDelta = static_cast<double>(seconds);
}

void Time::SetScale(float scale) {
    // Unlike the other setters, this one replaces a rejected value: -2 or NaN is stored as 0,
    // which freezes scaled time.
    if (!ENGINE_CHECK(scale >= 0.0f, "the time scale cannot be negative")) scale = 0.0f;
    detail::Core().clock.timeScale = static_cast<double>(scale);
}

void Time::SetMaximumDelta(float seconds) {
    if (!ENGINE_CHECK(seconds > 0.0f, "the maximum delta must be positive")) return;
    detail::Core().clock.maximumDelta = static_cast<double>(seconds);
}

}  // namespace engine

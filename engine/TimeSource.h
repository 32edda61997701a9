#pragma once
// TimeSource: where the engine reads real time. The host uses the steady wall clock; tests and
// fixed-step runs use a ManualTimeSource that only moves when told to (Engine::Step advances it).
#include <chrono>

namespace engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Seconds since an arbitrary origin; never decreases.
    virtual double NowSeconds() = 0;
};

class SteadyTimeSource final : public TimeSource {
public:
    double NowSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualTimeSource final : public TimeSource {
public:
    double NowSeconds() override { return now_; }
    // Negative amounts are ignored (time never runs backwards).
    void Advance(double seconds) {
        if (seconds > 0.0) now_ += seconds;
    }

private:
    double now_ = 0.0;
};

}  // namespace engine

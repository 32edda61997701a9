#pragma once
// Times two pieces of work that a ratio compares, once each per benchmark iteration, so that both see the
// machine as it is at the time. The one that goes first changes every iteration: whichever goes first may
// run slower. The iteration's time is the pair's.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

class PairTiming {
public:
    explicit PairTiming(benchmark::State& state) : state_(state) {}

    // Runs `ours` and `theirs` once each, in this iteration's order.
    template <class Ours, class Theirs>
    void Run(Ours&& ours, Theirs&& theirs) {
        const bool oursFirst = oursFirst_;
        oursFirst_ = !oursFirst_;
        Clock::duration both{};
        if (oursFirst) both += Time(ours, ours_);
        both += Time(theirs, theirs_);
        if (!oursFirst) both += Time(ours, ours_);
        state_.SetIterationTime(std::chrono::duration<double>(both).count());
    }

    // Milliseconds per iteration of each under `oursName` and `theirsName`, and ours / theirs under
    // `ratioName`.
    void Report(const char* oursName, const char* theirsName, const char* ratioName) {
        const auto iterations = static_cast<double>(state_.iterations());
        const double ours = std::chrono::duration<double, std::milli>(ours_).count() / iterations;
        const double theirs = std::chrono::duration<double, std::milli>(theirs_).count() / iterations;
        state_.counters[oursName] = ours;
        state_.counters[theirsName] = theirs;
        state_.counters[ratioName] = theirs > 0.0 ? ours / theirs : 0.0;
    }

private:
    using Clock = std::chrono::steady_clock;

    template <class Work>
    static Clock::duration Time(Work& work, Clock::duration& total) {
        const auto start = Clock::now();
        work();
        const Clock::duration spent = Clock::now() - start;
        total += spent;
        return spent;
    }

    benchmark::State& state_;
    bool oursFirst_ = true;
    Clock::duration ours_{};
    Clock::duration theirs_{};
};

}  // namespace bench

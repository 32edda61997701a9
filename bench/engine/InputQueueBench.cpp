// One engine frame with N touch events waiting in the input queue (finger 0 pressed and lifted N/2
// times, as a script of fast drops queues them: one event of the finger applies per frame), against a
// frame with an empty queue, in the same run. Reported: frame_us and the ratio to the empty frame
// ("x_empty"), which stays flat as N grows when a frame's cost follows the events it applies.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"
#include "engine/input/InputInjector.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 200;

double MicrosPerFrame(engine::Engine& engine) {
    const auto start = Clock::now();
    engine.StepFrames(kFrames, kFrame);
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return elapsed.count() / kFrames;
}

void Fill(int events) {
    for (int i = 0; i < events / 2; ++i) {
        engine::InputInjector::TouchDown(0, {540.0f, 1500.0f});
        engine::InputInjector::TouchUp(0);
    }
}

void BM_InputQueue_Waiting(benchmark::State& state) {
    const int waiting = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    engine::Engine& engine = engine::Engine::Instance();
    engine.Step(kFrame);
    const double empty = MicrosPerFrame(engine);
    double frame = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::InputInjector::ClearQueue();
        Fill(waiting + 2 * kFrames);
        state.ResumeTiming();
        frame = MicrosPerFrame(engine);
    }
    state.counters["frame_us"] = frame;
    state.counters["x_empty"] = empty > 0.0 ? frame / empty : 0.0;
    engine::Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_InputQueue_Waiting)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

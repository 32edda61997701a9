// Cost of the tween pass: 1,000 concurrent tweens per frame, against a plain loop doing the same eased
// lerps by hand. BM_TweenToPlainRatio times the two in turn and reports tween time / plain time as
// x_plain (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;

// 1,000 endless yoyo float tweens (OutQuad) writing into `values`.
TweenSystem& StartValueTweens(std::vector<float>& values) {
    Engine::Reset();
    // Sized once, before the loop below takes element addresses: the tweens keep raw pointers into
    // this buffer, so resizing the vector later would leave them dangling.
    values.assign(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        // Durations run from 1.000 s (i = 0) to 1.999 s (i = 999), so the tweens drift apart
        // instead of all turning round in the same frame.
        Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 10.0f,
                   1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Instance().Step(kFrame);  // takes the start values
    return TweenSystem::Get();
}

// The same work written by hand: per value a clock, loop wrap, yoyo, OutQuad, lerp, store.
struct PlainLerps {
    // Parentheses matter here: braces would build a vector of two elements, 1000 and 0, instead of
    // 1000 zeros.
    std::vector<float> values = std::vector<float>(kTweens, 0.0f);
    std::vector<double> clocks = std::vector<double>(kTweens, 0.0);
    void Step(double delta) {
        for (size_t i = 0; i < values.size(); ++i) {
            // Must stay equal to the duration given in StartValueTweens, or the two sides no
            // longer do the same work.
            const double duration = 1.0 + 0.001 * static_cast<double>(i);
            double& t = clocks[i];
            t += delta;
            // The clock is never wrapped, because the whole part of t / duration also gives the
            // direction: odd loops run backwards. With duration 1.0 and t = 1.25, loops is 1 and f
            // is 0.25, flipped to 0.75; e is 0.75 * 1.25 = 0.9375 and the stored value 9.375.
            const double loops = std::floor(t / duration);
            float f = static_cast<float>((t - loops * duration) / duration);
            if (static_cast<long>(loops) % 2 != 0) f = 1.0f - f;
            const float e = f * (2.0f - f);
            values[i] = 0.0f + (10.0f - 0.0f) * e;
        }
    }
};

void BM_TweenPassValues(benchmark::State& state) {
    std::vector<float> values;
    TweenSystem& system = StartValueTweens(values);
    for (auto _ : state) {
        system.OnAfterUpdate();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Runs while values is still alive, since the tween setters point into it.
    Engine::Shutdown();
}
BENCHMARK(BM_TweenPassValues);

void BM_TweenPassTransforms(benchmark::State& state) {
    Engine::Reset();
    std::vector<Ref<SceneObject>> objects;
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(SceneObject::Create("Ball"));
        Tweens::LocalMove(objects.back()->GetTransform(), Vector3{1.0f, 2.0f, 0.0f},
                          1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Instance().Step(kFrame);
    TweenSystem& system = TweenSystem::Get();
    for (auto _ : state) system.OnAfterUpdate();
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Shutdown();
}
BENCHMARK(BM_TweenPassTransforms);

void BM_PlainLerpLoop(benchmark::State& state) {
    PlainLerps plain;
    for (auto _ : state) {
        plain.Step(kFrame);
        benchmark::DoNotOptimize(plain.values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLerpLoop);

void BM_TweenToPlainRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<float> values;
    TweenSystem& system = StartValueTweens(values);
    PlainLerps plain;
    Clock::duration tweenTime{};
    Clock::duration plainTime{};
    bool tweensFirst = true;
    // Returns the elapsed time of one call. Both sides go through it, so each carries the same
    // cost of two clock reads.
    const auto timed = [](auto&& step) {
        const auto start = Clock::now();
        step();
        return Clock::now() - start;
    };
    for (auto _ : state) {
        // The two take turns at going first, which may run slower.
        if (tweensFirst) tweenTime += timed([&] { system.OnAfterUpdate(); });
        // The plain step sits between two opposite conditions, so each iteration runs exactly one
        // tween pass, before it or after it.
        plainTime += timed([&] { plain.Step(kFrame); });
        if (!tweensFirst) tweenTime += timed([&] { system.OnAfterUpdate(); });
        tweensFirst = !tweensFirst;
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(plain.values.data());
    }
    // A ratio of summed times, not a mean of per-iteration ratios: totals of 300 and 200 ticks
    // give 1.5. A plain total of zero reports 0 instead of dividing by it.
    state.counters["x_plain"] = plainTime.count() > 0 ? static_cast<double>(tweenTime.count()) /
                                                            static_cast<double>(plainTime.count())
                                                      : 0.0;
    Engine::Shutdown();
}
BENCHMARK(BM_TweenToPlainRatio);

}  // namespace

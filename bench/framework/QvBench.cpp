// The integer event bus dispatching to 1 and 50 listeners, and a Qv pool spawn/recycle cycle against
// making and destroying the same object afresh (clone of the template + destroy). The Ratios benchmark
// reports both comparisons as counters: dispatch50_per_dispatch1 and pool_cycle_per_clone_destroy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "framework/qv/EventDispatcher.h"
#include "framework/qv/IPoolable.h"
#include "framework/qv/PoolExtensions.h"

namespace {

using engine::Ref;
using engine::SceneObject;

struct Listener {
    int calls = 0;
    void OnCash() { ++calls; }
};

struct Pooled : engine::Component, Qv::IPoolable {
    int spawns = 0;
    void OnSpawnCallback() override { ++spawns; }
    void OnRecycleCallback() override {}
};

void FreshEngine() {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "nimbo-bench-qv";
    engine::Engine::Reset(config);
}

// A bus with `count` listeners under code 101; the listeners live as long as the returned vector.
std::unique_ptr<std::vector<Listener>> Listen(int count) {
    auto listeners = std::make_unique<std::vector<Listener>>(static_cast<size_t>(count));
    for (Listener& l : *listeners)
        Qv::EventDispatcher::Instance().AddListener(
            101, Qv::EventDispatcher::SimpleCallback(&l, &Listener::OnCash));
    return listeners;
}

void BM_EventDispatch(benchmark::State& state) {
    FreshEngine();
    auto listeners = Listen(static_cast<int>(state.range(0)));
    Qv::EventDispatcher& bus = Qv::EventDispatcher::Instance();
    for (auto _ : state) bus.Dispatch(101);
    benchmark::DoNotOptimize(listeners->front().calls);
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(50);

Ref<SceneObject> MakeTemplate() {
    Ref<SceneObject> original = SceneObject::CreateTemplate("Pooled");
    (void)original->AddComponent<Pooled>();
    (void)SceneObject::Create("child", original.Get());
    return original;
}

void BM_PoolSpawnRecycle(benchmark::State& state) {
    FreshEngine();
    Ref<SceneObject> original = MakeTemplate();
    Qv::PoolExtensions::Recycle(Qv::PoolExtensions::Spawn(original));  // the pool holds one free clone
    for (auto _ : state) Qv::PoolExtensions::Recycle(Qv::PoolExtensions::Spawn(original));
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_PoolSpawnRecycle);

// The memory of destroyed objects is freed at the frame's destroy point, so a frame runs (untimed)
// every kFrameEvery cycles.
constexpr int kFrameEvery = 256;

void BM_CloneDestroy(benchmark::State& state) {
    FreshEngine();
    Ref<SceneObject> original = MakeTemplate();
    int sinceFrame = 0;
    for (auto _ : state) {
        Ref<SceneObject> clone = SceneObject::Clone(*original);
        engine::DestroyImmediate(clone);
        if (++sinceFrame == kFrameEvery) {
            state.PauseTiming();
            engine::Engine::Instance().Step(0.016);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_CloneDestroy);

template <class F>
double NanosPerCall(int calls, F&& call) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

// Per cycle, including one frame per kFrameEvery cycles, whose destroy point frees what was destroyed.
template <class F>
double NanosPerCycleWithFrame(F&& cycle) {
    return NanosPerCall(1,
                        [&] {
                            for (int i = 0; i < kFrameEvery; ++i) cycle();
                            engine::Engine::Instance().Step(0.016);
                        }) /
           kFrameEvery;
}

void BM_Ratios(benchmark::State& state) {
    constexpr int kCalls = 20000;
    double dispatch1 = 0, dispatch50 = 0, pool = 0, fresh = 0;
    for (auto _ : state) {
        FreshEngine();
        {
            auto one = Listen(1);
            dispatch1 += NanosPerCall(kCalls, [] { Qv::EventDispatcher::Instance().Dispatch(101); });
        }
        FreshEngine();
        {
            auto fifty = Listen(50);
            dispatch50 += NanosPerCall(kCalls, [] { Qv::EventDispatcher::Instance().Dispatch(101); });
        }
        FreshEngine();
        Ref<SceneObject> original = MakeTemplate();
        Qv::PoolExtensions::Recycle(Qv::PoolExtensions::Spawn(original));
        engine::Engine::Instance().Step(0.016);  // the manager has started
        pool +=
            NanosPerCycleWithFrame([&] { Qv::PoolExtensions::Recycle(Qv::PoolExtensions::Spawn(original)); });
        fresh += NanosPerCycleWithFrame([&] { engine::DestroyImmediate(SceneObject::Clone(*original)); });
        engine::Engine::Shutdown();
    }
    state.counters["dispatch50_per_dispatch1"] = dispatch50 / dispatch1;
    state.counters["pool_cycle_per_clone_destroy"] = pool / fresh;
}
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond);

}  // namespace

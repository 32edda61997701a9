// One engine frame with N active components that override OnUpdate, against plain loops calling the
// same work through virtual calls and std::function.
//
// The engine benchmark times, in the same run and interleaved with its frames, two virtual loops over N
// plain objects of the component's size: one over objects allocated one `new` each, as a program would
// keep them ("x_virtual" = engine cost per component / that loop's cost per object), one over objects
// stored side by side in one array ("x_contiguous"). Each ratio is the median over the timed blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

class Counter final : public engine::Component {
public:
    uint64_t count = 0;

protected:
    void OnUpdate() override { benchmark::DoNotOptimize(++count); }
};

struct Updatable {
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};

struct PlainCounter final : Updatable {
    uint64_t count = 0;
    void Update() override { benchmark::DoNotOptimize(++count); }
};

// The same work on an object as large as the engine's component.
struct SizedCounter final : Updatable {
    uint64_t count = 0;
    std::byte padding[sizeof(Counter) - sizeof(Updatable) - sizeof(uint64_t)] = {};
    void Update() override { benchmark::DoNotOptimize(++count); }
};
static_assert(sizeof(SizedCounter) == sizeof(Counter));

std::vector<std::unique_ptr<Updatable>> MakePlain(int n) {
    std::vector<std::unique_ptr<Updatable>> items;
    for (int i = 0; i < n; ++i) items.push_back(std::make_unique<PlainCounter>());
    return items;
}

using Clock = std::chrono::steady_clock;

double Nanos(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Runs `rounds` passes of virtual calls over `items`; returns the nanoseconds taken. One copy of the
// loop serves both baselines, so code placement cannot favour one.
[[gnu::noinline]] double TimeVirtualLoop(const std::vector<Updatable*>& items, int rounds) {
    const auto start = Clock::now();
    for (int r = 0; r < rounds; ++r)
        for (Updatable* item : items) item->Update();
    return Nanos(start);
}

void BM_Frame_Engine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Enough calls per timed block that the clock reads cost nothing, few enough to interleave often.
    const int rounds = std::max(2, 50000 / n);

    engine::Engine::Reset();
    engine::Engine& engine = engine::Engine::Instance();
    for (int i = 0; i < n; ++i) (void)engine::SceneObject::Create("c")->AddComponent<Counter>();
    engine.Step(0.02);  // runs every OnStart

    std::vector<std::unique_ptr<SizedCounter>> separate;
    std::vector<Updatable*> separateItems;
    for (int i = 0; i < n; ++i) {
        separate.push_back(std::make_unique<SizedCounter>());
        separateItems.push_back(separate.back().get());
    }
    std::vector<SizedCounter> contiguous(static_cast<size_t>(n));
    std::vector<Updatable*> contiguousItems;
    for (SizedCounter& item : contiguous) contiguousItems.push_back(&item);

    // Each iteration times one block of each; a ratio is the median over the blocks, so a block that
    // lost the core to another process does not move it.
    double engineNanos = 0.0;
    std::vector<double> toSeparate;
    std::vector<double> toContiguous;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int r = 0; r < rounds; ++r) engine.Step(0.02);
        const double elapsed = Nanos(start);
        engineNanos += elapsed;
        state.SetIterationTime(elapsed * 1e-9);
        toSeparate.push_back(elapsed / TimeVirtualLoop(separateItems, rounds));
        toContiguous.push_back(elapsed / TimeVirtualLoop(contiguousItems, rounds));
    }
    const double calls = static_cast<double>(state.iterations()) * rounds * n;
    state.counters["ns_per_component"] = engineNanos / calls;
    state.counters["x_virtual"] = Median(toSeparate);
    state.counters["x_contiguous"] = Median(toContiguous);
    state.SetItemsProcessed(static_cast<int64_t>(calls));
    engine::Engine::Shutdown();
}

void BM_Frame_VirtualLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto items = MakePlain(n);
    for (auto _ : state)
        for (auto& item : items) item->Update();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Frame_StdFunctionLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto items = MakePlain(n);
    std::vector<std::function<void()>> calls;
    for (auto& item : items) calls.emplace_back([p = item.get()] { p->Update(); });
    for (auto _ : state)
        for (auto& call : calls) call();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_Frame_Engine)->Arg(1000)->Arg(10000)->UseManualTime();
BENCHMARK(BM_Frame_VirtualLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Frame_StdFunctionLoop)->Arg(1000)->Arg(10000);

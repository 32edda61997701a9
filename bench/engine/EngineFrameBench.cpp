// One engine frame with N active components that override OnUpdate, against plain loops calling the
// same work through virtual calls and std::function. The engine benchmark also reports its cost per
// component and the ratio to the plain virtual loop ("x_virtual"), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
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

std::vector<std::unique_ptr<Updatable>> MakePlain(int n) {
    std::vector<std::unique_ptr<Updatable>> items;
    for (int i = 0; i < n; ++i) items.push_back(std::make_unique<PlainCounter>());
    return items;
}

// Nanoseconds per call of the plain virtual loop over n objects.
double VirtualNanosPerCall(int n) {
    auto items = MakePlain(n);
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r)
        for (auto& item : items) item->Update();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / (static_cast<double>(kRounds) * n);
}

void BM_Frame_Engine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    engine::Engine& engine = engine::Engine::Instance();
    for (int i = 0; i < n; ++i) (void)engine::SceneObject::Create("c")->AddComponent<Counter>();
    engine.Step(0.02);  // runs every OnStart
    const double baseline = VirtualNanosPerCall(n);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Step(0.02);
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    const double perComponent = elapsed.count() / (static_cast<double>(state.iterations()) * n);
    state.counters["ns_per_component"] = perComponent;
    state.counters["x_virtual"] = perComponent / baseline;
    state.SetItemsProcessed(state.iterations() * n);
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

BENCHMARK(BM_Frame_Engine)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Frame_VirtualLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Frame_StdFunctionLoop)->Arg(1000)->Arg(10000);

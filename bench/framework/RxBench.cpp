// The reactive toolkit against its plain equivalents: one emission of a main-thread subject to 1, 10 and
// 100 observers against a loop over std::function, and an action posted from a worker thread and run on the
// main thread (a batch per dispatcher frame) against a mutex-guarded queue drained the same way. Each
// benchmark also times the plain equivalent over the same number of iterations and reports
// vs_plain = toolkit time / plain time; the emissions take turns with their plain loop in batches of 1,024
// (emit_ns: one emission).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/ObserverAction.h"
#include "framework/rx/Subject.h"

namespace {

using Nimbo::RxSystem::NimboRx;
using Nimbo::RxSystem::ObserverAction;
using Nimbo::RxSystem::Subject;
using Clock = std::chrono::steady_clock;

// One engine with the dispatcher running, made on first use on the benchmark thread.
engine::Engine& Dispatcher() {
    static const bool started = [] {
        engine::Engine::Reset();
        engine::Scenes::Register({"Bench", 0, [](engine::Scene) {}});
        engine::Scenes::Load("Bench");
        return true;
    }();
    (void)started;
    return engine::Engine::Instance();
}

double Nanoseconds(Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

void ReportRatio(benchmark::State& state, Clock::duration toolkit, Clock::duration plain) {
    state.counters["vs_plain"] = Nanoseconds(toolkit) / std::max(1.0, Nanoseconds(plain));
}

void BM_Emit(benchmark::State& state) {
    Dispatcher();
    const auto observers = static_cast<int>(state.range(0));
    std::int64_t sink = 0;
    auto subject = std::make_shared<Subject<int>>();
    std::vector<Nimbo::RxSystem::DisposablePtr> handles;
    std::vector<std::function<void(int)>> plain;
    for (int i = 0; i < observers; ++i) {
        handles.push_back(
            subject->Subscribe(std::make_shared<ObserverAction<int>>([&sink](const int& v) { sink += v; })));
        plain.emplace_back([&sink](int v) { sink += v; });
    }
    // The two loops take turns in batches, so that both see the machine as it is at the time.
    constexpr int kBatch = 1024;
    int value = 0;
    Clock::duration toolkit{};
    Clock::duration plainTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) subject->Emit(++value);
        const auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            ++value;
            for (const auto& f : plain) f(value);
            benchmark::ClobberMemory();
        }
        const auto end = Clock::now();
        toolkit += middle - start;
        plainTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    ReportRatio(state, toolkit, plainTime);
    state.counters["emit_ns"] = Nanoseconds(toolkit) / static_cast<double>(state.iterations() * kBatch);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kBatch * observers);
}
BENCHMARK(BM_Emit)->Arg(1)->Arg(10)->Arg(100)->UseManualTime();

// A worker that runs `post(batch)` each time the main thread asks, and says when it is done.
class Poster {
public:
    explicit Poster(std::function<void()> post) : post_(std::move(post)), thread_([this] { Loop(); }) {}
    ~Poster() {
        {
            std::lock_guard hold(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // Has the worker post one batch and waits until it has.
    void PostBatch() {
        std::unique_lock hold(mutex_);
        ++requested_;
        changed_.notify_all();
        changed_.wait(hold, [this] { return done_ == requested_; });
    }

private:
    void Loop() {
        std::unique_lock hold(mutex_);
        for (;;) {
            changed_.wait(hold, [this] { return stop_ || done_ < requested_; });
            if (stop_) return;
            hold.unlock();
            post_();
            hold.lock();
            ++done_;
            changed_.notify_all();
        }
    }

    std::function<void()> post_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t requested_ = 0;
    std::uint64_t done_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

constexpr int kBatch = 1000;

void BM_PostedRoundTrip(benchmark::State& state) {
    engine::Engine& engine = Dispatcher();
    std::int64_t ran = 0;
    Poster rxPoster([&ran] {
        for (int i = 0; i < kBatch; ++i) NimboRx::RunAction([&ran] { ++ran; });
    });
    const auto start = Clock::now();
    for (auto _ : state) {
        rxPoster.PostBatch();
        engine.Step(1.0 / 60.0);  // the posted pass runs the batch
    }
    const auto toolkit = Clock::now() - start;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    Poster plainPoster([&] {
        for (int i = 0; i < kBatch; ++i) {
            std::lock_guard hold(queueMutex);
            queue.emplace_back([&ran] { ++ran; });
        }
    });
    const auto plainStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        plainPoster.PostBatch();
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard hold(queueMutex);
            batch.swap(queue);
        }
        for (const auto& action : batch) action();
    }
    ReportRatio(state, toolkit, Clock::now() - plainStart);
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostedRoundTrip)->UseRealTime();

}  // namespace

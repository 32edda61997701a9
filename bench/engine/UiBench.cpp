// The UI raycast through 500 elements against a plain loop of 500 rectangle tests. The plain loop is
// the floor (no hierarchy, no sorting, no canvas groups); the "vsPlainLoop" counter of the raycast
// benchmark gives the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace engine;

constexpr int kElements = 500;

// 20 rows of 25 images, 40 x 40 pixels, 4 pixels apart, inside 20 row panels; every 7th one not a
// raycast target. The probe point lies on one element near the middle.
struct Scene {
    Scene() {
        Engine::Reset();
        Screen::SetSize(1100, 1920);
        EventSystem::Create();
        Ref<Canvas> canvas = UiBuilder::CreateCanvas({});
        RectTransform& root = canvas->GetRectTransform();
        for (int row = 0; row < 20; ++row) {
            Ref<RectTransform> panel = UiBuilder::CreateRect(
                "Row", root,
                RectDef{{0, 0}, {0, 0}, {0, 0}, {0, static_cast<float>(row) * 44.0f}, {1100, 40}});
            for (int column = 0; column < 25; ++column) {
                const float x = static_cast<float>(column) * 44.0f;
                Ref<Image> image =
                    UiBuilder::CreateImage("Cell", *panel, RectDef{{0, 0}, {0, 0}, {0, 0}, {x, 0}, {40, 40}});
                if ((row * 25 + column) % 7 == 0) image->SetRaycastTarget(false);
                rects.emplace_back(x, static_cast<float>(row) * 44.0f, 40.0f, 40.0f);
            }
        }
        Engine::Instance().Step(0.02);
    }
    ~Scene() { Engine::Shutdown(); }
    std::vector<Rect> rects;
    Vector2 probe{12 * 44.0f + 20.0f, 10 * 44.0f + 20.0f};
};

int PlainLoop(const std::vector<Rect>& rects, Vector2 p) {
    int hits = 0;
    for (const Rect& r : rects) hits += r.Contains(p) ? 1 : 0;
    return hits;
}

double PlainLoopNanoseconds(const Scene& scene) {
    constexpr int kRounds = 20000;
    int sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        benchmark::DoNotOptimize(scene.rects.data());
        sink += PlainLoop(scene.rects, scene.probe);
    }
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::nano>(end - start).count() / kRounds;
}

void BM_PlainRectLoop500(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.rects.data());
        benchmark::DoNotOptimize(PlainLoop(scene.rects, scene.probe));
    }
}
BENCHMARK(BM_PlainRectLoop500);

void BM_UiRaycast500(benchmark::State& state) {
    Scene scene;
    EventSystem& events = *EventSystem::Current();
    std::vector<UiHit> results;
    events.RaycastAll(scene.probe, results);
    if (results.size() != 1) state.SkipWithError("the probe should hit exactly one element");
    const double plain = PlainLoopNanoseconds(scene);
    for (auto _ : state) {
        events.RaycastAll(scene.probe, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["plainLoopNs"] = plain;
    // Inverted iteration-invariant rate: elapsed seconds / (iterations x plain seconds), i.e. the time
    // of one raycast in units of one plain loop.
    state.counters["vsPlainLoop"] = benchmark::Counter(
        plain * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiRaycast500);

}  // namespace

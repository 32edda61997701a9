// Reading the stand-ins' settings file grows linearly with its size: a file of 50,000 remote values
// against one of 10,000, in the same run. x_linear is the time per value of the large file over that of
// the small one (about 1 when linear; a reading that compares every key with every other gives about 5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "sdk/core/Settings.h"

namespace {

std::string RemoteValues(int count) {
    std::string text = "{\"remoteConfig\": {";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += "\"remote_value_" + std::to_string(i) + "\": " + std::to_string(i);
    }
    return text + "}}";
}

double SecondsToRead(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    const sdk::Settings settings = sdk::Settings::Parse(text, "bench.json");
    benchmark::DoNotOptimize(settings.Section("remoteConfig").Keys().size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SettingsRead_LinearInSize(benchmark::State& state) {
    constexpr int kSmall = 10'000;
    constexpr int kLarge = 50'000;
    const std::string small = RemoteValues(kSmall);
    const std::string large = RemoteValues(kLarge);
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : state) {
        smallSeconds += SecondsToRead(small);
        largeSeconds += SecondsToRead(large);
    }
    state.counters["x_linear"] = (largeSeconds / kLarge) / (smallSeconds / kSmall);
    state.counters["large_ms"] = 1e3 * largeSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettingsRead_LinearInSize)->Unit(benchmark::kMillisecond);

}  // namespace

// The preference file's text for a store of 200 values (ints, floats, texts, as a game's save holds them)
// against the JSON library building the same document and dumping it indented, in the same iterations:
// the "vsLibraryDump" counter is the ratio. The store's text is made again each time a change is due.
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/PairTiming.h"
#include "engine/detail/PreferenceStore.h"

namespace {

using Store = engine::detail::PreferenceStore;
using Json = nlohmann::json;

Store::Values MakeStore() {
    Store::Values values;
    for (int i = 0; i < 200; ++i) {
        const std::string key = "save.slot" + std::to_string(i % 7) + ".entry_" + std::to_string(i);
        if (i % 3 == 0)
            values[key] = i * 137 - 5000;
        else if (i % 3 == 1)
            values[key] = static_cast<float>(i) * 0.37f;
        else
            values[key] = std::string("value of entry ") + std::to_string(i) + (i % 10 == 2 ? " \"quoted\" ễ" : "");
    }
    return values;
}

std::string LibraryDump(const Store::Values& stored) {
    Json values = Json::object();
    for (const auto& [key, value] : stored) {
        if (const int* i = std::get_if<int>(&value))
            values[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            values[key] = {{"float", static_cast<double>(*f)}};
        else
            values[key] = {{"text", std::get<std::string>(value)}};
    }
    const Json doc = {{"format", 1}, {"values", std::move(values)}};
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void BM_PreferencesText(benchmark::State& state) {
    const Store::Values values = MakeStore();
    bench::PairTiming timing(state);
    size_t bytes = 0;
    for (auto _ : state) {
        timing.Run([&] { bytes += Store::Serialize(values).size(); }, [&] { bytes += LibraryDump(values).size(); });
    }
    benchmark::DoNotOptimize(bytes);
    timing.Report("store_ms", "library_ms", "vsLibraryDump");
}
BENCHMARK(BM_PreferencesText)->UseManualTime();

}  // namespace

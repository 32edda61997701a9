// Parse and print of a ~1 MB save document (a node document of mixed child entries, the largest kind of
// save file) with the save JSON model, against nlohmann/json on the same text. Each benchmark times one
// pair in turn in every iteration (bench/PairTiming.h) and reports ours_ms, theirs_ms and
// x_json = ours / theirs (goal: at most 1; below 1 the save model is faster).
// nlohmann sorts keys (json) or looks them up linearly (ordered_json); the save model keeps insertion order
// with hashed lookup.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/PairTiming.h"
#include "data/SaveGame/SGJson.h"

namespace {

using Nimbo::SaveGameSystem::SGJson;

const std::string& SaveDocument() {
    static const std::string text = [] {
        std::string out = R"({"cSeq":21999,"childs":{)";
        for (int i = 0; i < 22000; ++i) {
            if (i > 0) out += ',';
            const std::string key = "\"item_" + std::to_string(i) + "\":";
            switch (i % 6) {
                case 0:
                    out += key + R"({"nType":20,"val":)" + std::to_string(i * 37) + "}";
                    break;
                case 1:
                    out += key + R"({"nType":10,"val":"Ng\u1ecdc \"name\" )" + std::to_string(i) + R"("})";
                    break;
                case 2:
                    out += key + R"({"nType":21,"val":0.100000001490116})";
                    break;
                case 3:
                    out += key + R"({"nType":23,"val":"-12.50"})";
                    break;
                case 4:
                    out += key + R"({"nType":1,"nId":)" + std::to_string(101 + i) + "}";
                    break;
                default:
                    out += key + R"({"nType":22,"val":1234567890123})";
                    break;
            }
        }
        out += "}}";
        return out;
    }();
    return text;
}

// Runs `ours` and `theirs` in turn (PairTiming), reporting ours_ms, theirs_ms and x_json.
template <class Ours, class Theirs>
void Alternate(benchmark::State& state, Ours&& ours, Theirs&& theirs) {
    bench::PairTiming pair(state);
    for (auto _ : state) pair.Run(ours, theirs);
    pair.Report("ours_ms", "theirs_ms", "x_json");
}

void BM_ParseVsJson(benchmark::State& state) {
    Alternate(
        state, [] { benchmark::DoNotOptimize(SGJson::Parse(SaveDocument())); },
        [] { benchmark::DoNotOptimize(nlohmann::json::parse(SaveDocument())); });
}
BENCHMARK(BM_ParseVsJson)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

// nlohmann's ordered_json keeps insertion order like the save model but looks keys up linearly;
// nlohmann::json (sorted map) is the fairer speed yardstick.
void BM_ParseVsOrderedJson(benchmark::State& state) {
    Alternate(
        state, [] { benchmark::DoNotOptimize(SGJson::Parse(SaveDocument())); },
        [] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(SaveDocument())); });
}
BENCHMARK(BM_ParseVsOrderedJson)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_PrintVsJson(benchmark::State& state) {
    const auto ours = SGJson::Parse(SaveDocument());
    const auto theirs = nlohmann::json::parse(SaveDocument());
    Alternate(
        state, [&] { benchmark::DoNotOptimize(ours->ToString()); },
        [&] { benchmark::DoNotOptimize(theirs.dump()); });
}
BENCHMARK(BM_PrintVsJson)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace

// Parse and print of a ~1 MB save document (a node document of mixed child entries, the largest kind of
// save file) with the save JSON model, against nlohmann/json on the same text. The ratios printed at the end
// are save JSON time / nlohmann time (below 1: the save JSON model is faster).
// nlohmann sorts keys (json) or looks them up linearly (ordered_json); the save model keeps insertion order
// with hashed lookup.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/data/RatioReporter.h"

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

void BM_SaveJson_Parse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SGJson::Parse(SaveDocument()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveDocument().size()));
}
BENCHMARK(BM_SaveJson_Parse)->Unit(benchmark::kMillisecond);

void BM_Nlohmann_Parse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(SaveDocument()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveDocument().size()));
}
BENCHMARK(BM_Nlohmann_Parse)->Unit(benchmark::kMillisecond);

// nlohmann's ordered_json keeps insertion order like the save model but looks keys up linearly;
// nlohmann::json (sorted map) is the fairer speed yardstick.
void BM_NlohmannOrdered_Parse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(SaveDocument()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveDocument().size()));
}
BENCHMARK(BM_NlohmannOrdered_Parse)->Unit(benchmark::kMillisecond);

void BM_SaveJson_Print(benchmark::State& state) {
    const auto tree = SGJson::Parse(SaveDocument());
    for (auto _ : state) benchmark::DoNotOptimize(tree->ToString());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveDocument().size()));
}
BENCHMARK(BM_SaveJson_Print)->Unit(benchmark::kMillisecond);

void BM_Nlohmann_Print(benchmark::State& state) {
    const auto tree = nlohmann::json::parse(SaveDocument());
    for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveDocument().size()));
}
BENCHMARK(BM_Nlohmann_Print)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("Time ratios, save JSON / nlohmann, on a " +
                                      std::to_string(SaveDocument().size()) + "-byte save document:",
                                  {{"parse vs json", "BM_SaveJson_Parse", "BM_Nlohmann_Parse"},
                                   {"parse vs ordered_json", "BM_SaveJson_Parse", "BM_NlohmannOrdered_Parse"},
                                   {"print vs json", "BM_SaveJson_Print", "BM_Nlohmann_Print"}});
    return bench::RunWithReporter(argc, argv, reporter);
}

// Parse and print of a ~1 MB save document (a node document of mixed child entries, the largest kind of
// save file) with the save JSON model, against nlohmann/json on the same text. The ratios printed at the end
// are save JSON time / nlohmann time (below 1: the save JSON model is faster).
// nlohmann sorts keys (json) or looks them up linearly (ordered_json); the save model keeps insertion order
// with hashed lookup.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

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

// Console output as usual, then one ratio line per operation.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the mean stands for the benchmark; otherwise its one run does.
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                realTimes_[name] = run.GetAdjustedRealTime();
                means_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !means_.contains(name)) {
                realTimes_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nTime ratios, save JSON / nlohmann, on a %zu-byte save document:\n",
                    SaveDocument().size());
        const char* const pairs[][3] = {
            {"parse vs json", "BM_SaveJson_Parse", "BM_Nlohmann_Parse"},
            {"parse vs ordered_json", "BM_SaveJson_Parse", "BM_NlohmannOrdered_Parse"},
            {"print vs json", "BM_SaveJson_Print", "BM_Nlohmann_Print"}};
        for (const auto& pair : pairs) {
            const auto ours = realTimes_.find(pair[1]);
            const auto theirs = realTimes_.find(pair[2]);
            if (ours == realTimes_.end() || theirs == realTimes_.end() || theirs->second <= 0) continue;
            std::printf("  %-22s %.2f\n", pair[0], ours->second / theirs->second);
        }
    }

private:
    std::map<std::string, double> realTimes_;
    std::set<std::string> means_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#pragma once
// A console reporter that also prints time ratios of benchmark pairs (ours / yardstick) at the end. With
// repetitions the mean stands for a benchmark; otherwise its one run does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Pair {
        std::string label;
        std::string ours;
        std::string yardstick;
    };

    RatioReporter(std::string title, std::vector<Pair> pairs)
        : title_(std::move(title)), pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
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
        std::printf("\n%s\n", title_.c_str());
        for (const Pair& pair : pairs_) {
            const auto ours = realTimes_.find(pair.ours);
            const auto theirs = realTimes_.find(pair.yardstick);
            if (ours == realTimes_.end() || theirs == realTimes_.end() || theirs->second <= 0) continue;
            std::printf("  %-28s %.2f\n", pair.label.c_str(), ours->second / theirs->second);
        }
    }

private:
    std::string title_;
    std::vector<Pair> pairs_;
    std::map<std::string, double> realTimes_;
    std::set<std::string> means_;
};

// Runs the benchmarks of the executable with `reporter`; the body of main().
inline int RunWithReporter(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

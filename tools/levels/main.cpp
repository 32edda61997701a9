// pegfall_levels: the drop-ball campaign's tools (README.md).
//
//   pegfall_levels check [--levels LIST | --ci] [OPTIONS]    the shipped campaign, or some of its levels
//   pegfall_levels check-file FILE... [--level N] [OPTIONS]   level files outside the campaign (N: the
//                                                             campaign level whose rules they follow)
//   pegfall_levels generate [--levels LIST] [--seed S] [OPTIONS]  the generated levels, and the table
//   pegfall_levels play FILE [--seed S] [--screenshot PNG]   the bot's game, drop by drop
//
// LIST: "1-50,75,100"; --ci: the first 50 levels and every 25th after them. OPTIONS: --rules FILE (the
// campaign rules, default tools/levels/campaign-rules.json), --jobs N (trials at once, default 4),
// --grid N (drop positions, default 11), --no-play (no bot), --verbose (a line per level).
// check and check-file exit 1 when a level fails, 2 on a usage or rules error; each ends with a summary.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "tools/levels/CampaignRules.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelGenerator.h"

namespace {

using namespace PegfallLevels;

// One run's arguments, as Parse fills them. level 0 stands for no campaign level, and seed is
// optional because 0 is a seed like any other: without one, generate keeps the generator's default
// and play takes the rules' botSeeds.
struct Options {
    std::string command;
    std::vector<std::string> files;
    std::string levels;
    bool ci = false;
    bool verbose = false;
    bool play = true;
    int level = 0;
    int jobs = 4;
    int grid = 11;
    std::optional<uint32_t> seed;
    std::filesystem::path rules = CampaignRules::DefaultFile();
    std::string screenshot;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: pegfall_levels check [--levels LIST | --ci] [--jobs N] [--grid N] [--no-play] [--verbose] [--rules FILE]\n"
                 "       pegfall_levels check-file FILE... [--level N] [--jobs N] [--grid N] [--no-play] [--rules FILE]\n"
                 "       pegfall_levels generate [--levels LIST] [--seed S] [--jobs N] [--grid N] [--verbose] [--rules FILE]\n"
                 "       pegfall_levels play FILE [--seed S] [--jobs N] [--grid N] [--screenshot PNG]\n");
    return 2;
}

bool Parse(int argc, char** argv, Options& options) {
    if (argc < 2) return false;
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that takes a value matches only when another argument follows. A trailing
        // "--jobs" therefore falls through the whole chain and, as it starts with "--", ends in
        // the last branch as a usage error.
        const bool more = i + 1 < argc;
        // Each ++i consumes the value, so the loop does not read it again as a file. The lower
        // bound of 1 turns "--jobs 0" into one trial at a time.
        if (arg == "--levels" && more) options.levels = argv[++i];
        else if (arg == "--ci") options.ci = true;
        else if (arg == "--verbose") options.verbose = true;
        else if (arg == "--no-play") options.play = false;
        else if (arg == "--level" && more) options.level = std::atoi(argv[++i]);
        else if (arg == "--jobs" && more) options.jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--grid" && more) options.grid = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seed" && more) options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--rules" && more) options.rules = argv[++i];
        else if (arg == "--screenshot" && more) options.screenshot = argv[++i];
        else if (!arg.starts_with("--")) options.files.emplace_back(arg);
        else return false;
    }
    return true;
}

// "1-50,75" within 1..last; empty: all of them.
std::optional<std::vector<int>> Levels(const std::string& list, int last) {
    std::vector<int> levels;
    if (list.empty()) {
        for (int level = 1; level <= last; ++level) levels.push_back(level);
        return levels;
    }
    std::stringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ',')) {
        int from = 0;
        int to = 0;
        char dash = 0;
        std::stringstream range(part);
        if (!(range >> from)) return std::nullopt;
        // A single number is a range of one: for "75" no character follows, the read of dash fails
        // and to stays 75. For "1-50" dash takes '-' and to takes 50. Another character, as in
        // "5/9", or a missing end, as in "5-", makes the whole list invalid.
        to = from;
        if (range >> dash && !(dash == '-' && range >> to)) return std::nullopt;
        // Levels outside the campaign are dropped rather than refused: with last = 60, "50-75"
        // gives 50 to 60 and "75" gives nothing. A reversed range such as "9-3" is empty too, so
        // the result can be an empty list, which is not the same as nullopt.
        for (int level = std::max(1, from); level <= std::min(to, last); ++level) levels.push_back(level);
    }
    // unique removes only neighbouring duplicates, so the sort has to come first: "2-4,3" gives 2,
    // 3, 4, 3, then 2, 3, 3, 4, then 2, 3, 4.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

std::vector<int> CiLevels(int last) {
    std::vector<int> levels;
    for (int level = 1; level <= last; ++level)
        if (level <= 50 || level % 25 == 0) levels.push_back(level);
    return levels;
}

// The rounding comes before the choice of format, so the seconds never show as 60: 59.7 becomes
// "1m00s" and 119.6 "2m00s", while 59.4 stays "59.4s".
std::string Duration(double seconds) {
    const int whole = static_cast<int>(seconds + 0.5);
    char text[32];
    if (whole >= 60) std::snprintf(text, sizeof text, "%dm%02ds", whole / 60, whole % 60);
    else std::snprintf(text, sizeof text, "%.1fs", seconds);
    return text;
}

void PrintReport(const LevelReport& report, bool verbose) {
    const std::string what = report.level > 0 ? "level " + std::to_string(report.level) : report.name;
    if (report.Passed()) {
        if (verbose) {
            std::printf("%s: won in %d moves, %d left (seed %u), %s\n", what.c_str(), report.bot.movesUsed, report.bot.movesLeft,
                        report.bot.seed, Duration(report.seconds).c_str());
        }
    } else {
        for (const std::string& problem : report.problems) std::printf("%s: %s\n", what.c_str(), problem.c_str());
    }
    std::fflush(stdout);
}

// "levels 88, won 88, failed 0, median moves left 7, time 2m10s"
int Summary(const std::vector<LevelReport>& reports, int tableProblems, double seconds, bool played) {
    // All problems of the campaign table together count as one failure. With 3 of them and every
    // level passing, the line says "failed 1" and the exit code is 1.
    int failed = tableProblems > 0 ? 1 : 0;
    int won = 0;
    std::vector<int> left;
    for (const LevelReport& report : reports) {
        if (!report.Passed()) ++failed;
        if (report.played && report.bot.won) {
            ++won;
            left.push_back(report.bot.movesLeft);
        }
    }
    // The median needs sorted values: {3, 7, 9} gives the middle one, 7; {3, 7, 8, 10} gives (7 +
    // 8) / 2.0 = 7.5, the 2.0 keeping the half. With no win it is 0, and the empty vector is not
    // indexed.
    std::sort(left.begin(), left.end());
    const double median = left.empty() ? 0.0
                          : left.size() % 2 == 1 ? left[left.size() / 2]
                                                 : (left[left.size() / 2 - 1] + left[left.size() / 2]) / 2.0;
    if (played) {
        std::printf("levels %zu, won %d, failed %d, median moves left %g, time %s\n", reports.size(), won, failed, median,
                    Duration(seconds).c_str());
    } else {
        std::printf("levels %zu, failed %d (not played), time %s\n", reports.size(), failed, Duration(seconds).c_str());
    }
    return failed == 0 ? 0 : 1;
}

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened gives nullopt, while an empty one gives an empty string.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CheckOptions CheckOptionsOf(const Options& options) {
    CheckOptions check;
    check.play = options.play;
    check.bot.jobs = options.jobs;
    check.bot.grid = options.grid;
    return check;
}

int Check(const Options& options, const CampaignRules& rules) {
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::Reset(LevelRun::Config());
    const std::vector<std::string> table = LevelCheck::InspectTable(rules);
    for (const std::string& problem : table) std::printf("campaign: %s\n", problem.c_str());
    const int last = rules.levels;
    // --ci takes precedence when both options are given. CiLevels cannot fail, so a usage error
    // here comes only from a malformed --levels.
    std::optional<std::vector<int>> levels = options.ci ? CiLevels(last) : Levels(options.levels, last);
    if (!levels) return Usage();
    const std::vector<LevelReport> reports =
        LevelCheck::CheckCampaign(*levels, rules, CheckOptionsOf(options), [&](const LevelReport& report) { PrintReport(report, options.verbose); });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Summary(reports, static_cast<int>(table.size()), seconds, options.play);
}

int CheckFiles(const Options& options, const CampaignRules& rules) {
    if (options.files.empty()) return Usage();
    const auto start = std::chrono::steady_clock::now();
    std::vector<LevelReport> reports;
    for (const std::string& file : options.files) {
        engine::Engine::Reset(LevelRun::Config());
        LevelReport report;
        if (const std::optional<std::string> text = ReadFile(file)) {
            report = LevelCheck::CheckText(options.level, *text, rules, CheckOptionsOf(options));
        } else {
            // An unreadable file becomes a report with a problem of its own instead of ending the
            // run, so the files after it are still checked.
            report.problems.push_back("cannot be read");
        }
        // Set after the check, because the assignment above replaces the whole report and a name
        // given earlier would be lost.
        report.name = file;
        PrintReport(report, options.verbose);
        reports.push_back(std::move(report));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Summary(reports, 0, seconds, options.play);
}

int Generate(const Options& options, const CampaignRules& rules) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::vector<int>> levels = Levels(options.levels, rules.levels);
    if (!levels) return Usage();
    GenerateOptions generate;
    generate.bot.jobs = options.jobs;
    generate.bot.grid = options.grid;
    if (options.seed) generate.seed = *options.seed;
    engine::Engine::Reset(LevelRun::Config());
    const std::filesystem::path folder = LevelGenerator::CampaignFolder();
    int written = 0;
    for (const int number : *levels) {
        // Hand-made levels come first in the numbering and are skipped even when the list names
        // them: with handMade = 10, "8-12" writes 11 and 12 only.
        if (number <= rules.handMade) continue;
        const GeneratedLevel level = LevelGenerator::Generate(number, rules, generate);
        // The first failed write ends the run with 1. Levels written before it stay on disk, and
        // the table is then not written.
        if (!LevelGenerator::WriteLevel(folder, number, level)) {
            std::printf("level %d: cannot be written to %s\n", number, folder.string().c_str());
            return 1;
        }
        ++written;
        if (options.verbose) {
            std::printf("level %d: difficulty %.2f, %d moves (the bot's %d), attempt %d\n", number, static_cast<double>(level.difficulty),
                        level.data.TotalMoves, level.botMoves, level.attempt);
            std::fflush(stdout);
        }
    }
    // Written after the levels and from the rules alone, so a run limited by --levels does not
    // pass that limit on to the table.
    if (!LevelGenerator::WriteTable(rules)) {
        std::printf("the campaign table cannot be written\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("levels written %d, table of %d levels, time %s\n", written, rules.levels, Duration(seconds).c_str());
    return 0;
}

int Play(const Options& options, const CampaignRules& rules) {
    if (options.files.size() != 1) return Usage();
    const std::optional<std::string> text = ReadFile(options.files.front());
    if (!text) {
        std::printf("%s: cannot be read\n", options.files.front().c_str());
        return 1;
    }
    engine::Engine::Reset(LevelRun::Config());
    std::vector<std::string> problems;
    const std::shared_ptr<const Pegfall::LevelData> level = LevelCheck::Read(*text, problems);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (level == nullptr) return 1;
    BotOptions bot;
    bot.jobs = options.jobs;
    bot.grid = options.grid;
    bot.seeds = options.seed ? std::vector<uint32_t>{*options.seed} : rules.botSeeds;
    const BotResult result = LevelBot::Play(level, bot);
    std::printf("%s with seed %u: %d moves used, %d left; goals", result.won ? "won" : "lost", result.seed, result.movesUsed,
                result.movesLeft);
    // progress may be shorter than the goal list, and a goal without an entry prints as 0: amounts
    // 10 and 5 with progress {4} print " 4/10 0/5".
    for (size_t i = 0; i < level->ListGoalData.size(); ++i)
        std::printf(" %d/%d", i < result.progress.size() ? result.progress[i] : 0, level->ListGoalData[i].Amount);
    std::printf("\ndrops:");
    for (const float x : result.drops) std::printf(" %.2f", static_cast<double>(x));
    std::printf("\n");
    for (const std::string& line : result.errors) std::printf("logged: %s\n", line.c_str());
    if (!options.screenshot.empty()) {
        // The same game again, drawn: its drops replayed on the same seed.
        LevelRun run;
        if (run.Start(level, result.seed)) {
            for (const float x : result.drops) (void)run.Drop(x);
            // Presenting begins only after the last drop, so the picture shows the board as the
            // game ended. The condition below never holds, so it cannot end the run before the 0.1
            // limit.
            engine::Presenter::StartOffscreen();
            (void)run.RunUntil([] { return false; }, 0.1);
            if (engine::Presenter::SavePng(options.screenshot)) std::printf("wrote %s\n", options.screenshot.c_str());
        }
    }
    return result.won ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return Usage();
    std::string error;
    // The rules are read before the command is looked at, since all four commands take them. Both
    // early returns come before any engine reset, so they skip the cleanup at the end.
    const std::optional<CampaignRules> rules = CampaignRules::Read(options.rules, &error);
    if (!rules) {
        std::fprintf(stderr, "pegfall_levels: %s\n", error.c_str());
        return 2;
    }
    int code = 2;
    if (options.command == "check") code = Check(options, *rules);
    else if (options.command == "check-file") code = CheckFiles(options, *rules);
    else if (options.command == "generate") code = Generate(options, *rules);
    else if (options.command == "play") code = Play(options, *rules);
    else code = Usage();
    // Failed commands come through here too, because they return codes rather than exit. The data
    // folder goes only after the engine is shut down, and an error in removing it does not change
    // the exit code.
    engine::Engine::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(LevelRun::DataFolder(), ignored);
    return code;
}

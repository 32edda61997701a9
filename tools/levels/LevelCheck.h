#pragma once
// LevelCheck: the check of the shipped drop-ball campaign (scripts/levels). For every level:
// - it reads as the game reads it, with no line from the reader;
// - every row it names is in its table with a template: its board, each piece kind (placed or asked
//   for by a goal), the ice overlay, every ball skin at every ball level it names;
// - its pieces lie inside the board, below the shooter, and do not overlap, and none of them goes before
//   the first drop;
// - its goals can be reached: each kind to destroy is on the board often enough (a rock of health h
//   gives 2^(h - 1) pieces, a chain counts when a piece it hangs on can go), each ball asked for can be
//   made by merges within the moves, the shooter's balls are real levels;
// - it follows the campaign rules: no element before the level that introduces it, the element on that
//   level, the guided hammer's piece and the guided upgrade's ball alive on theirs;
// - the bot (LevelBot.h) wins it within its moves in one of the rules' seeds, and nothing is logged as
//   an error while it plays.
// The campaign itself: rows for every level from 1 up to the rules' length, in order, each with its file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modes/pegfall/level/LevelData.h"
#include "tools/levels/CampaignRules.h"
#include "tools/levels/LevelBot.h"

namespace PegfallLevels {

struct LevelReport {
    int level = 0;     // the campaign level (0: a file outside the campaign)
    std::string name;  // the level's file
    std::vector<std::string> problems;  // empty: the level passes
    bool played = false;
    BotResult bot;
    double seconds = 0.0;

    bool Passed() const { return problems.empty(); }
};

struct CheckOptions {
    BotOptions bot;
    bool play = true;  // false: the checks without the bot
};

class LevelCheck {
public:
    LevelCheck() = delete;

    // The level of `text` read through the game's reader; each line the reader logs is a problem.
    static std::shared_ptr<const Pegfall::LevelData> Read(std::string_view text, std::vector<std::string>& problems);
    // Rows, places and goals (the first engine run's catalogues must be up: a run started).
    static void Inspect(const Pegfall::LevelData& level, std::vector<std::string>& problems);
    // Whether the board holds still until the first drop: no piece of the level goes in its first second
    // of play (a loose ball that falls onto its match would set it off before the player drops).
    static void InspectStill(const std::shared_ptr<const Pegfall::LevelData>& level, uint32_t seed,
                             std::vector<std::string>& problems);
    // What the rules ask of campaign level `number`, from the file alone.
    static void InspectIntroductions(int number, const Pegfall::LevelData& level, const CampaignRules& rules,
                                     std::vector<std::string>& problems);

    // One level: read, inspected, and played unless it already failed. `number` 0: no campaign rules.
    static LevelReport CheckText(int number, std::string_view text, const CampaignRules& rules, const CheckOptions& options);
    // The campaign table's rows against the rules; each problem names its row.
    static std::vector<std::string> InspectTable(const CampaignRules& rules);
    // The campaign's levels `numbers`, each reported to `done` as it finishes.
    static std::vector<LevelReport> CheckCampaign(const std::vector<int>& numbers, const CampaignRules& rules,
                                                  const CheckOptions& options,
                                                  const std::function<void(const LevelReport&)>& done = {});
    // The text of a campaign level's file, as the game loads it; empty when it has none.
    static std::string CampaignText(int number, std::string* name = nullptr);
};

}  // namespace PegfallLevels

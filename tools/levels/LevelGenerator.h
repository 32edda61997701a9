#pragma once
// LevelGenerator: the campaign's generated levels (every level after the hand-made ones), each drawn from
// the rules' seed and its own number, so the same rules write the same files.
//
// Difficulty. Each level gets a difficulty from 0 to 1: a base that climbs from the curve's `start`
// towards its `end` over the campaign, plus the wave's entry for the level's place in its run of levels
// (a peak at the end of each run, easier levels after it).
//
// A level. On one of the two boards, a symmetric layout of pieces on a staggered lattice cut to a shape
// (full, pyramid, funnel, side columns, a middle column, bands, low half), more pieces and more goals as
// the difficulty rises: one goal up to 0.3, two up to 0.65, three above, each a kind on the board (all
// of its pieces) or a ball to make. The kinds to destroy take most of the lattice, obstacles the rest;
// health, ice, the levels of goal balls, dynamite, fireworks and eaters, the ball asked for and the
// number of levels the shooter draws all grow with the difficulty. Chains hang between two pieces of a
// row.
//
// Moves. The bot (LevelBot.h) plays the layout as its file reads back (numbers rounded as written) with
// the curve's `probeMoves` on the rules' first seed;
// the level gets the moves it used, plus a share of them that falls from `slackEasy` at difficulty 0 to
// `slackHard` at 1, plus `extraMoves`. A layout that fails the level check or that the bot cannot win is
// drawn again, up to `attempts` times: easier after a loss or a grind longer than `mostMoves`, as hard
// after a level over in fewer than `fewestMoves`.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "modes/pegfall/level/LevelData.h"
#include "tools/levels/CampaignRules.h"
#include "tools/levels/LevelBot.h"

namespace PegfallLevels {

struct GenerateOptions {
    BotOptions bot;
    std::optional<uint32_t> seed;  // in place of the rules' seed
    bool measure = true;           // false: no bot; the moves come from the goals alone
};

struct GeneratedLevel {
    Pegfall::LevelData data;
    float difficulty = 0.0f;
    int botMoves = 0;  // what the bot used (0: not measured)
    int attempt = 0;   // the draw kept (0: the first)
};

class LevelGenerator {
public:
    LevelGenerator() = delete;

    static float Difficulty(int number, const CampaignRules& rules);
    // One draw of level `number`'s layout, goals and shooter (the moves from the goals alone).
    static std::shared_ptr<Pegfall::LevelData> Draw(int number, float difficulty, uint32_t seed, int attempt,
                                                    const CampaignRules& rules);
    // The level as it is written: drawn, checked and measured (the engine run's catalogues must be up).
    static GeneratedLevel Generate(int number, const CampaignRules& rules, const GenerateOptions& options);

    // "Level <number>", the file's name and its row's linkData.
    static std::string FileName(int number);
    // The campaign's level folder under the resources.
    static std::filesystem::path CampaignFolder();
    static bool WriteLevel(const std::filesystem::path& folder, int number, const GeneratedLevel& level);
    // The campaign table's text: a row per level from 1 to `levels`.
    static std::string TableText(int levels);
    static bool WriteTable(const CampaignRules& rules);
};

}  // namespace PegfallLevels

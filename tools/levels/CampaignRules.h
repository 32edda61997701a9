#pragma once
// CampaignRules: what the level tools know of the campaign, kept in tools/levels/campaign-rules.json so a
// designer changes a rule and regenerates (README.md):
// - its length, the hand-made levels at its start (the generator never writes those) and the seed the
//   generated levels are drawn from;
// - where each element first appears: each piece kind and the ice overlay, with the new-element popup
//   that shows it on that level, and each booster, whose button unlocks (and whose tutorial runs) on its
//   level. The guided hammer aims at the piece numbered `hammerPiece` of its level and the guided upgrade
//   at a ball of level `upgradeBallLevel`;
// - the difficulty curve of the generated levels and how their moves are set (LevelGenerator.h);
// - the seeds the bot tries.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/RecordInfo.h"

namespace PegfallLevels {

struct Introduction {
    // A piece kind by its name ("box", "ball_eater"), "ice", or a booster: "hammer", "upgrade",
    // "biggest_ball", "reroll".
    std::string element;
    int level = 0;
};
NIMBO_RECORD(Introduction, element, level);

struct CurveRules {
    // The base difficulty (0 to 1) climbs from `start` at the first generated level towards `end`,
    // covering 63 % of the way in `span` levels.
    float start = 0.2f;
    float end = 0.9f;
    float span = 350.0f;
    // Added to the base by the level's place in each run of wave.size() levels (the last is the peak).
    std::vector<float> wave;
    // A level's moves: the bot's moves on it, plus this share of them (from `slackEasy` at difficulty 0
    // down to `slackHard` at 1), plus `extraMoves`.
    float slackEasy = 0.9f;
    float slackHard = 0.1f;
    int extraMoves = 1;
    // The moves the bot gets to measure a generated layout; a layout it cannot win with them is drawn
    // again, up to `attempts` times.
    int probeMoves = 60;
    int attempts = 8;
    // A layout the bot wins in fewer or more moves than these is drawn again (but for the last attempt):
    // too quick to be a level, or too long a grind.
    int fewestMoves = 4;
    int mostMoves = 35;
};
NIMBO_RECORD(CurveRules, start, end, span, wave, slackEasy, slackHard, extraMoves, probeMoves, attempts, fewestMoves,
             mostMoves);

struct CampaignRules {
    static constexpr const char* kFileName = "campaign-rules.json";

    uint32_t seed = 1;
    int levels = 0;
    int handMade = 0;
    std::vector<Introduction> introductions;
    int hammerPiece = 31;
    int upgradeBallLevel = 6;
    CurveRules curve;
    std::vector<uint32_t> botSeeds{1, 2, 3};

    // The level `element` first appears on (0: not named).
    int IntroductionOf(const std::string& element) const;

    // The rules in `file`; none with the reason in `error`.
    static std::optional<CampaignRules> Read(const std::filesystem::path& file, std::string* error);
    // tools/levels/campaign-rules.json of the source tree this was built from.
    static std::filesystem::path DefaultFile();
};
NIMBO_RECORD(CampaignRules, seed, levels, handMade, introductions, hammerPiece, upgradeBallLevel, curve, botSeeds);

}  // namespace PegfallLevels

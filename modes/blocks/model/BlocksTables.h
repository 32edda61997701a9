#pragma once
// The block-puzzle difficulty tables: plain records of whole numbers, built in code by the model's
// start-up (Models::Blocks::InitData) with the values below. Each holder keeps its rows in `data`.
#include <string>
#include <vector>

namespace BreakMode::Models {

// Block lengths by move count: raw weights, replaced by cumulative percentages (rate_4 = 100).
struct LengthRateItem {
    int id = 0;
    int score_min = 0;  // compared with the move count
    int rate_1 = 0;
    int rate_2 = 0;
    int rate_3 = 0;
    int rate_4 = 0;
};
struct LengthRate {
    std::vector<LengthRateItem> data;
};

struct LevelItem {
    int level = 0;
    int score = 0;  // the score at which the level is reached
    std::string level_reward;
    int score_ice = 0;  // the ice columns apply from this score on
    int ice_1 = 0;
    int ice_2 = 0;
    int ice_3 = 0;
    int hang_num = 0;     // highest occupied rows that may freeze
    int delta_step = 0;   // turns between freezings
    int max_ice_num = 0;  // frozen blocks allowed on the board
};
struct Level {
    std::vector<LevelItem> data;
};

struct HangNumByScoreItem {
    int id = 0;
    int score_min = 0;
    int hangNum = 0;
};
struct HangNumByScore {
    std::vector<HangNumByScoreItem> data;
};

struct UnitScoreItem {
    int id = 0;
    int score_min = 0;
    int score_unit = 0;
};
struct UnitScore {
    std::vector<UnitScoreItem> data;
};

// Special protection: a row applies while the best score is in [bestScore_min, bestScore_max); band k
// while the move count is in [curScore_min_k, curScore_max_k).
struct SPItem {
    int id = 0;
    int bestScore_min = 0;
    int bestScore_max = 0;
    int curScore_min_1 = 0, curScore_max_1 = 0, rate_die_1 = 0, rate_notDie_1 = 0;
    int curScore_min_2 = 0, curScore_max_2 = 0, rate_die_2 = 0, rate_notDie_2 = 0;
    int curScore_min_3 = 0, curScore_max_3 = 0, rate_die_3 = 0, rate_notDie_3 = 0;
    int curScore_min_4 = 0, curScore_max_4 = 0, rate_die_4 = 0, rate_notDie_4 = 0;
    int curScore_min_5 = 0, curScore_max_5 = 0, rate_die_5 = 0, rate_notDie_5 = 0;
};
struct SP {
    std::vector<SPItem> data;
};

// How many helping rows a protection gives: weights on a dangerous board / otherwise, converted once into
// cumulative percentages.
struct SPCItem {
    int id = 0;
    int combo_num = 0;
    int rate_die = 0;
    int rate_notDie = 0;
};
struct SPC {
    std::vector<SPCItem> data;
};

// Declared for the day targets; no table of this kind is built or read.
struct SPTItem {
    int id = 0;
    int day_1_bestScore = 0;
    int day_1_time = 0;
    int day_2_bestScore = 0;
    int day_2_time = 0;
    int day_3_bestScore = 0;
    int day_3_time = 0;
};
struct SPT {
    std::vector<SPTItem> data;
};

// The generic table loader of the mode: it ignores the path and gives a new, empty table.
template <class T>
struct JsonParse {
    static T GetDataFromPath(const std::string& /*jsonPath*/) { return T{}; }
};

// The built-in tables, with their raw values.
LengthRate BuildLengthRate();
Level BuildLevel();
HangNumByScore BuildHangNumByScore();
UnitScore BuildUnitScore();
SP BuildSP();
SPC BuildSPC();

}  // namespace BreakMode::Models

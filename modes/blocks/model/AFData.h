#pragma once
// AFData: the block-puzzle mode's milestone marks, stored as the table "AF". Each is set once, the first
// time its event happens, and the table is stored at once; a set mark is never cleared and nothing reads
// the marks back. Fresh: all false.
#include "data/tables/RecordInfo.h"

namespace BreakMode::Manager {

struct AFData {
    bool guide_end = false;
    bool level_2 = false;
    bool level_3 = false;
    bool level_4 = false;
    bool level_5 = false;
    bool level_6 = false;
    bool level_8 = false;
    bool rate_4_over = false;
    bool video_show = false;
    bool video_reward = false;
    bool round_over_score_2000 = false;
    bool inningtime_lt_600 = false;
    bool inningtime_lt_1800 = false;
    bool inningtime_lt_3000 = false;
    bool round_lt_1 = false;
    bool round_lt_5 = false;
    bool round_lt_10 = false;
    bool round_lt_15 = false;
    bool round_lt_20 = false;
    bool bestscore_lt_1 = false;
    bool bestscore_lt_2 = false;
    bool bestscore_lt_5 = false;
    bool bestscore_lt_10 = false;
    bool setting_click = false;
    bool setting_sound = false;
    bool setting_replay_click = false;
    bool day1_retention_24h = false;
    bool day3_retention_72h = false;
    bool day1_retention = false;
    bool day3_retention = false;
};
NIMBO_RECORD(AFData, guide_end, level_2, level_3, level_4, level_5, level_6, level_8, rate_4_over, video_show,
             video_reward, round_over_score_2000, inningtime_lt_600, inningtime_lt_1800, inningtime_lt_3000,
             round_lt_1, round_lt_5, round_lt_10, round_lt_15, round_lt_20, bestscore_lt_1, bestscore_lt_2,
             bestscore_lt_5, bestscore_lt_10, setting_click, setting_sound, setting_replay_click,
             day1_retention_24h, day3_retention_72h, day1_retention, day3_retention);

}  // namespace BreakMode::Manager

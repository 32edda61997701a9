#pragma once
// LoginData: the login-day record of the block-puzzle mode's player statistics, stored as the table
// "LOGIN" (rules in Models::Player). Times are milliseconds since 1970-01-01 00:00 UTC.
#include <cstdint>
#include <vector>

#include "data/tables/RecordInfo.h"

namespace BreakMode::Manager {

struct LoginData {
    std::vector<int> dayStepArr;      // per-game step counts of the current day
    std::int64_t _firstDateTime = 0;  // the first start
    int dayNum = -1;                  // whole 24-hour periods from the first start to the last day change
    std::int64_t dayTimeStamp = 0;    // the last day change
    int dayBestScore = 0;
    int dayRound = 0;
};
NIMBO_RECORD(LoginData, dayStepArr, _firstDateTime, dayNum, dayTimeStamp, dayBestScore, dayRound);

}  // namespace BreakMode::Manager

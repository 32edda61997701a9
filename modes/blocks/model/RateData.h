#pragma once
// RateData: the rate-prompt record of the block-puzzle mode, stored as the table "RATE" (rules in
// Models::Player).
#include <vector>

#include "data/tables/RecordInfo.h"

namespace BreakMode::Manager {

struct RateData {
    std::vector<int> showRound;  // games-played totals at which a prompt was shown
    bool rate = false;           // the player rated
    int count = 0;               // prompts shown
};
NIMBO_RECORD(RateData, showRound, rate, count);

}  // namespace BreakMode::Manager

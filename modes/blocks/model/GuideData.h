#pragma once
// GuideData: the block-puzzle tutorial's progress, stored as the table "GUIDE" (rules in Models::Player).
#include "data/tables/RecordInfo.h"

namespace BreakMode::Manager {

struct GuideData {
    int step = 0;      // index of the current tutorial move
    bool end = false;  // the tutorial is over
};
NIMBO_RECORD(GuideData, step, end);

}  // namespace BreakMode::Manager

#pragma once
// The outcome of a rating flow.
#include <cstdint>

namespace RateSystem {

enum class RateResult { HasInfo = 0, NoInfo = 1, Error = 2 };
// "HasInfo", "NoInfo", "Error".
const char* ToString(RateResult result);

struct RateResultData {
    RateResult Result = RateResult::NoInfo;
    bool isRated = false;   // the player pressed the star popup's rate button
    int32_t starRated = 0;  // 0 when no star count was given

    bool HasStarRatedInfo() const { return Result == RateResult::HasInfo && starRated > 0; }
    friend bool operator==(const RateResultData&, const RateResultData&) = default;
};

}  // namespace RateSystem

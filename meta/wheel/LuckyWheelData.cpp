/*
 * Loads the wheel's rewards and weights, and keeps the player's free spins in PrefData rather than
 * in the asset. LoadData adds a spin and UseFreeSpin takes one; both can stamp a new cool-down
 * start, and WheelResetTime decides whether a later LoadData adds another.
 */
#include "meta/wheel/LuckyWheelData.h"

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "meta/common/MetaAsset.h"
#include "runtime/Clock.h"

engine::Ref<LuckyWheelData> LuckyWheelData::Load() {
    return Meta::LoadMetaAsset<LuckyWheelData>(kResourcePath);
}

bool LuckyWheelData::Check(const Content& content, std::string& error) {
    // Both sizes are settled before the loop, which reads the two lists with one index and would
    // run past the end of a shorter one.
    if (content.rewards.size() != static_cast<size_t>(kSegmentCount)) {
        error = engine::Concat({"rewards: ", std::to_string(kSegmentCount), " segments expected, ",
                                std::to_string(content.rewards.size()), " given"});
        return false;
    }
    if (content.percent.percents.size() != static_cast<size_t>(kSegmentCount)) {
        error = engine::Concat({"percent.percents: ", std::to_string(kSegmentCount), " weights expected, ",
                                std::to_string(content.percent.percents.size()), " given"});
        return false;
    }
    for (size_t i = 0; i < content.rewards.size(); ++i) {
        if (content.rewards[i].Amount < 0 || content.percent.percents[i] < 0) {
            error = engine::Concat({"segment ", std::to_string(i), ": an amount or a weight cannot be negative"});
            return false;
        }
    }
    return true;
}

void LuckyWheelData::LoadData() const {
    // One call adds at most one spin, however long ago the cool-down ended, because the new one
    // starts from now.
    if (PrefData::WheelResetTime() > 0) return;
    PrefData::SetWheelSpinCount(PrefData::WheelSpinCount() + 1);
    StampCoolDownStart();
}

bool LuckyWheelData::Claimable() const {
    return PrefData::WheelSpinCount() > 0;
}

bool LuckyWheelData::UseFreeSpin() {
    if (PrefData::WheelSpinCount() <= 0) return false;
    PrefData::SetWheelSpinCount(PrefData::WheelSpinCount() - 1);
    // Only the step to 0 stamps: going from 2 spins to 1 leaves the stored start alone.
    if (PrefData::WheelSpinCount() <= 0) StampCoolDownStart();
    return true;
}

void LuckyWheelData::StampCoolDownStart() {
    PrefData::SetWheelCacheTime(std::to_string(runtime::Clock::UtcNow().ToUnixSeconds()));
}

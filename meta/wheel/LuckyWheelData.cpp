/*
 * Validates the wheel's data and runs the free spin count and its cool-down, both kept in
 * PrefData. LoadData grants spins and UseFreeSpin takes them; both restart the cool-down through
 * StampCoolDownStart.
 */
#include "meta/wheel/LuckyWheelData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "meta/common/MetaAsset.h"
#include "meta/common/SavedState.h"
#include "runtime/Clock.h"

engine::Ref<LuckyWheelData> LuckyWheelData::Load() {
    return Meta::LoadMetaAsset<LuckyWheelData>(kResourcePath);
}

// Both sizes are checked before the loop, which indexes the two lists with the same i.
bool LuckyWheelData::Check(const Content& content, std::string& error) {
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
    const int spins = Meta::SavedState::Int(PrefData::wheelSpinCount, 0, kMaxSpinCount, 1);
    // A cool-down that starts further ahead than its own length is a wrong clock's: it counts as over, and
    // the grant below stamps a new start at now.
    const std::string cached = PrefData::WheelCacheTime();
    int64_t start = 0;
    const auto [end, ec] = std::from_chars(cached.data(), cached.data() + cached.size(), start);
    // The number counts only if it fills the whole string; empty text or "12ab" is not taken as a
    // start, and the clock check is skipped.
    const bool read = ec == std::errc() && end == cached.data() + cached.size();
    const int64_t now = runtime::Clock::UtcNow().ToUnixSeconds();
    // With 8 hours, or 28800 seconds, a start 30000 seconds ahead is rejected, while one 20000
    // seconds ahead passes.
    if (read && start - now > PrefData::kWheelCoolDownSeconds) {
        Meta::SavedState::ReportClockError(PrefData::wheelCacheTime, cached, "the 8-hour cool-down");
        // Grants a spin only when none is left, so a wrong clock cannot pile spins up.
        if (spins <= 0) PrefData::SetWheelSpinCount(1);
        StampCoolDownStart();
        return;
    }
    if (PrefData::WheelResetTime() > 0) return;
    // At the cap of 100 the count stays 100, but the cool-down still restarts.
    PrefData::SetWheelSpinCount(std::min(spins + 1, kMaxSpinCount));
    StampCoolDownStart();
}

bool LuckyWheelData::Claimable() const {
    return PrefData::WheelSpinCount() > 0;
}

bool LuckyWheelData::UseFreeSpin() {
    if (PrefData::WheelSpinCount() <= 0) return false;
    PrefData::SetWheelSpinCount(PrefData::WheelSpinCount() - 1);
    // Going from 1 to 0 starts the cool-down; going from 3 to 2 leaves the stored start untouched.
    if (PrefData::WheelSpinCount() <= 0) StampCoolDownStart();
    return true;
}

void LuckyWheelData::StampCoolDownStart() {
    PrefData::SetWheelCacheTime(std::to_string(runtime::Clock::UtcNow().ToUnixSeconds()));
}

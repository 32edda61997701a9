/*
 * Runs the daily reward track from three saved things: the index of the next entry, the day of the
 * last claim and the booster kind drawn for each day. LoadData compares them with today and sets
 * Claimable; ClaimReward does nothing until that has happened, then pays the entry, moves the
 * index on and stamps today. The index moves by claims, not by calendar days, so a missed day
 * costs no entry.
 */
#include "meta/daily/DailyRewardData.h"

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Random.h"
#include "meta/common/CalendarDay.h"
#include "meta/common/MetaAsset.h"
#include "meta/common/SavedState.h"

namespace {

// The upper end of the range is left out of the draw, hence the + 1 that keeps BoosterBigBall in
// it. The booster kinds must stay consecutive in RewardType.
RewardType RandomBooster() {
    return static_cast<RewardType>(engine::Random::Range(static_cast<int>(RewardType::BoosterBomb),
                                                         static_cast<int>(RewardType::BoosterBigBall) + 1));
}

}  // namespace

// A booster in the asset only marks the place; the kind comes from the saved slot Day - 1 (day 1
// uses slot 0), so the player sees the same booster after a restart.
void DailyRewardDayInfo::LoadData() {
    for (ItemClaim& reward : rewards) {
        if (!reward.IsBooster()) continue;
        reward.Type = PrefData::DailyGetRewardI(Day - 1);
        // Nothing saved yet (0), or a kind that is no booster (damage: it would pay another reward).
        if (!reward.IsBooster()) {
            // The type must end up as a booster again, or later passes, which look for boosters,
            // would skip this reward.
            reward.Type = RandomBooster();
            PrefData::DailySetRewardI(Day - 1, reward.Type);
        }
    }
}

void DailyRewardDayInfo::RefreshReward() {
    for (ItemClaim& reward : rewards) {
        if (!reward.IsBooster()) continue;
        reward.Type = RandomBooster();
        PrefData::DailySetRewardI(Day - 1, reward.Type);
    }
}

void DailyRewardDayInfo::Claim(int multi) {
    for (ItemClaim& reward : rewards) reward.Claim(multi, false);
}

engine::Ref<DailyRewardData> DailyRewardData::Load() {
    return Meta::LoadMetaAsset<DailyRewardData>(kResourcePath);
}

bool DailyRewardData::Check(const Content& content, std::string& error) {
    if (content.rewards.empty()) {
        error = "rewards: the track needs at least one day";
        return false;
    }
    for (size_t i = 0; i < content.rewards.size(); ++i) {
        const DailyRewardDayInfo& day = content.rewards[i];
        const std::string where = engine::Concat({"rewards[", std::to_string(i), "]"});
        if (day.Day < 1) {
            error = engine::Concat({where, ".Day: days count from 1"});
            return false;
        }
        if (day.rewards.empty()) {
            error = engine::Concat({where, ".rewards: a day needs a reward (its box would open empty)"});
            return false;
        }
        for (size_t k = 0; k < day.rewards.size(); ++k) {
            // An amount of 0 is accepted; only negative ones are refused.
            if (day.rewards[k].Amount < 0) {
                error = engine::Concat({where, ".rewards[", std::to_string(k), "].Amount: cannot be negative"});
                return false;
            }
        }
    }
    return true;
}

void DailyRewardData::LoadData() {
    // Cleared first, so the early return below leaves the track closed.
    Claimable = false;
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    for (DailyRewardDayInfo& day : rewards) day.LoadData();
    // The day after the last one of the track is the track done; a claim a day ahead is a wrong clock's.
    const int current =
        Meta::SavedState::Int(PrefData::dailyCurrentDayKey, 0, static_cast<int>(rewards.size()), 0);
    const Meta::CalendarDay claimed = Meta::SavedState::Day(PrefData::dailyYearKey, PrefData::dailyDayKey, 1);
    // Returns before the wrap, so a finished track stays finished for the rest of the day. With 7
    // entries the seventh claim saves 7; the next day's load sets 0 and draws new boosters.
    if (today.Key() <= claimed.Key()) return;
    if (current >= static_cast<int>(rewards.size())) {
        PrefData::SetDailyCurrentDay(0);
        RefreshReward();
    }
    Claimable = true;
}

void DailyRewardData::ClaimReward(int multi) {
    if (!Claimable) return;
    // Dropped before paying, so a second call pays nothing.
    Claimable = false;
    // Has to run before the index is saved below, since CurrentEntry reads the saved index.
    if (DailyRewardDayInfo* entry = CurrentEntry()) entry->Claim(multi);
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    PrefData::SetDailyCurrentDay(PrefData::DailyCurrentDay() + 1);
    PrefData::SetDailyYear(today.year);
    PrefData::SetDailyDay(today.dayOfYear);
}

void DailyRewardData::RefreshReward() {
    for (DailyRewardDayInfo& day : rewards) day.RefreshReward();
}

const DailyRewardDayInfo* DailyRewardData::CurrentEntry() const {
    return const_cast<DailyRewardData*>(this)->CurrentEntry();
}

DailyRewardDayInfo* DailyRewardData::CurrentEntry() {
    const int current = PrefData::DailyCurrentDay();
    // Null is a normal answer after the last claim, when the index equals the number of entries
    // until a later day's LoadData resets it.
    if (current < 0 || current >= static_cast<int>(rewards.size())) return nullptr;
    return &rewards[static_cast<size_t>(current)];
}

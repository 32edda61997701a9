#pragma once
// DailyRewardData: the merge game's seven-day reward track (designer data, resource "Database/Daily
// Reward", held by DataManager as Daily). On each calendar day (local clock) on which the game is started
// after the last claim, the next day of the track may be claimed once, for its rewards or twice their
// amounts. The track advances one entry per claim, never by elapsed days; after its last claim it waits on
// the claimed mark until a launch on a later calendar day, which restarts it at entry 0.
//
// Booster rewards change kind at random (BoosterBomb..BoosterBigBall) whenever the track starts over: the
// kind of each day is kept in "dailyRewardI" + (Day - 1), so all booster rewards of one day share it. The
// progress lives in PrefData ("daily_currentDay", "daily_day", "daily_year"), written as it changes.
//
//   {"rewards": [{"Day": 1, "rewards": [{"Type": "Coin", "Amount": 100}]}, ...]}
//
// Checked at load: at least one day, each Day from 1 (it selects its saved kind), every amount not
// negative. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "meta/claims/ItemClaim.h"

struct DailyRewardDayInfo {
    int Day = 1;  // 1-based: Day - 1 selects the day's saved booster kind
    std::vector<ItemClaim> rewards;

    // Each booster reward takes the day's saved kind; with none saved yet (0), or a saved number that is
    // no booster kind, a random booster kind, saved.
    void LoadData();
    // Each booster reward gets a new random kind, saved under the day (the last one written wins).
    void RefreshReward();
    // Pays each reward in order (ItemClaim::Claim with multi, no coin notice).
    void Claim(int multi);
};
NIMBO_RECORD(DailyRewardDayInfo, Day, rewards);

struct DailyRewardContent {
    std::vector<DailyRewardDayInfo> rewards;
};
NIMBO_RECORD(DailyRewardContent, rewards);

class DailyRewardData final : public engine::DataAsset, public DailyRewardContent {
public:
    using Content = DailyRewardContent;
    static constexpr std::string_view kTypeName = "DailyRewardData";
    static constexpr std::string_view kResourcePath = "Database/Daily Reward";

    explicit DailyRewardData(Content content = {}) : DailyRewardContent(std::move(content)) {}

    static engine::Ref<DailyRewardData> Load();
    static bool Check(const Content& content, std::string& error);

    // Today's entry (DailyCurrentDay) may be claimed: decided by LoadData, cleared by a claim.
    bool Claimable = false;

    // Once at boot: every day's booster kinds, then Claimable: true when today's key (year × 366 + day of
    // the year) is above the last claim's. A track at its end (DailyCurrentDay past the last entry) then
    // restarts at 0 with re-rolled kinds; so does a stored index below 0 (damage).
    void LoadData();
    // With Claimable: pays today's entry × multi, then DailyCurrentDay + 1 and today as the last claim.
    // Nothing otherwise.
    void ClaimReward(int multi);
    // Every day's RefreshReward.
    void RefreshReward();
    void SaveData() const {}

    // The entry DailyCurrentDay stands for, or null when it is past the track (all claimed).
    const DailyRewardDayInfo* CurrentEntry() const;
    DailyRewardDayInfo* CurrentEntry();
};

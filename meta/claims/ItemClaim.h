#pragma once
// ItemClaim: one reward entry of the merge meta (daily reward, lucky wheel, mission milestones), set by the
// designer inside those features' data. Claim pays it into the preference store:
//
//   Coin            "cash" += multi × Amount (event 101); with showNoti, five coins fly to the home
//                   panel's coin icon (ItemClaimHooks::CoinTarget) over the coin notice overlay
//   BoosterBomb…    "booster1".."booster4" += multi × Amount (BoosterBomb, LevelUp, Reroll, BigBall)
//   RemoveAds       the remove-ads setting on (event 107); multi and Amount ignored
//   Background2     background 1 unlocked and selected, then the merge scene shows it
//   Ball3           ball style 2 unlocked and selected, then the merge scene redraws its balls
//   anything else   nothing
//
// Sums saturate at the 32-bit range (the preferences are 32-bit). Only coins show a notice. Main thread.
#include <cstdint>

#include "data/prefs/RewardType.h"
#include "data/tables/RecordInfo.h"
#include "meta/claims/RewardConfigData.h"

struct ItemClaim {
    RewardType Type = RewardType::Coin;
    std::int32_t Amount = 0;

    void Claim(int multi, bool showNoti);
    // BoosterBomb, BoosterLevelUp, BoosterReroll and BoosterBigBall.
    bool IsBooster() const;
    static void UnlockBackground(int id);
    static void UnlockBall(int id);
    void LoadData() {}
};
NIMBO_RECORD(ItemClaim, Type, Amount);

#pragma once
// LuckyWheelData: the merge game's lucky wheel (designer data, resource "Database/Lucky Wheel", held by
// DataManager as Wheel): eight reward segments in segment order and their weights in percent. A weighted
// pick (PercentInfo: one roll 0..99, rolls past the weights' total go to segment 0) decides the reward
// before the spin; SpinWheel then turns the wheel so that it rests on that segment.
//
// Free spins: "wheelSpinCount" (default 1) and the cool-down start "wheelCacheTime" (Unix seconds) live in
// PrefData. Using the last free spin starts the 8-hour cool-down; a launch after it has run out grants one
// more spin and starts a new one. A never-set start counts as a full cool-down left, so launches grant
// nothing until the first free spin is used.
//
//   {"rewards": [{"Type": "Coin", "Amount": 50}, ...], "percent": {"percents": [20, 10, ...]}}
//
// Checked at load: 8 segments and 8 weights, none negative. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "framework/components/PercentInfo.h"
#include "meta/claims/ItemClaim.h"

NIMBO_RECORD(PercentInfo, percents);

struct LuckyWheelContent {
    std::vector<ItemClaim> rewards;
    PercentInfo percent;
};
NIMBO_RECORD(LuckyWheelContent, rewards, percent);

class LuckyWheelData final : public engine::DataAsset, public LuckyWheelContent {
public:
    using Content = LuckyWheelContent;
    static constexpr std::string_view kTypeName = "LuckyWheelData";
    static constexpr std::string_view kResourcePath = "Database/Lucky Wheel";
    static constexpr int kSegmentCount = 8;
    // Free spins pile up by one per launch after a cool-down; a saved count outside 0..this is refused.
    static constexpr int kMaxSpinCount = 100;
    static constexpr int SpinPrice = 350;

    explicit LuckyWheelData(Content content = {}) : LuckyWheelContent(std::move(content)) {}

    static engine::Ref<LuckyWheelData> Load();
    static bool Check(const Content& content, std::string& error);

    // At boot and when the cool-down label runs out: with the cool-down over (WheelResetTime 0), one more
    // free spin and a new cool-down from now.
    void LoadData() const;
    void SaveData() const {}
    // A free spin is left.
    bool Claimable() const;
    int GetRandomRewardIndex() const { return percent.GetRandomIndex(); }
    // Uses a free spin: false (nothing changes) when none is left; using the last one starts the
    // cool-down.
    static bool UseFreeSpin();
    // Stores now (UTC Unix seconds, runtime::Clock) as the cool-down start.
    static void StampCoolDownStart();
};

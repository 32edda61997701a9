#pragma once
// MissionData: the merge game's ball-collection missions (designer data, resource "Database/Mission",
// held by DataManager as Mission). A cycle lasts TimeLife calendar days (local clock); each picks a target
// ball level from 1 to 7 and that level's ladder of milestones. Every ball of the target level dropped or
// made by a merge during a merge game (event 106) counts one; reaching the next milestone's target offers
// its reward once, plain or doubled. The excess carries into the next milestone. Missions stay hidden and
// count nothing until the first game over (PrefData::MissionUnlocked).
//
// State: PrefData's "missionballid", "missionProgress", "missionTarget", "missioncheckinday",
// "missioncheckinyear", "missionClaimed", and the reward type of each milestone "missionreward" + i
// (booster kinds are drawn anew at each cycle's start). A cycle begins at the first launch and at every
// launch once GetRemainDay() <= 0; a cycle ending while the app runs rolls over at the next launch.
//
// The current group is groups[MissionBall], its current milestone the one at position MissionClaimed (the
// last one once all are claimed). A group may hold fewer than 10 milestones: the claim bound is the
// group's own count (10 for a full ladder). A stored MissionBall without a group (damage) logs and starts
// a new cycle at load.
//
//   {"IsLock": false, "TimeLife": 7,
//    "groups": [{"items": []}, {"items": [{"Index": 1, "Target": 10, "reward": {"Type": "Coin", "Amount": 50}},
//                                        ...]}, ...]}
//
// Checked at load: groups for levels 1..7 with 1..10 milestones each, Index = position + 1, targets above 0,
// amounts not negative, TimeLife above 0. Main thread only.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "meta/claims/ItemClaim.h"

class MissionData;

struct MissionItemData {
    int Index = 1;   // milestone number, position + 1
    int Target = 1;  // balls to collect, counted from the previous claim
    ItemClaim reward;

    // A booster reward gets a random booster kind; the type is saved under position Index - 1.
    void SetRewardType();
    void LoadData(int index);
    // A milestone at or below the last claimed one logs "reward do not claimable" and pays nothing.
    // Otherwise: it becomes the last claimed, the progress loses its target, the next milestone's target
    // is stored, and the reward is paid × multi with its coin notice.
    void ClaimReward(const MissionData& mission, int multi) const;
};
NIMBO_RECORD(MissionItemData, Index, Target, reward);

struct MissionGroupData {
    std::vector<MissionItemData> items;

    // Each milestone's reward type from its saved slot.
    void LoadData();
    // Each milestone's SetRewardType, in order.
    void SetRewardData();
};
NIMBO_RECORD(MissionGroupData, items);

struct MissionContent {
    bool IsLock = false;
    std::vector<MissionGroupData> groups;
    int TimeLife = 7;
};
NIMBO_RECORD(MissionContent, IsLock, groups, TimeLife);

class MissionData final : public engine::DataAsset, public MissionContent {
public:
    using Content = MissionContent;
    static constexpr std::string_view kTypeName = "MissionData";
    static constexpr std::string_view kResourcePath = "Database/Mission";
    static constexpr int kMinBall = 1;
    static constexpr int kMaxBall = 7;
    static constexpr int kMaxMilestones = 10;

    explicit MissionData(Content content = {}) : MissionContent(std::move(content)) {}

    static engine::Ref<MissionData> Load();
    static bool Check(const Content& content, std::string& error);

    // Once at boot (nothing while IsLock): a due reset starts a new cycle; then the current group's reward
    // types and MissionTarget.
    void LoadData();
    void SaveData() const {}
    bool IsReset() const { return GetRemainDay() <= 0; }
    // (check-in year - year) × 366 + check-in day + TimeLife - day of the year, local clock.
    int GetRemainDay() const;
    // A new cycle from today: a random target level 1..7, nothing claimed or counted, new reward types.
    void ResetAllData();
    // ResetAllData, then what LoadData does after it.
    void ForceResetData();
    int GetTargetAmount() const;
    // Progress / target as a float; 0 while the target is 0.
    float Ratio() const;
    // "<progress>/<target>".
    std::string RatioString() const;
    // The target is reached and a milestone of the group is left to claim.
    bool Claimable() const;
    engine::SpriteRef GetRewardIcon() const;
    // The current milestone (the last once all are claimed); null when the group has none.
    const MissionItemData* GetCurrentReward() const;
    // The current group, or null when MissionBall names none.
    const MissionGroupData* CurrentGroup() const;

    // One ball of `payload`'s level (an int) was dropped or made: counted when it is the target level,
    // the missions are unlocked and not locked. A payload of another kind is ignored.
    void OnSpawnBall(const std::any& payload) const;

private:
    MissionGroupData* Group();
};

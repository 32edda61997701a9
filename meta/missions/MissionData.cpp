/*
 * Runs a repeating mission in which spawned balls of one drawn level fill a counter toward
 * milestones claimed in order. The cycle's state lives in PrefData (ball level, progress, target,
 * claimed count, check-in day, reward types), while groups and milestones come from the asset.
 * LoadData must run before the rest is used: it starts a new cycle when needed, then copies the
 * saved reward types into the drawn group and stores the current target. OnSpawnBall then adds
 * progress, Claimable compares it with the target, and ClaimReward moves on to the next milestone.
 */
#include "meta/missions/MissionData.h"

#include <climits>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "meta/claims/RewardConfigData.h"
#include "meta/common/CalendarDay.h"
#include "meta/common/MetaAsset.h"
#include "meta/common/SavedState.h"

// A booster reward is drawn anew among the booster types, with + 1 because the upper bound is
// exclusive; other types stay as configured. Either way the type is saved under Index - 1, the
// zero-based position by which LoadData reads it back.
void MissionItemData::SetRewardType() {
    if (reward.IsBooster())
        reward.Type = static_cast<RewardType>(engine::Random::Range(
            static_cast<int>(RewardType::BoosterBomb), static_cast<int>(RewardType::BoosterBigBall) + 1));
    PrefData::MissionSetReward(Index - 1, reward.Type);
}

void MissionItemData::LoadData(int index) {
    reward.Type = PrefData::MissionGetReward(index);
}

// The guard refuses a milestone already claimed; whether progress suffices is answered by
// Claimable, not here.
void MissionItemData::ClaimReward(const MissionData& mission, int multi) const {
    if (Index <= PrefData::MissionClaimed()) {
        engine::Log::Error("reward do not claimable");
        return;
    }
    // The order matters: the old target is subtracted before it is replaced, and GetTargetAmount
    // finds the next milestone from the claimed count just stored. With targets 10 and 25 and
    // progress 13, claiming the first leaves claimed 1, progress 3 and target 25, so surplus balls
    // carry over.
    PrefData::SetMissionClaimed(Index);
    PrefData::SetMissionProgress(PrefData::MissionProgress() - PrefData::MissionTarget());
    PrefData::SetMissionTarget(mission.GetTargetAmount());
    ItemClaim paid = reward;
    paid.Claim(multi, true);
}

void MissionGroupData::LoadData() {
    for (size_t i = 0; i < items.size(); ++i) items[i].LoadData(static_cast<int>(i));
}

void MissionGroupData::SetRewardData() {
    for (MissionItemData& item : items) item.SetRewardType();
}

engine::Ref<MissionData> MissionData::Load() {
    return Meta::LoadMetaAsset<MissionData>(kResourcePath);
}

bool MissionData::Check(const Content& content, std::string& error) {
    if (content.TimeLife < 1) {
        error = "TimeLife: a cycle lasts at least one day";
        return false;
    }
    // Groups are indexed directly by ball level, so the list needs kMaxBall + 1 entries.
    if (content.groups.size() <= static_cast<size_t>(kMaxBall)) {
        error = engine::Concat({"groups: one group per ball level up to ", std::to_string(kMaxBall),
                                " (entry 0 is never drawn), ", std::to_string(content.groups.size()), " given"});
        return false;
    }
    for (int level = kMinBall; level <= kMaxBall; ++level) {
        const std::vector<MissionItemData>& items = content.groups[static_cast<size_t>(level)].items;
        const std::string where = engine::Concat({"groups[", std::to_string(level), "]"});
        if (items.empty() || items.size() > static_cast<size_t>(kMaxMilestones)) {
            error = engine::Concat({where, ".items: 1 to ", std::to_string(kMaxMilestones), " milestones"});
            return false;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string item = engine::Concat({where, ".items[", std::to_string(i), "]"});
            // Index must be position + 1, because the claimed count doubles as the position of the
            // next milestone and as the key of saved rewards.
            if (items[i].Index != static_cast<int>(i) + 1) {
                error = engine::Concat({item, ".Index: ", std::to_string(i + 1), " expected"});
                return false;
            }
            if (items[i].Target < 1) {
                error = engine::Concat({item, ".Target: at least one ball"});
                return false;
            }
            if (items[i].reward.Amount < 0) {
                error = engine::Concat({item, ".reward.Amount: cannot be negative"});
                return false;
            }
        }
    }
    return true;
}

// Null when the stored level lies outside the list; callers treat that as no mission.
MissionGroupData* MissionData::Group() {
    const int ball = PrefData::MissionBall();
    if (ball < 0 || ball >= static_cast<int>(groups.size())) return nullptr;
    return &groups[static_cast<size_t>(ball)];
}

const MissionGroupData* MissionData::CurrentGroup() const {
    return const_cast<MissionData*>(this)->Group();
}

void MissionData::LoadData() {
    if (IsLock) return;
    using Meta::SavedState::Int;
    (void)Int(PrefData::missionballid, 0, kMaxBall, 0);
    (void)Int(PrefData::missionProgress, 0, INT_MAX, 0);
    (void)Int(PrefData::missionClaimed, 0, kMaxMilestones, 0);
    // A check-in more than a cycle ahead is a wrong clock's: the check-in reads as never, a new cycle starts.
    (void)Meta::SavedState::Day(PrefData::missioncheckinyear, PrefData::missioncheckinday, TimeLife);
    // Level 0 passes the range given above but is below kMinBall, so it too leads to a new cycle.
    if (IsReset()) {
        ResetAllData();
    } else if (const int ball = PrefData::MissionBall(); ball < kMinBall || ball > kMaxBall) {
        engine::Log::Error(engine::Concat({"MissionData: the stored target ball ", std::to_string(ball),
                                           " has no mission; a new cycle starts"}));
        ResetAllData();
    }
    // Runs for new and continued cycles alike; the target is taken from the asset again, so a
    // changed milestone target applies to a running cycle.
    if (MissionGroupData* group = Group()) group->LoadData();
    PrefData::SetMissionTarget(GetTargetAmount());
}

// Within one year, a check-in on day 100 with TimeLife 7 gives 100 + 7 - 103 = 4 on day 103, and 0
// on day 107.
int MissionData::GetRemainDay() const {
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    return (PrefData::MissionCheckinYear() - today.year) * 366 + PrefData::MissionCheckinDay() + TimeLife -
           today.dayOfYear;
}

// The ball must be drawn before Group() is read, or the rewards would be rolled for the previous
// level. The target is left to the callers, which store it afterwards.
void MissionData::ResetAllData() {
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    PrefData::SetMissionCheckinYear(today.year);
    PrefData::SetMissionCheckinDay(today.dayOfYear);
    PrefData::SetMissionBall(engine::Random::Range(kMinBall, kMaxBall + 1));
    PrefData::SetMissionClaimed(0);
    PrefData::SetMissionProgress(0);
    if (MissionGroupData* group = Group()) group->SetRewardData();
}

// Starts a new cycle whatever the age of the current one, and without looking at IsLock.
void MissionData::ForceResetData() {
    ResetAllData();
    if (MissionGroupData* group = Group()) group->LoadData();
    PrefData::SetMissionTarget(GetTargetAmount());
}

const MissionItemData* MissionData::GetCurrentReward() const {
    const MissionGroupData* group = CurrentGroup();
    if (group == nullptr || group->items.empty()) return nullptr;
    const size_t count = group->items.size();
    const int claimed = PrefData::MissionClaimed();
    // With three milestones, claimed 1 gives items[1], whose Index is 2; claimed 3 stays on
    // items[2], so a finished mission still has a milestone to show.
    const size_t position = claimed >= 0 && static_cast<size_t>(claimed) < count ? static_cast<size_t>(claimed)
                                                                                    : count - 1;
    return &group->items[position];
}

int MissionData::GetTargetAmount() const {
    const MissionItemData* current = GetCurrentReward();
    return current != nullptr ? current->Target : 0;
}

// Not capped: progress 13 of target 10 gives 1.3.
float MissionData::Ratio() const {
    const int target = PrefData::MissionTarget();
    if (target == 0) return 0.0f;
    return static_cast<float>(PrefData::MissionProgress()) / static_cast<float>(target);
}

std::string MissionData::RatioString() const {
    return engine::Concat({std::to_string(PrefData::MissionProgress()), "/", std::to_string(PrefData::MissionTarget())});
}

bool MissionData::Claimable() const {
    const MissionGroupData* group = CurrentGroup();
    if (group == nullptr) return false;
    // The count check is needed because the target stays at the last milestone's once all are
    // claimed, and further balls could reach it again.
    return PrefData::MissionProgress() >= PrefData::MissionTarget() &&
           PrefData::MissionClaimed() < static_cast<int>(group->items.size());
}

engine::SpriteRef MissionData::GetRewardIcon() const {
    const MissionItemData* current = GetCurrentReward();
    return current != nullptr ? RewardConfigData::GetRewardIcon(current->reward.Type) : engine::SpriteRef();
}

void MissionData::OnSpawnBall(const std::any& payload) const {
    if (IsLock || !PrefData::MissionUnlocked()) return;
    // The payload must hold exactly an int; any other type yields null and the event is ignored.
    const int* level = std::any_cast<int>(&payload);
    if (level == nullptr || *level != PrefData::MissionBall()) return;
    PrefData::SetMissionProgress(PrefData::MissionProgress() + 1);
}

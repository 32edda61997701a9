// Missions: the cycle's reset (first launch, within the cycle, its end, a year's end), the counting of
// event-106 balls, claims with carry-over and the doubled claim, the bounds of a short ladder, and the
// checks of the designer file.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "data/prefs/PrefData.h"
#include "meta/common/MetaAsset.h"
#include "meta/missions/MissionData.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {
namespace {

// Groups for levels 1..7 of three milestones each: 20 balls for 50 coins, 10 for a booster, 5 for 300.
std::string ShortLadder(bool locked = false) {
    // Entry 0 is an empty group, so that a ball level can be used directly as the index. It also
    // lets each later group begin with a comma.
    std::string groups = R"({"items": []})";
    for (int level = 1; level <= 7; ++level)
        groups += R"(, {"items": [{"Index": 1, "Target": 20, "reward": {"Type": "Coin", "Amount": 50}},
                                 {"Index": 2, "Target": 10, "reward": {"Type": "BoosterBomb", "Amount": 2}},
                                 {"Index": 3, "Target": 5, "reward": {"Type": "Coin", "Amount": 300}}]})";
    return std::string(R"({"IsLock": )") + (locked ? "true" : "false") + R"(, "TimeLife": 7, "groups": [)" +
           groups + "]}";
}

class MissionDataTest : public MetaDayTest {
protected:
    // Stands for one launch of the app: a new MissionData reads the saved PrefData, so calling it
    // again within a test continues the same cycle unless the date or the saved values end it.
    engine::Ref<MissionData> Launch(const std::string& json = ShortLadder()) {
        std::string error;
        engine::Ref<MissionData> mission = Meta::MetaAssetFromJson<MissionData>(json, &error);
        // EXPECT is used because gtest's ASSERT macros need a function returning void. On a parse
        // failure the caller receives null.
        EXPECT_NE(mission, nullptr) << error;
        if (mission != nullptr) mission->LoadData();
        return mission;
    }
    static void Drop(const MissionData& mission, int level, int times = 1) {
        // The payload is an int inside std::any, the type that the handler counts.
        for (int i = 0; i < times; ++i) mission.OnSpawnBall(std::any(level));
    }
};

TEST_F(MissionDataTest, TheFirstLaunchStartsACycleAtTheFirstMilestone) {
    SetLocalNow(Day(2026, 50));
    engine::Ref<MissionData> mission = Launch();
    // The target level is drawn, so the test can check only its range.
    EXPECT_GE(PrefData::MissionBall(), 1);
    EXPECT_LE(PrefData::MissionBall(), 7);
    EXPECT_EQ(PrefData::MissionCheckinYear(), 2026);
    EXPECT_EQ(PrefData::MissionCheckinDay(), 50);
    EXPECT_EQ(PrefData::MissionClaimed(), 0);
    EXPECT_EQ(PrefData::MissionProgress(), 0);
    EXPECT_EQ(PrefData::MissionTarget(), 20);
    EXPECT_EQ(mission->GetRemainDay(), 7);
    // Rewards are saved by zero-based milestone. The file says BoosterBomb for the second one, but
    // the kind is drawn at the start of the cycle, so any booster in the range is right.
    const RewardType booster = PrefData::MissionGetReward(1);
    EXPECT_GE(static_cast<int>(booster), static_cast<int>(RewardType::BoosterBomb));
    EXPECT_LE(static_cast<int>(booster), static_cast<int>(RewardType::BoosterBigBall));
    EXPECT_EQ(PrefData::MissionGetReward(2), RewardType::Coin);
    EXPECT_EQ(mission->GetCurrentReward()->reward.Type, RewardType::Coin);
    // The saved kind replaces the one in the file when a later launch loads it.
    EXPECT_EQ(Launch()->CurrentGroup()->items[1].reward.Type, booster) << "a later launch reads the saved kind";
}

TEST_F(MissionDataTest, ACycleEndsAtTheFirstLaunchWithNoDayLeft) {
    struct Case {
        const char* what;
        int checkinYear, checkinDay;
        runtime::DateTime launch;
        bool resets;
    };
    // With a life of seven days, a cycle begun on day 50 has one day left on day 56 and none on
    // day 57. 1 January 2026 is only six days after day 360 of 2025, and still starts a new cycle.
    // Set back to day 45, the check-in lies five days ahead and is kept; on day 10 it lies 40 days
    // ahead and is dropped.
    const Case cases[] = {
        {"the next day", 2026, 50, Day(2026, 51), false},
        {"the cycle's last day", 2026, 50, Day(2026, 56, 23), false},
        {"seven days later", 2026, 50, Day(2026, 57, 0), true},
        {"begun on day 360, on 31 December", 2025, 360, Day(2025, 365), false},
        {"begun on day 360, on 1 January", 2025, 360, Day(2026, 1, 0), true},
        {"the clock set back within a cycle", 2026, 50, Day(2026, 45), false},
        // A check-in further ahead than a cycle cannot come from a right clock: a new cycle starts.
        {"the clock set back past a cycle", 2026, 50, Day(2026, 10), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefData::SetMissionCheckinYear(c.checkinYear);
        PrefData::SetMissionCheckinDay(c.checkinDay);
        // A valid level is needed here, since a stored level without a mission would start a new
        // cycle by itself.
        PrefData::SetMissionBall(4);
        PrefData::SetMissionClaimed(1);
        PrefData::SetMissionProgress(3);
        SetLocalNow(c.launch);
        Launch();
        EXPECT_EQ(PrefData::MissionClaimed(), c.resets ? 0 : 1);
        EXPECT_EQ(PrefData::MissionProgress(), c.resets ? 0 : 3);
        EXPECT_EQ(PrefData::MissionCheckinDay(), c.resets ? c.launch.DayOfYear() : c.checkinDay);
        // The target is not seeded above. The launch derives it from the claimed count: 20 for the
        // first milestone, 10 when one is already claimed.
        EXPECT_EQ(PrefData::MissionTarget(), c.resets ? 20 : 10);
    }
}

TEST_F(MissionDataTest, BallsOfTheTargetLevelCountOnceTheMissionsAreUnlocked) {
    engine::Ref<MissionData> mission = Launch();
    const int target = PrefData::MissionBall();
    // Balls dropped before the unlock are lost, not kept for later: the count after the unlock
    // starts from 0.
    Drop(*mission, target, 3);
    EXPECT_EQ(PrefData::MissionProgress(), 0) << "hidden until the first game over";
    PrefData::SetMissionUnlocked(true);
    Drop(*mission, target, 2);
    Drop(*mission, target + 1);
    Drop(*mission, target - 1);
    // A text, an empty payload and a long are ignored without an exception. The long holds the
    // right level, so the type alone rules it out.
    mission->OnSpawnBall(std::any(std::string("3")));
    mission->OnSpawnBall(std::any());
    mission->OnSpawnBall(std::any(static_cast<long>(target)));
    EXPECT_EQ(PrefData::MissionProgress(), 2) << "only int payloads of the target level count";

    // Both missions share the saved state, and a launch on the same day keeps the target level and
    // the progress of 2.
    engine::Ref<MissionData> locked = Launch(ShortLadder(true));
    Drop(*locked, target, 5);
    EXPECT_EQ(PrefData::MissionProgress(), 2) << "a locked mission counts nothing";
}

TEST_F(MissionDataTest, AClaimCarriesTheExcessAndPaysTheMilestoneTimesTheMultiplier) {
    engine::Ref<MissionData> mission = Launch();
    PrefData::SetMissionUnlocked(true);
    PrefData::SetCash(0);
    // Five more than the 20 needed, to leave something to carry over. The ratio is not capped at
    // 1.
    Drop(*mission, PrefData::MissionBall(), 25);
    EXPECT_FLOAT_EQ(mission->Ratio(), 1.25f);
    EXPECT_EQ(mission->RatioString(), "25/20");
    ASSERT_TRUE(mission->Claimable());
    // A copy, because the claim moves the current reward on to the second milestone, and the first
    // is needed again for the repeated claim.
    MissionItemData first = *mission->GetCurrentReward();
    first.ClaimReward(*mission, 2);
    EXPECT_EQ(PrefData::Cash(), 100) << "a doubled 50-coin milestone";
    EXPECT_EQ(PrefData::MissionClaimed(), 1);
    // 25 - 20 = 5 stays as progress towards the next target of 10. The multiplier doubles the pay
    // but not the balls used up.
    EXPECT_EQ(PrefData::MissionProgress(), 5);
    EXPECT_EQ(PrefData::MissionTarget(), 10);
    EXPECT_FALSE(mission->Claimable());
    EXPECT_EQ(mission->GetCurrentReward()->Index, 2);

    log.Clear();
    // The copy still has Index 1 while one milestone is already claimed, so it is refused before
    // cash or progress change.
    first.ClaimReward(*mission, 1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "reward do not claimable"));
    EXPECT_EQ(PrefData::Cash(), 100) << "a claimed milestone never pays again";
    EXPECT_EQ(PrefData::MissionProgress(), 5);
}

TEST_F(MissionDataTest, AfterTheLastMilestoneNothingIsClaimableUntilTheNextCycle) {
    engine::Ref<MissionData> mission = Launch();
    PrefData::SetMissionUnlocked(true);
    PrefData::SetCash(0);
    // More than the whole ladder needs (20 + 10 + 5 = 35), so all three milestones can be claimed
    // in a row.
    Drop(*mission, PrefData::MissionBall(), 80);
    int claims = 0;
    // The limit of 10 keeps the test from looping forever if the last milestone stayed claimable.
    while (mission->Claimable() && claims < 10) {
        MissionItemData milestone = *mission->GetCurrentReward();
        milestone.ClaimReward(*mission, 1);
        ++claims;
    }
    EXPECT_EQ(claims, 3) << "the ladder's three milestones, each once";
    // 50 + 300; the second milestone pays boosters and adds no cash.
    EXPECT_EQ(PrefData::Cash(), 350);
    EXPECT_EQ(PrefData::MissionClaimed(), 3);
    EXPECT_EQ(PrefData::MissionProgress(), 80 - 35);
    // The 45 balls left exceed the target of 5, so it is the claimed count, not the progress, that
    // must block another claim. Staying on the last milestone keeps the index within the group.
    EXPECT_EQ(mission->GetCurrentReward()->Index, 3) << "the last milestone stays the current one";
    EXPECT_EQ(PrefData::MissionTarget(), 5);

    MissionItemData last = *mission->GetCurrentReward();
    last.ClaimReward(*mission, 1);
    EXPECT_EQ(PrefData::Cash(), 350) << "the last milestone cannot pay twice";

    // Seven days use up the cycle's life, so the next launch starts over from the first milestone.
    AdvanceDays(7);
    Launch();
    EXPECT_EQ(PrefData::MissionClaimed(), 0);
    EXPECT_TRUE(Launch()->GetCurrentReward() != nullptr);
}

TEST_F(MissionDataTest, AStoredTargetBallWithoutAMissionStartsANewCycle) {
    Launch();
    PrefData::SetMissionBall(42);
    PrefData::SetMissionClaimed(2);
    // Cleared so that the error can only come from the launch that reads the bad value.
    log.Clear();
    engine::Ref<MissionData> mission = Launch();
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Saved state: \"missionballid\" is 42, outside 0 to 7; the "
                                                     "value of a fresh install (0) is used"));
    EXPECT_GE(PrefData::MissionBall(), 1);
    EXPECT_LE(PrefData::MissionBall(), 7);
    // The 42 is read as 0, which means that no mission was drawn. A new level is then chosen, and
    // the two claims of the old cycle are dropped with it.
    EXPECT_EQ(PrefData::MissionClaimed(), 0);
    // Written after the launch, as a launch would set the target again from the milestone.
    PrefData::SetMissionTarget(0);
    EXPECT_EQ(mission->Ratio(), 0.0f) << "no division by a zero target";
}

TEST_F(MissionDataTest, ShippedMissionsHaveTenMilestonesPerLevelAndABrokenFileIsRefused) {
    engine::Ref<MissionData> shipped = MissionData::Load();
    // ASSERT stops the test here, because the loop below dereferences the asset.
    ASSERT_NE(shipped, nullptr) << log.Dump();
    for (int level = 1; level <= 7; ++level)
        EXPECT_EQ(shipped->groups[static_cast<size_t>(level)].items.size(), 10u) << level;

    // Each entry breaks one rule of the file and names the exact message, with the path to the
    // field, that a designer would see.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"TimeLife": 0})", "TimeLife: a cycle lasts at least one day"},
        {R"({"groups": [{"items": []}, {"items": []}]})",
         "groups: one group per ball level up to 7 (entry 0 is never drawn), 2 given"},
        {[] {
             // The search finds the first match, which lies in the group of level 1, hence
             // groups[1] in the message. The 10 is the length of the replaced text and must change
             // with it.
             std::string s = ShortLadder();
             return s.replace(s.find(R"("Index": 2)"), 10, R"("Index": 5)");
         }(),
         "groups[1].items[1].Index: 2 expected"},
        {[] {
             // Again the first match, now the first milestone of level 1; the 12 covers the
             // replaced text, so a target of 0 takes the place of 20.
             std::string s = ShortLadder();
             return s.replace(s.find(R"("Target": 20)"), 12, R"("Target": 0)");
         }(),
         "groups[1].items[0].Target: at least one ball"},
    };
    for (const auto& [json, failure] : cases) {
        std::string error;
        // A refused file gives null and not a partly filled asset, and the reason comes back
        // through the error text.
        EXPECT_EQ(Meta::MetaAssetFromJson<MissionData>(json, &error), nullptr) << json;
        EXPECT_EQ(error, failure);
    }
}

}  // namespace
}  // namespace meta::test

// Player statistics: scores and marks across restarts, the rate rule, the tutorial steps and scripted
// moves, stars, and the login-day rule on a hand-driven clock across midnight and time-zone changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/Preferences.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "runtime/Clock.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerLocalData;
using Models::Player;
using runtime::Clock;
using runtime::DateTime;
using runtime::DateTimeKind;
using runtime::TimeSpan;

// Runs the static Player calls against the local store and a clock the tests set by hand. At()
// pins one instant and one zone offset, a Player call then changes the statistics, and the checks
// read them back through Player's getters or as the raw text ManagerLocalData holds. Player, the
// store and the clock are shared by the whole process, so ResetEngine() stands for a program
// restart inside a test and TearDown gives the clock back after it. A test that sets stored tables
// does so before Player::InitData, the call that loads the statistics.
class PlayerTest : public BlocksTest {
protected:
    void TearDown() override {
        // The source and the offset are static, so without these two resets the next test in the
        // process would still read this test's frozen time and zone.
        Clock::ResetSource();
        Clock::ResetLocalOffset();
        BlocksTest::TearDown();
    }
    // Time stands still after this call: the lambda holds its own copy of the instant and returns
    // it until At is called again. The offset is applied separately, so the same UTC instant can
    // fall on different local dates.
    static void At(DateTime utc, int zoneHours) {
        Clock::SetSource([utc] { return utc; });
        Clock::SetLocalOffset(TimeSpan(zoneHours, 0, 0));
    }
    static DateTime Utc(int month, int day, int hour, int minute = 0) {
        return DateTime(2025, month, day, hour, minute, 0, DateTimeKind::Utc);
    }
};

TEST_F(PlayerTest, FirstStartEverStampsTheFirstDay) {
    // 16:00 UTC at +7 is 23:00 local time, one hour before the date turns.
    At(Utc(3, 1, 16), 7);
    Player::InitData();
    // Day number -1 means that no login has been counted yet; the first AddLoginDay turns it into
    // 0.
    EXPECT_EQ(Player::GetLoginDay(), -1);
    EXPECT_EQ(Player::Get()._curScore, 0);
    EXPECT_FALSE(Player::IsNewBestStatus());
    EXPECT_FALSE(Player::IsSecondChanceUsed());
    Player::AddLoginDay();
    const std::int64_t now = Utc(3, 1, 16).ToUnixMilliseconds();
    EXPECT_EQ(Player::GetLoginDay(), 0);
    EXPECT_EQ(Player::GetFirstOpenAppTime(), now);
    // A first start writes the same instant into both time members. The text is compared whole, so
    // member order and spacing count too.
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::LOGIN),
              "{\"dayStepArr\":[],\"_firstDateTime\":" + std::to_string(now) +
                  ",\"dayNum\":0,\"dayTimeStamp\":" + std::to_string(now) +
                  ",\"dayBestScore\":0,\"dayRound\":0}");
}

TEST_F(PlayerTest, LoginDaysTurnOnLocalDatesAndCountWhole24HourPeriods) {
    struct Step {
        DateTime utc;
        int zone;
        bool newDay;
        int dayNum;
        const char* what;
    };
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    // The date rule and the day number are separate. The last step of the first scenario is 00:00
    // on 4 March local time, 49 hours after the first start, so dayNum is 49 / 24 = 2. In the
    // second, 19:30 UTC at +5 opens a new date after only 23.5 hours, so the day's counts are
    // cleared while dayNum stays 0. Both dates are taken in the zone of the moment: at -8 the last
    // stamp reads 11:30 on 11 June and the new time 13:00 on 12 June.
    const std::vector<Scenario> scenarios = {
        {"midnight in one zone",
         {{Utc(3, 1, 16), 7, true, 0, "first start at 23:00"},
          {Utc(3, 1, 16, 59), 7, false, 0, "23:59 the same evening"},
          {Utc(3, 1, 17), 7, true, 0, "00:00: a new date, less than 24 hours since the first start"},
          {Utc(3, 2, 1), 7, false, 0, "08:00 the same day"},
          {Utc(3, 3, 17), 7, true, 2, "midnight two days on: 49 hours"}}},
        {"a change of time zone",
         {{Utc(6, 10, 20), 0, true, 0, "first start at 20:00 UTC"},
          {Utc(6, 10, 21), 5, false, 0,
           "flown east: 02:00, but the stamp reads 01:00 of the same date there"},
          {Utc(6, 11, 19, 30), 5, true, 0, "00:30 local of the next date"},
          {Utc(6, 12, 21), -8, true, 2, "flown west: the last stamp falls on the day before there"},
          {Utc(6, 12, 22), -8, false, 2, "an hour later"}}},
    };
    for (const Scenario& scenario : scenarios) {
        // The second scenario expects day 0 at its first step again, so it must not see the first
        // start recorded by the scenario before it.
        ResetEngine();
        Player::InitData();
        for (const Step& step : scenario.steps) {
            At(step.utc, step.zone);
            // Give the current day a round and some steps before the login is counted, so that the
            // zeroes expected on a new date come from clearing and not from untouched defaults.
            Player::AddDayRound();
            Player::AddDayStep(5);
            const int roundsBefore = Player::GetDayRound();
            Player::AddLoginDay();
            const std::string where = std::string(scenario.name) + ": " + step.what;
            EXPECT_EQ(Player::GetLoginDay(), step.dayNum) << where;
            if (step.newDay) {
                EXPECT_EQ(Player::GetDayRound(), 0) << where;
                EXPECT_EQ(Player::GetStepAverage(), 0) << where;
                EXPECT_EQ(Player::Get()._loginData->dayTimeStamp, step.utc.ToUnixMilliseconds()) << where;
            } else {
                EXPECT_EQ(Player::GetDayRound(), roundsBefore) << where;
            }
        }
    }
}

TEST_F(PlayerTest, ScoresAndMarksSurviveARestartAndOnlyAHigherBestIsStored) {
    Player::InitData();
    Player::SetCurScore(1500);
    Player::SetBestScore(1500);
    Player::SetBestScore(1500);
    Player::NewBestStatus();
    Player::UseSecondChance();
    Player::SetAlreadyShowIceTip();
    Player::ResetSecondChanceUsed();
    EXPECT_TRUE(Player::IsSecondChanceUsed()) << "the second-chance mark, once set, stays set";
    // Lower the stored value behind Player's back. Player still holds 1500, so if an equal score
    // were written, the store would go back from 1400 to 1500 and show it.
    ManagerLocalData::SetIntData(ManagerLocalData::SCORE_BEST, 1400);
    Player::SetBestScore(1500);
    EXPECT_EQ(ManagerLocalData::GetIntData(ManagerLocalData::SCORE_BEST), 1400)
        << "an equal score stores nothing";
    Player::SetBestScore(1501);
    // The values have to be saved before ResetEngine, since the checks after it read what a new
    // run loads. If saving fails they mean nothing, hence the assertion that stops the test.
    ASSERT_TRUE(ManagerLocalData::SaveData());

    ResetEngine();
    Player::InitData();
    EXPECT_EQ(Player::Get()._curScore, 1500);
    EXPECT_EQ(Player::Get()._bestScore, 1501);
    EXPECT_TRUE(Player::IsNewBestStatus());
    EXPECT_TRUE(Player::IsSecondChanceUsed());
    EXPECT_FALSE(Player::ShouldShowIceTip());
    EXPECT_TRUE(Player::ShouldShowStoneTip());

    // Without "SCORE_CUR" the scores are not read again and keep what the run holds.
    Player::Get()._curScore = 77;
    // 77 is neither the saved 1500 nor the 0 that an absent integer key reads as, so any overwrite
    // by InitData would be seen.
    engine::Preferences::DeleteKey(ManagerLocalData::SCORE_CUR);
    Player::InitData();
    EXPECT_EQ(Player::Get()._curScore, 77);
}

TEST_F(PlayerTest, RatePromptsFallDueAfterFiveThenEveryTenGames) {
    struct Case {
        int totalRound;
        Manager::RateData rate;
        bool due;
    };
    // The members of the rate record are the rounds already prompted at, whether the player has
    // rated, and the number of prompts. Rounds 5, 15 and 25 are due, but a round already in the
    // list is not due again: 15 with {15} gives false, while 25 with {15} gives true. In the case
    // with count 3, round 25 is not in the list, so the count alone stops the prompt. A player who
    // has rated is not asked at all.
    for (const Case& c :
         {Case{0, {}, false}, Case{4, {}, false}, Case{5, {}, true}, Case{6, {}, false}, Case{15, {}, true},
          Case{25, {}, true}, Case{15, {{15}, false, 1}, false}, Case{25, {{15}, false, 1}, true},
          Case{25, {{5, 15}, false, 3}, false}, Case{25, {{}, true, 0}, false}}) {
        ResetEngine();
        ManagerLocalData::SetTableData(ManagerLocalData::RATE, c.rate);
        Player::InitData();
        // Set after InitData, so that loading cannot replace it.
        Player::Get()._totalRound = c.totalRound;
        EXPECT_EQ(Player::ShouldShowRate(), c.due)
            << c.totalRound << " games, " << c.rate.count << " prompts";
    }
}

TEST_F(PlayerTest, TheTutorialsScriptedMovesAndItsEnd) {
    Player::InitData();
    EXPECT_TRUE(Player::IsInGuide());
    EXPECT_EQ(Player::GetGuideNextHangIndex(), 0);
    Player::GuideEnd();
    EXPECT_TRUE(Player::IsInGuide()) << "before the moves are built nothing ends the tutorial";
    // Asking for a step is what builds the list of moves, so this loop also makes the later
    // GuideEnd calls able to take effect.
    const std::vector<Models::GuideStep> moves = {{11, 5}, {8, 2}, {36, 27}, {12, 5}};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(Player::GetGuideStepData(step), moves[static_cast<size_t>(step)]) << step;
    }
    // The index is checked at both ends: 4 is one past the last move, -1 is before the first, and
    // both give no value.
    EXPECT_FALSE(Player::GetGuideStepData(4).has_value());
    EXPECT_FALSE(Player::GetGuideStepData(-1).has_value());
    // Three of the four moves are done, so GuideEnd still changes nothing; it needs the step to
    // reach the number of moves.
    for (int step = 0; step < 3; ++step) Player::CompleteGuide();
    Player::GuideEnd();
    EXPECT_TRUE(Player::IsInGuide());
    Player::CompleteGuide();
    Player::GuideEnd();
    EXPECT_FALSE(Player::IsInGuide());
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::GUIDE), "{\"step\":4,\"end\":true}");

    // The next scripted row follows the stored step at every load.
    for (const auto& [step, row] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 3}, {3, 7}, {4, 100}}) {
        // The end mark stays false even for step 4, so the row is chosen by the step alone: 2
        // gives row 3, 3 gives row 7, and 4, past the last move, gives 100.
        ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Manager::GuideData{step, false});
        Player::InitData();
        EXPECT_EQ(Player::GetGuideNextHangIndex(), row) << "step " << step;
    }

    ResetEngine();
    // The version must be set before the first request for a step, because the moves are built
    // from it then. This version has three moves, so index 3 is already out of range and the
    // forced end stores step 3 instead of 4.
    Models::BreakModeConstant::Get().GuideVersion = "new";
    EXPECT_EQ(Player::GetGuideStepData(1), (Models::GuideStep{0, 2}));
    EXPECT_FALSE(Player::GetGuideStepData(3).has_value());
    Player::ForceGuideEnd();
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::GUIDE), "{\"step\":3,\"end\":true}");

    ResetEngine();
    Models::BreakModeConstant::Get().GuideVersion = "other";
    EXPECT_FALSE(Player::GetGuideStepData(0).has_value());
    Player::ForceGuideEnd();
    EXPECT_TRUE(Player::IsInGuide()) << "with no scripted moves the skip has nothing to end";
}

TEST_F(PlayerTest, StarsByScoreThresholds) {
    struct Case {
        int score;
        int stars;
    };
    // Each threshold is tested on both sides and belongs to the higher rank: 3999 gives one star
    // and 4000 two, 11999 two and 12000 three. Zero already earns a star; only a negative score
    // gives none.
    for (const Case c : {Case{-5, 0}, Case{0, 1}, Case{3999, 1}, Case{4000, 2}, Case{11999, 2},
                         Case{12000, 3}, Case{900000, 3}}) {
        EXPECT_EQ(Player::ScoreToStar(c.score), c.stars) << c.score;
    }
}

TEST_F(PlayerTest, ADamagedLoginRecordStartsFresh) {
    // The text is valid JSON, but dayNum holds a string where a number is needed. That one member
    // is enough to drop the whole record, which leaves the default day number -1.
    ManagerLocalData::SetStringData(ManagerLocalData::LOGIN, "{\"dayNum\":\"two\"}");
    // The capture has to exist before InitData, since the error is logged while the table is
    // loaded.
    engine::LogCapture log;
    Player::InitData();
    EXPECT_EQ(Player::GetLoginDay(), -1);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "the table \"LOGIN\" is damaged"));
}

}  // namespace
}  // namespace BreakMode::test

// The weekly leaderboard's popup: the end-of-game sequence (the score counting up to the best, the rank
// rolling to the new one, the row above the player raised above the player, the way on afterwards) and
// the browse form.
#include <gtest/gtest.h>

#include <string>

#include "data/prefs/PrefData.h"
#include "meta/countdown/UITimeReset.h"
#include "meta/leaderboard/LeaderBoardUI.h"
#include "tests/meta/MetaViewFixture.h"

namespace meta::test {
namespace {

class LeaderBoardUITest : public MetaViewTest {
protected:
    void SetUp() override {
        MetaViewTest::SetUp();
        data = engine::DataAsset::Copy(*LeaderboardData::Load());
        data->LoadData();  // the first launch: a reset
        panel = LeaderBoardUI::Build(Parent(), data);
        ASSERT_NE(panel, nullptr);
    }
    static int Number(const engine::Ref<engine::Text>& text) { return std::stoi(TextOf(text)); }

    engine::Ref<LeaderboardData> data;
    engine::Ref<LeaderBoardUI> panel;
};

TEST_F(LeaderBoardUITest, AfterAGameTheScoreCountsToTheBestAndTheRankRollsToItsNewPlace) {
    ASSERT_EQ(PrefData::LeaderboardCurrentRank(), 10000);
    PrefData::SetCurrentPoint(2600);  // the best score follows
    panel->Open();
    panel->IEUpdate();
    Frames(1);
    EXPECT_TRUE(hud->lockBack);
    EXPECT_FALSE(Shown(panel->btnContinue));
    EXPECT_FALSE(Shown(panel->btnClose));
    EXPECT_EQ(PrefData::LeaderboardScore(), 2600) << "the week's score is the best score at once";
    EXPECT_LT(Number(panel->myRank->txtScore), 2600) << "the row counts up to it";
    Seconds(1.2);
    EXPECT_EQ(Number(panel->myRank->txtScore), 2600);

    Seconds(1.5);  // 2.7 s: the climb goes on, the rank rolled from 10000 in 1.5 s
    const int rank = data->MyRank.Rank;
    EXPECT_GE(rank, 6000);
    EXPECT_LE(rank, 7000) << "2600 passes four thresholds: the 6000s";
    EXPECT_EQ(PrefData::LeaderboardCurrentRank(), rank);
    EXPECT_EQ(Number(panel->myRank->txtRank), rank);
    EXPECT_GT(Number(panel->items[0]->txtScore), 2600) << "the row above the player shows more points";
    EXPECT_FALSE(Shown(panel->btnContinue));
    Seconds(0.5);
    EXPECT_TRUE(Shown(panel->btnContinue)) << "3 s after the sequence began";
    EXPECT_FALSE(hud->lockBack);

    Press(panel->btnContinue.Get());
    EXPECT_EQ(PrefData::CurrentPoint(), 0);
    EXPECT_EQ(hud->requests, std::vector<std::string>{"exit game"});
    EXPECT_FALSE(panel->Opening);
}

TEST_F(LeaderBoardUITest, TheBrowseFormShowsTheBoardAtOnceWithThePodium) {
    PrefData::SetLeaderboardScore(16000);  // the top band
    data->GenData();
    panel->Open();
    panel->ForceUpdate();
    EXPECT_TRUE(Shown(panel->btnClose));
    EXPECT_FALSE(Shown(panel->btnContinue));
    EXPECT_EQ(Number(panel->myRank->txtRank), data->MyRank.Rank);
    EXPECT_LT(data->MyRank.Rank, 100);
    EXPECT_EQ(TextOf(panel->txtTop1Name), data->GetTop1Name());
    EXPECT_EQ(TextOf(panel->txtTop3Name), data->GetTop3Name());
    EXPECT_TRUE(panel->lifeTime->active);
    EXPECT_EQ(ads->mrecShown, 1);
    panel->Close();
    EXPECT_FALSE(panel->lifeTime->active);
}

}  // namespace
}  // namespace meta::test

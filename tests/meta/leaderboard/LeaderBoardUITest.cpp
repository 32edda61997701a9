// The weekly leaderboard's popup: the end-of-game sequence (the score counting up to the best, the rank
// rolling to the new one, the row above the player raised above the player, the way on afterwards) and
// the browse form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "meta/countdown/UITimeReset.h"
#include "meta/leaderboard/LeaderBoardUI.h"
#include "tests/meta/MetaViewFixture.h"
#include "tests/ui/ScreenPicture.h"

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
    static int Lightness(engine::Color32 c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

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

TEST_F(LeaderBoardUITest, EachPodiumNameStandsOutFromWhatIsDrawnBehindIt) {
    engine::Screen::SetSize(540, 960);
    ASSERT_TRUE(engine::Presenter::StartOffscreen());
    data->GenData();
    panel->Open();
    panel->ForceUpdate();
    Seconds(1.0);
    // Each name (in its place's colour) drawn against the same screen without it: a name in the colour of
    // its background changes no pixel.
    for (const engine::Ref<engine::Text>& name : {panel->txtTop1Name, panel->txtTop2Name, panel->txtTop3Name}) {
        ASSERT_TRUE(name.IsAlive());
        const std::string text = name->GetText();
        ASSERT_FALSE(text.empty());
        name->SetText("");
        Frames();
        const ui::test::ScreenPicture without = ui::test::ScreenPicture::Take();
        name->SetText(text);
        Frames();
        const ui::test::ScreenPicture with = ui::test::ScreenPicture::Take();
        const ui::test::PixelRect box = ui::test::OnScreen(*name->GetComponent<engine::RectTransform>());
        // The lightness the letters add or take away where they are drawn (0..255): a name reads against
        // its background by lightness, not only by hue (yellow on cream hardly does).
        int strongest = 0;
        for (int y = box.bottom; y <= box.top; ++y)
            for (int x = box.left; x <= box.right; ++x)
                strongest = std::max(strongest, std::abs(Lightness(with.At(x, y)) - Lightness(without.At(x, y))));
        EXPECT_GT(strongest, 90) << text << " hardly shows against its background";
    }
}

}  // namespace
}  // namespace meta::test

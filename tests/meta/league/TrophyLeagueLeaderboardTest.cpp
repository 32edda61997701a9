// The ranking list in the racing window: rows in three zones from four pooled templates, the reward
// panel, the player's climb and what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "tests/meta/league/LeagueFixture.h"

namespace meta::test {
namespace {

using TrophyLeagueSystem::LeaderboardCellUI;
using TrophyLeagueSystem::PopupTrophyLeagueRacingManager;
using TrophyLeagueSystem::RacerType;
using TrophyLeagueSystem::TrophyLeagueLeaderboard;

// Opens the racing window on a fixed league of five bots and the player and checks the rows its
// ranking list builds. The standings and the reward rows are matched by rank: the reward's rankUp
// chooses the zone, the zone chooses the pool a bot's row is taken from, and the player's row has
// a pool of its own. A climb begins when the player's row holds a new trophy count and the reorder
// is called or its key pressed. It then runs over several frames with the layout components off,
// and the rows, zones and layouts must be in order again at its end. Bots, rewards and trophies
// have to be in place before the window opens.
class TrophyLeagueLeaderboardTest : public LeagueTest {
protected:
    void SetUp() override {
        LeagueTest::SetUp();
        SetMaxLevelCompleted(1000);
        SetLeague(Utc(2026, 12, 14));
        SetUtcNow(Utc(2026, 12, 14, 23));
        // Hourly steps on Monday: 60, 50, 40, 30 and 10 trophies by 23:00.
        InstallBots({Bot(RankGroup::Bronze, 1, 6, 60, 10, "[1]"), Bot(RankGroup::Bronze, 2, 5, 60, 10, "[1]"),
                     Bot(RankGroup::Bronze, 3, 4, 60, 10, "[1]"), Bot(RankGroup::Bronze, 4, 3, 60, 10, "[1]"),
                     Bot(RankGroup::Bronze, 5, 1, 60, 10, "[1]")});
        NameBots({1, 2, 3, 4, 5});
        // Ranks 1-2 move up, 3-4 stay, 5-6 move down.
        InstallRewards({Reward(RankGroup::Bronze, 1, 1, 300, 2), Reward(RankGroup::Bronze, 2, 1, 200),
                        Reward(RankGroup::Bronze, 3, 0, 100), Reward(RankGroup::Bronze, 4, 0, 0, 1),
                        Reward(RankGroup::Bronze, 5, -1, 20), Reward(RankGroup::Bronze, 6, -1, 10)});
        // 20 lies between Bot 4 with 30 and Bot 5 with 10, so the player starts at rank 5, in the
        // falling zone.
        SetTrophies(20);
    }

    TrophyLeagueLeaderboard& OpenList() {
        PopupTrophyLeagueRacingManager* racing = PopupTrophyLeagueRacingManager::SimpleStaticOpen();
        EXPECT_NE(racing, nullptr);
        // Half a second of frames passes before the rows are read, so that the window can open and
        // build its list. The list returned belongs to the window.
        Advance(0.5);
        return *racing->leaderboard;
    }
    static std::vector<std::string> Names(const TrophyLeagueLeaderboard& list) {
        std::vector<std::string> names;
        // listCellUI is kept in rank order, so position 0 is rank 1 across all three zones.
        for (const auto& row : list.listCellUI) names.push_back(row->progressData.racerName);
        return names;
    }
    static std::vector<std::string> RankTexts(const TrophyLeagueLeaderboard& list) {
        std::vector<std::string> ranks;
        for (const auto& row : list.listCellUI) ranks.push_back(row->textRank->GetText());
        return ranks;
    }
    // The zone each row sits in ("up", "same", "down") and whether it came from that zone's pool.
    static std::vector<std::string> Zones(const TrophyLeagueLeaderboard& list) {
        std::vector<std::string> zones;
        for (const auto& row : list.listCellUI) {
            const engine::Transform* parent = row->GetTransform().Parent();
            const auto in = [parent](const engine::Ref<engine::RectTransform>& c) { return parent == &c->GetTransform(); };
            std::string zone = in(list.cellUiContainer_RankUp)     ? "up"
                               : in(list.cellUiContainer_NoChanges) ? "same"
                               : in(list.cellUiContainer_RankDown)  ? "down"
                                                                    : "?";
            // The row holds only a weak link to its pool, so it is locked for the comparison; a
            // pool that is gone gives null and counts as a mismatch.
            const auto pool = row->pool.lock();
            // The player's row comes from its own pool whichever zone it sits in; for the bots the
            // zone decides.
            const auto expected = row->progressData.racerType == RacerType::Player ? list.cellUi_Player_Pool
                                  : zone == "up"                                   ? list.cellUi_RankUp_Pool
                                  : zone == "same"                                 ? list.cellUi_NoChanges_Pool
                                                                                   : list.cellUi_RankDown_Pool;
            // The mismatch is written into the zone's text, so a failed comparison of the whole
            // list shows which row is wrong.
            if (pool != expected) zone += " (wrong template)";
            zones.push_back(zone);
        }
        return zones;
    }
    static bool LayoutsOn(const TrophyLeagueLeaderboard& list) {
        // True only when the size fitter and each layout group are on, so a false result means
        // that at least one is off.
        bool on = list.contentSizeFitter->Enabled();
        for (const auto& group : list.listVerticalLayoutGroup) on = on && group->Enabled();
        return on;
    }
};

TEST_F(TrophyLeagueLeaderboardTest, RowsFillTheThreeZonesFromTheirTemplates) {
    TrophyLeagueLeaderboard& list = OpenList();
    ASSERT_EQ(list.listCellUI.size(), 6u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Bot 1", "Bot 2", "Bot 3", "Bot 4", "You", "Bot 5"}));
    EXPECT_EQ(RankTexts(list), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Zones(list), (std::vector<std::string>{"up", "up", "same", "same", "down", "down"}));
    EXPECT_EQ(list.GetCellUiPlayer(), list.listCellUI[4].Get());
    EXPECT_EQ(list.GetCellUiPlayer()->textTrophyAmount->GetText(), "20");
    // Both reward parts: 294 wide; one part: 205.
    const auto panel = [&list](size_t i) { return list.listCellUI[i]->rewardPanel->Width(); };
    // Rank 1 pays 300 coins and 2 boosters, so both parts are shown and the panel takes its wide
    // form.
    EXPECT_EQ(panel(0), 294.0f);
    EXPECT_TRUE(list.listCellUI[0]->coinReward->ActiveSelf() && list.listCellUI[0]->boosterReward->ActiveSelf());
    EXPECT_EQ(list.listCellUI[0]->textBoosterAmount->GetText(), "2");
    EXPECT_EQ(panel(1), 205.0f);
    EXPECT_FALSE(list.listCellUI[1]->boosterReward->ActiveSelf());
    // Rank 4 pays a booster and no coins: the narrow width depends on the number of parts, not on
    // which one is shown.
    EXPECT_EQ(panel(3), 205.0f);
    EXPECT_FALSE(list.listCellUI[3]->coinReward->ActiveSelf());

    // A rebuild takes the same rows out again and switches off only those left over.
    std::vector<const LeaderboardCellUI*> before;
    // The addresses identify the row objects themselves, so rows that merely look the same would
    // not pass.
    for (const auto& row : list.listCellUI) before.push_back(row.Get());
    list.UpdateUI();
    for (const auto& row : list.listCellUI)
        EXPECT_NE(std::find(before.begin(), before.end(), row.Get()), before.end());
    // Five bots and the player make six. A total of six after the rebuild shows that the pools
    // created no further rows.
    EXPECT_EQ(list.cellUi_RankUp_Pool->CountAll() + list.cellUi_NoChanges_Pool->CountAll() +
                  list.cellUi_RankDown_Pool->CountAll() + list.cellUi_Player_Pool->CountAll(),
              6);
}

TEST_F(TrophyLeagueLeaderboardTest, ThePlayerClimbsFromRankFiveToTwo) {
    TrophyLeagueLeaderboard& list = OpenList();
    LeaderboardCellUI* player = list.GetCellUiPlayer();
    ASSERT_NE(player, nullptr);
    // 55 lies between Bot 1 with 60 and Bot 2 with 50, so the player's new place is rank 2. The
    // reorder goes by this number; the text is set separately.
    player->progressData.trophy = 55;
    player->SetTextTrophyAmount(55);
    list.DoReOrderCellUIPlayer();
    EXPECT_TRUE(list.IsReOrderingCellUiPlay());
    EXPECT_FALSE(LayoutsOn(list)) << "rows keep their places while they move";

    std::vector<std::string> counted;
    // At most 120 frames, or two seconds, so a climb that never ends fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 120 && list.IsReOrderingCellUiPlay(); ++i) {
        Advance(kFrame);
        // The player's row is asked for again in each frame, and frames without one are passed
        // over, because the pointer taken before the climb need not stay the current row.
        if (LeaderboardCellUI* p = list.GetCellUiPlayer()) {
            const std::string rank = p->textRank->GetText();
            // Only changes are recorded, so the list shows that the rank counts through each place
            // without a jump.
            if (counted.empty() || counted.back() != rank) counted.push_back(rank);
        }
    }
    EXPECT_FALSE(list.IsReOrderingCellUiPlay());
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2"}));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Bot 1", "You", "Bot 2", "Bot 3", "Bot 4", "Bot 5"}));
    EXPECT_EQ(RankTexts(list), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // Bot 2 fell out of the rising zone and Bot 4 into the falling one: both are rows of their new zones.
    EXPECT_EQ(Zones(list), (std::vector<std::string>{"up", "up", "same", "same", "down", "down"}));
    EXPECT_TRUE(LayoutsOn(list));
    // A change of scale made during the climb must not stay behind.
    EXPECT_EQ(list.GetCellUiPlayer()->GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(list.GetCellUiPlayer()->textTrophyAmount->GetText(), "55");
}

TEST_F(TrophyLeagueLeaderboardTest, AGainThatPassesNobodyMovesNothing) {
    TrophyLeagueLeaderboard& list = OpenList();
    // Bot 4 has 30, so neither count earns a higher place.
    for (const int trophies : {25, 30}) {  // below Bot 4, then level with it: a tie stays below
        SCOPED_TRACE(trophies);
        LeaderboardCellUI* player = list.GetCellUiPlayer();
        const engine::Vector3 place = player->GetTransform().Position();
        player->progressData.trophy = trophies;
        list.DoReOrderCellUIPlayer();
        Advance(1.0);
        EXPECT_FALSE(list.IsReOrderingCellUiPlay());
        // The row must be the same object in the same position, which rules out a rebuild that
        // only ends up looking alike.
        EXPECT_EQ(list.GetCellUiPlayer(), player);
        EXPECT_EQ(player->textRank->GetText(), "5");
        EXPECT_EQ(player->GetTransform().Position(), place);
        EXPECT_TRUE(LayoutsOn(list));
    }
    // A fall is not animated.
    list.GetCellUiPlayer()->progressData.trophy = 0;
    // 0 is below Bot 5's 10 and would mean rank 6, but the reorder handles only a rise.
    list.DoReOrderCellUIPlayer();
    Advance(0.1);
    // The Vietnamese line says that lowering a rank is not supported yet.
    EXPECT_TRUE(Logged("Chưa hỗ trợ giảm rank"));
    EXPECT_TRUE(LayoutsOn(list));
    EXPECT_EQ(Names(list)[4], "You");
}

TEST_F(TrophyLeagueLeaderboardTest, TheDigitOneKeyStartsTheClimb) {
    TrophyLeagueLeaderboard& list = OpenList();
    // 45 lies between Bot 2 with 50 and Bot 3 with 40, so the climb ends at rank 3, position 2 in
    // the list.
    list.GetCellUiPlayer()->progressData.trophy = 45;
    engine::InputInjector::KeyDown(engine::KeyCode::Alpha1);
    // The key has to be down while a frame runs, since the list can notice it only then; releasing
    // it first would start nothing.
    Frames(1);
    engine::InputInjector::KeyUp(engine::KeyCode::Alpha1);
    EXPECT_TRUE(list.IsReOrderingCellUiPlay());
    Advance(2.0);
    EXPECT_EQ(Names(list)[2], "You");
}

TEST_F(TrophyLeagueLeaderboardTest, RacersBeyondTheRewardRowsStayWithoutAReward) {
    // Four reward rows for six racers, installed before the window opens because the list reads
    // them when it is built.
    InstallRewards({Reward(RankGroup::Bronze, 1, 1, 300), Reward(RankGroup::Bronze, 2, 1, 200),
                    Reward(RankGroup::Bronze, 3, 0, 100), Reward(RankGroup::Bronze, 4, -1, 50)});
    TrophyLeagueLeaderboard& list = OpenList();
    // The Vietnamese line says that the progress list and the reward list do not match and should
    // be checked.
    EXPECT_TRUE(Logged("List Progress Data không bằng List Reward Data -> check lại"));
    ASSERT_EQ(list.listCellUI.size(), 6u);
    // Rank 4 has a rankUp of -1 and falls. Ranks 5 and 6 have no reward row and go to the zone
    // without changes, so that zone appears again after the falling one.
    EXPECT_EQ(Zones(list), (std::vector<std::string>{"up", "up", "same", "down", "same", "same"}));
    EXPECT_EQ(list.listCellUI[5]->rewardRow, nullptr);
    EXPECT_FALSE(list.listCellUI[5]->coinReward->ActiveSelf());
    EXPECT_FALSE(list.listCellUI[5]->boosterReward->ActiveSelf());
}

}  // namespace
}  // namespace meta::test

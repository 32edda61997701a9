// The end of a block-puzzle game in the shipped scene: the revive offer (coins, a rewarded ad, or no),
// the game-over sequence and dialog with its bounded wait for the interstitial, the boosters' payment and
// timelines, their unlocks, and the score panel's progress bar.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/blocks/board/BreakBooster.h"
#include "modes/blocks/board/GameOverDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/board/SecondChanceDialog.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/ScoreGroup.h"
#include "ui/panel/ButtonBase.h"
#include "tests/meta/MetaRecorders.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerDialog;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;
using Ads = meta::test::RecordingAds;

// Ten rows, none full: the board a resumed game overflows with.
int LengthAt(int cell) {
    // An empty cell gives no block and reads as 0, so a test that expects a length fails on a
    // missing block instead of crashing.
    const Models::BlockRef block = Models::Blocks::GetBlockDataByIndex(cell);
    return block != nullptr ? block->Length : 0;
}

// Each row leaves column 4 empty (4 + 3 = 7 of 8 cells), so no row clears by itself, and each
// block rests on one of the same span, so nothing falls and all ten rows stay.
const std::vector<std::string> kFullBoard = {"aaaa.bbb", "cccc.ddd", "aaaa.bbb", "cccc.ddd", "aaaa.bbb",
                                             "cccc.ddd", "aaaa.bbb", "cccc.ddd", "aaaa.bbb", "cccc.ddd"};

// The shipped scene with recording ads. The scene alone has no analytics manager and no merge panel for
// the more-coins window: those lines are expected, every other error still fails the test.
class EndTest : public BreakSceneTest {
protected:
    // The recording ads go in after the base fixture is up and before a test loads the scene, so
    // the scene's own requests reach the recorder too.
    void SetUp() override {
        BreakSceneTest::SetUp();
        ads_ = Ads::Install();
    }
    void TearDown() override {
        // The unexpected messages are joined into one string so that a failure prints the messages
        // themselves and not just a count.
        std::string unexpected;
        for (const engine::LogEntry& entry : log_.Entries())
            if (entry.kind == engine::LogKind::Error && entry.text != "AnalyticsManager Instance not exist" &&
                entry.text.find("Popup More Coin Embed") == std::string::npos)
                unexpected += entry.text + "\n";
        EXPECT_EQ(unexpected, "");
        // The log has been judged above with two messages let through, so the flag must be set
        // before the base TearDown runs.
        errorsExpected_ = true;
        BreakSceneTest::TearDown();
    }
    std::shared_ptr<Ads> ads_;
};

class EndOfGameTest : public EndTest {
protected:

    // The stored full board resumed: its settle overflows and the offer opens.
    UI::SecondChanceDialog& EnterFull(int coins) {
        // The board and the balance are stored before the scene loads, because the resume reads
        // them. Adding the difference to the current balance makes it exactly the wanted number,
        // whatever was there before.
        Saved(kFullBoard, 500);
        (void)CoinBalance::Add(coins - CoinBalance::Balance());
        BreakScene::Register();
        EXPECT_TRUE(engine::Scenes::Load(BreakScene::kSceneName));
        Step(1, kDisplayFrame);
        EXPECT_TRUE(Until([] { return Offer() != nullptr; }, 5.0)) << "no revive offer";
        // One more short frame runs after the dialog appears, before a test reads its buttons or
        // presses them.
        Step(1, kFine);
        return *Offer();
    }
    // Looked up by name on each call and never kept, so a null result is how the tests see that
    // the offer has closed.
    static UI::SecondChanceDialog* Offer() {
        const engine::Ref<engine::SceneObject> dialog = ManagerDialog::IsExistDialog(UI::SecondChanceDialog::kName);
        return dialog != nullptr ? dialog->GetComponent<UI::SecondChanceDialog>() : nullptr;
    }
    static UI::GameOverDialog* GameOver() {
        const engine::Ref<engine::SceneObject> dialog = ManagerDialog::IsExistDialog(UI::GameOverDialog::kName);
        return dialog != nullptr ? dialog->GetComponent<UI::GameOverDialog>() : nullptr;
    }
    static float Alpha(const engine::Ref<ButtonBase>& button) {
        // A button without a group gives -1, which matches neither 0 (hidden) nor 1 (shown), so a
        // check for a hidden button cannot pass because the group is missing.
        const engine::CanvasGroup* group = button->Owner().GetComponent<engine::CanvasGroup>();
        return group != nullptr ? group->Alpha() : -1.0f;
    }
    // Rows 3 to 6 of the 10 are gone and the rows above have fallen into them.
    void ExpectRevived() {
        // The clear runs on a delay, so the board has to come to rest before its rows are counted:
        // 10 - 4 = 6.
        Settled();
        EXPECT_EQ(Blocks::GetHangNum(), 6);
        // Rows lists the top row first, so the front of seven is the row just above the six that
        // remain. It is empty only when no gap was left among them.
        EXPECT_EQ(Rows(7).front(), "........");
        // Four rows go with a single sound, so a revive that ran twice would show here as a second
        // one.
        EXPECT_EQ(TimesPlayed("clear_1"), 1);
        EXPECT_TRUE(Player::IsSecondChanceUsed());
        // Coins and a finished ad both end in this same recorded result, which lets one helper
        // check either way of reviving.
        EXPECT_EQ(BreakModeConstant::Get().GameStatusData.videoReward, "success");
        EXPECT_EQ(Offer(), nullptr);
        EXPECT_EQ(GameOver(), nullptr);
    }
};

TEST_F(EndOfGameTest, ACoinReviveIsPaidOnceAtExactlyThePriceAndClearsRowsThreeToSix) {
    UI::SecondChanceDialog& offer = EnterFull(2000);
    int views = 0;
    int blocks = 0;
    for (int cell = 0; cell < Models::kCells; ++cell) {
        // A view counts only while it is active in the hierarchy, so one that exists but is hidden
        // makes the two sums differ.
        views += View(cell) != nullptr && View(cell)->Owner().ActiveInHierarchy() ? 1 : 0;
        blocks += Blocks::HaveBlock(cell) ? 1 : 0;
    }
    EXPECT_EQ(views, blocks) << "every block of the full board shows (more than the pool made ahead)";
    EXPECT_TRUE(BreakModeConstant::Get().GameStatusData.continueShow);
    EXPECT_FALSE(offer.btnNoThanks->Owner().ActiveSelf()) << "the decline waits 2 s";
    Seconds(2.05);
    EXPECT_TRUE(offer.btnNoThanks->Owner().ActiveSelf());
    // All three presses come before another frame runs. The first one decides the offer, and
    // neither the repeat nor the decline may change that.
    offer.ReviveByCoin();
    offer.ReviveByCoin();
    offer.NoThanks();
    EXPECT_EQ(CoinBalance::Balance(), 0) << "paid once";
    EXPECT_TRUE(offer.IsDecided());
    // A second answer of the board without a new offer is ignored.
    const std::map<std::string, bool> yes{{"success", true}};
    Board().SecondChanceResult(&yes);
    // 1.1 s is just short of the 1.2 s delay, so the ten rows must still stand; ExpectRevived then
    // runs on to the end of the clear.
    Seconds(1.1);
    EXPECT_EQ(Blocks::GetHangNum(), 10) << "the rows go 1.2 s after the revive";
    ExpectRevived();
}

TEST_F(EndOfGameTest, OneCoinShortOnlyOpensTheMoreCoinsWindow) {
    UI::SecondChanceDialog& offer = EnterFull(1999);
    offer.ReviveByCoin();
    // Two seconds is longer than the 1.2 s between a revive and its clear, so a revive started by
    // mistake would have removed rows by the last check.
    Seconds(2.0);
    EXPECT_EQ(CoinBalance::Balance(), 1999);
    EXPECT_FALSE(offer.IsDecided());
    EXPECT_EQ(Offer(), &offer) << "the offer stays";
    EXPECT_EQ(Blocks::GetHangNum(), 10);
}

// An ad on its way takes no second press and no coin press; one that does not finish leaves the offer;
// a finished one revives once; an answer after the decline does nothing.
TEST_F(EndOfGameTest, ARewardedReviveActsOnceAndNotAfterTheDecline) {
    // With this off, the recorder holds each request until Answer is called, which keeps the ad
    // pending while the other presses are tried.
    ads_->answerAtOnce = false;
    UI::SecondChanceDialog& offer = EnterFull(5000);
    offer.ReviveByAds();
    offer.ReviveByAds();
    offer.ReviveByCoin();
    EXPECT_EQ(ads_->shows.size(), 1u);
    EXPECT_EQ(CoinBalance::Balance(), 5000);
    // A skipped ad ends the pending state without deciding the offer; both are needed for the next
    // press to ask for a second ad.
    ads_->Answer(GameAds::Result::Skipped);
    EXPECT_FALSE(offer.IsDecided());
    EXPECT_FALSE(offer.IsAdPending());
    offer.ReviveByAds();
    ASSERT_EQ(ads_->shows.size(), 2u) << "a second press asks again";
    ads_->Answer(GameAds::Result::Finished);
    EXPECT_TRUE(BreakModeConstant::Get().GameStatusData.videoShow);
    EXPECT_EQ(BreakModeConstant::Get().RewardVideoType, "secondChance");
    ExpectRevived();
}

TEST_F(EndOfGameTest, AnAdAnsweredAfterTheDeclineRevivesNothing) {
    ads_->answerAtOnce = false;
    UI::SecondChanceDialog& offer = EnterFull(0);
    offer.ReviveByAds();
    // The decline button appears only after 2 s, so the test waits as a player would have to, with
    // the ad still unanswered.
    Seconds(2.05);
    offer.NoThanks();
    ads_->Answer(GameAds::Result::Finished);
    EXPECT_FALSE(Player::IsSecondChanceUsed());
    EXPECT_EQ(Blocks::GetHangNum(), 10);
    // The late answer must not stop the sequence that the decline began: the game over still
    // opens.
    EXPECT_TRUE(Until([] { return GameOver() != nullptr; }, 2.0));
}

// The decline greys the board from the top and opens the game over 1.8 s later; an interstitial that
// never answers holds the dialog 10 s of real time at most; its late answer still counts.
TEST_F(EndOfGameTest, TheGameOverWaitsForItsInterstitialOnlySoLong) {
    ads_->answerAtOnce = false;
    UI::SecondChanceDialog& offer = EnterFull(0);
    Seconds(2.05);
    // Taken before the press, so the difference below is the whole delay between the decline and
    // the dialog.
    const double declined = Now();
    offer.NoThanks();
    EXPECT_TRUE(Until([] { return GameOver() != nullptr; }, 2.0));
    EXPECT_NEAR(Now() - declined, 1.8, 0.01);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.videoReward, "null");
    UI::GameOverDialog& over = *GameOver();
    Step(1, kFine);
    EXPECT_EQ(over.newBestText->GetText(), "YOUR SCORE");
    EXPECT_FALSE(Manager::ManagerLocalData::HaveData(Manager::ManagerLocalData::BLOCKS_DATA)) << "the board is deleted";
    ASSERT_EQ(ads_->shows.back(), "interstitial");
    const int inters = PrefData::CurrentInter();
    // The two waits sit either side of the 10 s limit: at 9.9 s the dialog is still held with its
    // buttons invisible, and at 10.1 s it has moved on without an answer.
    Seconds(9.9);
    EXPECT_FALSE(over.IsPastInterstitial());
    EXPECT_EQ(Alpha(over.btnAgain), 0.0f);
    Seconds(0.2);
    EXPECT_TRUE(over.IsPastInterstitial());
    // Time for the score to reach its final text and for both buttons to fade in fully.
    Seconds(3.0);
    EXPECT_EQ(over.curScore->GetText(), "500");
    EXPECT_FLOAT_EQ(Alpha(over.btnAgain), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(over.btnHome), 1.0f);
    ads_->Answer(GameAds::Result::Finished);
    EXPECT_EQ(PrefData::CurrentInter(), inters + 1);
    // The first choice wins: the home press that follows in the same frame is ignored, and the
    // checks below find a new game.
    over.OnBtnClk("again");
    over.OnBtnClk("home");
    Settled();
    EXPECT_EQ(GameOver(), nullptr);
    EXPECT_EQ(Player::GetCurScore(), 0) << "a new game";
    EXPECT_EQ(Player::GetBestScore(), 500);
    EXPECT_LE(Blocks::GetHangNum(), 3);
}

// ---- boosters ----

class BoosterTest : public EndTest {
protected:
    void EnterWith(const std::vector<std::string>& rows, const std::vector<std::pair<int, Models::Special>>& special = {}) {
        Saved(rows, 0, true, special);  // two rows stand at this score: no refill shifts the cells
        // The unlocks are stored before the scene is entered. ALockedBoosterAnswersWithItsLevel
        // enters without them to get the locked case.
        PrefData::SetIsUnlockBoosterClear(true);
        PrefData::SetIsUnlockBoosterSplit(true);
        Enter();
    }
    // The bar and the popup belong to the loaded scene, so both helpers are usable only after
    // Enter.
    static BreakBoosterController& Bar() { return *BreakBoosterController::TryInstance(); }
    static BreakUseBoosterUI& Popup() { return *BreakModeHUD::TryInstance()->breakUseBoosterUI; }
    // HaveBlock is true once for each block, not for each cell it covers, so removing a block of
    // two lowers the sum by one and cutting a long block raises it.
    static int Blocks() {
        int n = 0;
        for (int cell = 0; cell < Models::kCells; ++cell) n += Models::Blocks::HaveBlock(cell) ? 1 : 0;
        return n;
    }
};

// A booster is taken only when it has something to act on, by the board operations' own criteria.
struct TargetCase {
    // Also the source of the test's name, so two cases must still differ once spaces and
    // punctuation are dropped.
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<int, Models::Special>> special;
    BoosterType type;
    bool acts;
};

class BoosterTargetTest : public BoosterTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BoosterTargetTest, ABoosterIsChargedOnlyWhenItHasATarget) {
    const TargetCase& c = GetParam();
    EnterWith(c.rows, c.special);
    // One is owned, so a press never leads to the popup; the count then tells whether it was
    // charged, 1 to 0 with a target and 1 to 1 without.
    BreakBoosterController::SetCount(c.type, 1);
    const int blocks = Blocks();
    if (c.type == BoosterType::Split) {
        Bar().ButtonBoosterSeperate_OnClick();
    } else {
        Bar().ButtonBoosterClear_OnClick();
    }
    Settled();
    EXPECT_EQ(BreakBoosterController::Count(c.type), c.acts ? 0 : 1);
    // Removing blocks lowers the number and cutting raises it (a three becomes three singles), so
    // any difference shows that the booster acted.
    EXPECT_EQ(Blocks() != blocks, c.acts);
    EXPECT_FALSE(Popup().IsOpen());
}

// Rows are written top first while cells count from the bottom left, eight to a row: with two
// rows, cells 0 to 7 are the second string and 8 to 15 the first. Cell 8 in the fourth case is
// therefore the block of four, and being special it is no target. Three is the shortest length
// that can be split, as the third and fifth cases show.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoosterTargetTest,
    ::testing::Values(
        TargetCase{"clear, only specials", {"a.b.....", "c.d....."},
                   {{0, Models::Special::Bronze}, {2, Models::Special::Gold}, {8, Models::Special::Bronze}, {10, Models::Special::Gold}},
                   BoosterType::DestroyBall, false},
        TargetCase{"clear, plain blocks", {"a.b.c...", "dd.e.ff."}, {}, BoosterType::DestroyBall, true},
        TargetCase{"split, no long plain block", {"aa.bb...", "c.dd.e.."}, {}, BoosterType::Split, false},
        TargetCase{"split, only a special of 4", {"aaaa.b..", "c......."}, {{8, Models::Special::Bronze}}, BoosterType::Split, false},
        TargetCase{"split, a plain block of 3", {"aaa.b...", "c......."}, {}, BoosterType::Split, true}),
    [](const ::testing::TestParamInfo<TargetCase>& param) {
        // Test names may hold only letters, digits and underscores, so "clear, only specials"
        // becomes "clearonlyspecials". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char* p = param.param.what; *p != '\0'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(BoosterTest, TheClearBoosterTakesThreeRandomPlainBlocksAndSettles) {
    EnterWith({"a.b.c.d.", "ee.ff.gg"}, {{8, Models::Special::Gold}});
    // Two are owned so that a second charge would show: one accepted press leaves 1, two would
    // leave 0.
    BreakBoosterController::SetCount(BoosterType::DestroyBall, 2);
    const int blocks = Blocks();
    Bar().ButtonBoosterClear_OnClick();
    EXPECT_FALSE(Player::Get().UserCanMove) << "locked through the timeline";
    Bar().ButtonBoosterClear_OnClick();
    // The blocks go one after another, and at 0.35 s only the first of the three has gone.
    Seconds(0.35);
    EXPECT_EQ(Blocks(), blocks - 1);
    Settled();
    EXPECT_EQ(BreakBoosterController::Count(BoosterType::DestroyBall), 1) << "one press while locked is ignored";
    EXPECT_EQ(TimesPlayed("clear_1"), 3);
    ASSERT_TRUE(Models::Blocks::HaveBlock(8));
    EXPECT_EQ(Models::Blocks::GetBlockDataByIndex(8)->Special, static_cast<int>(Models::Special::Gold))
        << "the special stays (it may have fallen, never gone)";
    EXPECT_EQ(Bar().txtClearAmount->GetText(), "1");
}

TEST_F(BoosterTest, NoneOwnedOpensThePopupWhereAnAdOrCoinsPay) {
    // Column 4 is empty in both rows, so cutting blocks never completes a row and the cells read
    // below stay in place. Cell 8 starts the four of the upper row and cell 13 its three.
    EnterWith({"aaaa.bbb", "cccc.dd."});
    BreakBoosterController::SetCount(BoosterType::Split, 0);
    Bar().UpdateUI();
    EXPECT_EQ(Bar().txtSeperateAmount->GetText(), "+");
    // A watched ad: used, the count unchanged; the fours are cut.
    Bar().ButtonBoosterSeperate_OnClick();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().txtBoosterName->GetText(), "Seperate");
    // The recorder is left answering at once here, so the request, the reward and the closing of
    // the popup all happen within this call.
    Popup().OnWatch();
    ASSERT_EQ(ads_->shows.size(), 1u);
    EXPECT_FALSE(Popup().IsOpen());
    Settled();
    EXPECT_EQ(BreakBoosterController::Count(BoosterType::Split), 0);
    // One use cuts only the longest length present: the fours become singles while the three at
    // cell 13 waits for the second use.
    EXPECT_EQ(LengthAt(8), 1) << "the long blocks are cut";
    EXPECT_EQ(LengthAt(13), 3) << "threes stay while fours were there";
    // Coins: 499 are too few, 500 pay; then the threes are cut.
    (void)CoinBalance::Add(499 - CoinBalance::Balance());
    Bar().ButtonBoosterSeperate_OnClick();
    ASSERT_TRUE(Popup().IsOpen());
    Popup().OnConfirmByCoin();
    EXPECT_EQ(CoinBalance::Balance(), 499) << "too few coins: nothing taken";
    EXPECT_TRUE(Popup().IsOpen());
    (void)CoinBalance::Add(1);
    Popup().OnConfirmByCoin();
    EXPECT_EQ(CoinBalance::Balance(), 0);
    Settled();
    EXPECT_EQ(LengthAt(13), 1);
    // Nothing long is left: the bar answers with a toast and opens nothing.
    Bar().ButtonBoosterSeperate_OnClick();
    // The count is 0 here too, yet no popup opens: the check for a target comes before the offer
    // to pay.
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(ads_->shows.size(), 1u);
}

// The two introductions give differently. Split fills the count up to 2 and leaves a higher one
// alone (1 becomes 2, 5 stays 5), while clear adds 2 to whatever is held (4 becomes 6).
TEST_F(BoosterTest, UnlockingGivesBoostersAndNeverLowersACount) {
    EnterWith({"a......."});
    const struct {
        BoosterType type;
        int held;
        int after;
    } cases[] = {{BoosterType::Split, 5, 5}, {BoosterType::Split, 0, 2}, {BoosterType::Split, 1, 2},
                 {BoosterType::DestroyBall, 0, 2}, {BoosterType::DestroyBall, 4, 6}};
    BreakModeHUD& hud = *BreakModeHUD::TryInstance();
    for (const auto& c : cases) {
        // The count is set anew for each case, so no case depends on what the one before it gave.
        BreakBoosterController::SetCount(c.type, c.held);
        if (c.type == BoosterType::Split) {
            hud.ShowIntroductionBoosterSplit();
        } else {
            hud.ShowIntroductionBoosterClear();
        }
        EXPECT_EQ(BreakBoosterController::Count(c.type), c.after) << c.held;
        EXPECT_TRUE(BreakBoosterController::IsUnlocked(c.type));
    }
    EXPECT_TRUE(hud.boosterIntro->Opening);
    EXPECT_NE(hud.boosterIntro->button, nullptr) << "the bar's button is copied under the hand";
}

TEST_F(BoosterTest, ALockedBoosterAnswersWithItsLevel) {
    Saved({{"aaaa....", "b......."}}, 0);
    Enter();
    // One is owned and a block of four is there to cut, so only the lock can be what refuses the
    // press.
    BreakBoosterController::SetCount(BoosterType::Split, 1);
    Bar().ButtonBoosterSeperate_OnClick();
    Step(1, kFine);
    EXPECT_EQ(BreakBoosterController::Count(BoosterType::Split), 1);
    // A refused press must not start the timeline, which would lock the player's moves.
    EXPECT_TRUE(Player::Get().UserCanMove);
    EXPECT_EQ(LengthAt(8), 4);
}

// ---- the score panel ----

class ScorePanelTest : public BreakSceneTest {
protected:
    static UI::ScoreGroup& Panel() { return *Board().scoreGroup; }
    // Progress is drawn by changing the width of the bar, so the tests compare widths and not a
    // fill value.
    static float BarWidth() { return Panel().barProgress->SizeDelta().x; }
};

TEST_F(ScorePanelTest, TheProgressBarAtTheTopLevelAndAtAStartedSpan) {
    Saved({{"a......."}}, 0);
    Enter();
    // At the last level there is no next span to measure against, so the text is fixed at 0/0 and
    // the bar stays full, however far the score goes beyond it.
    const int top = Models::Blocks::GetLevelScoreByLevel(20);
    ASSERT_GT(top, 0);
    const struct {
        int score;
        std::string text;
        bool full;
    } cases[] = {{top, "0/0", true}, {top + 12345, "0/0", true}};
    for (const auto& c : cases) {
        Player::SetCurScore(c.score);
        Panel().UpdateScoreUi(false);
        EXPECT_EQ(Panel().textProgress->GetText(), c.text) << c.score;
        // The full width is read from the bar's parent, so the test holds no layout number of its
        // own.
        const float full = Panel().barProgress->GetTransform().Parent()->Owner().GetComponent<engine::RectTransform>()->Width();
        EXPECT_FLOAT_EQ(BarWidth(), full) << c.score;
        Panel().UpdateScoreUi(true);
        // Gives the animated update time to finish before its text is compared.
        Seconds(0.6);
        EXPECT_EQ(Panel().textProgress->GetText(), c.text) << "with effects too";
    }
    // One point into the first span: a 10-unit bar, not a sliver.
    Board().RestartGame(false);
    // The restart sets the score back to 0 and plays its start, so the single point is set only
    // after the board has settled.
    Settled();
    Player::SetCurScore(1);
    Panel().UpdateScoreUi(false);
    EXPECT_FLOAT_EQ(BarWidth(), UI::ScoreGroup::kBarMinimumWidth);
    EXPECT_EQ(Panel().textProgress->GetText(), "1/" + std::to_string(Models::Blocks::GetNextLevelScore()));
}

TEST_F(ScorePanelTest, ANewBestNeedsOneHundredAndTheLevelLabelHasTwoDigits) {
    Saved({{"a......."}}, 50);
    Enter();
    // At 99 the best label already follows the score, but the status and the normal group stay as
    // they were; only 100 switches both.
    Player::SetCurScore(99);
    Panel().UpdateScoreUi(false);
    EXPECT_FALSE(Player::IsNewBestStatus());
    EXPECT_EQ(Panel().textBest->GetText(), "99");
    EXPECT_TRUE(Panel().groupNormal->ActiveSelf());
    Player::SetCurScore(100);
    Panel().UpdateScoreUi(true);
    EXPECT_TRUE(Player::IsNewBestStatus());
    EXPECT_TRUE(Panel().groupNewBest->ActiveSelf());
    EXPECT_FALSE(Panel().groupNormal->ActiveSelf());
    // The new best's number is checked after the effect has had time to run, whereas the groups
    // switch at once.
    Seconds(0.6);
    EXPECT_EQ(Panel().textNewBest->GetText(), "100");
    EXPECT_TRUE(Played("newBest").has_value());
    // A score exactly at the threshold of level 9 already counts as that level, and a single digit
    // gets a leading zero.
    Player::SetCurScore(Models::Blocks::GetLevelScoreByLevel(9));
    Panel().UpdateScoreUi(false);
    EXPECT_EQ(Panel().textLevel->GetText(), "Lv. 09");
}

}  // namespace
}  // namespace BreakMode::test

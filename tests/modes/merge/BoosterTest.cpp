// The merge boosters: the bar's counts, the booster popup's three ways to pay (an owned booster, a
// rewarded ad, 500 coins) and what each does when it cannot pay, the pause it holds, the unlimited
// switch, and the four board effects with their rules.
#include <algorithm>
#include <string>
#include <vector>

#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/hud/GameUI.h"
#include "meta/common/BoosterInfo.h"
#include "meta/common/RewardedAdButton.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

// The more-coins popup as the meta layer plugs it in: it counts its opens.
class MoreCoinsPanel final : public UIBase {
public:
    // Counts UpdateUI calls rather than opens as such, so a test that wants the opens of one step
    // sets it to 0 first.
    int opens = 0;
    void UpdateUI() override { ++opens; }
};

// Fixture for the booster tests. They work at three depths: through the bar's and popup's buttons,
// through the popup's handlers directly, and through the spawner's effect methods, which need no
// popup and no payment.
class BoosterTest : public MergeTest {
protected:
    // The base SetUp has to run first, because the panel is created under the HUD's own object and
    // then plugged into its MoreCoin slot. From there a refused coin payment can open it.
    void SetUp() override {
        MergeTest::SetUp();
        engine::Ref<engine::SceneObject> o = engine::SceneObject::Create("More Coins", &Hud().Owner());
        moreCoins = o->AddComponent<MoreCoinsPanel>().Get();
        moreCoins->Group = o->AddComponent<engine::CanvasGroup>();
        Hud().MoreCoin = engine::Ref<UIBase>(moreCoins);
    }

    static BoosterController& Bar() { return *Hud().Game->boosterController; }
    static UseBoosterUI& Popup() { return *Hud().Booster; }
    // A hidden button fails here instead of being clicked, since InvokeOnClick would not look at
    // visibility by itself. The ASSERT macros return from this helper only, so after a failed
    // press the calling test still runs on.
    static void Press(ButtonBase* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << button->Owner().Name();
        button->InvokeOnClick();
    }
    // Copies the positions in the order of the balls, so the result keeps the old places after the
    // balls have moved.
    static std::vector<engine::Vector3> PlacesOf(const std::vector<BallItem*>& balls) {
        std::vector<engine::Vector3> places;
        for (const BallItem* ball : balls) places.push_back(ball->GetTransform().Position());
        return places;
    }
    // Compares two sets of places whatever their order, which is why both vectors are taken by
    // value and sorted. The sort looks at x alone, so the places need distinct x values. The match
    // is exact, without a tolerance, and leaves z out; vectors of different length are never
    // equal.
    static bool SamePlaces(std::vector<engine::Vector3> a, std::vector<engine::Vector3> b) {
        const auto byX = [](const engine::Vector3& l, const engine::Vector3& r) { return l.x < r.x; };
        std::ranges::sort(a, byX);
        std::ranges::sort(b, byX);
        return std::ranges::equal(a, b, [](const engine::Vector3& l, const engine::Vector3& r) {
            return l.x == r.x && l.y == r.y;
        });
    }

    // Set anew by SetUp for each test. The pointer does not own the panel, which is a component of
    // a scene object.
    MoreCoinsPanel* moreCoins = nullptr;
};

// The cases run one after another on the same board, so each sets its own count, coins and ad
// answer first and leaves an empty board with a fresh held ball behind.
TEST_F(BoosterTest, EachWayToPayUsesTheBoosterOnceAndAWayThatCannotPayChangesNothing) {
    enum class Way { Owned, Ad, Coins };
    // One row is a starting purse, a way to pay and the state expected afterwards. The ad field
    // matters only to the Ad rows. The two coin rows sit on either side of the price: 500 is spent
    // down to 0, while 499 stays 499 and opens the more-coins popup.
    const struct {
        const char* what;
        int owned;
        int cash;
        Way way;
        GameAds::Result ad;
        bool used;
        int ownedAfter;
        int cashAfter;
        bool moreCoins;
    } cases[] = {
        {"an owned booster", 1, 800, Way::Owned, GameAds::Result::Finished, true, 0, 800, false},
        {"a rewarded ad watched to its end", 0, 800, Way::Ad, GameAds::Result::Finished, true, 0, 800, false},
        {"a rewarded ad skipped", 0, 800, Way::Ad, GameAds::Result::Skipped, false, 0, 800, false},
        {"a rewarded ad that failed", 0, 800, Way::Ad, GameAds::Result::Failed, false, 0, 800, false},
        {"500 coins", 0, 500, Way::Coins, GameAds::Result::Finished, true, 0, 0, false},
        {"499 coins", 0, 499, Way::Coins, GameAds::Result::Finished, false, 0, 499, true},
    };
    Play();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrefData::SetBoosterBiggest(c.owned);
        PrefData::SetCash(c.cash);
        // The counts were written straight to PrefData, so the bar is redrawn by hand.
        Bar().UpdateUI();
        ads->answer = c.ad;
        ads->shows.clear();
        moreCoins->opens = 0;
        // The only dropped ball, and so the biggest one: whether it is gone tells whether the
        // booster was used. A Ref is kept because the ball may not outlive its removal.
        const engine::Ref<BallItem> target(&OnFloor(4, 0.0f));
        // The ad counters run on through all the cases, so only their growth within a case is
        // compared.
        const int mrecShown = ads->mrecShown;
        const int bannerShown = ads->bannerShown;

        Press(Bar().btnBoosterBiggestPop.Get());
        ASSERT_EQ(BoardWatch::Queued(), std::vector<std::string>{"booster"});
        EXPECT_EQ(Popup().boosterType, BoosterType::BiggestPop);
        EXPECT_EQ(Popup().txtTitle->GetText(), "Destroy the biggest ball.");
        // The owned count picks one of two frames: with 1 owned the normal frame shows, with 0 the
        // ads frame does.
        EXPECT_EQ(Popup().normalFrame->ActiveSelf(), c.owned > 0);
        EXPECT_EQ(Popup().adsFrame->ActiveSelf(), c.owned <= 0);
        EXPECT_TRUE(TimeManager::Instance()->IsPause) << "the board's input rests while the popup is open";
        EXPECT_EQ(ads->mrecShown, mrecShown + 1);
        Frame();

        // No frame passes between the press and the checks below, so each way to pay, the ad's
        // answer included, must have had its full effect by the time Press returns.
        switch (c.way) {
            case Way::Owned:
                Press(Popup().btnConfirm.Get());
                break;
            case Way::Ad:
                Press(Popup().btnWatch.Get());
                EXPECT_EQ(ads->shows, std::vector<std::string>{"rewarded booster_popup/use_booster"});
                break;
            case Way::Coins:
                Press(Popup().btnCoin.Get());
                break;
        }
        // A removed ball is either destroyed or merely inactive, and both count as gone. IsAlive
        // is asked first so that a dead Ref is not dereferenced.
        EXPECT_EQ(!target.IsAlive() || !target->Owner().ActiveInHierarchy(), c.used);
        EXPECT_EQ(PrefData::BoosterBiggest(), c.ownedAfter);
        EXPECT_EQ(PrefData::Cash(), c.cashAfter);
        EXPECT_EQ(moreCoins->opens, c.moreCoins ? 1 : 0);
        if (c.way != Way::Ad) {
            EXPECT_TRUE(ads->shows.empty());
        }
        if (c.used) {
            EXPECT_TRUE(BoardWatch::Queued().empty());
            EXPECT_FALSE(TimeManager::Instance()->IsPause);
            EXPECT_EQ(Bar().txtBoosterBiggetPop->GetText(), c.ownedAfter > 0 ? std::to_string(c.ownedAfter) : "+");
            EXPECT_EQ(ads->bannerShown, bannerShown + 1) << "the banner comes back";
        } else {
            EXPECT_EQ(BoardWatch::Queued(), std::vector<std::string>{"booster"}) << "the popup stays";
            EXPECT_TRUE(TimeManager::Instance()->IsPause);
            // The more-coins panel opened last, so it is closed first. Closing the booster popup
            // after it must then lift the pause even though nothing was bought.
            if (c.moreCoins) moreCoins->OnClose();
            Popup().OnClose();
            EXPECT_FALSE(TimeManager::Instance()->IsPause);
        }
        Seconds(0.4);  // the popup's fade
        // This clears the held ball as well, so a new one is requested, and the wait gives it time
        // to arrive before the next case.
        Spawner().DespawnAllBall();
        Spawner().SpawnBallDelay();
        Seconds(0.6);
    }
}

// Two owned boosters and 1000 coins would cover a second use either way, and the level 2 ball is
// left as a target for it. Only the popup's closed state can therefore stop the later calls.
TEST_F(BoosterTest, ASecondConfirmWhileThePopupFadesOutTakesNothing) {
    Play();
    PrefData::SetBoosterBiggest(2);
    PrefData::SetCash(1000);
    (void)OnFloor(4, -2.0f);
    (void)OnFloor(2, 2.0f);
    Press(Bar().btnBoosterBiggestPop.Get());
    Frame();
    Popup().OnConfirm();
    EXPECT_EQ(PrefData::BoosterBiggest(), 1);
    EXPECT_EQ(LevelsOf(Dropped()), std::vector<int>{2});
    // The fade-out takes 0.3 s; a tap in it reaches the buttons of a popup that is no longer open.
    Popup().OnConfirm();
    Popup().OnConfirmByCoin();
    Popup().UseBooster();
    EXPECT_EQ(PrefData::BoosterBiggest(), 1);
    EXPECT_EQ(PrefData::Cash(), 1000);
    EXPECT_EQ(LevelsOf(Dropped()), std::vector<int>{2});
    EXPECT_FALSE(Hud().router->IsQuitArmed()) << "no stray close request arms the quit window";
}

// A negative count reads as none: -2 gives the same plus as 0.
TEST_F(BoosterTest, TheBarShowsEachCountAndAPlusForNone) {
    PrefData::SetBoosterDestruct(0);
    PrefData::SetBoosterLevelup(3);
    PrefData::SetBoosterReroll(-2);
    PrefData::SetBoosterBiggest(1);
    PrefData::SetBoosterChange(12);
    Play();  // the in-game panel's opening redraws the bar
    EXPECT_EQ(Bar().txtBoosterDestroy->GetText(), "+");
    EXPECT_EQ(Bar().txtBoosterLevelUp->GetText(), "3");
    EXPECT_EQ(Bar().txtBoosterReroll->GetText(), "+");
    EXPECT_EQ(Bar().txtBoosterBiggetPop->GetText(), "1");
    EXPECT_EQ(Bar().txtBoosterChange->GetText(), "12");
}

TEST_F(BoosterTest, EachButtonOffersItsBoosterWithItsTitleAndOnlyWhileAGameIsPlayed) {
    const struct {
        BoosterType type;
        const char* title;
    } offers[] = {
        {BoosterType::DestroyBall, "Destroys 3 balls.\n(Random)"},
        {BoosterType::LevelUp, "Increase the \ngrade of 2 balls.\n(Random)"},
        {BoosterType::Reroll, "All balls are shuffled."},
        {BoosterType::BiggestPop, "Destroy the biggest ball."},
    };
    Play();
    // Runs parallel to offers: entry i here must be the button for entry i there.
    const engine::Ref<ButtonBase> buttons[] = {Bar().btnBoosterDestroy, Bar().btnBoosterLevelUp,
                                               Bar().btnBoosterReroll, Bar().btnBoosterBiggestPop};
    for (size_t i = 0; i < std::size(offers); ++i) {
        Press(buttons[i].Get());
        EXPECT_EQ(Popup().boosterType, offers[i].type);
        EXPECT_EQ(Popup().txtTitle->GetText(), offers[i].title);
        EXPECT_EQ(Popup().txtBoosterName->GetText(), BoosterInfoTable::Find(offers[i].type)->name);
        Popup().OnClose();
        // Outlasts the fade, so the next press meets a popup that has fully closed.
        Seconds(0.4);
    }
    // The button is still active and its click still arrives, but with no game being played it
    // must queue no popup.
    Manager().IsPlaying = false;
    Press(Bar().btnBoosterDestroy.Get());
    EXPECT_TRUE(BoardWatch::Queued().empty());
}

// With no booster owned and no coins, neither effect could have been paid for. The pop takes the
// level 5 ball and leaves level 3, which the level-up then raises to 4.
TEST_F(BoosterTest, WithTheUnlimitedSwitchEveryButtonActsAtOnceWithoutPopupCostOrPause) {
    Play();
    Hud().TurnBoosterUnlimited(true);
    PrefData::SetBoosterBiggest(0);
    PrefData::SetCash(0);
    (void)OnFloor(5, -2.0f);
    (void)OnFloor(3, 2.0f);
    Press(Bar().btnBoosterBiggestPop.Get());
    EXPECT_EQ(LevelsOf(Dropped()), std::vector<int>{3});
    EXPECT_TRUE(BoardWatch::Queued().empty());
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    EXPECT_EQ(PrefData::BoosterBiggest(), 0);
    Press(Bar().btnBoosterLevelUp.Get());
    EXPECT_EQ(LevelsOf(Dropped()), std::vector<int>{4});
    EXPECT_TRUE(BoardWatch::Queued().empty());
}

// --- the board effects ----------------------------------------------------------------------------

TEST_F(BoosterTest, DestroyTakesAtMostOneDroppedBallAPassInThreePassesAFifthOfASecondApart) {
    Play();
    (void)OnFloor(1, -3.0f);
    (void)OnFloor(3, 0.0f);
    (void)OnFloor(5, 2.6f);
    // Kept to show later that the same ball is still held.
    const BallItem* held = Input().CurrentBall();
    const int hits = *watch.hitEffects;
    Spawner().Destroy3BallRandom();
    // The first pass runs inside the call itself, so its result is recorded at once and the loop
    // waits only for the remaining ones. A pass may take nothing: sizes of 2, 2 and 1 are a valid
    // run with two balls removed.
    std::vector<size_t> left{Dropped().size()};
    for (int pass = 1; pass < GameSpawner::kDestroyPasses; ++pass) {
        Seconds(GameSpawner::kDestroyPassSeconds);
        left.push_back(Dropped().size());
    }
    Seconds(0.5);
    const size_t removed = 3 - Dropped().size();
    EXPECT_EQ(Dropped().size(), left.back()) << "nothing after the third pass";
    size_t before = 3;
    for (const size_t now : left) {
        // The sizes are unsigned, so a count that grew would wrap to a huge difference and fail
        // here too.
        EXPECT_LE(before - now, 1u) << "one ball a pass at most";
        before = now;
    }
    EXPECT_GE(removed, 1u);
    EXPECT_EQ(*watch.hitEffects - hits, static_cast<int>(removed)) << "each dies with the hit effect";
    EXPECT_EQ(Input().CurrentBall(), held) << "the held ball is never taken";

    // Only the held ball on the board: nothing goes.
    Spawner().DespawnAllBall();
    Spawner().SpawnBallDelay();
    Seconds(0.6);
    ASSERT_NE(Input().CurrentBall(), nullptr);
    Spawner().Destroy3BallRandom();
    Seconds(0.7);
    EXPECT_TRUE(Input().CurrentBall()->Owner().ActiveInHierarchy());
    // The item list includes the held ball, hence one entry although nothing has been dropped.
    EXPECT_EQ(Spawner().items.size(), 1u);
}

TEST_F(BoosterTest, LevelUpRaisesOnlyEligibleBallsScoresThemAndOpensNoNewBallPopup) {
    Play();
    // Level 10 cannot rise: with it alone nothing changes.
    (void)OnFloor(10, -2.0f);
    // Placing balls may report spawns of its own, so the list is emptied to leave only what the
    // booster causes.
    spawnEvents.clear();
    Spawner().IncreaseLevel2Ball();
    EXPECT_EQ(LevelsOf(Dropped()), std::vector<int>{10});
    EXPECT_TRUE(spawnEvents.empty());

    // One eligible ball: only it rises, once, with its combo carried on; a level-7 result is no new ball.
    BallItem& six = OnFloor(6, 2.6f);
    six.SetCombo(2);
    const int points = PrefData::CurrentPoint();
    const int hits = *watch.hitEffects;
    // The booster can raise two balls, but only the level 6 one qualifies here. It must stop at 7
    // and not be picked a second time for 8.
    Spawner().IncreaseLevel2Ball();
    EXPECT_EQ(LevelsOf(Dropped()), (std::vector<int>{10, 7}));
    // The risen ball is looked up again instead of through six, because the rise is reported as a
    // spawn and the old object may be gone. It stands last in the list, after the untouched level
    // 10.
    const BallItem& risen = *Dropped().back();
    EXPECT_EQ(risen.combo, 3);
    EXPECT_NEAR(risen.GetTransform().Position().x, 2.6f, 1e-4f);
    EXPECT_EQ(spawnEvents, std::vector<int>{7});
    EXPECT_EQ(PrefData::CurrentPoint() - points, 4 * 7);
    EXPECT_EQ(*watch.hitEffects - hits, 1);
    EXPECT_EQ(Spawner().levels[7], 1);
    // Gives a popup one frame to show up in the queue before the queue is checked for being empty.
    Frame();
    EXPECT_TRUE(BoardWatch::Queued().empty());
}

TEST_F(BoosterTest, RerollSwapsPlacesAmongDroppedBallsAndKeepsTheirLevels) {
    Play();
    BallItem& only = OnFloor(2, -1.0f);
    const engine::Vector3 at = only.GetTransform().Position();
    Spawner().RerollAllBall();
    EXPECT_EQ(only.GetTransform().Position().x, at.x) << "one ball stays where it is";

    (void)OnFloor(4, 2.5f);
    (void)OnFloor(0, -3.5f);
    const std::vector<BallItem*> balls = Dropped();
    // No time passes between this snapshot and the comparison, so physics cannot shift a ball and
    // exact equality holds. A shuffle may also put every ball back where it was, so the test does
    // not demand that any of them moved.
    const std::vector<engine::Vector3> before = PlacesOf(balls);
    const engine::Vector3 held = Input().CurrentBall()->GetTransform().Position();
    Spawner().RerollAllBall();
    // Same objects in the same order: the reroll moves positions and leaves the list alone.
    EXPECT_EQ(Dropped(), balls);
    EXPECT_EQ(LevelsOf(Dropped()), (std::vector<int>{2, 4, 0}));
    EXPECT_TRUE(SamePlaces(PlacesOf(balls), before)) << "every place is taken once";
    EXPECT_EQ(Input().CurrentBall()->GetTransform().Position().x, held.x) << "the held ball does not move";
}

// Two balls share the top level 8, so the order in which they were placed decides: the first goes
// and the second stays.
TEST_F(BoosterTest, BiggestPopRemovesTheEarliestOfTheHighestWithoutEffectPointsOrEvent) {
    Play();
    BallItem& first = OnFloor(8, -2.3f);
    BallItem& second = OnFloor(8, 2.3f);
    (void)second;
    const engine::Ref<BallItem> firstRef(&first);
    const int points = PrefData::CurrentPoint();
    const int hits = *watch.hitEffects;
    spawnEvents.clear();
    Spawner().DestroyBiggestBallRandom();
    EXPECT_FALSE(firstRef.IsAlive() && firstRef->Owner().ActiveInHierarchy());
    EXPECT_EQ(LevelsOf(Dropped()), std::vector<int>{8});
    EXPECT_EQ(Dropped().front(), &second);
    EXPECT_EQ(PrefData::CurrentPoint(), points);
    EXPECT_EQ(*watch.hitEffects, hits);
    EXPECT_TRUE(spawnEvents.empty());

    // With no dropped ball nothing happens, and the held ball stays.
    Spawner().DespawnBall(second);
    // Only the held ball is left now, and the effect must not fall back on it.
    const BallItem* held = Input().CurrentBall();
    Spawner().DestroyBiggestBallRandom();
    EXPECT_EQ(Input().CurrentBall(), held);
    EXPECT_TRUE(held->Owner().ActiveInHierarchy());
}

}  // namespace
}  // namespace merge::test

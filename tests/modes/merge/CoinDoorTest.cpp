// The coin door from each of its callers in the merge scene: every gain drives the balance to the 32-bit
// limit and stops there, every price drives it to exactly 0 and a price above the balance changes nothing;
// each caller keeps its event timing (the delayed coins send event 101 only when they land).
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "data/prefs/CoinBalance.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/claims/ItemClaim.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/money/MoneyDI.h"
#include "meta/shop/ShopData.h"
#include "meta/shop/ShopItemViews.h"
#include "meta/shop/ShopPanel.h"
#include "meta/wheel/LuckyWheelData.h"
#include "meta/wheel/LuckyWheelUI.h"
#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/ResultUI.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "tests/modes/merge/MergeFixture.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/Constant.h"

namespace merge::test {
namespace {

// The limit in numbers is 2147483647, so a gain case with `below` 10 starts at 2147483637.
constexpr int kMax = std::numeric_limits<std::int32_t>::max();

// Plays the merge scene with a counter on the cash event, so a test can tell when the counters
// hear of a change apart from when the balance itself changes.
class CoinDoorTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        // Counts every cash event from here on, those of the set-up included; a test that reads
        // the counter zeroes it after its own SetCash and before the action.
        Qv::EventDispatcher::Instance().AddListener(
            Qv::EventCodes::OnCashChanged, Qv::EventDispatcher::SimpleCallback([this] { ++cashEvents; }));
    }
    // A failed ASSERT leaves only this helper, not the calling test: the click is skipped and the
    // case goes on to its balance check, which then fails as well.
    static void Press(ButtonBase* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << button->Owner().Name();
        button->InvokeOnClick();
    }
    // Closes what a payment left open (the more-coins popup, a popup that could not pay, the result).
    void CloseEverything() {
        Hud().HideAllPopup();
        // Closing one popup may let the next in the queue come up, so the front is read afresh
        // each round, with 0.4 s for it to go. Four rounds at most keep a queue that never empties
        // from hanging the test.
        for (int i = 0; i < 4 && !Hud().router->Queued().empty(); ++i) {
            if (UIBase* queued = Hud().router->Queued().front().Get()) queued->OnClose();
            Seconds(0.4);
        }
    }

    int cashEvents = 0;
};

// One run serves all the cases, so whatever a case leaves open would reach the next one; hence the
// clean-up at the end of each round.
TEST_F(CoinDoorTest, EveryGainStopsAtTheLimitOfTheBalance) {
    const struct {
        const char* caller;
        int below;  // the balance starts this far below the limit, under the caller's gain
        std::function<void()> gain;
    } cases[] = {
        {"a board merge's chain coins", 1,
         [this] {
             BallItem& made = OnFloor(3, 0.0f);
             Merge().ComboIndex = 10;  // every chain pays
             made.combo = 5;
             made.GetCoinWithCombo();
         }},
        {"the in-game gift", 10,
         [this] {
             Hud().OpenRewardIngame(1);
             Seconds(2.4);
             Hud().RewardIngame->ButtonClaim_OnClick();
             Frame();
         }},
        {"the in-game gift doubled", 10,
         [this] {
             Hud().OpenRewardIngame(2);
             Seconds(0.9);
             // Press demands a button that is active in the hierarchy, so the wait above has to be
             // long enough for the popup to show it.
             Press(Hud().RewardIngame->btnClaimX2.Get());
         }},
        {"a reward claim", 1,
         [] {
             ItemClaim{RewardType::Coin, 500}.Claim(3, false);
         }},
        {"the shop's free coins", 1,
         [this] {
             PrefData::SetCurrentCoinFree(1);
             Hud().OpenShopPanel();  // the pack takes its reward when the shop has opened
             Seconds(0.6);
             dynamic_cast<ShopPanel&>(*Hud().Shop).freeCoin->Buy();
         }},
        {"a league reward (the coin account's rule: a result beyond the limit is refused)", 300,
         [] {
             // From 2147483347, adding 301 would give 2147483648, one too many, and is refused
             // whole rather than cut to fit. The 300 that follows lands exactly on the limit,
             // which also shows that the refused call changed nothing.
             EXPECT_EQ(DataSystem::Money::MoneyDI::Coin().Plus(runtime::Decimal(301)).result,
                       DataSystem::Money::MoneyTransactionResult::Error);
             EXPECT_EQ(DataSystem::Money::MoneyDI::Coin().Plus(runtime::Decimal(300)).result,
                       DataSystem::Money::MoneyTransactionResult::Success);
         }},
    };
    Play();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        PrefData::SetCash(kMax - c.below);
        cashEvents = 0;
        c.gain();
        EXPECT_EQ(PrefData::Cash(), kMax);
        // Checked before any more time is stepped, so an event that comes late would not count
        // here. More than one is allowed.
        EXPECT_GE(cashEvents, 1) << "sent as the coins are written";
        Seconds(1.0);  // popups close, effects end
        CloseEverything();
    }
}

TEST_F(CoinDoorTest, TheDelayedCoinsReachTheLimitAtOnceAndTellTheCountersWhenTheyLand) {
    Play();
    // Only 5 of the 20 coins fit, so the balance is cut at the limit instead of running 15 past
    // it.
    PrefData::SetCash(kMax - 5);
    cashEvents = 0;
    PrefData::AddCashDelay(20, {0, 0, 0}, engine::Ref<engine::SceneObject>(&Hud().Game->Owner()));
    EXPECT_EQ(PrefData::Cash(), kMax);
    EXPECT_EQ(cashEvents, 0);
    Seconds(1.0);
    EXPECT_EQ(cashEvents, 1) << "the coin flight sends event 101 0.7 s later";
}

// Each price is tried one coin short and then exact: for the revive at 2000, a balance of 1999
// must stay 1999 and a balance of 2000 must become 0.
TEST_F(CoinDoorTest, EveryPriceTakesTheBalanceToExactlyNoneAndAPriceAboveItChangesNothing) {
    const struct {
        const char* caller;
        int price;
        std::function<void()> pay;
    } cases[] = {
        {"a coin revive", 2000,
         [this] {
             Manager().EndGame();
             Seconds(2.6);
             Hud().Result->ContinueByCoin();
         }},
        {"a booster for coins", Constant::BoosterCost,
         [this] {
             // With the reroll count at zero the booster is to be had for coins; the second press
             // needs the popup's coin button to be active one frame later.
             PrefData::SetBoosterReroll(0);
             Press(Hud().Game->boosterController->btnBoosterReroll.Get());
             Frame();
             Press(Hud().Booster->btnCoin.Get());
         }},
        {"a lucky-wheel spin for coins", LuckyWheelData::SpinPrice,
         [] { dynamic_cast<LuckyWheelUI&>(*Hud().Wheel).ButtonSpinCoin_OnClick(); }},
        {"a shop booster", ShopData::BoosterPrice,
         [] { dynamic_cast<ShopPanel&>(*Hud().Shop).boosters.front()->Buy(); }},
        {"the coin account", 700,
         [] { (void)DataSystem::Money::MoneyDI::Coin().Minus(runtime::Decimal(700)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        for (const int balance : {c.price - 1, c.price}) {
            // A fresh run for each balance, as the round before ended on the home panel with its
            // balls removed.
            Play();
            PrefData::SetCash(balance);
            c.pay();
            EXPECT_EQ(PrefData::Cash(), balance == c.price ? 0 : balance);
            Seconds(3.0);  // a spin, a fade, a revive's rest
            CloseEverything();
            Hud().OpenHomePanel();
            Spawner().DespawnAllBall();
            Seconds(0.5);
        }
    }
}

}  // namespace
}  // namespace merge::test

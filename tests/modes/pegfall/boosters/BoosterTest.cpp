// The boosters in the puzzle scene: the buttons' lock, counts and the ways a press pays (one owned, the
// purchase window's coins or ad, or nothing), the aiming machine with time stopped and the shooter off,
// the refund of a cancelled aim, and what each booster does to a fixture board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "tests/modes/pegfall/boosters/BoosterFixture.h"
#include "ui/panel/ButtonBase.h"
#include "ui/popups/PopupOverlayAll.h"
#include "ui/toast/ToastMultiple.h"

namespace Pegfall::test {
namespace {

// Tests address the board's pieces by these numbers, so a change to the board's numbering, levels,
// health or registration order has to be matched here and in the expected values below.
constexpr const char* kBoard = "boosters.json";
constexpr int kBoxNumber = 1;       // a box of health 2
constexpr int kSmallBall = 2;       // a ball of level 3 resting on it
constexpr int kBigBall = 3;         // a ball of level 5
constexpr int kCoveredBall = 4;     // a ball of level 5 under ice of health 2, registered after kBigBall
constexpr int kBarrelNumber = 5;
constexpr int kChainNumber = 6;

// The label of the newest toast, or "" when none shows.
std::string NewestToast() {
    // With no toast system or an empty list the result is "", so a test that expects a label fails
    // on the comparison and not on a null pointer.
    Nimbo::ToastSystem::ToastMultiple* toasts = Nimbo::ToastSystem::ToastMultiple::Instance();
    if (toasts == nullptr || toasts->Showing().empty()) return "";
    const engine::Text* text = toasts->Showing().back()->GetComponentInChildren<engine::Text>(true);
    return text != nullptr ? text->GetText() : "";
}

using BoosterButtonTest = BoosterTest;

// The scene is played with explicit arguments here; the tests that use the default ones find the
// hammer ready to use.
TEST_F(BoosterButtonTest, OnAFreshInstallEveryButtonIsLockedAndOnlyToasts) {
    PlayScene(kBoard, 1, 0);
    for (const BoosterType type : {BoosterType::Hammer, BoosterType::LevelUp, BoosterType::BiggestPop, BoosterType::Reroll}) {
        ButtonUseBooster& button = ButtonOf(type);
        EXPECT_FALSE(button.IsUnlocked()) << BoosterTypeName(type);
        EXPECT_TRUE(button.lockedPanel->ActiveSelf());
        EXPECT_FALSE(button.unlockedPanel->ActiveSelf());
        // No amount is stored by this test, so the 1 is what the preferences give when nothing was
        // set. A locked button still carries that count, which is why the lock and the count are
        // checked separately.
        EXPECT_EQ(button.textAmount->GetText(), "1") << "a player who never touched a booster owns one";
    }
    EXPECT_EQ(ButtonOf(BoosterType::Hammer).textUnlockLevel->GetText(), "Level 3");

    // A locked press must stop before any payment. The unchanged count, the idle hammer and the
    // absent window together rule out spending an owned booster, starting an aim and offering a
    // sale.
    Press(BoosterType::Hammer);
    Frame();
    EXPECT_EQ(NewestToast(), "Unlock at level 3");
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 1) << "nothing is spent";
    EXPECT_TRUE(Hammer().IsIdle());
    EXPECT_FALSE(IsPurchaseWindowOpen());

    // Level 2 completed: the hammer's button unlocks the next time it shows.
    (void)CampaignModeSystem::CampaignModeDI::SetLevelCompleted(2);
    ButtonUseBooster& hammer = ButtonOf(BoosterType::Hammer);
    // Hiding and showing the button makes it look at the campaign progress again. Completing level
    // 2 makes level 3 the next one, which meets the "Level 3" on the label.
    hammer.Owner().SetActive(false);
    hammer.Owner().SetActive(true);
    EXPECT_TRUE(hammer.IsUnlocked());
    EXPECT_TRUE(hammer.unlockedPanel->ActiveSelf());
    EXPECT_FALSE(hammer.lockedPanel->ActiveSelf());
}

// Each case sets the stored count, the coins and the ad's answer, then plays the scene anew and
// presses the hammer once. With one or more owned the aim opens directly; with none the purchase
// window decides whether it opens.
TEST_F(BoosterButtonTest, APressPaysOneWayOrNone) {
    enum class Choice { None, Coins, Ad, Close };
    struct Case {
        const char* label;
        int owned;
        int coins;
        Choice choice;
        GameAds::Result ad;
        // Whether the press ends in an open aim. A booster that was bought is spent by the same
        // press, so countAfter is 0 for a successful purchase and not 1.
        bool used;
        int countAfter;
        int coinsAfter;
        bool windowOpenAfter;
    };
    // The price is 500, so the two coin cases sit on either side of the limit: 500 - 500 leaves 0
    // and opens the aim, while 499 stays untouched and the window remains. An ad costs no coins
    // whether it is finished or skipped.
    const Case cases[] = {
        {"one owned", 2, 700, Choice::None, GameAds::Result::Finished, true, 1, 700, false},
        {"exactly 500 coins", 0, 500, Choice::Coins, GameAds::Result::Finished, true, 0, 0, false},
        {"499 coins", 0, 499, Choice::Coins, GameAds::Result::Finished, false, 0, 499, true},
        {"an ad watched to its end", 0, 100, Choice::Ad, GameAds::Result::Finished, true, 0, 100, false},
        {"an ad skipped", 0, 100, Choice::Ad, GameAds::Result::Skipped, false, 0, 100, true},
        {"the window closed", 0, 900, Choice::Close, GameAds::Result::Finished, false, 0, 900, false},
    };
    for (const Case& c : cases) {
        // The count and the coins are stored before the scene is played, so the button shows them
        // from the start. Coins are set by adding a difference, which may be negative: the first
        // case leaves 700, so the second adds -200 to reach 500.
        SCOPED_TRACE(c.label);
        (void)PrefData::SetBoosterAmount(BoosterType::Hammer, c.owned);
        (void)CoinBalance::Add(c.coins - CoinBalance::Balance());
        ads->answer = c.ad;
        PlayScene(kBoard);
        // An ASSERT, because a button that starts with the wrong count would make the results
        // after the press meaningless.
        ASSERT_EQ(ButtonOf(BoosterType::Hammer).textAmount->GetText(), std::to_string(c.owned));

        Press(BoosterType::Hammer);
        Frame();
        // Choice::None belongs to the case that owns boosters; there the press goes straight to
        // the aim and there is no window to answer.
        if (c.choice != Choice::None) {
            ASSERT_TRUE(IsPurchaseWindowOpen()) << "none owned: the purchase window";
            EXPECT_EQ(TimeScale(), 0.0f) << "the game waits under the window";
            EXPECT_TRUE(Hammer().IsIdle());
            PopupBuyBoosterWhilePlayingManager& window = *PurchaseWindow();
            EXPECT_EQ(window.textBoosterName->GetText(), "Hammer");
            EXPECT_EQ(window.textBoosterDescription->GetText(), "Destroy any object");
            EXPECT_EQ(window.textPriceCoin->GetText(), "500");
            Seconds(0.4);
            switch (c.choice) {
                case Choice::Coins: window.buttonBuyWithCoin->InvokeOnClick(); break;
                case Choice::Ad: window.buttonBuyWithAds->InvokeOnClick(); break;
                case Choice::Close: window.buttonClose->InvokeOnClick(); break;
                // Not reached, since the branch above excludes None; it is listed so that the
                // switch names every choice.
                case Choice::None: break;
            }
            Seconds(0.5);
        }
        // The state, the stored count, the label and the balance are compared together, so a
        // payment taken without an aim, or an aim opened without a payment, fails whichever way it
        // goes wrong.
        EXPECT_EQ(Hammer().StateName(), c.used ? "prepare" : "idle");
        EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), c.countAfter);
        EXPECT_EQ(ButtonOf(BoosterType::Hammer).textAmount->GetText(), std::to_string(c.countAfter));
        EXPECT_EQ(CoinBalance::Balance(), c.coinsAfter);
        EXPECT_EQ(IsPurchaseWindowOpen(), c.windowOpenAfter);
        // The placement name is recorded for a skipped ad as well as for a finished one, because
        // it belongs to the request and not to the result.
        if (c.choice == Choice::Ad) {
            EXPECT_EQ(ads->rewarded.back(), "peg_mode/buy_booster");
        }
        // Time stands still while the aim is open, or under a window still waiting for a choice.
        EXPECT_EQ(TimeScale(), c.used || c.windowOpenAfter ? 0.0f : 1.0f);
        // A refused payment leaves the window up with time stopped. Closing it here shows that the
        // player can still back out, and lets the next case start without an open window.
        if (c.windowOpenAfter) {
            PurchaseWindow()->buttonClose->InvokeOnClick();
            Seconds(0.5);
            EXPECT_TRUE(Hammer().IsIdle());
            EXPECT_EQ(TimeScale(), 1.0f) << "closing the window lets time run again";
        }
    }
}

// Stands for the merge game's more-coins panel, in which the player gets coins.
class MoreCoinPanel final : public UIBase {};

// Follows a purchase that is one coin short: the purchase window gives way to the coins window,
// the balance rises there, and closing that window takes up the waiting purchase again.
TEST_F(BoosterButtonTest, CoinsGotInTheCoinsWindowCompleteThePurchase) {
    // Builds the panel as a child of the slot it is given and sets its Group. The maker is kept in
    // a named variable because the same object is needed again to uninstall it at the end.
    const Shared::PopupMoreCoinEmbedManager::PanelMaker maker([](engine::RectTransform& slot) {
        const engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create("More Coin", &slot.Owner());
        const engine::Ref<MoreCoinPanel> panel = rect->Owner().AddComponent<MoreCoinPanel>();
        panel->Group = rect->Owner().AddComponent<engine::CanvasGroup>();
        return engine::Ref<UIBase>(panel);
    });
    // Installed before the purchase asks for the coins window, and taken out at the end because
    // the registration is static and would otherwise outlast this test.
    Shared::PopupMoreCoinEmbedManager::InstallPanelMaker(maker);
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 0);
    (void)CoinBalance::Add(499 - CoinBalance::Balance());
    PlayScene(kBoard);
    Press(BoosterType::Hammer);
    Seconds(0.5);
    PurchaseWindow()->buttonBuyWithCoin->InvokeOnClick();
    Seconds(0.5);
    EXPECT_FALSE(IsPurchaseWindowOpen()) << "the coins window in its place";
    Shared::PopupMoreCoinEmbedManager* coins = Shared::PopupMoreCoinEmbedManager::GetWindow();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->window->IsOpened());
    // The window is out of sight but has no decision yet. If leaving it for the coins window
    // counted as a close, the purchase would end here and the coins got later would buy nothing.
    EXPECT_FALSE(PurchaseWindow()->Decided());

    (void)CoinBalance::Add(1);  // a pack bought there
    // Closing the panel, not the added coin, is what resumes the purchase. The balance is then 499
    // + 1 = 500, exactly the price, so it ends at 0.
    coins->moreCoinUI->Close();
    Seconds(1.0);
    EXPECT_EQ(CoinBalance::Balance(), 0) << "bought without another press";
    EXPECT_EQ(Hammer().StateName(), "prepare");
    // The bought booster was added and spent at once: the aim is open and the stored count is back
    // at 0.
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 0);
    (void)Shared::PopupMoreCoinEmbedManager::UninstallPanelMaker(maker);
}

TEST_F(BoosterButtonTest, TheWindowNamesTheBoosterOnSale) {
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 0);
    (void)PrefData::SetBoosterAmount(BoosterType::LevelUp, 0);
    PlayScene(kBoard);
    Press(BoosterType::Hammer);
    Seconds(0.5);
    // This reference is kept through the later openings, so the test relies on one window object
    // being filled again for each booster.
    PopupBuyBoosterWhilePlayingManager& window = *PurchaseWindow();
    EXPECT_EQ(window.textBoosterName->GetText(), "Hammer");
    EXPECT_EQ(window.imageBoosterIcon->GetSprite(), window.hammerIcon);
    window.buttonClose->InvokeOnClick();
    Seconds(0.5);
    Press(BoosterType::LevelUp);
    Seconds(0.5);
    EXPECT_TRUE(IsPurchaseWindowOpen());
    EXPECT_EQ(window.textBoosterName->GetText(), "UPGRADE");
    EXPECT_EQ(window.textBoosterDescription->GetText(), "Increase ball level");
    EXPECT_EQ(window.imageBoosterIcon->GetSprite(), window.levelUpIcon);
    // Without this check, two null pointers would satisfy the icon comparison above.
    EXPECT_NE(window.levelUpIcon, nullptr);

    // A type the window has no texts for keeps what it shows and says so.
    window.buttonClose->InvokeOnClick();
    Seconds(0.5);
    (void)PopupBuyBoosterWhilePlayingManager::StaticOpen(BoosterType::Split);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Not code for booster type: Split"));
    // "UPGRADE" is left over from the opening before, which shows that the unknown type did not
    // clear or half fill the texts.
    EXPECT_EQ(window.textBoosterName->GetText(), "UPGRADE");
}

// Separates the reward from the opening that asked for it: the ad is requested in one opening,
// answered during the next, and must add its booster without deciding the second one.
TEST_F(BoosterButtonTest, ALateAdAnswerStillPaysButReleasesNoLaterOpening) {
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 0);
    // The ad's answer is held back until the test calls Answer, which leaves room to close the
    // window and open it again in between.
    ads->hold = true;
    PlayScene(kBoard);
    Press(BoosterType::Hammer);
    Seconds(0.5);
    PopupBuyBoosterWhilePlayingManager& window = *PurchaseWindow();
    window.buttonBuyWithAds->InvokeOnClick();
    // The second click comes while the first ad is still unanswered and must not request another,
    // or one purchase could show two ads.
    window.buttonBuyWithAds->InvokeOnClick();
    EXPECT_EQ(ads->rewarded.size(), 1u) << "one ad at a time";
    window.buttonClose->InvokeOnClick();
    Seconds(0.5);
    EXPECT_TRUE(Hammer().IsIdle()) << "closed: nothing bought yet";
    Press(BoosterType::Hammer);
    Seconds(0.5);
    ASSERT_TRUE(IsPurchaseWindowOpen());
    ads->Answer(GameAds::Result::Finished);
    Seconds(0.2);
    // The count goes from 0 to 1 and stays there. In the table above a finished ad ended at 0,
    // because its own opening was still waiting and went on to spend the booster.
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 1) << "the watched ad gives its booster";
    EXPECT_FALSE(window.Decided()) << "the new opening waits for its own choice";
    EXPECT_TRUE(IsPurchaseWindowOpen());
}

// ---- the aiming machine ----

TEST_F(BoosterTest, AnAimStopsTimeAndACancelGivesTheBoosterBack) {
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 1);
    PlayScene(kBoard);
    PieceShooter& shooter = Shooter();
    // The ball is placed high with nothing done to hold it, so it would fall during the wait below
    // if time ran. An unchanged height therefore shows that time has stopped.
    Ball(2, {0.0f, 2.0f, 0.0f});  // in the air
    const engine::Vector3 falling = Balls().back()->GetTransform().Position();
    Press(BoosterType::Hammer);
    Frame();
    BoosterHammerManager& hammer = Hammer();
    EXPECT_EQ(hammer.StateName(), "prepare");
    // The booster is paid for when the aim opens, not when it hits, so every way out of the aim
    // without a hit has to give it back.
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 0) << "spent before it acts";
    EXPECT_TRUE(ButtonOf(BoosterType::Hammer).noAmountPanel->ActiveSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    ASSERT_NE(hammer.windowGuide, nullptr);
    EXPECT_TRUE(hammer.windowGuide->IsOpeningOrOpened());
    EXPECT_TRUE(hammer.buttonCancelUse->Owner().ActiveInHierarchy());
    EXPECT_TRUE(PegfallModeManager::Instance()->IsUIBlocked());
    EXPECT_FALSE(shooter.Interactable);
    EXPECT_FALSE(hammer.IsReadyToUse()) << "only idle takes a new use";
    Seconds(1.0);
    // Compared exactly, without a tolerance: at a time scale of 0 the ball must not move at all,
    // even over a whole second of frames.
    EXPECT_EQ(Balls().back()->GetTransform().Position().y, falling.y) << "a ball in flight hangs";

    // No frame passes between the cancel and the checks, so the state, the refund, the time scale
    // and the UI lock must all change inside the click. The shooter alone follows later.
    hammer.buttonCancelUse->OnClick().Invoke();
    EXPECT_EQ(hammer.StateName(), "idle");
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 1);
    EXPECT_EQ(ButtonOf(BoosterType::Hammer).textAmount->GetText(), "1");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(PegfallModeManager::Instance()->IsUIBlocked());
    EXPECT_TRUE(hammer.windowGuide->IsClosingOrClosed());
    // The two waits bracket the 0.25 s delay: at 0.2 s the shooter is still off, at 0.3 s it is
    // on.
    Seconds(0.2);
    EXPECT_FALSE(shooter.Interactable) << "the shooter comes back 0.25 s later";
    Seconds(0.1);
    EXPECT_TRUE(shooter.Interactable);

    // The refund hangs on leaving "prepare". From "idle" the trigger has no transition, so it is
    // logged as an error and the count stays 1 and does not grow to 2.
    hammer.buttonCancelUse->OnClick().Invoke();
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 1) << "a cancel outside an aim changes nothing";
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Trigger 'cancel_prepare_use' not found on state 'idle' and AnyState")) << log.Dump();
}

TEST_F(BoosterTest, AnAimWithNothingLeftToHitEndsItselfWithTheRefund) {
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 1);
    PlayScene(kBoard);
    Press(BoosterType::Hammer);
    Frame();
    ASSERT_EQ(Hammer().StateName(), "prepare");
    // All the targets vanish while the aim is open. Nobody presses cancel, so the machine has to
    // notice this itself; otherwise time would stay stopped with nothing to tap.
    for (const engine::Ref<Piece>& piece : Manager().GetAllPieceAlive()) piece->DestroySelf();
    Frame(2);
    EXPECT_EQ(Hammer().StateName(), "idle");
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 1);
    EXPECT_EQ(TimeScale(), 1.0f);
    // The same empty board, now met from idle: the check for a target also guards the start, so
    // the aim does not open and the count stays at 1.
    Press(BoosterType::Hammer);
    Frame();
    EXPECT_TRUE(Hammer().IsIdle()) << "nothing to hit: the press does nothing and costs nothing";
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 1);
}

// ---- what each booster does ----

TEST_F(BoosterTest, TheHammerRemovesABallBreaksAnOverlayAndHitsAnyOtherPiece) {
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 5);
    PlayScene(kBoard);
    Seconds(1.0);  // the balls settle
    BoosterHammerManager& hammer = Hammer();
    const int moves = GamePlay().RemainingMoves;

    Press(BoosterType::Hammer);
    Frame();
    // The tap finds no target, so the aim stays open and the booster already paid for can still be
    // used on the box below.
    Tap(PieceNumbered(kChainNumber));
    EXPECT_EQ(hammer.StateName(), "prepare") << "a chain is never found";

    // The box: one trigger damage. The press is held through the swing; its release drops no ball.
    const engine::Vector3 box = PieceNumbered(kBoxNumber).GetTransform().Position();
    // The touch is injected in screen coordinates, so the box's world position goes through the
    // camera first. Down and up are sent separately so that the finger can stay down for the whole
    // swing.
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(box);
    engine::InputInjector::TouchDown(0, {screen.x, screen.y});
    // The target is taken on touch down: one frame later the machine is in "use", although the
    // finger has not been lifted.
    Frame();
    EXPECT_EQ(hammer.StateName(), "use");
    EXPECT_EQ(hammer.TargetPiece(), &PieceNumbered(kBoxNumber));
    EXPECT_EQ(TimeScale(), 0.0f) << "time stands still for the swing";
    EXPECT_TRUE(hammer.useVisual->ActiveSelf());
    // The swing finishes during this second although the time scale is 0, so it must not depend on
    // scaled time.
    Seconds(1.0);
    engine::InputInjector::TouchUp(0);
    Frame();
    EXPECT_EQ(hammer.StateName(), "idle");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(hammer.useVisual->ActiveSelf());
    // The box starts with health 2 and a hit takes 1, so it survives.
    EXPECT_EQ(PieceNumbered(kBoxNumber).Health, 1);
    EXPECT_TRUE(PieceNumbered(kBoxNumber).IsPieceAlive());
    EXPECT_EQ(GamePlay().RemainingMoves, moves) << "no move spent, no ball dropped";

    // The covered ball: the ice takes the hit, the ball stays.
    Press(BoosterType::Hammer);
    Frame();
    Tap(PieceNumbered(kCoveredBall));
    Seconds(1.0);
    Piece& covered = PieceNumbered(kCoveredBall);
    EXPECT_TRUE(covered.IsPieceAlive());
    ASSERT_NE(covered.Overlay, nullptr);
    // The overlay had health 2 and takes the whole hit. The hammer does not reach through to the
    // ball, whatever health the ice has left.
    EXPECT_EQ(covered.Overlay->Health, 1);

    // A plain ball goes, as a death that counts.
    Press(BoosterType::Hammer);
    Frame();
    // Cleared right before the tap, so the single event expected below can come from this use
    // alone.
    deadEvents.clear();
    Piece& small = PieceNumbered(kSmallBall);
    Tap(small);
    Seconds(1.0);
    EXPECT_FALSE(small.IsPieceAlive());
    EXPECT_EQ(Manager().FindPieceByNftId(kSmallBall), nullptr) << "out of the registry";
    ASSERT_EQ(deadEvents.size(), 1u);
    EXPECT_EQ(deadEvents[0].NftId, kSmallBall);
    // Five were owned and three were used, on the box, the ice and the ball: 5 - 3 = 2. The tap on
    // the chain cost nothing extra.
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 2);
}

TEST_F(BoosterTest, TheUpgradeTakesOnlyABallWithoutAnOverlay) {
    (void)PrefData::SetBoosterAmount(BoosterType::LevelUp, 1);
    PlayScene(kBoard);
    Seconds(1.0);
    BoosterLevelUpManager& upgrade = Upgrade();
    Press(BoosterType::LevelUp);
    Frame();
    ASSERT_EQ(upgrade.StateName(), "prepare");
    // Both taps miss on purpose within one aim. With a single upgrade owned, the later tap on the
    // big ball works only because the wrong taps neither close the aim nor use it up.
    Tap(PieceNumbered(kCoveredBall));
    Tap(PieceNumbered(kBarrelNumber));
    EXPECT_EQ(upgrade.StateName(), "prepare") << "a covered ball and a barrel choose nothing";

    // Taken before the tap, because the ball with this number is gone afterwards.
    const engine::Vector3 at = PieceNumbered(kBigBall).GetTransform().Position();
    levelUpEvents.clear();
    Tap(PieceNumbered(kBigBall));
    EXPECT_EQ(upgrade.StateName(), "use");
    EXPECT_EQ(TimeScale(), 0.0f);
    Seconds(1.0);
    EXPECT_EQ(upgrade.StateName(), "idle");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Manager().FindPieceByNftId(kBigBall), nullptr) << "replaced";
    ASSERT_EQ(levelUpEvents.size(), 1u);
    // The upgraded ball is a new piece that no longer answers to kBigBall, so it is reached
    // through the level-up event. Level 5 becomes 6.
    const BallPiece* made = levelUpEvents[0].BallPiece.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Level, 6);
    // Only x is compared, with some slack, since the ball may already move once time runs again.
    EXPECT_NEAR(made->GetTransform().Position().x, at.x, 0.05f);
}

TEST_F(BoosterTest, TheBiggestBallGoesTheEarliestOnATie) {
    (void)PrefData::SetBoosterAmount(BoosterType::BiggestPop, 1);
    PlayScene(kBoard);
    Seconds(1.0);
    // This booster has no aim: the press itself chooses the ball, so no tap follows.
    Press(BoosterType::BiggestPop);
    Frame();
    EXPECT_TRUE(Biggest().IsActing());
    EXPECT_EQ(TimeScale(), 0.0f);
    // The overlay is counted, so the 1 here has to fall back to 0 below; one left over would keep
    // taking touches after the action.
    EXPECT_EQ(::UI::PopupOverlayAll::ShowQueueCount(), 1) << "every touch is taken meanwhile";
    deadEvents.clear();
    Seconds(1.2);
    EXPECT_FALSE(Biggest().IsActing());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(::UI::PopupOverlayAll::ShowQueueCount(), 0);
    ASSERT_EQ(deadEvents.size(), 1u);
    // Both level 5 balls tie, and kCoveredBall comes later in the registry, so the choice must
    // replace its candidate only for a strictly higher level.
    EXPECT_EQ(deadEvents[0].NftId, kBigBall) << "level 5 twice: the one registered first";
    EXPECT_TRUE(PieceNumbered(kCoveredBall).IsPieceAlive());
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::BiggestPop), 0);
}

TEST_F(BoosterTest, TheReRollRenumbersEveryBallInPlaceAtOnce) {
    (void)PrefData::SetBoosterAmount(BoosterType::Reroll, 1);
    PlayScene(kBoard);
    Seconds(1.0);
    // A ball is remembered by its object and its spawn generation together, because a pool may
    // hand the same object out again for a new ball.
    struct Was {
        engine::Ref<BallPiece> ball;
        uint64_t generation;
        engine::Vector3 position;
        float angle;
    };
    std::vector<Was> before;
    float angle = 10.0f;
    for (const engine::Ref<BallPiece>& ball : Balls()) {
        // Gives each ball its own angle, 25, 40, 55 and so on, so that a turn lost or given to the
        // wrong ball shows up.
        angle += 15.0f;
        ball->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        before.push_back({ball, ball->SpawnGeneration(), ball->GetTransform().Position(), angle});
    }
    deadEvents.clear();
    // No frame runs between the press and the checks. The re-roll must be complete when the press
    // returns, and physics has no step in which to move a ball, which allows the tight tolerances
    // below.
    Press(BoosterType::Reroll);
    EXPECT_EQ(TimeScale(), 1.0f) << "no pause";
    const std::vector<engine::Ref<BallPiece>> now = Balls();
    ASSERT_EQ(now.size(), before.size());
    // Balls are paired by index, so the re-roll must also keep their order in the list.
    for (size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(now[i]->Level, 1);
        EXPECT_LE(now[i]->Level, 11);
        EXPECT_NEAR(now[i]->GetTransform().Position().x, before[i].position.x, 1e-4f);
        EXPECT_NEAR(now[i]->GetTransform().Position().y, before[i].position.y, 1e-4f);
        EXPECT_NEAR(now[i]->GetTransform().LocalEulerAngles().z, before[i].angle, 1e-3f) << "its turn kept";
        // Fails only when both the object and its generation are the same, which would mean the
        // old ball was left in place.
        EXPECT_FALSE(now[i] == before[i].ball && now[i]->SpawnGeneration() == before[i].generation) << "a new ball in its place";
    }
    EXPECT_TRUE(deadEvents.empty()) << "no goal counts a renumbered ball";
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Reroll), 0);
}

}  // namespace
}  // namespace Pegfall::test

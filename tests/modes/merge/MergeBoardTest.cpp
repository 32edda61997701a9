// The merge board's rules played frame by frame: drag and drop, merges, the level-10 rule, chains and
// their coins, scoring, and ball styles.
#include <set>

#include "modes/merge/GameMode.h"
#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/visuals/Fbf.h"
#include "modes/merge/visuals/GameEffect.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SurfaceMaterial.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"
#include "services/audio/SoundManager.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "ui/rating/RateDI.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

using engine::Vector2;

// One finger stays down through every case, so this is a single drag: press, two moves, then
// release. The ball is clamped to the span between the walls, shrunk by its own radius and
// kWallMargin. It keeps the spawn height throughout, and Triggerable stays false until the finger
// lifts.
TEST_F(MergeTest, DragKeepsTheHeldBallBetweenTheWallsAndTheReleaseDropsIt) {
    Play();
    BallItem& held = *Input().CurrentBall();
    EXPECT_FALSE(held.Triggerable);
    EXPECT_FALSE(held.Collider()->Enabled()) << "a held ball touches nothing";
    const float spawnY = Spawner().spawnPos->GetTransform().Position().y;
    // Both limits come from the live wall objects and this ball's radius, so the test still holds
    // if the scene's walls move or the first held ball has another size.
    const float maxX =
        BackgroundOf().right->GetTransform().Position().x - held.Radius() - GameInput::kWallMargin;
    const float minX =
        BackgroundOf().left->GetTransform().Position().x + held.Radius() + GameInput::kWallMargin;

    // pointerX is a world x that ScreenPointOf turns into the finger's screen position. ballX and
    // carrierX are where the ball and Input().cloud must end up; they differ only in the last
    // case, where the cloud stops kCarrierReach short of the ball.
    struct Case {
        float pointerX;
        float ballX;
        float carrierX;
    };
    // Far left clamps to the wall; near the right the carrier stops short and the ball goes on alone.
    const Case cases[] = {
        {-20.0f, minX, minX}, {0.5f, 0.5f, 0.5f}, {20.0f, maxX, maxX - GameInput::kCarrierReach}};
    // Case order matters: index 0 presses and the later ones move the same finger. The last case
    // leaves the ball at maxX, which is the place the release check after the loop relies on.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Vector2 pointer = MergeScenario::ScreenPointOf({c.pointerX, spawnY});
        if (i == 0) {
            engine::InputInjector::TouchDown(0, pointer);
        } else {
            engine::InputInjector::TouchMove(0, pointer);
        }
        Frame();
        EXPECT_TRUE(Input().isDowning);
        EXPECT_FALSE(held.Triggerable) << "only the release drops";
        EXPECT_NEAR(held.GetTransform().Position().x, c.ballX, 1e-3f) << c.pointerX;
        EXPECT_NEAR(held.GetTransform().Position().y, spawnY, 1e-3f);
        EXPECT_NEAR(Input().cloud->GetTransform().Position().x, c.carrierX, 1e-3f) << c.pointerX;
    }
    // The release lets the ball go from its clamped place, not from the finger's x of 20. The drop
    // may shift it sideways by up to kDropJitter, hence the wider tolerance than during the drag.
    engine::InputInjector::TouchUp(0);
    Frame();
    EXPECT_TRUE(held.Triggerable);
    EXPECT_NEAR(held.GetTransform().Position().x, maxX, GameInput::kDropJitter + 1e-3f);
}

TEST_F(MergeTest, ADropFallsWithGravityFourSendsItsLevelAndTheNextBallComesHalfASecondLater) {
    Play();
    BallItem& held = *Input().CurrentBall();
    const int level = held.Level;
    // Emptied after Play so that the equality checks below see only what this drop sends.
    spawnEvents.clear();
    sound->played.clear();  // the scene's music
    DropAt(1.0f);
    EXPECT_TRUE(held.Triggerable);
    EXPECT_FALSE(held.Hit);
    EXPECT_EQ(held.Body()->GravityScale(), 4.0f) << "a dropped ball falls at gravity 4";
    EXPECT_TRUE(held.Collider()->Enabled());
    // Dropping also moves the ball under the spawner's container, where the board's dropped balls
    // live.
    EXPECT_EQ(held.GetTransform().Parent(), &Spawner().container->GetTransform());
    EXPECT_NEAR(held.GetTransform().Position().x, 1.0f, GameInput::kDropJitter + 1e-4f);
    EXPECT_EQ(spawnEvents, std::vector<int>{level});
    EXPECT_EQ(Input().CurrentBall(), nullptr);
    EXPECT_EQ(sound->played, std::vector<std::string>{"drop"});
    EXPECT_EQ(static_cast<size_t>(*watch.tapEffects), 1u);

    // DropAt has already run 2 frames. These 24 bring the total to 26, short of the 30 that make
    // half a second; the next 9 bring it to 35, just past it. Together the two checks bracket the
    // delay from both sides.
    Seconds(0.4);
    EXPECT_EQ(Input().CurrentBall(), nullptr);
    Seconds(0.15);
    ASSERT_NE(Input().CurrentBall(), nullptr);
    EXPECT_NE(Input().CurrentBall(), &held);
    // The ball falls and lands on the floor.
    Seconds(2.0);
    // Hit turns true on landing. A resting ball's top is one diameter above the floor, and the
    // 0.05 leaves room for the physics contact to settle.
    EXPECT_TRUE(held.Hit);
    EXPECT_NEAR(held.PositionTop(), FloorTop() + 2.0f * held.Radius(), 0.05f);
}

// The press starts with one ball in hand and ends after that ball has gone back to the pool. The
// release must not act on the old ball: no event, no dropped ball, and the new game still hands
// out its own ball after the usual delay.
TEST_F(MergeTest, AReleaseAfterANewGameClearedTheHeldBallDropsNothing) {
    Play();
    engine::InputInjector::TouchDown(0, MergeScenario::DropPointOf(0.0f));
    Frame();
    ASSERT_TRUE(Input().isDowning);
    // The new-game popup clears the board (the held ball goes back to the pool) and starts again.
    Spawner().DespawnAllBall();
    Manager().StartGame();
    // Cleared after StartGame, so an event recorded from here on can come only from the release or
    // what follows it.
    spawnEvents.clear();
    engine::InputInjector::TouchUp(0);
    Frame();
    EXPECT_TRUE(spawnEvents.empty());
    EXPECT_TRUE(Dropped().empty());
    Seconds(0.6);
    ASSERT_NE(Input().CurrentBall(), nullptr);
    // An active owner shows that the hand holds a ball in play, not one still lying inactive in
    // the pool.
    EXPECT_TRUE(Input().CurrentBall()->Owner().ActiveInHierarchy());
    EXPECT_FALSE(Input().CurrentBall()->Triggerable);
}

// What counts is where the finger lifts: the press begins on the open board and slides onto the
// panel before the release. The ball then stays in hand, and the same ball is dropped by the next
// tap.
TEST_F(MergeTest, AReleaseOverUiDropsNothingAndOneWithoutAHeldBallOnlyTaps) {
    Play();
    // A UI panel over the lower half of the screen.
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    (void)engine::UiBuilder::CreateImage(
        "Panel", canvas->GetRectTransform(),
        engine::RectDef{{0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    Frame();
    const Vector2 board = MergeScenario::DropPointOf(0.0f);
    // Same x as the board point but lower on the screen, inside the half that the panel covers.
    const Vector2 panel{board.x, 300.0f};
    BallItem* held = Input().CurrentBall();
    const size_t taps = static_cast<size_t>(*watch.tapEffects);

    engine::InputInjector::TouchDown(0, board);
    Frame();
    engine::InputInjector::TouchMove(0, panel);
    Frame();
    // Guards the premise. If the panel were not under the finger, the checks after the release
    // would say nothing about UI blocking.
    ASSERT_TRUE(engine::EventSystem::Current()->IsPointerOverUI(0));
    engine::InputInjector::TouchUp(0);
    Frame();
    EXPECT_FALSE(held->Triggerable);
    EXPECT_EQ(static_cast<size_t>(*watch.tapEffects), taps);

    // Drop, then tap again before the next ball comes: only the tap effect.
    DropAt(0.0f);
    EXPECT_TRUE(held->Triggerable);
    spawnEvents.clear();
    // This tap comes 2 frames after the drop, well inside the half second in which the hand is
    // empty.
    DropAt(1.0f);
    EXPECT_TRUE(spawnEvents.empty());
    // Two more effects than at the start: one from the real drop and one from the empty-handed
    // tap. The release over the panel added none.
    EXPECT_EQ(static_cast<size_t>(*watch.tapEffects), taps + 2);
}

// One row per merge of two balls of `level`; the ball made is level + 1.
struct MergeCase {
    int level;
    bool sideBySide;  // at one height (merged directly): the merge takes the second ball's place
    // From level 1 up the points are 4 * (level + 1), for example 4 * 4 = 16 for two level-3
    // balls. Level 0 stands outside that pattern with 6.
    int points;
    // Expected when the ball made is level 7, 8 or 9. Making a level 10 queues nothing, nor does
    // making a level 6 or lower.
    const char* popup;  // HUD request of the first ball of the new level, if any
};

// Each parameter is a test of its own with a fresh boot and save, so "first ball of the new level"
// holds for every row whatever ran before it.
class MergeLevelTest : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeLevelTest, TwoTouchingBallsOfALevelBecomeOneOfTheNextAtTheLowerOnesPlace) {
    const MergeCase& c = GetParam();
    Play();
    const float r = RadiusOf(c.level);
    // Centres end up 1.98 r apart in both layouts, a little less than the 2 r at which two balls
    // just touch. For r = 0.5 that is 0.99 against 1.0, so the contact exists from the start and
    // no fall is needed.
    BallItem& first = OnFloor(c.level, -r * 0.99f);
    // Stacked: the second one rests on the first (it is higher); side by side: the same height.
    BallItem& second = c.sideBySide ? OnFloor(c.level, r * 0.99f)
                                    : Place(c.level, {-r * 0.99f, FloorTop() + r * 2.98f}, false);
    // Read before the merge, because both balls leave the board during it. In a tie, the place of
    // the second argument to SpawnNewMergeBall is the one expected.
    const Vector2 lowerPlace = c.sideBySide ? second.WorldPosition() : first.WorldPosition();
    spawnEvents.clear();
    BoardWatch::ClearQueue();
    // Effects, score and level counts are compared as differences from here, so whatever boot and
    // Play left in them does not matter.
    const int hitsBefore = *watch.hitEffects;
    const int scoreBefore = PrefData::CurrentPoint();
    const int countBefore = Spawner().levels[static_cast<size_t>(c.level + 1)];
    if (c.sideBySide) {
        // Exactly level (a physics step would leave one a hair lower): the tie goes to the second ball.
        Spawner().SpawnNewMergeBall(first, second);
    } else {
        Frame(2);  // the next fixed step: the contact merges them
    }

    const std::vector<BallItem*> balls = Dropped();
    // Stops the test unless exactly one ball is left, since the next line takes the front of the
    // list and must not do so on an empty one.
    ASSERT_EQ(LevelsOf(balls), std::vector<int>{c.level + 1});
    BallItem& merged = *balls.front();
    EXPECT_LT((merged.WorldPosition() - lowerPlace).Magnitude(), 0.02f);
    EXPECT_FALSE(first.Owner().ActiveInHierarchy());
    EXPECT_FALSE(second.Owner().ActiveInHierarchy());
    // A merge of two balls that were in no chain starts a new one at 1.
    EXPECT_EQ(merged.combo, 1);
    EXPECT_EQ(PrefData::CurrentPoint() - scoreBefore, c.points);
    EXPECT_EQ(Hud().Game->ScoreText(), std::to_string(PrefData::CurrentPoint()));
    EXPECT_EQ(BoardWatch::LastHitText(), std::to_string(c.points));
    EXPECT_EQ(spawnEvents, std::vector<int>{c.level + 1});
    EXPECT_EQ(*watch.hitEffects - hitsBefore, 1);
    EXPECT_EQ(sound->played.back(), "merge");
    EXPECT_EQ(BoardWatch::Queued(),
              c.popup != nullptr ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
    // The counter of the new level rises by 2 for the single ball made, so it must not be read as
    // the number of balls on the board.
    EXPECT_EQ(Spawner().levels[static_cast<size_t>(c.level + 1)] - countBefore, 2) << "a merge counts twice";
}

// Levels 0 to 9 are the ones that can merge; level 10 has its own test below. Level 0 runs in both
// layouts to compare them with the same points.
INSTANTIATE_TEST_SUITE_P(Levels, MergeLevelTest,
                         ::testing::Values(MergeCase{0, false, 6, nullptr}, MergeCase{0, true, 6, nullptr},
                                           MergeCase{1, false, 8, nullptr}, MergeCase{2, false, 12, nullptr},
                                           MergeCase{3, true, 16, nullptr}, MergeCase{4, false, 20, nullptr},
                                           MergeCase{5, false, 24, nullptr},
                                           MergeCase{6, false, 28, "newBall 7"},
                                           MergeCase{7, true, 32, "newBall 8"},
                                           MergeCase{8, false, 36, "newBall 9"},
                                           MergeCase{9, false, 40, nullptr}),
                         [](const ::testing::TestParamInfo<MergeCase>& param) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. Level 0 appears twice, so the layout has to be part of
                             // the name.
                             return "Level" + std::to_string(param.param.level) +
                                    (param.param.sideBySide ? "SideBySide" : "Stacked");
                         });

// Level 10 is the top: the pair overlaps just like the stacked merge cases, yet nothing new is
// made. The lower ball leaves without score or event, and comparing pointers proves that the
// survivor is the original upper ball, not a replacement.
TEST_F(MergeTest, TwoLevelTenBallsDoNotMergeAndTheLowerOneGoes) {
    Play();
    const float r = RadiusOf(10);
    BallItem& lower = OnFloor(10, -0.5f);
    BallItem& upper = Place(10, {-0.5f, FloorTop() + r * 2.98f}, false);
    spawnEvents.clear();
    const int score = PrefData::CurrentPoint();
    Frame(2);
    EXPECT_EQ(Dropped(), std::vector<BallItem*>{&upper});
    EXPECT_FALSE(lower.Owner().ActiveInHierarchy());
    EXPECT_EQ(PrefData::CurrentPoint(), score);
    EXPECT_TRUE(spawnEvents.empty());
}

TEST_F(MergeTest, ABallTouchingTwoOthersOfItsLevelInOneStepMergesOnce) {
    Play();
    // The floor balls' centres are 2.04 r apart, so they do not touch each other. The third is
    // 1.02 r sideways and 1.6 r above each, a distance of about 1.9 r, so it overlaps both in the
    // same step.
    const float r = RadiusOf(2);
    // Two on the floor, the third pressed into both at once.
    (void)OnFloor(2, -r * 1.02f);
    (void)OnFloor(2, r * 1.02f);
    (void)Place(2, {0.0f, FloorTop() + r * 2.6f}, false);
    spawnEvents.clear();
    Frame(2);
    std::vector<int> levels = LevelsOf(Dropped());
    // Sorted because the test does not fix which floor ball takes part, nor the order of the list
    // afterwards.
    std::sort(levels.begin(), levels.end());
    // Three level-2 balls become one 3 and one untouched 2. A ball used up by its first contact
    // must not count again in the second one.
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(spawnEvents, std::vector<int>{3});
}

TEST_F(MergeTest, ADroppedBallStopsBouncingAtItsFirstTouchOfABallWhateverMaterialItHeld) {
    Play();
    const engine::Ref<engine::SurfaceMaterial> normal = Merge().physicsMaterial2D_Normal;
    const engine::Ref<engine::SurfaceMaterial> noBounce = Merge().physicsMaterial2D_NoBounce;
    // If both names meant the same material, the comparisons below could not tell a change from no
    // change.
    ASSERT_FALSE(normal == noBounce);
    // Levels 3 and 1 differ on purpose: balls of one level would merge at the touch and leave
    // nothing to inspect.
    const float r3 = RadiusOf(3);
    const float r1 = RadiusOf(1);
    BallItem& lower = OnFloor(3, 0.0f);
    EXPECT_TRUE(lower.Body()->SharedMaterial() == normal) << "a new ball bounces";
    Seconds(0.3);
    EXPECT_TRUE(lower.Body()->SharedMaterial() == normal) << "the floor leaves the bounce";

    // Starts 0.05 above resting contact, so the touch comes from a short real fall inside the
    // loop.
    BallItem& upper = Place(1, {0.0f, FloorTop() + 2.0f * r3 + r1 + 0.05f}, false);
    const Vector2 above = upper.WorldPosition();
    struct Case {
        const char* held;  // what the upper ball holds when it comes down on the lower one
        engine::Ref<engine::SurfaceMaterial> material;
    };
    // Fresh, holding the no-bounce one already (the common touch), given the bouncing one back, and none.
    const Case cases[] = {{"fresh", normal}, {"no-bounce", noBounce}, {"normal", normal}, {"none", {}}};
    for (const Case& c : cases) {
        // Each round puts the same ball back at its start with the case's material and no speed,
        // so the four falls differ only in what the ball holds. The last case clears the material
        // altogether.
        upper.Body()->SetSharedMaterial(c.material);
        upper.Body()->SetPosition(above);
        upper.Body()->SetVelocity({});
        Seconds(0.5);
        EXPECT_TRUE(upper.Hit) << c.held;
        EXPECT_TRUE(upper.Body()->SharedMaterial() == noBounce) << c.held;
        EXPECT_TRUE(lower.Body()->SharedMaterial() == noBounce) << c.held << ": the touched ball too";
    }
}

TEST_F(MergeTest, AChainPassesItsComboOnWithinASecondAndPaysCoins) {
    Play();
    // A level-1 ball on the floor and two level-0 balls above it: 0+0 makes a 1 (combo 1, no coins) that
    // falls on the other 1 within the second: 1+1 makes a 2 with combo 2 (badge 1, one coin).
    const float r0 = RadiusOf(0);
    // The two level-0 centres are 2 r0 - 0.05 apart, so they overlap and merge at once. The lower
    // of them hangs 0.3 above the level-1 ball, and the ball they make takes its place there
    // before it drops.
    const float r1 = RadiusOf(1);
    (void)OnFloor(1, 0.0f);
    (void)Place(0, {0.0f, FloorTop() + 2.0f * r1 + r0 + 0.3f}, false);
    (void)Place(0, {0.0f, FloorTop() + 2.0f * r1 + 3.0f * r0 + 0.25f}, false);
    // A chain of 2 is within a ComboIndex of 10, so its coin does not depend on the random roll.
    Merge().ComboIndex = 10;  // every chain pays
    const int cash = PrefData::Cash();
    // Long enough for both merges, yet under the one second after which a chain lapses, so the
    // combo can still be read as 2 below.
    Seconds(0.6);
    ASSERT_EQ(LevelsOf(Dropped()), std::vector<int>{2});
    EXPECT_EQ(BoardWatch::Badges(), std::vector<std::string>{"COMBO x1"});
    EXPECT_EQ(PrefData::Cash() - cash, 1);
    EXPECT_EQ(*watch.coinEffects, 1);
    BallItem& made = *Dropped().front();
    EXPECT_EQ(made.combo, 2);
    // The last merge happened somewhere within the previous 0.6 s, so a further full second surely
    // passes the limit.
    Seconds(1.0);
    EXPECT_EQ(made.combo, 0) << "a second without a merge ends the chain";
}

// SetCombo is called directly on one resting ball, which tests the payout without having to build
// real chains of up to nine merges.
TEST_F(MergeTest, ChainCoinsFollowTheComboTableAndTheComboIndexRoll) {
    Play();
    BallItem& ball = OnFloor(5, 0.0f);
    struct Case {
        int comboIndex;
        int percent;
        int combo;
        int coins;
    };
    // The table levels off at 10 coins: combos 7 and 9 pay the same. Percent is set to 0 or 100 so
    // the roll cannot make the result random, as no roll of 0..99 is below 0 and every one is
    // below 100. The last row checks the border: combo 3 with ComboIndex 3 still pays its 2 coins.
    const Case cases[] = {
        // Chains up to ComboIndex always pay, by the table.
        {10, 0, 1, 0},
        {10, 0, 2, 1},
        {10, 0, 3, 2},
        {10, 0, 4, 4},
        {10, 0, 5, 6},
        {10, 0, 6, 8},
        {10, 0, 7, 10},
        {10, 0, 9, 10},
        // Longer chains pay only when the roll (0..99) is below Percent.
        {3, 0, 4, 0},
        {3, 100, 4, 4},
        {3, 0, 3, 2},
    };
    for (const Case& c : cases) {
        Merge().ComboIndex = c.comboIndex;
        Merge().Percent = c.percent;
        // Taken anew in each round because the coins add up over the cases.
        const int cash = PrefData::Cash();
        ball.SetCombo(c.combo);
        EXPECT_EQ(PrefData::Cash() - cash, c.coins) << "combo " << c.combo << " index " << c.comboIndex;
    }
    // Not playing (balls settling after going home): no coins, no badge.
    Manager().IsPlaying = false;
    const int badges = static_cast<int>(TextShowupManager::Instance()->comboUiList.size());
    const int cash = PrefData::Cash();
    ball.SetCombo(5);
    EXPECT_EQ(PrefData::Cash(), cash);
    EXPECT_EQ(static_cast<int>(TextShowupManager::Instance()->comboUiList.size()), badges);
}

// The prompt needs all of these: a chain of at least kRateCombo, a stored count that reaches 2
// with it, an interstitial seen, and a rating never opened.
TEST_F(MergeTest, LongChainsCountTowardTheRatingPromptWhichComesOnceThePlayerSawAnAd) {
    Play();
    BallItem& ball = OnFloor(5, 0.0f);
    struct Case {
        const char* what;
        int storedCombos;  // "rate"/"comboCount" before the chain
        int openCount;     // "rate"/"openCount"
        int inter;         // interstitials seen
        int combo;
        int combosAfter;
        bool prompt;
    };
    // The count goes up even where the prompt is held back. With 1 stored, a long chain makes it 2
    // and asks; the same chain with no interstitial seen also makes it 2 but asks nothing.
    const Case cases[] = {
        {"a short chain counts nothing", 1, 0, 1, BallItem::kRateCombo - 1, 1, false},
        {"the first long chain only counts", 0, 0, 1, BallItem::kRateCombo, 1, false},
        {"the second long chain asks", 1, 0, 1, BallItem::kRateCombo, 2, true},
        {"a longer chain asks too", 5, 0, 1, BallItem::kRateCombo + 3, 6, true},
        {"not before an interstitial", 1, 0, 0, BallItem::kRateCombo, 2, false},
        {"not once the rating was opened", 1, 1, 1, BallItem::kRateCombo, 2, false},
    };
    for (const Case& c : cases) {
        // All three stored values are written in each round, since the chain before has changed
        // the count.
        RateSystem::RateDI::SetComboCount(c.storedCombos);
        (*(*Nimbo::SaveGameSystem::SaveGame::Default())["rate"])["openCount"]->SetInt(c.openCount);
        PrefData::SetCurrentInter(c.inter);
        rate->requests.clear();
        ball.SetCombo(c.combo);
        EXPECT_EQ(RateSystem::RateDI::ComboCount(), c.combosAfter) << c.what;
        EXPECT_EQ(rate->requests, c.prompt ? std::vector<bool>{true} : std::vector<bool>{}) << c.what;
    }
}

TEST_F(MergeTest, ScoringDoublesWithDoubleCoinAndOffersEachThousandOnce) {
    struct Case {
        int start;
        int points;
        bool doubleCoin;
        int score;
        const char* text;     // floating text, if any
        const char* request;  // HUD request, if any
    };
    // Rows share one game, so their order matters: 1990 + 20 = 2010 crosses 2000 and makes offer
    // 2, and the 2010 row depends on that offer being remembered. Doubling applies to the score
    // and the floating text alike: 12 gives 24 in both. Taking points away shows no text.
    const Case cases[] = {
        {0, 12, false, 12, "12", nullptr},
        {0, 12, true, 24, "24", nullptr},
        {1990, 20, false, 2010, "20", "rewardIngame 2"},
        {2010, 8, false, 2018, "8", nullptr},  // the second thousand was offered already
        {500, -500, false, 0, nullptr, nullptr},
    };
    Play();
    for (const Case& c : cases) {
        PrefData::SetCurrentPoint(c.start);
        PrefData::SetDoubleCoin(c.doubleCoin);
        // Texts and queue are emptied so that an empty string below means "nothing shown by this
        // row" and not a leftover from the row before.
        BoardWatch::ClearHitTexts();
        BoardWatch::ClearQueue();
        PrefData::AddPoint(c.points, {1.0f, 2.0f});
        EXPECT_EQ(PrefData::CurrentPoint(), c.score) << c.start << " + " << c.points;
        EXPECT_EQ(Hud().Game->ScoreText(), std::to_string(c.score));
        EXPECT_EQ(BoardWatch::LastHitText(), c.text != nullptr ? c.text : "");
        EXPECT_EQ(BoardWatch::LastQueued(), c.request != nullptr ? c.request : "");
    }
}

TEST_F(MergeTest, AStyleChangeRedrawsEveryBallAndLookupsFollowTheirStyleGroup) {
    Play();
    BallItem& a = OnFloor(3, -2.0f);
    BallItem& b = OnFloor(6, 2.0f);
    const BallConfigData& config = *Merge().BallConfig;
    EXPECT_EQ(a.icon->GetSprite(), config.GetBallIcon(3, static_cast<int>(BallStyle::Fruit)));

    MergeScenario::SelectStyle(static_cast<int>(BallStyle::Xmas));
    // The current style is kept in three places: the saved preference, GameMode and the manager. A
    // style change must bring all of them into line.
    EXPECT_EQ(PrefData::BallStyle(), BallStyle::Xmas);
    EXPECT_EQ(GameMode::Instance()->gameStyle, BallStyle::Xmas);
    EXPECT_EQ(Manager().gameStyle, BallStyle::Xmas);
    // Xmas balls are drawn from a list of frames by a separate object, so the plain icon is
    // switched off and the frame player takes over with the list for the ball's level.
    for (BallItem* ball : {&a, &b}) {
        EXPECT_FALSE(ball->icon->Owner().ActiveSelf());
        EXPECT_TRUE(ball->fbf->Owner().ActiveInHierarchy());
        EXPECT_EQ(ball->fbf->frames, config.GetBallListIcon(ball->Level));
    }
    Seconds(0.25);  // the frames move on
    // After 15 frames of play the third picture of the level's list is due, so this check depends
    // on the animation's speed.
    EXPECT_EQ(b.fbf->icon->GetSprite(), config.GetBallListIcon(6)[2]);
    EXPECT_EQ(config.BallGroup[static_cast<size_t>(BallStyle::Xmas)].BallName[6], config.GetBallName(6));
    // The held ball redraws too.
    EXPECT_TRUE(Input().CurrentBall()->fbf->Owner().ActiveInHierarchy());

    MergeScenario::SelectStyle(static_cast<int>(BallStyle::Planet));
    // Going back to a still style must undo both switches, or the animated picture would remain
    // over the plain one.
    EXPECT_TRUE(a.icon->Owner().ActiveSelf());
    EXPECT_FALSE(a.fbf->Owner().ActiveSelf());
    EXPECT_EQ(a.icon->GetSprite(), config.GetBallIcon(3, static_cast<int>(BallStyle::Planet)));

    // By-style lookups test the asked style's group, whatever the current one.
    EXPECT_EQ(config.GetBallIcon(4, static_cast<int>(BallStyle::Vorla)),
              config.BallGroup[static_cast<size_t>(BallStyle::Vorla)].Ball[4].Icons.front());
    // Candy keeps its pictures in Icons by level, while Vorla keeps them inside its Ball entries.
    // Each is asked for while another style is current, so a lookup that chose the layout by the
    // current style would fail here.
    MergeScenario::SelectStyle(static_cast<int>(BallStyle::Vorla));
    EXPECT_EQ(config.GetBallIcon(4, static_cast<int>(BallStyle::Candy)),
              config.BallGroup[static_cast<size_t>(BallStyle::Candy)].Icons[4]);
    // Random pictures come from the first five styles only.
    std::set<std::string> seen;
    // Many draws, so that a picture from an excluded style would very likely turn up among the
    // names.
    for (int i = 0; i < 500; ++i) seen.insert(config.GetRandomBallIcon()->name);
    for (const std::string& name : seen) {
        EXPECT_EQ(name.find("Xmas"), std::string::npos) << name;
        EXPECT_EQ(name.find("Vorla"), std::string::npos) << name;
    }
    // Guards against a draw stuck on a few pictures, which would pass the name checks without
    // proving anything.
    EXPECT_GT(seen.size(), 40u);
    // A stored style beyond the table draws the first style, with an error.
    PrefData::SetBallStyleIndex(42);
    // GetBallIcon without a style argument uses the current style, so 42 is put into both the
    // preference and GameMode. The lookup must fall back to style 0 and not read past the table.
    GameMode::Instance()->gameStyle = static_cast<BallStyle>(42);
    EXPECT_EQ(config.GetBallIcon(1), config.GetBallIcon(1, 0));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "no ball style 42"));
}

}  // namespace
}  // namespace merge::test

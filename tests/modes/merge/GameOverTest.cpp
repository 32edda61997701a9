// The danger check, its 2 s real-time confirmation, the game-over sequence and the revive.
#include "modes/merge/hud/GameUI.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

using engine::Vector2;

class GameOverTest : public MergeTest {
protected:
    // A landed level-2 ball resting on a shelf above the danger line; returns once its contact started the
    // confirmation (so the times below count from the check).
    BallItem& BallAboveTheLine() {
        shelf_ = engine::SceneObject::Create("Shelf");
        const float shelfTop = Manager().MaxPos + 0.5f;
        shelf_->GetTransform().SetPosition({-2.0f, shelfTop - 0.1f, 0.0f});
        (void)shelf_->AddComponent<engine::BoxShape>(Vector2{2.0f, 0.2f});
        BallItem& ball = Place(2, {-2.0f, shelfTop + RadiusOf(2) - 0.01f}, true);
        for (int i = 0; i < 10 && !Manager().isCheckingEndGame; ++i) Frame();
        EXPECT_TRUE(Manager().isCheckingEndGame);
        EXPECT_TRUE(Spawner().hintLine->isPlayEffect) << "a ball above half the line makes it blink";
        return ball;
    }

    engine::Ref<engine::SceneObject> shelf_;
};

enum class During { Nothing, HalfTimeScale, TimeScaleZero, ShelfRemoved, Locked, MergedAway };

struct ConfirmCase {
    const char* name;
    During during;
    bool ends;
};

class ConfirmTest : public GameOverTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, ALandedBallStillAboveTheLineTwoRealSecondsLaterEndsTheGame) {
    const ConfirmCase& c = GetParam();
    Play();
    EXPECT_FLOAT_EQ(Manager().MaxPos, Spawner().hintLine->Height());
    EXPECT_FLOAT_EQ(Manager().WarningPos, Manager().MaxPos * 0.5f);
    BallItem& ball = BallAboveTheLine();
    Seconds(1.0);
    switch (c.during) {
        case During::Nothing:
            break;
        case During::HalfTimeScale:
            engine::Time::SetScale(0.5f);
            break;
        case During::TimeScaleZero:  // a popup holds the board (new-ball, recommended ball)
            engine::Time::SetScale(0.0f);
            break;
        case During::ShelfRemoved:
            shelf_->SetActive(false);
            break;
        case During::Locked:
            Manager().LockEndGame(true);
            break;
        case During::MergedAway:
            ball.Die(false);
            break;
    }
    Seconds(0.95);
    EXPECT_FALSE(Manager().isEndGame) << "not before two seconds";
    for (int i = 0; i < 6 && !Manager().isEndGame; ++i) Frame();
    EXPECT_FALSE(Manager().isCheckingEndGame);
    ASSERT_EQ(Manager().isEndGame, c.ends);
    if (!c.ends) {
        EXPECT_FALSE(TimeManager::Instance()->IsPause);
        Seconds(3.0);
        EXPECT_FALSE(Manager().isEndGame);
        EXPECT_NE(BoardWatch::LastQueued(), "result");
        return;
    }
    // Input stops, the balls freeze, all UI input is blocked; the result popup comes 2 s later and UI
    // input 0.5 s after that, in real time whatever the time scale.
    EXPECT_TRUE(TimeManager::Instance()->IsPause);
    EXPECT_TRUE(Hud().IsLockBack());
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    for (const BallItem* b : Dropped()) {
        EXPECT_EQ(b->Body()->Constraints(), engine::BodyConstraints::FreezeAll);
        EXPECT_EQ(b->Body()->GravityScale(), 0.0f);
    }
    Seconds(1.95);
    EXPECT_NE(BoardWatch::LastQueued(), "result");
    Seconds(0.1);
    EXPECT_EQ(BoardWatch::LastQueued(), "result");
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    Seconds(0.5);
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    EXPECT_FALSE(Hud().IsLockBack());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmTest,
    ::testing::Values(ConfirmCase{"StaysAbove", During::Nothing, true},
                      ConfirmCase{"StaysAboveAtHalfTimeScale", During::HalfTimeScale, true},
                      // The sequence waits in real time, so a popup at time scale 0 cannot lock the UI.
                      ConfirmCase{"StaysAboveWhileTimeStands", During::TimeScaleZero, true},
                      ConfirmCase{"FallsBelowTheLineInTime", During::ShelfRemoved, false},
                      ConfirmCase{"CheckLockedMeanwhile", During::Locked, false},
                      ConfirmCase{"MergedAwayMeanwhile", During::MergedAway, false}),
    [](const ::testing::TestParamInfo<ConfirmCase>& param) { return std::string(param.param.name); });

TEST_F(GameOverTest, AReviveClearsTheTopOfTheBoxFreesTheBallsAndLocksTheCheckForASecond) {
    Play();
    BallItem& low = OnFloor(0, 2.0f);
    BallItem& falling = Place(1, {2.5f, 1.0f}, false);  // in the air: not landed, so it stays
    BallItem& high = BallAboveTheLine();
    // The player has just dropped: no held ball when the game ends (the input lets go of it too, or the
    // pool could hand the same object back as `again` below while the input still holds it).
    Spawner().DespawnCurrentBall();
    Input().SetCurrentBall(nullptr);
    Seconds(2.1);
    ASSERT_TRUE(Manager().isEndGame);

    MergeScenario::Revive();
    EXPECT_FALSE(high.Owner().ActiveInHierarchy());
    EXPECT_TRUE(low.Owner().ActiveInHierarchy());
    EXPECT_TRUE(falling.Owner().ActiveInHierarchy());
    EXPECT_FALSE(Manager().isEndGame);
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    EXPECT_TRUE(Manager().isLockEndGame);
    for (const BallItem* b : Dropped()) {
        EXPECT_EQ(b->Body()->Constraints(), engine::BodyConstraints::None);
        EXPECT_EQ(b->Body()->GravityScale(), 4.0f) << "dropped balls fall at gravity 4 again";
    }
    // Another ball above the line within the locked second starts no check.
    BallItem& again = Place(2, {-2.0f, Manager().MaxPos + 0.5f + RadiusOf(2) - 0.01f}, true);
    Frame(3);
    EXPECT_FALSE(Manager().isCheckingEndGame);
    Seconds(0.6);
    ASSERT_NE(Input().CurrentBall(), nullptr) << "a new held ball after the usual delay";
    EXPECT_EQ(Input().CurrentBall()->Body()->GravityScale(), 0.0f);
    Seconds(0.5);
    EXPECT_FALSE(Manager().isLockEndGame);
    EXPECT_TRUE(again.Owner().ActiveInHierarchy());
}

TEST_F(GameOverTest, ABallClearedWhileItShakesIsReusedWhereItIsPlaced) {
    Play();
    BallItem& ball = OnFloor(3, -1.0f);
    Manager().EndGame();
    Frame(3);  // shaking
    // The board is cleared mid-shake (leaving through the result popup) and a new game reuses the ball.
    Spawner().DespawnAllBall();
    Manager().StartGame();
    BallItem& again = OnFloor(3, 2.0f);
    ASSERT_EQ(&again, &ball) << "the pool hands the same ball out again";
    Seconds(2.0);
    EXPECT_NEAR(again.WorldPosition().x, 2.0f, 0.05f);
    EXPECT_EQ(again.GetTransform().LocalScale(), engine::Vector3::One());
}

TEST_F(GameOverTest, LeavingTheSceneDuringTheGameOverSequenceGivesUiInputBack) {
    Play();
    Manager().EndGame();
    ASSERT_FALSE(engine::EventSystem::Current()->IsEnabled());
    ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
    Frame();
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
}

TEST_F(GameOverTest, DropsPileUpUntilOneStaysAboveTheLineAndTheResultIsQueued) {
    // The whole road with real input: drops pile up until one stays above the line.
    Play();
    float x = -3.0f;
    for (int drop = 0; drop < 400 && !Manager().isEndGame; ++drop) {
        if (BoardWatch::LastQueued() != "result") BoardWatch::ClearQueue();  // the gift, the new ball
        if (Input().CurrentBall() != nullptr) {
            DropAt(x);
            x = x > 2.5f ? -3.0f : x + 1.3f;
        }
        Frame(30);
    }
    ASSERT_TRUE(Manager().isEndGame);
    EXPECT_GT(PrefData::CurrentPoint(), 0);
    EXPECT_EQ(PrefData::BestScore(), PrefData::CurrentPoint());
    Seconds(2.1);
    EXPECT_EQ(BoardWatch::LastQueued(), "result");
}

}  // namespace
}  // namespace merge::test

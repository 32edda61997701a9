// Each piece kind's damage, touch and death rules: the hit-point kinds with their pictures and effects,
// the rock's splits, the goal ball, dynamite's fuse and explosion, the firework piece, chains dying once
// with their anchors, and the ball eater's one meal — on the manual clock with the real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteView.h"
#include "framework/pool/PoolManager.h"
#include "modes/pegfall/firework/Firework.h"
#include "modes/pegfall/pieces/BallEaterPiece.h"
#include "modes/pegfall/pieces/ChainPiece.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/pieces/LeveledPieces.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/RockPiece.h"
#include "modes/pegfall/pieces/ShatterBreak2DVFX.h"
#include "modes/pegfall/rope/Rope2D.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::Vector3;

// Counts the effects made from one template that are out of their pool at the moment. A template
// that has not been used may have no pool yet, which counts as 0, so a test can ask before the
// first effect appears.
template <class T>
int InUse(const engine::Ref<T>& effectTemplate) {
    const auto pool = Nimbo::PoolSystem::PoolManager::GetPool<T>(Nimbo::PoolSystem::PoolId(effectTemplate));
    return pool != nullptr ? pool->CountUsing() : 0;
}

// Gives an empty name when the view or its picture is absent, so such a piece fails the comparison
// with a readable message instead of crashing the test.
std::string Shown(const HealthIcons& icons) {
    const engine::SpriteView* view = icons.sprIcon.Get();
    return view != nullptr && view->GetSprite() != nullptr ? view->GetSprite()->name : "";
}

class KindsTest : public PegfallTest {
protected:
    void SetUp() override {
        PegfallTest::SetUp();
        PlayEmpty();
    }
    // Makes a record for any kind with a Level member; its other fields keep the record's
    // defaults.
    template <class Record>
    static std::shared_ptr<Record> Leveled(int level) {
        auto record = std::make_shared<Record>();
        record->Level = level;
        return record;
    }
    // Keeps the order of the events and any repeats. Tests compare the whole list, so an
    // additional death or a wrong order fails as well as an absent one.
    std::vector<PieceId> DeadKinds() const {
        std::vector<PieceId> kinds;
        for (const OnPieceDeadData& dead : deadEvents) kinds.push_back(dead.Id);
        return kinds;
    }
};

TEST_F(KindsTest, ABoxShowsItsHealthAndShattersAtEachHit) {
    BoxPiece& box = Place<BoxPiece>(MakeRecord<BoxPieceData>(3), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Shown(box.icons), "box_3");
    std::vector<std::string> shown;
    for (int hit = 0; hit < 2; ++hit) {
        box.TakeDamage(DamageMessage::CreateSpecial());
        // Read before the frame runs, so the picture has to change within TakeDamage itself.
        shown.push_back(Shown(box.icons));
        Frame();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"box_2", "box_1"}));
    EXPECT_EQ(SoundsOf("tap"), 2u);
    EXPECT_EQ(InUse(box.takeDamageVfxTemplate), 2);
    EXPECT_EQ(InUse(box.deadVfxTemplate), 0);
    // The third hit uses the death effect instead of the damage effect and plays no tap, so the
    // sound count stays at 2.
    box.TakeDamage(DamageMessage::CreateTrigger());
    EXPECT_EQ(box.LiveState, PieceLiveState::Dead);
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::box});
    EXPECT_EQ(SoundsOf("tap"), 2u) << "the last hit of a box only shatters";
    EXPECT_EQ(InUse(box.deadVfxTemplate), 1);
    // Slightly more than the 3 s an effect lasts, so that all three are back whatever frame the
    // last one ends on.
    Seconds(3.1);
    EXPECT_EQ(InUse(box.takeDamageVfxTemplate), 0) << "effects go back to their pools after 3 s";
    EXPECT_EQ(InUse(box.deadVfxTemplate), 0);
}

TEST_F(KindsTest, AShatterFliesApartFromWhereItWasPlaced) {
    BoxPiece& box = Place<BoxPiece>(MakeRecord<BoxPieceData>(1), {1.0f, 1.0f, 0.0f});
    const engine::Ref<Shared::ShatterBreak2DVFX> model = box.deadVfxTemplate;
    box.TakeDamage(DamageMessage::CreateSpecial());
    const auto pool = Nimbo::PoolSystem::PoolManager::GetPool<Shared::ShatterBreak2DVFX>(Nimbo::PoolSystem::PoolId(model));
    ASSERT_NE(pool, nullptr);
    // The box's death took one effect from this pool. The test then takes out a second one itself,
    // because it needs a handle to look at the shards.
    ASSERT_EQ(pool->CountUsing(), 1);
    // Every shard off the centre moves outwards; nothing on the board stops them.
    int outward = 0;
    const engine::Ref<Shared::ShatterBreak2DVFX> made = Nimbo::PoolSystem::PoolManager::GetOut(model);
    made->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    made->Break();
    // A few frames are enough to show a direction; the shards need not come to rest.
    Frame(5);
    for (const engine::Ref<engine::PhysicsBody>& shard : made->listShatter) {
        // Local positions are measured from the effect, so they tell how far a shard is from the
        // centre of the break.
        const Vector3 at = shard->GetTransform().LocalPosition();
        if (std::fabs(at.x) > 0.2f || std::fabs(at.y) > 0.2f) ++outward;
    }
    // One shard may stay within 0.2 of the centre, since a piece from the middle has no clear
    // direction to fly in.
    EXPECT_GE(outward, static_cast<int>(made->listShatter.size()) - 1);
}

TEST_F(KindsTest, BarrelsAndWallsSoundEvenOnTheirLastHit) {
    for (const PieceId kind : {PieceId::barrel, PieceId::wall}) {
        deadEvents.clear();
        // Both kinds run in one test, so the sounds and deaths of the first are cleared to let the
        // second be counted from zero.
        engine::AudioSystem::Get().ClearRecords();
        // The two branches make unrelated pointer types, and the conditional needs one common
        // type, hence the conversion to the base record on each side.
        std::shared_ptr<PieceData> record = kind == PieceId::barrel ? std::shared_ptr<PieceData>(MakeRecord<BarrelPieceData>(1))
                                                                    : std::shared_ptr<PieceData>(MakeRecord<WallPieceData>(1));
        HitPointPiece& piece = Place<HitPointPiece>(record, {0.0f, 0.0f, 0.0f});
        piece.TakeDamage(DamageMessage::CreateLevelUp());
        EXPECT_EQ(DeadKinds(), std::vector<PieceId>{kind});
        EXPECT_EQ(SoundsOf("tap"), 1u) << Nimbo::DataTableSystem::EnumName(kind);
        EXPECT_EQ(InUse(piece.deadVfxTemplate), 1);
        // Lets the death effect return to its pool before the next kind, so a leftover cannot be
        // counted as the second piece's.
        Seconds(3.1);
    }
}

// There are three pictures, and the health picks one with its index held inside the list: 6 shows
// the third, 0 shows the first. Without that limit either end would read outside the list.
TEST_F(KindsTest, PicturesAndShardPointsStopAtTheEndsOfTheirLists) {
    BoxPiece& box = Place<BoxPiece>(MakeRecord<BoxPieceData>(6), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Shown(box.icons), "box_3") << "a health past the pictures shows the last one";
    box.TakeDamage(DamageMessage::CreateSpecial());
    EXPECT_EQ(box.Health, 5);
    EXPECT_EQ(InUse(box.takeDamageVfxTemplate), 1) << "the shards burst from the last point";
    // The health is set directly, without damage, because a hit down to 0 would kill the box
    // before its picture could be read.
    box.Health = 0;
    box.UpdateIconByHealth();
    EXPECT_EQ(Shown(box.icons), "box_1");
}

// One hit on a rock of health 2 and size 1 replaces it with two rocks of health 1 and size 0.75,
// half a unit to each side. The halves carry no id, so a lookup by the level file's id cannot find
// two pieces for one number.
TEST_F(KindsTest, ARockSplitsInTwoUntilItsLastHealth) {
    RockPiece& rock = Place<RockPiece>(MakeRecord<RockPieceData>(2, 1.0f), {0.0f, 0.0f, 0.0f});
    rock.TakeDamage(DamageMessage::CreateLevelUp());
    EXPECT_TRUE(deadEvents.empty()) << "a split is no death";
    std::vector<engine::Ref<RockPiece>> halves = Manager().GetAllPieceAlive<RockPiece>();
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_NEAR(halves[0]->GetTransform().Position().x, -0.5f, 1e-4f);
    EXPECT_NEAR(halves[1]->GetTransform().Position().x, 0.5f, 1e-4f);
    for (const engine::Ref<RockPiece>& half : halves) {
        EXPECT_EQ(half->Health, 1);
        EXPECT_FLOAT_EQ(half->Size, 0.75f);
        EXPECT_EQ(half->NftId, kNoNftId);
        // The scale starts at 0.3 * 0.75 = 0.225, although Size already holds the final 0.75.
        // After 0.3 s the scale has caught up with it.
        EXPECT_NEAR(half->GetTransform().LocalScale().x, 0.225f, 1e-4f) << "it grows in from 0.3 of its size";
    }
    Seconds(0.3);
    EXPECT_NEAR(halves[0]->GetTransform().LocalScale().x, 0.75f, 1e-4f);
    for (const engine::Ref<RockPiece>& half : halves) half->TakeDamage(DamageMessage::CreateTrigger());
    EXPECT_EQ(DeadKinds(), (std::vector<PieceId>{PieceId::rock, PieceId::rock}));
}

// Every split doubles the rocks and takes one health, so health 3 means 1 + 2 + 4 = 7 hits, which
// is 2 to the power of 3 minus 1, and 4 deaths. Only the rocks of the last generation send a death
// event.
TEST_F(KindsTest, ARockHitToTheEndLeavesTwoToTheHealthLessOneRocks) {
    for (const int health : {1, 2, 3, 4}) {
        deadEvents.clear();
        (void)Place<RockPiece>(MakeRecord<RockPieceData>(health, 1.0f), {0.0f, 0.0f, 0.0f});
        int hits = 0;
        // The limit of 64 ends the loop if rocks stop dying; health 4, the largest here, needs 15
        // hits.
        while (!Manager().GetAllPieceAlive<RockPiece>().empty() && hits < 64) {
            for (const engine::Ref<RockPiece>& rock : Manager().GetAllPieceAlive<RockPiece>()) {
                rock->TakeDamage(DamageMessage::CreateSpecial());
                ++hits;
            }
        }
        EXPECT_EQ(deadEvents.size(), static_cast<size_t>(1 << (health - 1))) << "health " << health;
        EXPECT_EQ(hits, (1 << health) - 1) << "health " << health;
    }
    // A rock a level gave no health takes its final hit at once.
    deadEvents.clear();
    (void)Place<RockPiece>(MakeRecord<RockPieceData>(0, 1.0f), {0.0f, 0.0f, 0.0f});
    // Zero health must not lead to a split, which would make halves with a health below zero and
    // no end to the splitting.
    Manager().GetAllPieceAlive<RockPiece>().front()->TakeDamage(DamageMessage::CreateSpecial());
    EXPECT_EQ(deadEvents.size(), 1u);
    EXPECT_TRUE(Manager().GetAllPieceAlive<RockPiece>().empty());
}

// The goal has level 4. A level 3 ball, level-up damage and special damage all leave it alive; a
// level 4 ball ends it and both are replaced by one ball of level 5.
TEST_F(KindsTest, AGoalBallDiesUnderABallOfItsLevel) {
    GoalPiece& goal = Place<GoalPiece>(Leveled<GoalPieceData>(4), {0.0f, 0.0f, 0.0f});
    const Vector3 place = goal.GetTransform().Position();
    BallPiece& other = Ball(3, {0.0f, 1.5f, 0.0f});
    Seconds(0.5);
    EXPECT_EQ(goal.LiveState, PieceLiveState::Alive) << "a ball of another level only rests on it";
    EXPECT_EQ(other.LiveState, PieceLiveState::Alive);
    // Clears the board for the matching ball. This way out sends no death event, as the exact list
    // of deaths further down shows.
    other.DestroySelf();
    for (const DamageMessage message : {DamageMessage::CreateLevelUp(), DamageMessage::CreateSpecial()})
        goal.TakeDamage(message);
    EXPECT_EQ(goal.LiveState, PieceLiveState::Alive);

    // The box lies 0.9 below the goal and is there to feel the burst of the new ball, which takes
    // it from health 3 to 2.
    Piece& near = Place(MakeRecord<BoxPieceData>(3), {0.0f, -0.9f, 0.0f});
    (void)Ball(4, {0.3f, 1.5f, 0.0f});
    Seconds(0.5);
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::goal}) << "the ball is used up, not dead";
    const std::vector<engine::Ref<BallPiece>> balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->Level, 5);
    ASSERT_EQ(levelUpEvents.size(), 1u);
    EXPECT_EQ(levelUpEvents[0].BallPiece.Get(), balls[0].Get());
    EXPECT_EQ(near.Health, 2) << "the new ball bursts";
    // The falling ball came down at x 0.3, so a tolerance of 0.1 tells the goal's place from the
    // ball's.
    EXPECT_NEAR(balls[0]->GetTransform().Position().x, place.x, 0.1f) << "made where the goal was";
}

TEST_F(KindsTest, TheHammerKillsAGoalBallAndIceSwallowsTouches) {
    auto record = Leveled<GoalPieceData>(2);
    record->OverlayData = std::make_shared<IcePieceOverlayData>();
    GoalPiece& goal = Place<GoalPiece>(record, {0.0f, 0.0f, 0.0f});
    (void)Ball(2, {0.0f, 1.5f, 0.0f});
    Seconds(0.6);
    // The ball has the goal's own level and would end it at once if the ice were not there.
    EXPECT_EQ(goal.LiveState, PieceLiveState::Alive) << "the ice takes the touch";
    goal.TakeDamage(DamageMessage::CreateTrigger());  // the ice
    goal.TakeDamage(DamageMessage::CreateTrigger());  // the goal
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::goal});
}

// Two pieces of dynamite stand on either side of the first blast's centre line: the first at 0
// reaches both the box at 1 and the next one at -1, while the second is 2 units from the box and
// does not reach it.
TEST_F(KindsTest, DynamiteBurnsThenExplodesAndLeavesTheNextBallWithoutABurst) {
    DynamitePiece& dynamite = Place<DynamitePiece>(Leveled<DynamitePieceData>(2), {0.0f, 0.0f, 0.0f});
    Piece& box = Place(MakeRecord<BoxPieceData>(3), {1.0f, 0.0f, 0.0f});
    DynamitePiece& next = Place<DynamitePiece>(Leveled<DynamitePieceData>(5), {-1.0f, 0.0f, 0.0f});
    dynamite.TakeDamage(DamageMessage::CreateLevelUp());
    EXPECT_FALSE(dynamite.IsSetOff()) << "a merge's burst does nothing to it";

    dynamite.TakeDamage(DamageMessage::CreateSpecial());
    EXPECT_TRUE(dynamite.IsSetOff());
    // A second hit while the fuse burns neither shortens nor restarts it, as the times below still
    // count from the first.
    dynamite.TakeDamage(DamageMessage::CreateTrigger());
    // The whole delay is 0.25 + 0.65 = 0.9 s. The test looks at 0.84 s and again at 0.94 s, one on
    // each side of it.
    Seconds(0.84);
    EXPECT_EQ(dynamite.LiveState, PieceLiveState::Alive) << "0.25 s turn, then 0.65 s";
    EXPECT_EQ(box.Health, 3);
    Seconds(0.1);
    EXPECT_EQ(dynamite.LiveState, PieceLiveState::Dead);
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::dynamite});
    // The ball left behind is of level 3 and sends its level-up event, but without the usual
    // burst; with it, the box would be at 1.
    EXPECT_EQ(box.Health, 2) << "one hit: the explosion's, no burst from the ball it left";
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Balls()[0]->Level, 3);
    EXPECT_EQ(levelUpEvents.size(), 1u);
    EXPECT_TRUE(next.IsSetOff()) << "its explosion set off the next one";
    // The second fuse was lit by the blast at about 0.9 s and takes 0.9 s itself, so it ends at
    // about 1.8 s; this wait reaches 1.89 s.
    Seconds(0.95);
    EXPECT_EQ(DeadKinds(), (std::vector<PieceId>{PieceId::dynamite, PieceId::dynamite}));
    EXPECT_EQ(box.Health, 2) << "beyond the second one's reach";
    EXPECT_EQ(levelUpEvents.size(), 2u);
}

// A level 1 ball merely rests on the level 2 dynamite, while a level 2 ball is consumed and lights
// it. The consumed ball is Dead but sends no event, so the dynamite stands alone in the list at
// the end.
TEST_F(KindsTest, ABallOfItsLevelSetsOffDynamite) {
    DynamitePiece& dynamite = Place<DynamitePiece>(Leveled<DynamitePieceData>(2), {0.0f, 0.0f, 0.0f});
    BallPiece& small = Ball(1, {0.0f, 1.5f, 0.0f});
    Seconds(0.5);
    EXPECT_FALSE(dynamite.IsSetOff());
    small.DestroySelf();
    BallPiece& same = Ball(2, {0.0f, 1.5f, 0.0f});
    Seconds(0.5);
    EXPECT_EQ(same.LiveState, PieceLiveState::Dead) << "used up";
    EXPECT_TRUE(dynamite.IsSetOff() || dynamite.LiveState == PieceLiveState::Dead);
    Seconds(1.0);
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::dynamite});
}

TEST_F(KindsTest, AFireworkTurnsThenLeavesTheNextBallAndFires) {
    FireworkPiece& firework = Place<FireworkPiece>(Leveled<FireworkPieceData>(3), {0.0f, 0.0f, 0.0f});
    Piece& near = Place(MakeRecord<BoxPieceData>(3), {0.0f, -0.9f, 0.0f});
    firework.TakeDamage(DamageMessage::CreateLevelUp());
    EXPECT_FALSE(firework.IsSetOff());
    firework.TakeDamage(DamageMessage::CreateSpecial());
    // The turn ends between this moment, 0.46 s, and the next check at 0.52 s. The piece stays
    // alive until then, so nothing is left behind early.
    Seconds(0.46);
    EXPECT_EQ(firework.LiveState, PieceLiveState::Alive);
    Seconds(0.06);
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::firework});
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(Balls()[0]->Level, 4);
    // Read before the projectile arrives, so this hit can be put down to the new ball's burst.
    EXPECT_EQ(near.Health, 2) << "the ball it leaves bursts";
    EXPECT_EQ(SoundsOf("coin_tingting"), 1u) << "its projectile is off";
    Seconds(0.55);
    EXPECT_EQ(SoundsOf("big_ball_popup"), 1u) << "and has arrived";
}

// The chain looks at its anchors in its own frame update, not inside the explosion. So the boxes
// are dead right after the call, and the chain follows one frame later, once, even though both
// ends were lost together.
TEST_F(KindsTest, AChainOnTwoBoxesDiesOnceWhenOneExplosionTakesBoth) {
    Play(FixtureText("chain-on-boxes.json"));
    Frame(5);
    auto* chain = dynamic_cast<ChainPiece*>(Manager().FindPieceByNftId(3));
    ASSERT_NE(chain, nullptr);
    // A copy, because the break empties the chain's own list while the test still has to follow
    // the links as they fall and vanish.
    const std::vector<engine::Ref<Rope2DSystem::RopeSegment2D>> links = chain->Rope2D->ListSegment();
    // Each link takes up 1.1 units and 2.4 / 1.1 is about 2.2, so the count is rounded up to 3.
    ASSERT_EQ(links.size(), 3u) << "2.4 units of links of 1 + 0.1";
    (void)PegfallUtility::ExplosionSpecial({0.0f, 0.0f, 0.0f}, 1.5f);
    EXPECT_EQ(DeadKinds(), (std::vector<PieceId>{PieceId::box, PieceId::box})) << "never the chain itself";
    Frame();
    EXPECT_EQ(DeadKinds(), (std::vector<PieceId>{PieceId::box, PieceId::box, PieceId::chain}));
    Frame(5);
    EXPECT_EQ(deadEvents.size(), 3u) << "once, though both anchors went";
    for (const auto& link : links) {
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetTransform().Parent(), nullptr) << "the links fall free";
    }
    EXPECT_TRUE(chain->Rope2D->ListSegment().empty());
    Seconds(3.0);
    // A Ref compares equal to nullptr once its object is destroyed, so the copied handles can be
    // asked without keeping the links alive.
    for (const auto& link : links) EXPECT_EQ(link, nullptr) << "gone 3 s after the break";

    // One end on a fixed point, the other on a barrel: it goes with the barrel; two fixed ends stay.
    auto* hung = dynamic_cast<ChainPiece*>(Manager().FindPieceByNftId(5));
    auto* fixed = dynamic_cast<ChainPiece*>(Manager().FindPieceByNftId(6));
    ASSERT_NE(hung, nullptr);
    ASSERT_NE(fixed, nullptr);
    // An anchor on a fixed point has no piece. That null must not be taken for a lost anchor, or
    // this chain would break on its first frame.
    EXPECT_EQ(hung->Anchor1Piece, nullptr);
    Manager().FindPieceByNftId(4)->TakeDamage(DamageMessage::CreateTrigger());
    Frame();
    EXPECT_EQ(hung->LiveState, PieceLiveState::Dead);
    Seconds(2.0);
    EXPECT_EQ(fixed->LiveState, PieceLiveState::Alive);
    EXPECT_EQ(fixed->Rope2D->ListSegment().size(), 3u);
}

// The eater answers to the level-up event, not to touch: the ball that becomes level 5 is 5 units
// away, 4 across and 3 down. Damage of all three kinds leaves the eater alone.
TEST_F(KindsTest, ABallEaterEatsOneBallOfItsLevelMadeAnywhere) {
    auto record = std::make_shared<BallEaterPieceData>();
    record->BallLevelToEat = 5;
    BallEaterPiece& eater = Place<BallEaterPiece>(record, {2.0f, -2.0f, 0.0f});
    for (const DamageMessage message :
         {DamageMessage::CreateLevelUp(), DamageMessage::CreateSpecial(), DamageMessage::CreateTrigger()})
        eater.TakeDamage(message);
    EXPECT_EQ(eater.LiveState, PieceLiveState::Alive) << "no damage reaches it";

    BallPiece& four = Ball(4, {-2.0f, 1.0f, 0.0f});
    four.Rigidbody->SetGravityScale(0.0f);
    four.LevelUp();
    ASSERT_EQ(levelUpEvents.size(), 1u);
    // The ball in the event is the new one of level 5. The handle is kept because the ball must be
    // followed after it has left play.
    const engine::Ref<BallPiece> meal = levelUpEvents[0].BallPiece;
    ASSERT_NE(meal, nullptr);
    ASSERT_EQ(meal->Level, 5);
    EXPECT_EQ(meal->LiveState, PieceLiveState::Dead) << "out of play at once";
    // A kinematic body is not moved by forces or contacts, so nothing can push the ball off its
    // way to the eater.
    EXPECT_TRUE(meal->Rigidbody->IsKinematic());
    Seconds(0.24);
    EXPECT_TRUE(meal->IsRunningTasksLevelUp);
    EXPECT_NEAR(meal->GetTransform().Position().x, -2.0f, 1e-3f) << "it finishes its level-up sequence first";
    // 5 units at 12 units a second after the sequence and a physics step.
    Seconds(0.4);
    // The flight takes 5 / 12 = 0.42 s after the 0.25 s sequence, so it ends a little past 0.67 s.
    // At 0.64 s the eater is still waiting; the next check is at 0.79 s.
    EXPECT_EQ(eater.LiveState, PieceLiveState::Alive);
    Seconds(0.15);
    EXPECT_EQ(eater.LiveState, PieceLiveState::Dead);
    EXPECT_FALSE(meal->Owner().ActiveSelf()) << "the ball is gone";
    EXPECT_EQ(DeadKinds(), std::vector<PieceId>{PieceId::ball_eater}) << "only the eater's death counts";

    // A second eater of level 5 eats once too: a later ball of 5 after its meal is left alone.
    record = std::make_shared<BallEaterPieceData>();
    record->BallLevelToEat = 5;
    BallEaterPiece& second = Place<BallEaterPiece>(record, {2.0f, -2.0f, 0.0f});
    // The first round feeds the eater and kills it, and the second makes another level 5 ball with
    // no eater left. Each round's 1 s covers the sequence and the flight, so the meals do not
    // overlap.
    for (int meals = 0; meals < 2; ++meals) {
        BallPiece& next = Ball(4, {-2.0f, 1.0f, 0.0f});
        next.Rigidbody->SetGravityScale(0.0f);
        next.LevelUp();
        Seconds(1.0);
    }
    EXPECT_EQ(second.LiveState, PieceLiveState::Dead);
    ASSERT_EQ(Balls().size(), 1u) << "the second ball of 5 stays";
    EXPECT_EQ(Balls().front()->Level, 5);
}

}  // namespace
}  // namespace Pegfall::test

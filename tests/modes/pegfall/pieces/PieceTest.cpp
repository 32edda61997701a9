// What every piece shares: the level loader's three passes, life states and health, overlays taking the
// damage first, the area queries and explosions (damage before the push), the registry's queries and the
// death events — on the manual clock with the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Shape.h"
#include "modes/pegfall/pieces/ChainPiece.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/pieces/LevelLoader.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::LogKind;
using engine::Vector3;

// The fixture is used as it stands, under its own suite name. Each test begins with Play or
// PlayEmpty, and only after that do Manager, BoardOf and the shooter's balls exist to be queried.
class PieceTest : public PegfallTest {};

// Everything here is matched by index: the registry keeps the order of registration, so once the
// balls are filtered out entry i must be the level file's record i. A loader that spawned one kind
// before another would fail on the first swapped index.
TEST_F(PieceTest, TheLoaderSpawnsTheLevelInFileOrderAliveInTheContainer) {
    Play(FixtureText("loader-order.json"));
    std::vector<engine::Ref<Piece>> placed;
    for (const engine::Ref<Piece>& piece : Manager().ListPiece()) {
        if (piece->Kind != PieceId::ball) placed.push_back(piece);  // the shooter's two balls wait beside them
    }
    // Asserted, not merely expected, because the loop below uses the same index for ListPieceData
    // and would read past its end if one piece too many had been placed.
    ASSERT_EQ(placed.size(), played->ListPieceData.size());
    const std::vector<PieceId> kinds{PieceId::chain, PieceId::wall, PieceId::box, PieceId::goal, PieceId::box, PieceId::barrel};
    engine::Transform& container = BoardOf().PieceContainer();
    for (size_t i = 0; i < placed.size(); ++i) {
        const Piece& piece = *placed[i].Get();
        EXPECT_EQ(piece.Kind, kinds[i]) << i;
        // Numbers start at 1 and follow the file, so the chain at index 0 is number 1 and the
        // barrel at index 5 is number 6.
        EXPECT_EQ(piece.NftId, static_cast<int>(i) + 1) << i;
        EXPECT_EQ(piece.LiveState, PieceLiveState::Alive) << i;
        EXPECT_EQ(piece.GetTransform().Parent(), &container) << i;
        // The records hold positions relative to the board's container, hence the local position
        // here and the parent check just above it.
        EXPECT_TRUE(engine::ApproximatelyEqual(piece.GetTransform().LocalPosition(), played->ListPieceData[i]->Position))
            << i;
    }
    EXPECT_EQ(placed[2]->GetTransform().LocalPosition(), (Vector3{1.0f, -0.5f, 0.0f})) << "raised by 0.5";
    EXPECT_NEAR(placed[1]->GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);
    ASSERT_NE(placed[2]->Overlay, nullptr) << "the box came with its ice";
    EXPECT_EQ(placed[2]->Overlay->Health, 1);

    // The chain, first in the file, found its anchors spawned after it.
    const auto& chain = dynamic_cast<const ChainPiece&>(*placed[0].Get());
    // Indices 4 and 5 are the second box and the barrel. As the chain sits at index 0, its anchors
    // cannot be resolved while it is being spawned; that has to wait for a pass made when all the
    // pieces exist.
    EXPECT_EQ(chain.Anchor1Piece.Get(), placed[4].Get());
    EXPECT_EQ(chain.Anchor2Piece.Get(), placed[5].Get());
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
}

TEST_F(PieceTest, OverlaysTakeTheDamageFirstAndFreeThePieceWhenTheyBreak) {
    PlayEmpty();
    // Box and ice both start at 2 so that a hit on the wrong one shows. Over the three blasts the
    // ice goes 2, 1, gone, while the box stays at 2, 2 and then drops to 1.
    auto record = MakeRecord<BoxPieceData>(2);
    auto ice = std::make_shared<IcePieceOverlayData>();
    ice->Health = 2;
    record->OverlayData = ice;
    BoxPiece& box = Place<BoxPiece>(record, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(box.Overlay, nullptr);
    // The blast is centred on the box, so every call reaches the same target and takes one point
    // from whichever of ice or box is exposed.
    const auto explode = [] { (void)PegfallUtility::ExplosionSpecial({0.0f, 0.0f, 0.0f}, 0.5f); };

    explode();
    EXPECT_EQ(box.Overlay->Health, 1);
    EXPECT_EQ(box.Health, 2) << "the piece under the ice keeps its health";
    explode();
    // The link is cleared as soon as the ice breaks, and the blow that breaks it is used up:
    // nothing of it carries over to the box.
    EXPECT_EQ(box.Overlay, nullptr) << "the ice is gone";
    EXPECT_EQ(box.Health, 2);
    // Its removal turned the box's shapes off until the next physics step.
    EXPECT_FALSE(box.ListCollider[0]->Enabled());
    // This frame is needed before the third blast. Without it the box's shape would still be off,
    // and an area query works through the shapes it finds.
    Frame();
    EXPECT_TRUE(box.ListCollider[0]->Enabled());
    explode();
    EXPECT_EQ(box.Health, 1) << "the next hit reaches the box";
    EXPECT_TRUE(deadEvents.empty()) << "overlays fire no death";
}

TEST_F(PieceTest, OnlyAlivePiecesAreHitAndFound) {
    PlayEmpty();
    Piece& box = Place(MakeRecord<BoxPieceData>(3), {0.0f, 0.0f, 0.0f});
    // The states on either side of Alive are both tried. Damage is also sent straight to the
    // piece, since a blast that finds nothing would not show whether TakeDamage itself refuses it.
    for (const PieceLiveState state : {PieceLiveState::Prepare, PieceLiveState::Dead}) {
        box.SetLiveState(state);
        EXPECT_TRUE(PegfallUtility::FindPiecesAround({0.0f, 0.0f, 0.0f}, 1.0f).empty());
        box.TakeDamage(DamageMessage::CreateTrigger());
        EXPECT_EQ(box.Health, 3);
    }
    box.SetLiveState(PieceLiveState::Alive);
    // The same piece at the same spot is found again once Alive, which proves that the empty
    // results above came from its state and not from a missed position.
    EXPECT_EQ(PegfallUtility::FindPiecesAround({0.0f, 0.0f, 0.0f}, 1.0f).size(), 1u);
    // The last argument names a piece to leave out, such as the one asking. The layers have to be
    // spelled out only to reach it.
    EXPECT_TRUE(PegfallUtility::FindPiecesAround({0.0f, 0.0f, 0.0f}, 1.0f, PegfallUtility::kAllLayers, &box).empty());
}

TEST_F(PieceTest, AreaQueriesListAPieceOnceAndNeverAChain) {
    Play(FixtureText("loader-order.json"));
    Frame(5);
    // A second shape on the box: still one entry.
    Piece* box = Manager().FindPieceByNftId(5);
    ASSERT_NE(box, nullptr);
    // The new shape's centre is 0.3 from the piece and the query reaches 0.6, so the circle
    // touches both shapes. A query that returned one entry per shape would list the box twice.
    const engine::Ref<engine::BoxShape> extra = box->Owner().AddComponent<engine::BoxShape>(engine::Vector2{0.5f, 0.5f});
    extra->SetOffset({0.3f, 0.0f});
    const Vector3 at = box->GetTransform().Position();
    const std::vector<engine::Ref<Piece>> found = PegfallUtility::FindPiecesAround(at, 0.6f);
    // Only entries for this box are counted, because the circle may also take in a neighbour and
    // the size of the whole result would then say nothing.
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [box](const engine::Ref<Piece>& p) { return p.Get() == box; }), 1);
    // The chain's links lie within reach of its anchors; the chain itself is never found.
    const std::vector<engine::Ref<Piece>> wide = PegfallUtility::FindPiecesAround({0.0f, 1.5f, 0.0f}, 3.0f);
    // Without this check an empty result would let the loop below pass without having looked at a
    // single piece.
    EXPECT_FALSE(wide.empty());
    for (const engine::Ref<Piece>& piece : wide) EXPECT_NE(piece->Kind, PieceId::chain);
}

TEST_F(PieceTest, HealthNeverFallsBelowZero) {
    PlayEmpty();
    // Taking 3 from 2 stops at 0 and is no error, as the piece still had health to lose. Starting
    // at 0 or lower is the logged case, and the value is then left alone: -2 stays -2 and is not
    // lifted to 0.
    struct Row {
        int health;
        int minus;
        int left;
        bool logged;
    };
    for (const Row row : {Row{2, 3, 0, false}, Row{2, 1, 1, false}, Row{1, 1, 0, false}, Row{0, 1, 0, true},
                          Row{-2, 1, -2, true}}) {
        // The log is emptied for every row, or the line written for health 0 would still be there
        // to answer for the row after it.
        log.Clear();
        Piece& piece = Place(MakeRecord<WallPieceData>(row.health), {0.0f, 0.0f, 0.0f});
        piece.MinusHealth(row.minus);
        EXPECT_EQ(piece.Health, row.left) << row.health << " - " << row.minus;
        EXPECT_EQ(log.Contains(LogKind::Error, "Health đã <= 0 rồi sao còn trừ"), row.logged) << row.health;
        // The next row puts its wall on the same spot, so this one has to leave first.
        piece.DestroySelf();
    }
}

TEST_F(PieceTest, ExplosionsDamageFirstThenPushWhatIsLeft) {
    PlayEmpty();
    // Three punchable boxes free to move: one killed by the blast, one that survives, and a kinematic one.
    Piece& doomed = Place(MakeRecord<BoxPieceData>(1), {-1.0f, 0.0f, 0.0f});
    Piece& survivor = Place(MakeRecord<BoxPieceData>(2), {1.0f, 0.0f, 0.0f});
    Piece& fixed = Place(MakeRecord<BoxPieceData>(2), {0.0f, 1.0f, 0.0f});
    // With gravity off, the blast is the only thing that can give these two a velocity, so the
    // figures checked below are the push alone.
    for (Piece* piece : {&doomed, &survivor}) {
        piece->Punchable = true;
        piece->Rigidbody->SetBodyType(engine::BodyKind::Dynamic);
        piece->Rigidbody->SetGravityScale(0.0f);
    }
    // The third box may be punched as well, which leaves its kinematic body as the only reason for
    // it to stay still.
    fixed.Punchable = true;
    const std::vector<engine::Ref<Piece>> hit = PegfallUtility::ExplosionSpecial_WithPunch(
        {0.0f, 0.0f, 0.0f}, PegfallConst::ExplosionRadius_Special, PegfallConst::ExplosionForce);
    // The result lists what the blast reached, not what outlived it: the killed box is among the
    // three.
    EXPECT_EQ(hit.size(), 3u);
    EXPECT_EQ(doomed.LiveState, PieceLiveState::Dead);
    EXPECT_EQ(survivor.Health, 1);
    EXPECT_EQ(fixed.Health, 1);
    // An impulse of 25 on a body of mass 1, straight away from the centre.
    EXPECT_NEAR(survivor.Rigidbody->Velocity().x, 25.0f, 1e-3f);
    // Box and centre share y = 0, so the direction is (1, 0) and the whole impulse goes into x.
    EXPECT_NEAR(survivor.Rigidbody->Velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(fixed.Rigidbody->Velocity().y, 0.0f) << "a kinematic body is never pushed";
    // Without a push the same blast only damages.
    (void)PegfallUtility::ExplosionSpecial_WithPunch({1.0f, -0.5f, 0.0f}, 0.3f, 0.0f);
    // No frame has run since the first blast, so the box is still at x = 1 despite its speed,
    // within reach of this smaller circle. The first blast left it 1 health and this one takes it.
    EXPECT_EQ(survivor.LiveState, PieceLiveState::Dead);
}

// The query is named for balls, yet it must count every registered body: a shot is not settled
// while a box is still sliding.
TEST_F(PieceTest, TheSettledQueryWatchesEveryRegisteredBody) {
    PlayEmpty();
    EXPECT_TRUE(Manager().IsAllBallVelocitySmallerThreshold(0.5f)) << "the shooter's waiting balls stand still";
    Piece& box = Place(MakeRecord<BoxPieceData>(1), {0.0f, -5.2f, 0.0f});
    box.Rigidbody->SetBodyType(engine::BodyKind::Dynamic);
    box.Rigidbody->SetGravityScale(0.0f);
    // The speed lies between the two thresholds used below, so the same motion has to fail at 0.5
    // and pass at 0.7.
    box.Rigidbody->SetVelocity({0.6f, 0.0f});
    EXPECT_FALSE(Manager().IsAllBallVelocitySmallerThreshold(0.5f)) << "a sliding box at 0.6, every ball at rest";
    EXPECT_TRUE(Manager().IsAllBallVelocitySmallerThreshold(0.7f));
    box.Rigidbody->SetVelocity({0.0f, 0.0f});
    box.SetLiveState(PieceLiveState::Dead);
    // The direction is negative on purpose. A comparison of the signed component would take -2 for
    // less than 0.5; the length of the velocity, 2, is what counts.
    box.Rigidbody->SetVelocity({0.0f, -2.0f});
    EXPECT_FALSE(Manager().IsAllBallVelocitySmallerThreshold(0.5f)) << "whatever its state";
}

TEST_F(PieceTest, DeathsThatCountFireOneEventAndRemovalsNone) {
    PlayEmpty();
    Piece& quiet = Place(MakeRecord<BoxPieceData>(1), {-1.0f, 0.0f, 0.0f});
    Piece& counted = Place(MakeRecord<BarrelPieceData>(1), {1.0f, 0.0f, 0.0f});
    counted.NftId = 42;
    // The shooter's waiting balls are registered too, so the count is compared with this starting
    // value and not with a fixed number.
    const size_t registered = Manager().ListPiece().size();
    // Removing a piece directly takes it out of the registry without an event. Only the death by
    // damage below may report one.
    quiet.DestroySelf();
    EXPECT_TRUE(deadEvents.empty());
    counted.TakeDamage(DamageMessage::CreateLevelUp());
    ASSERT_EQ(deadEvents.size(), 1u);
    EXPECT_EQ(deadEvents[0].Id, PieceId::barrel);
    EXPECT_EQ(deadEvents[0].NftId, 42);
    // The record is compared by identity: listeners get the very data the piece was built from.
    // The piece can still be read after its death because it returns to the pool and is not freed.
    EXPECT_EQ(deadEvents[0].Data, counted.Data);
    EXPECT_EQ(deadEvents[0].Piece.Get(), &counted);
    EXPECT_EQ(Manager().ListPiece().size(), registered - 2) << "both left the registry";
    EXPECT_FALSE(counted.Owner().ActiveSelf()) << "back in its pool";
}

TEST_F(PieceTest, TheRegistryAnswersByNumberInRegistrationOrder) {
    PlayEmpty();
    Piece& first = Place(MakeRecord<BoxPieceData>(), {-1.0f, 0.0f, 0.0f});
    Piece& second = Place(MakeRecord<BarrelPieceData>(), {1.0f, 0.0f, 0.0f});
    // Two pieces share a number on purpose. The lookup returns the one registered first, and
    // killing it does not pass the answer on to the second.
    first.NftId = 7;
    second.NftId = 7;
    EXPECT_EQ(Manager().FindPieceByNftId(7), &first);
    first.SetLiveState(PieceLiveState::Dead);
    EXPECT_EQ(Manager().FindPieceByNftId(7), &first) << "whatever its state";
    EXPECT_EQ(Manager().FindPieceByNftId(8), nullptr);
    // The type argument selects the kind, so the box cannot appear here whatever its state. The
    // optional argument used below leaves out one piece, as in the area queries.
    const std::vector<engine::Ref<BarrelPiece>> barrels = Manager().GetAllPieceAlive<BarrelPiece>();
    ASSERT_EQ(barrels.size(), 1u);
    EXPECT_TRUE(Manager().GetAllPieceAlive<BarrelPiece>(&second).empty());
    EXPECT_FALSE(Manager().HasAnyBallPieceAlive()) << "the shooter's balls wait, they are not Alive";
    (void)Ball(1, {0.0f, 3.0f, 0.0f});
    EXPECT_TRUE(Manager().HasAnyBallPieceAlive());
}

TEST_F(PieceTest, OverlayLinksAreRefusedWithTheirLines) {
    PlayEmpty();
    auto iced = MakeRecord<BoxPieceData>();
    iced->OverlayData = std::make_shared<IcePieceOverlayData>();
    Piece& box = Place(iced, {-1.0f, 0.0f, 0.0f});
    Piece& bare = Place(MakeRecord<BoxPieceData>(), {1.0f, 0.0f, 0.0f});
    // The reference is taken while the box owns the ice, as the calls below need an overlay that
    // already belongs to another piece.
    PieceOverlay& ice = *box.Overlay.Get();
    EXPECT_FALSE(bare.SetOverlay(ice));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Overlay này đã thuộc về 1 piece khác"));
    EXPECT_FALSE(bare.RemoveOverlay(ice));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Overlay này ko thuộc về Piece này để remove"));
    EXPECT_EQ(box.Overlay.Get(), &ice) << "nothing changed";
    // Only the owner may destroy its overlay. Doing so also ends the link, which is why the same
    // call for removal is refused right after.
    EXPECT_TRUE(box.DestroyOverlay(ice));
    EXPECT_FALSE(box.RemoveOverlay(ice));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Overlay này ko thuộc về Piece này để remove"));
}

TEST_F(PieceTest, UnknownDamageTypesAreLoggedByEveryKind) {
    PlayEmpty();
    Piece& box = Place(MakeRecord<BoxPieceData>(2), {0.0f, 0.0f, 0.0f});
    // The cast builds a type that the pieces have no case for. It must cost no health, and the
    // logged line carries the number so that the sender can be traced.
    box.TakeDamage(DamageMessage::Create(static_cast<DamageType>(9)));
    EXPECT_EQ(box.Health, 2);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Not code for damage type: 9"));
}

}  // namespace
}  // namespace Pegfall::test

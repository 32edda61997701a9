/*
 * Hangs a rope between two ends and ties the chain's life to the pieces at those ends. Loading
 * only copies the record; the anchors are looked up in Execute_AfterAllPieceSpawned, when the
 * level's other pieces can be found, and that step also lays out the rope.
 * AfterAllChainInitialized reads the anchors stored by that step on other chains, so it must run
 * after every chain has been through it. From then on OnUpdate polls the anchors and calls Dead
 * when one has left play.
 */
#include "modes/pegfall/pieces/ChainPiece.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "modes/pegfall/pieces/PieceFeedback.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/rope/Rope2D.h"

namespace Pegfall {

void ChainPiece::Execute_LoadFromData(const PieceData& data) {
    const auto* chain = dynamic_cast<const ChainPieceData*>(&data);
    // A record of another kind leaves the fields as they were, anchors included.
    if (chain == nullptr) return;
    Anchor1NftId = chain->Anchor1NftId;
    Anchor2NftId = chain->Anchor2NftId;
    Anchor1Pos = chain->Anchor1Pos;
    Anchor2Pos = chain->Anchor2Pos;
    // Anchors of an earlier use are dropped here, so OnUpdate cannot judge the chain by them
    // before the new lookup.
    Anchor1Piece = nullptr;
    Anchor2Piece = nullptr;
}

void ChainPiece::Execute_AfterAllPieceSpawned() {
    Rope2DSystem::Rope2D* rope = Rope2D.Get();
    if (rope == nullptr) return;
    // The rope's points are in the space of the chain's own parent (the board's piece container): its
    // container is laid over that space, whatever the chain's own place, angle and size.
    if (engine::SceneObject* container = rope->segmentContainer.Get()) {
        engine::Transform& transform = container->GetTransform();
        const engine::Transform* space = GetTransform().Parent();
        transform.SetPosition(space != nullptr ? space->Position() : engine::Vector3::Zero());
        transform.SetRotation(space != nullptr ? space->Rotation() : engine::Quaternion::Identity());
        const engine::Vector3 own = GetTransform().LossyScale();
        const engine::Vector3 wanted = space != nullptr ? space->LossyScale() : engine::Vector3::One();
        // Dividing by the chain's own world scale cancels it: with the space at scale 1 and the
        // chain at 2, the container gets 0.5, and 2 * 0.5 is 1 again. This needs a nonzero own.x
        // and own.y.
        transform.SetLocalScale({wanted.x / own.x, wanted.y / own.y, 1.0f});
    }
    PieceManager* manager = PieceManager::Current();
    auto findAnchor = [&](int nftId) -> Piece* {
        Piece* found = manager != nullptr ? manager->FindPieceByNftId(nftId) : nullptr;
        // A number that leads back to this chain counts as no anchor, so the end falls back to its
        // fixed point.
        return found != this ? found : nullptr;
    };
    Piece* anchor1 = findAnchor(Anchor1NftId);
    Piece* anchor2 = findAnchor(Anchor2NftId);
    Anchor1Piece = anchor1 != nullptr ? engine::Ref<Piece>(anchor1) : engine::Ref<Piece>();
    Anchor2Piece = anchor2 != nullptr ? engine::Ref<Piece>(anchor2) : engine::Ref<Piece>();
    // The generation is kept beside the ref because a recycled piece is the same object in a new
    // use, which the ref alone cannot tell.
    anchor1Generation_ = anchor1 != nullptr ? anchor1->SpawnGeneration() : 0;
    anchor2Generation_ = anchor2 != nullptr ? anchor2->SpawnGeneration() : 0;
    rope->SetAnchorBodyStart(anchor1 != nullptr ? anchor1->Rigidbody : engine::Ref<engine::PhysicsBody>());
    rope->SetAnchorBodyEnd(anchor2 != nullptr ? anchor2->Rigidbody : engine::Ref<engine::PhysicsBody>());
    rope->listPoint.clear();
    // The local position fits the rope's space only while the anchor shares the chain's parent, as
    // LevelLoader arranges.
    rope->SetStartPoint(anchor1 != nullptr ? anchor1->GetTransform().LocalPosition() : Anchor1Pos);
    rope->SetEndPoint(anchor2 != nullptr ? anchor2->GetTransform().LocalPosition() : Anchor2Pos);
    (void)rope->UpdateRope();
    // IgnoreAnchor pairs just the segments listed at the time of the call, so it follows
    // UpdateRope.
    IgnoreAnchor(anchor1);
    IgnoreAnchor(anchor2);
}

// Pairs each shape of each rope segment with each collider of the anchor: 10 one-shape segments
// and 2 colliders make 20 pairs. A null anchor, meaning a fixed end, is a no-op.
void ChainPiece::IgnoreAnchor(const Piece* anchor) const {
    const Rope2DSystem::Rope2D* rope = Rope2D.Get();
    if (anchor == nullptr || rope == nullptr) return;
    for (const engine::Ref<Rope2DSystem::RopeSegment2D>& link : rope->ListSegment()) {
        const Rope2DSystem::RopeSegment2D* segment = link.Get();
        if (segment == nullptr) continue;
        for (engine::Shape* shape : segment->Owner().GetComponents<engine::Shape>()) {
            for (const engine::Ref<engine::Shape>& collider : anchor->ListCollider) {
                if (engine::Shape* other = collider.Get()) engine::Physics::IgnoreCollision(*shape, *other);
            }
        }
    }
}

void ChainPiece::AfterAllChainInitialized() {
    PieceManager* manager = PieceManager::Current();
    if (manager == nullptr) return;
    // This covers only this chain's rope against the others' anchors; the reverse pairs come from
    // the same call on those chains.
    for (const engine::Ref<ChainPiece>& other : manager->GetAllPieceAlive<ChainPiece>(this)) {
        IgnoreAnchor(other->Anchor1Piece.Get());
        IgnoreAnchor(other->Anchor2Piece.Get());
    }
}

bool ChainPiece::AnchorGone(const engine::Ref<Piece>& piece, uint64_t generation) {
    const Piece* anchor = piece.Get();
    return anchor == nullptr || !anchor->IsPieceAlive() || anchor->SpawnGeneration() != generation;
}

void ChainPiece::OnUpdate() {
    if (!IsPieceAlive()) return;
    // The IsNull test is what keeps a fixed end alive: AnchorGone answers true for an empty ref.
    const bool firstGone = !Anchor1Piece.IsNull() && AnchorGone(Anchor1Piece, anchor1Generation_);
    const bool secondGone = !Anchor2Piece.IsNull() && AnchorGone(Anchor2Piece, anchor2Generation_);
    if (firstGone || secondGone) Dead();
}

void ChainPiece::Execute_Dead() {
    if (Rope2DSystem::Rope2D* rope = Rope2D.Get()) rope->SplitAllSegmentAndDestroyDelay(kRopeFallSeconds);
    DestroySelf_And_FireEvent_OnDead();
    PieceFeedback::PlaySound(chainBreakSfx);
}

void ChainPiece::OnCloned(const engine::CloneMap& map) {
    Piece::OnCloned(map);
    // The clone must drive its own copy of the rope. The anchor refs need no mapping, since
    // loading clears them.
    Rope2D = map.Map(Rope2D);
}

}  // namespace Pegfall

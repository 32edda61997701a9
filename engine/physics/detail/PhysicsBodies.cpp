// Bodies of the physics world: made from PhysicsBody components or implicit (static) for lone shapes,
// synced with their transforms, stepped settings, mass and the write-back after each step.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include "engine/Assert.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Shape.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SurfaceMaterial.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/JointDesc.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {
namespace {

b2BodyType ToB2(BodyKind type) {
    switch (type) {
        case BodyKind::Dynamic:
            return b2_dynamicBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

// ---------------------------------------------------------------- bodies

void PhysicsWorld::EnableBody(PhysicsBody& rigidbody) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (BodyRecordOf(rigidbody) != nullptr) return;
    const uint32_t slot = bodies_.Insert({}).index;
    BodyRecord& r = *bodies_.FindAt(slot);
    r.slot = slot;
    r.rigidbody = rigidbody.Id();
    r.object = CountOn(rigidbody.GetTransform());
    r.transform = &rigidbody.GetTransform();
    const Transform& t = rigidbody.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    b2BodyDef def;
    def.type = ToB2(rigidbody.type_);
    def.position.Set(position.x, position.y);
    def.angle = AngleOf(rotation);
    def.linearVelocity = ToB2(rigidbody.velocity_);
    def.angularVelocity = rigidbody.angularVelocity_ * math::kDegToRad;
    def.linearDamping = rigidbody.drag_;
    def.angularDamping = rigidbody.angularDrag_;
    def.gravityScale = rigidbody.gravityScale_;
    def.fixedRotation = rigidbody.FreezeRotation();
    def.enabled = rigidbody.simulated_;
    def.userData.pointer = Pack(slot, bodies_.KeyAt(slot).generation);
    r.body = world_.CreateBody(&def);
    r.syncedPosition = position;
    r.syncedRotation = rotation;
    MarkSynced(r);
    WrittenOf(slot) = {r.body, def.position, def.angle};
    SetFreeze(r, static_cast<uint8_t>(static_cast<uint8_t>(rigidbody.constraints_) & 3u));
    if (!bodiesShareObjects_) bodiesShareObjects_ = rigidbody.Owner().GetComponents<PhysicsBody>().size() > 1;
    rigidbody.slot_ = slot;
    rigidbody.velocity_ = {};
    rigidbody.angularVelocity_ = 0.0f;
    ApplyMass(slot);

    // Shapes below that now belong to this body move over (their own static body or a parent's).
    for (Shape* c : rigidbody.Owner().GetComponentsInChildren<Shape>()) {
        const ShapeRecord* cr = ShapeRecordOf(*c);
        if (cr == nullptr || cr->host == slot) continue;
        if (NearestBodySlot(*c) == slot) Rehost(c->slot_, slot, *c);
    }
    RealizeWaitingJoints();
}

void PhysicsWorld::DisableBody(PhysicsBody& rigidbody) {
    if (!ENGINE_CHECK(!world_.IsLocked(), "physics changes are not allowed inside the physics step")) return;
    if (BodyRecordOf(rigidbody) != nullptr) RemoveBody(rigidbody.slot_, &rigidbody);
}

void PhysicsWorld::RemoveBody(uint32_t slot, PhysicsBody* rigidbody) {
    for (uint32_t i = 0; i < joints_.IndexLimit(); ++i) {
        JointRecord* j = joints_.FindAt(i);
        if (j != nullptr && j->joint2d != nullptr && (j->bodyA == slot || j->bodyB == slot)) Unrealize(*j);
    }
    BodyRecord& r = *bodies_.FindAt(slot);
    FoldShapesStamp(r);
    const std::vector<uint32_t> hosted = std::move(r.colliders);
    r.colliders.clear();
    for (uint32_t cs : hosted) {
        if (ShapeRecord* c = colliders_.FindAt(cs)) {
            DestroyFixtures(*c);
            c->host = kNoSlot;
        }
    }
    world_.DestroyBody(r.body);
    SetFreeze(r, 0);
    Uncount(r.object);
    bodies_.EraseAt(slot);
    written_[slot] = {};
    if (rigidbody != nullptr) {
        rigidbody->slot_ = kNoSlot;
        rigidbody->velocity_ = {};
        rigidbody->angularVelocity_ = 0.0f;
    }
    // Shapes that stay in the world find their next host (a parent's body or their own static one);
    // those about to leave (their object is going inactive or being destroyed) wait for their own hook.
    for (uint32_t cs : hosted) {
        ShapeRecord* c = colliders_.FindAt(cs);
        if (c == nullptr || c->host != kNoSlot) continue;
        Shape* collider = Resolve<Shape>(c->collider);
        if (collider != nullptr && collider->IsActiveAndEnabled()) AttachAndBuild(cs, *collider);
    }
}

void PhysicsWorld::ApplyBodySettings(PhysicsBody& rigidbody) {
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return;
    b2Body& b = *r->body;
    const b2BodyType type = ToB2(rigidbody.type_);
    if (b.GetType() != type) b.SetType(type);
    b.SetGravityScale(rigidbody.gravityScale_);
    b.SetLinearDamping(rigidbody.drag_);
    b.SetAngularDamping(rigidbody.angularDrag_);
    if (b.IsFixedRotation() != rigidbody.FreezeRotation()) b.SetFixedRotation(rigidbody.FreezeRotation());
    SetFreeze(*r, static_cast<uint8_t>(static_cast<uint8_t>(rigidbody.constraints_) & 3u));
    if (b.IsEnabled() != rigidbody.simulated_) b.SetEnabled(rigidbody.simulated_);
    ApplyMass(rigidbody.slot_);
    // Re-fetch: ApplyMass does not allocate, but keep the pattern uniform.
    WakeBody(*bodies_.FindAt(rigidbody.slot_));
}

void PhysicsWorld::BodyMaterialChanged(const PhysicsBody& rigidbody) {
    const BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return;
    for (uint32_t cs : r->colliders) {
        ShapeRecord& c = *colliders_.FindAt(cs);
        const Shape* collider = Resolve<Shape>(c.collider);
        if (collider == nullptr) continue;
        // The same material at the same version (a ball setting its material again on every touch):
        // its fixtures and touching contacts already hold exactly these values.
        float friction = 0.0f;
        float bounciness = 0.0f;
        ObjectId material;
        uint32_t version = 0;
        EffectiveMaterial(*collider, friction, bounciness, material, version);
        if (material == c.material && version == c.materialVersion) continue;
        ApplyMaterial(c, *collider);
    }
}

b2Body* PhysicsWorld::BodyOf(const PhysicsBody& rigidbody, bool syncPose) {
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return nullptr;
    if (syncPose) SyncBodyFromTransform(*r, rigidbody.GetTransform());
    return r->body;
}

void PhysicsWorld::Teleport(PhysicsBody& rigidbody, const b2Vec2* position, const float* angle) {
    Transform& t = rigidbody.GetTransform();
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r != nullptr) SyncBodyFromTransform(*r, t);
    if (position != nullptr) {
        const Vector3 current = t.Position();
        t.SetPosition({position->x, position->y, current.z});
    }
    if (angle != nullptr) t.SetRotation(RotationWithZ(t.Rotation(), *angle));
    if (r == nullptr) return;
    const b2Vec2 p = position != nullptr ? *position : r->body->GetPosition();
    const float a = angle != nullptr ? *angle : r->body->GetAngle();
    r->body->SetTransform(p, a);
    WrittenPose& written = WrittenOf(r->slot);
    written.position = p;
    written.angle = a;
    r->syncedPosition = t.Position();
    r->syncedRotation = t.Rotation();
    r->syncedTurnPending = false;
    MarkSynced(*r);
    WakeBody(*r);
}

void PhysicsWorld::QueueMove(PhysicsBody& rigidbody, const b2Vec2* position, const float* angle) {
    BodyRecord* r = BodyRecordOf(rigidbody);
    if (r == nullptr) return;
    movesQueued_ = true;
    if (position != nullptr) {
        r->moveQueued = true;
        r->moveTarget = *position;
    }
    if (angle != nullptr) {
        r->turnQueued = true;
        r->turnTarget = *angle;
    }
}

void PhysicsWorld::SyncBodyFromTransform(BodyRecord& r, const Transform& t) {
    const Vector3 p = t.Position();
    const bool moved = !(p == r.syncedPosition);
    // The same pending turn as synced is the same rotation, to the bit: nothing to compute or compare.
    float turn = 0.0f;
    const bool sameTurn = r.syncedTurnPending &&
                          (r.syncedTurnUnderIdentity ? TransformStamps::PendingTurnUnderIdentity(t, turn)
                                                     : TransformStamps::PendingTurn(t, turn)) &&
                          turn == r.syncedTurn;
    Quaternion q;
    bool turned = false;
    if (!sameTurn) {
        q = t.Rotation();
        turned = !(q == SyncedRotation(r));
    }
    if (!moved && !turned) {
        MarkSynced(r);
        return;
    }
    r.syncedPosition = p;
    if (!sameTurn) r.syncedRotation = q;
    MarkSynced(r);
    b2Vec2 position = r.body->GetPosition();
    float angle = r.body->GetAngle();
    if (moved) position.Set(p.x, p.y);
    if (turned) angle = AngleOf(q);
    if (position == r.body->GetPosition() && angle == r.body->GetAngle()) return;
    r.body->SetTransform(position, angle);
    WrittenPose& written = WrittenOf(r.slot);
    written.position = position;
    written.angle = angle;
    WakeBody(r);
}

void PhysicsWorld::MarkSynced(BodyRecord& r) {
    r.syncStamp = Changes().transforms;
    // Not a number compares unequal to itself: such a pose is compared again at every sync. A pending
    // turn's rotation is always a number (TransformStamps::CanTurn).
    r.unstable = !(r.syncedPosition == r.syncedPosition) ||
                 (!r.syncedTurnPending && !(r.syncedRotation == r.syncedRotation));
    if (r.unstable) walkNeeded_ = true;
}

const Quaternion& PhysicsWorld::SyncedRotation(BodyRecord& r) {
    if (r.syncedTurnPending) {
        r.syncedRotation = r.syncedTurnUnderIdentity ? TurnUnderIdentity(r.syncedTurn) : TurnAboutZ(r.syncedTurn);
        r.syncedTurnPending = false;
    }
    return r.syncedRotation;
}

void PhysicsWorld::SyncRotationFrom(BodyRecord& r, const Transform& t) {
    float turn = 0.0f;
    r.syncedTurnUnderIdentity = false;
    r.syncedTurnPending = TransformStamps::PendingTurn(t, turn);
    if (!r.syncedTurnPending) {
        r.syncedTurnPending = TransformStamps::PendingTurnUnderIdentity(t, turn);
        r.syncedTurnUnderIdentity = r.syncedTurnPending;
    }
    if (r.syncedTurnPending) {
        r.syncedTurn = turn;
    } else {
        r.syncedRotation = t.Rotation();
    }
}

ObjectId PhysicsWorld::CountOn(Transform& transform) {
    TransformStamps::AddCache(transform);
    return transform.Owner().Id();
}

void PhysicsWorld::Uncount(ObjectId object) {
    if (SceneObject* o = Resolve<SceneObject>(object)) TransformStamps::RemoveCache(o->GetTransform());
}

void PhysicsWorld::SetFreeze(BodyRecord& r, uint8_t freeze) {
    if ((r.freeze != 0) != (freeze != 0)) {
        if (freeze != 0) {
            ++frozenBodies_;
        } else {
            --frozenBodies_;
        }
    }
    r.freeze = freeze;
}

void PhysicsWorld::WakeBody(BodyRecord& r) {
    if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
}

void PhysicsWorld::ApplyMass(uint32_t bodySlot) {
    BodyRecord* r = bodies_.FindAt(bodySlot);
    if (r == nullptr || r->rigidbody.IsNull() || r->body->GetType() != b2_dynamicBody) return;
    const PhysicsBody* rigidbody = Resolve<PhysicsBody>(r->rigidbody);
    if (rigidbody == nullptr) return;
    b2Body& b = *r->body;
    b.ResetMassData();
    if (rigidbody->useAutoMass_) return;
    // A set mass keeps the shapes' centre of mass and scales their inertia to match.
    b2MassData data;
    b.GetMassData(&data);
    const float computed = data.mass;
    float inertia = data.I - computed * b2Dot(data.center, data.center);
    inertia = computed > 0.0f && inertia > 0.0f ? inertia * (rigidbody->mass_ / computed) : 0.0f;
    data.mass = rigidbody->mass_;
    data.I = inertia + data.mass * b2Dot(data.center, data.center);
    if (inertia <= 0.0f) data.I = 0.0f;
    b.SetMassData(&data);
}

void PhysicsWorld::PrepareBodies(float dt) {
    if (frozenBodies_ == 0 && !movesQueued_) return;
    for (uint32_t slot = 0; slot < bodies_.IndexLimit(); ++slot) {
        BodyRecord* r = bodies_.FindAt(slot);
        if (r == nullptr || r->rigidbody.IsNull() || !r->body->IsEnabled()) continue;
        b2Body& b = *r->body;
        if (b.GetType() == b2_staticBody) continue;
        if (r->freeze != 0) {
            r->heldPosition = b.GetPosition();
            b2Vec2 v = b.GetLinearVelocity();
            if ((r->freeze & 1u) != 0) v.x = 0.0f;
            if ((r->freeze & 2u) != 0) v.y = 0.0f;
            b.SetLinearVelocity(v);
        }
        if (r->moveQueued || r->turnQueued) {
            r->savedVelocity = b.GetLinearVelocity();
            r->savedAngularVelocity = b.GetAngularVelocity();
            if (r->moveQueued) b.SetLinearVelocity((1.0f / dt) * (r->moveTarget - b.GetPosition()));
            if (r->turnQueued) b.SetAngularVelocity((r->turnTarget - b.GetAngle()) / dt);
            b.SetAwake(true);
        }
    }
}

void PhysicsWorld::FinishBodies() {
    if (frozenBodies_ == 0 && !movesQueued_) return;
    movesQueued_ = false;
    for (uint32_t slot = 0; slot < bodies_.IndexLimit(); ++slot) {
        BodyRecord* r = bodies_.FindAt(slot);
        if (r == nullptr || r->rigidbody.IsNull()) continue;
        b2Body& b = *r->body;
        if (r->moveQueued || r->turnQueued) {
            if (r->moveQueued) b.SetLinearVelocity(r->savedVelocity);
            if (r->turnQueued) b.SetAngularVelocity(r->savedAngularVelocity);
            r->moveQueued = false;
            r->turnQueued = false;
        }
        if (r->freeze != 0 && b.IsEnabled() && b.GetType() != b2_staticBody) {
            b2Vec2 p = b.GetPosition();
            b2Vec2 v = b.GetLinearVelocity();
            if ((r->freeze & 1u) != 0) {
                p.x = r->heldPosition.x;
                v.x = 0.0f;
            }
            if ((r->freeze & 2u) != 0) {
                p.y = r->heldPosition.y;
                v.y = 0.0f;
            }
            if (!(p == b.GetPosition())) b.SetTransform(p, b.GetAngle());
            b.SetLinearVelocity(v);
        }
    }
}

[[gnu::always_inline]] inline bool PhysicsWorld::WriteLoneRoot(BodyRecord& r, Transform& t, WrittenPose& pose,
                                                              b2Vec2 p, float a) {
    // What WriteBack does for a root without children whose shapes are all in step, the common case of
    // a loose ball: the body's pose to the transform (a turn left pending), the record synced and one
    // stamp for the shapes; nothing below to go stale.
    if (t.ChildCount() != 0 || TransformStamps::ChangedSince(t, r.shapesStamp)) return false;
    const bool turned = a != pose.angle;
    if (turned && !TransformStamps::CanTurn(t, a)) return false;
    if (!(p == pose.position)) t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
    pose.position = p;
    pose.angle = a;
    r.syncedPosition = t.LocalPosition();
    if (turned) {
        TransformStamps::TurnRoot(t, a);
        // What SyncRotationFrom reads back from a root's pending turn.
        r.syncedTurn = a;
        r.syncedTurnPending = true;
        r.syncedTurnUnderIdentity = false;
    } else {
        SyncRotationFrom(r, t);
    }
    MarkSynced(r);
    r.shapesStamp = Changes().transforms;
    return true;
}

[[gnu::always_inline]] inline bool PhysicsWorld::WriteUnderPlainRoot(BodyRecord& r, Transform& t, WrittenPose& pose,
                                                                    b2Vec2 p, float a,
                                                                    const Transform*& plainParent) {
    // What WriteBack does for a child of a plain root, the common case of a ball in a board's container:
    // the root at the identity makes the child's local pose its world pose, so the pose is written as to
    // a root (a turn left pending) and the record synced from it without computing world values. Records
    // counted below would see their copies go stale; the write-back's general way takes those.
    // `plainParent` is a parent already found plain in this write-back: no write below changes a
    // transform no record counts, so it stays plain.
    const Transform& parent = *t.Parent();
    if (&parent != plainParent) {
        if (parent.Parent() != nullptr || !TransformStamps::IsPlainRoot(parent)) return false;
        plainParent = &parent;
    }
    if (TransformStamps::ChangedSince(t, r.shapesStamp) || TransformStamps::CachedBelow(t, r.nothingCachedBelowAt))
        return false;
    const bool moved = !(p == pose.position);
    const bool turned = a != pose.angle;
    const Vector3 local = t.LocalPosition();
    const Vector3 at = moved ? Vector3{p.x, p.y, local.z} : local;
    if (!TransformStamps::PassesIdentity(at)) return false;
    if (turned && !TransformStamps::CanTurnUnderIdentity(t, a)) return false;
    TransformStamps::PlaceUnderIdentity(t, moved, p.x, p.y, turned, a);
    pose.position = p;
    pose.angle = a;
    r.syncedPosition = at;
    if (turned) {
        // What SyncRotationFrom reads back from a turn left pending under a plain root.
        r.syncedTurn = a;
        r.syncedTurnPending = true;
        r.syncedTurnUnderIdentity = true;
    } else {
        SyncRotationFrom(r, t);
    }
    MarkSynced(r);
    r.shapesStamp = Changes().transforms;
    return true;
}

void PhysicsWorld::WriteTransforms() {
    // Everything was in step after this step's sync (no game code ran since). A write changes the pose of
    // the written transform and of everything below it. The written body is synced at once, and the
    // shapes on its own object depend on its scale, layer and material but not its pose, so they stay in
    // step too: when no record lies below a written transform, everything is still in step afterwards.
    const bool wasInStep = !walkNeeded_ && ReadClocks() == inStep_;
    // The sync before the step swept every record whose component had gone; with no handle released
    // since, each record's component, and so its transform, is alive.
    const bool allAlive = Handles().ReleaseCount() == inStep_.releases;
    bool nothingBelow = true;
    // Parents before children: writing a parent moves its children's transforms. Roots are written as
    // they are found (in slot order, as a sort by depth would put them); the others wait, by depth.
    writeScratch_.clear();
    bool mixedDepths = false;
    const Transform* plainParent = nullptr;
    // Nothing below adds or removes a body, so the array stays where it is.
    const auto count = static_cast<uint32_t>(written_.size());
    WrittenPose* const poses = written_.data();
    for (uint32_t slot = 0; slot < count; ++slot) {
        WrittenPose& pose = poses[slot];
        if (pose.body == nullptr || pose.body->GetType() == b2_staticBody) continue;
        const b2Vec2 position = pose.body->GetPosition();
        const float angle = pose.body->GetAngle();
        if (position == pose.position && angle == pose.angle) continue;
        BodyRecord* r = bodies_.FindAt(slot);
        Transform* written = r->transform;
        if (!allAlive) {
            PhysicsBody* rigidbody = Resolve<PhysicsBody>(r->rigidbody);
            if (rigidbody == nullptr) continue;
            written = &rigidbody->GetTransform();
        }
        Transform& t = *written;
        if (t.Parent() == nullptr) {
            if (!WriteLoneRoot(*r, t, pose, position, angle)) nothingBelow = WriteBack(*r, t) && nothingBelow;
            continue;
        }
        // Written as found too: no record counts the plain root, so no write moves it.
        if (WriteUnderPlainRoot(*r, t, pose, position, angle, plainParent)) continue;
        int depth = 0;
        for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++depth;
        if (!writeScratch_.empty() && writeScratch_.front().depth != depth) mixedDepths = true;
        writeScratch_.push_back({r, &t, depth});
    }
    if (mixedDepths) {
        std::stable_sort(writeScratch_.begin(), writeScratch_.end(),
                         [](const PendingWrite& a, const PendingWrite& b) { return a.depth < b.depth; });
    }
    // Nothing here runs game code or adds records, so the pointers stay valid.
    for (const PendingWrite& write : writeScratch_)
        nothingBelow = WriteBack(*write.record, *write.transform) && nothingBelow;
    if (wasInStep && nothingBelow && !bodiesShareObjects_) inStep_.transforms = Changes().transforms;
}

bool PhysicsWorld::WriteBack(BodyRecord& r, Transform& t) {
    // The shapes on the body's own object that are in step with its transform stay so: a write changes
    // their pose, never what they were built from. While no shape's stamp is older than the transform,
    // one stamp on the body stands for all of them; otherwise each is looked at.
    const bool allShapesInStep = !TransformStamps::ChangedSince(t, r.shapesStamp);
    bool stampAll = true;
    shapesInStep_.clear();
    if (!allShapesInStep) {
        for (uint32_t cs : r.colliders) {
            ShapeRecord* c = colliders_.FindAt(cs);
            if (c == nullptr || !c->onHostObject || c->unstable) continue;
            if (TransformStamps::ChangedSince(t, ShapeStamp(*c, r))) {
                stampAll = false;
            } else {
                shapesInStep_.push_back(c);
            }
        }
    }
    const b2Vec2 p = r.body->GetPosition();
    const float a = r.body->GetAngle();
    WrittenPose& pose = written_[r.slot];
    if (t.Parent() == nullptr) {
        // A root's world pose is its local one: the local setters do what the world ones do. Its turn
        // is left for the transform to compute when something reads it (a 2-D pose needs no quaternion
        // until then); the result is what the setter would have stored.
        if (!(p == pose.position)) t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
        if (a != pose.angle) {
            if (TransformStamps::CanTurn(t, a)) {
                TransformStamps::TurnRoot(t, a);
            } else {
                t.SetLocalRotation(RotationWithZ(t.LocalRotation(), a));
            }
        }
    } else {
        // A child's world pose costs a walk to compute; while its transform is as the record last read
        // it, the record's copy is that same value.
        const bool asSynced = !r.unstable && !TransformStamps::ChangedSince(t, r.syncStamp);
        if (!(p == pose.position)) {
            const float z = asSynced ? r.syncedPosition.z : t.Position().z;
            t.SetPosition({p.x, p.y, z});
        }
        if (a != pose.angle) t.SetRotation(RotationWithZ(asSynced ? SyncedRotation(r) : t.Rotation(), a));
    }
    pose.position = p;
    pose.angle = a;
    r.syncedPosition = t.Position();
    SyncRotationFrom(r, t);
    MarkSynced(r);
    const uint64_t now = Changes().transforms;
    for (ShapeRecord* c : shapesInStep_) c->syncStamp = now;
    if (stampAll) r.shapesStamp = now;
    return !TransformStamps::CachedBelow(t, r.nothingCachedBelowAt);
}

uint64_t PhysicsWorld::ShapeStamp(const ShapeRecord& c, const BodyRecord& host) {
    return c.onHostObject ? std::max(c.syncStamp, host.shapesStamp) : c.syncStamp;
}

void PhysicsWorld::FoldShapesStamp(BodyRecord& host) {
    if (host.shapesStamp == 0) return;
    for (uint32_t cs : host.colliders)
        if (ShapeRecord* c = colliders_.FindAt(cs); c != nullptr && c->onHostObject)
            c->syncStamp = std::max(c->syncStamp, host.shapesStamp);
    host.shapesStamp = 0;
}

uint32_t PhysicsWorld::NearestBodySlot(const Shape& collider) {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        PhysicsBody* rigidbody = t->Owner().GetComponent<PhysicsBody>();
        if (rigidbody == nullptr || !rigidbody->IsActiveAndEnabled()) continue;
        // During an activation a shape can come before its body's own enable hook; make the body now.
        if (BodyRecordOf(*rigidbody) == nullptr) EnableBody(*rigidbody);
        return rigidbody->slot_;
    }
    return kNoSlot;
}

uint32_t PhysicsWorld::CreateImplicitBody(const Shape& collider) {
    const uint32_t slot = bodies_.Insert({}).index;
    BodyRecord& r = *bodies_.FindAt(slot);
    r.slot = slot;
    r.collider = collider.Id();
    r.object = CountOn(collider.GetTransform());
    r.transform = &collider.GetTransform();
    const Transform& t = collider.GetTransform();
    r.syncedPosition = t.Position();
    r.syncedRotation = t.Rotation();
    MarkSynced(r);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(r.syncedPosition.x, r.syncedPosition.y);
    def.angle = AngleOf(r.syncedRotation);
    def.userData.pointer = Pack(slot, bodies_.KeyAt(slot).generation);
    r.body = world_.CreateBody(&def);
    WrittenOf(slot) = {nullptr, def.position, def.angle};  // never written back
    return slot;
}

}  // namespace engine::detail

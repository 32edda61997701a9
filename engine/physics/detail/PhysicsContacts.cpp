// Contact buffering and delivery of the physics world.
//
// While Box2D steps (and whenever it destroys a touching contact, e.g. a disabled shape), the listener
// appends a RawContact and does nothing else. In the contact slot of the fixed step the buffer is taken
// whole and turned into events per shape pair (a pair may touch through several Box2D contacts):
//   1. in buffer order: the first touching contact of a pair makes an Enter, the last one to end an Exit;
//   2. then, in pair order (shape creation order), a Stay for each pair that was entered before this
//      batch and still touches;
//   3. events are delivered in that order, each to the lower (older) shape's side first.
// Contact data is copied out of Box2D in steps 1 and 2, before any hook runs; hooks may then change the
// world freely (what they cause is recorded into the next batch).
#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/detail/ChangeClocks.h"
#include "engine/physics/Shape.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsHooks.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/StayListeners.h"

namespace engine {

SceneObject* Contact::Object() const {
    Shape* c = collider_.Get();
    return c != nullptr ? &c->Owner() : nullptr;
}

namespace detail {

// Copies whatever later steps need, because the fixtures may be gone before the batch is worked
// through. The contact address is kept only to match an end with its begin; ApplyRaw compares it
// and never reads through it.
void PhysicsWorld::RecordContact(b2Contact* contact, bool begin) {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    const ShapeRecord* a = ShapeRecordOf(fa);
    const ShapeRecord* b = ShapeRecordOf(fb);
    if (a == nullptr || b == nullptr) return;
    RawContact& r = raw_.emplace_back();
    r.begin = begin;
    r.sensor = fa->IsSensor() || fb->IsSensor();
    r.colliderA = a->collider;
    r.colliderB = b->collider;
    r.sequenceA = a->sequence;
    r.sequenceB = b->sequence;
    // The user data packs slot and generation of the shape's record. Kept with the event, it later
    // shows whether the shape still has the record it touched with or has been given a new one.
    r.incarnationA = const_cast<b2Fixture*>(fa)->GetUserData().pointer;
    r.incarnationB = const_cast<b2Fixture*>(fb)->GetUserData().pointer;
    r.contact = contact;
    const b2Body* bodyA = fa->GetBody();
    const b2Body* bodyB = fb->GetBody();
    // Box2D computes no manifold for sensors, and an Exit carries no points, so only a solid begin
    // reads one. The world normal points from A to B.
    if (begin && !r.sensor) {
        const int count = contact->GetManifold()->pointCount;
        if (count > 0) {
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            r.pointCount = static_cast<uint8_t>(count);
            r.normal = world.normal;
            for (int i = 0; i < count; ++i) {
                r.points[i] = world.points[i];
                r.separations[i] = world.separations[i];
            }
            // BeginContact comes before the solver answers the contact, so these are approach
            // velocities, spin included: a body moving at (1, 0) and turning at 2 rad/s has (-1,
            // 0) at a point 1 above its centre of mass.
            r.velocityA = bodyA->GetLinearVelocityFromWorldPoint(world.points[0]);
            r.velocityB = bodyB->GetLinearVelocityFromWorldPoint(world.points[0]);
            return;
        }
    }
    // Without a contact point to measure at, the velocity is that of the centre of mass, without
    // spin.
    r.velocityA = bodyA->GetLinearVelocity();
    r.velocityB = bodyB->GetLinearVelocity();
}

bool PhysicsWorld::ShouldCollide(const b2Fixture* fa, const b2Fixture* fb) {
    const ShapeRecord* a = ShapeRecordOf(fa);
    const ShapeRecord* b = ShapeRecordOf(fb);
    if (a == nullptr || b == nullptr) return false;
    // One direction is enough, since SetLayerMask writes the bit into both rows. With row 0b1010,
    // layer 3 leaves a lowest bit of 1 and passes; layer 2 leaves 0b10, lowest bit 0, and is
    // refused.
    if (((layerMasks_[static_cast<size_t>(a->layer)] >> static_cast<unsigned>(b->layer)) & 1u) == 0)
        return false;
    // The smaller sequence comes first, as in SetIgnoreCollision; otherwise a pair stored as (4,
    // 9) would be missed when Box2D passes 9 as A.
    return ignoredPairs_.empty() || !ignoredPairs_.contains(std::minmax(a->sequence, b->sequence));
}

// Updates the pair and queues at most one event. It leaves `entered` alone, because whether an
// Enter really goes out is settled only in Dispatch.
void PhysicsWorld::ApplyRaw(const RawContact& raw) {
    // Box2D's A and B may come in either order. With sequences A = 9 and B = 4 and normal (0, 1),
    // the key is (4, 9), the normal becomes (0, -1) and velocityLow is B's.
    const bool aLow = raw.sequenceA < raw.sequenceB;
    const PairKey key = aLow ? PairKey{raw.sequenceA, raw.sequenceB} : PairKey{raw.sequenceB, raw.sequenceA};
    const Vector2 normalLowToHigh = aLow ? FromB2(raw.normal) : -FromB2(raw.normal);
    const Vector2 velocityLow = FromB2(aLow ? raw.velocityA : raw.velocityB);
    const Vector2 velocityHigh = FromB2(aLow ? raw.velocityB : raw.velocityA);
    if (raw.begin) {
        // The entry may exist already, through another contact or because the pair ended earlier
        // in this batch and is erased only after delivery. Events and orderedPairs_ keep its
        // address, so pairs_ must leave its elements in place as it grows.
        auto [it, inserted] = pairs_.try_emplace(key);
        PairState& pair = it->second;
        if (inserted) {
            pairsChanged_ = true;
            pair.low = aLow ? raw.colliderA : raw.colliderB;
            pair.high = aLow ? raw.colliderB : raw.colliderA;
            // Settled at once, because CollectStays revisits the flags only when the listener
            // clocks move. listenedPairs_ has to equal the number of pairs with `listened` set.
            pair.listened = PairListened(pair, ListenerClocksNow());
            if (pair.listened) ++listenedPairs_;
        }
        // With contacts c1 and c2, the begin of c1 makes the Enter and c2 only joins the list; the
        // end of c1 makes no event, the end of c2 the Exit. The Enter thus carries the points of
        // c1 alone.
        const bool first = pair.contacts.empty();
        pair.contacts.push_back(raw.contact);
        if (!first) return;
        // Keeps CollectStays off this pair for now: a begin in batch 7 gives an Enter in 7 and a
        // Stay no earlier than 8.
        pair.beganBatch = batchNumber_;
        // Events name points by index, since the arrays may reallocate while growing. Both arrays
        // grow together, so one index serves both sides; only the sign of the normals differs.
        const auto firstPoint = static_cast<uint32_t>(pointsLow_.size());
        for (int i = 0; i < raw.pointCount; ++i) {
            const Vector2 point = FromB2(raw.points[i]);
            pointsLow_.push_back({point, -normalLowToHigh, raw.separations[i]});
            pointsHigh_.push_back({point, normalLowToHigh, raw.separations[i]});
        }
        events_.push_back({EventKind::Enter, raw.sensor, &pair, firstPoint, raw.pointCount, normalLowToHigh,
                           velocityLow, velocityHigh, aLow ? raw.incarnationA : raw.incarnationB,
                           aLow ? raw.incarnationB : raw.incarnationA});
        return;
    }
    // An end whose begin was never recorded finds no pair or no contact here and is dropped.
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    PairState& pair = it->second;
    auto contact = std::find(pair.contacts.begin(), pair.contacts.end(), raw.contact);
    if (contact == pair.contacts.end()) return;
    pair.contacts.erase(contact);
    if (!pair.contacts.empty()) return;
    // Only noted, because queued events still point at the entry. A later begin in the same batch
    // may fill it again, so the contacts are checked once more before the erase.
    endedPairs_.push_back(key);
    events_.push_back({EventKind::Exit, raw.sensor, &pair, 0, 0, {}, velocityLow, velocityHigh, 0, 0});
}

// Dates the cached stay answers: a component change can add or remove a listener, and a hosting
// change can alter which body's object has to be asked.
ListenerClocks PhysicsWorld::ListenerClocksNow() const {
    return {Changes().componentLists, hostingChanges_};
}

// Keeps the answer in the shape's record, so a shape in fifty pairs is examined once per clock
// value, not fifty times.
bool PhysicsWorld::ShapeListened(ShapeRecord& record, const Shape& collider, const ListenerClocks& now) const {
    if (!(record.staysAt == now)) {
        record.stays = HasStayListeners(record, collider);
        record.staysAt = now;
    }
    return record.stays;
}

bool PhysicsWorld::PairListened(const PairState& pair, const ListenerClocks& now) {
    if (!StayListeners::AnyAlive()) return false;
    const Shape* low = Resolve<Shape>(pair.low);
    const Shape* high = Resolve<Shape>(pair.high);
    if (low == nullptr || high == nullptr) return false;
    ShapeRecord* lowRecord = ShapeRecordOf(*low);
    ShapeRecord* highRecord = ShapeRecordOf(*high);
    if (lowRecord == nullptr || highRecord == nullptr) return false;
    return ShapeListened(*lowRecord, *low, now) || ShapeListened(*highRecord, *high, now);
}

// Walks shapes rather than pairs and stops at the first listener. Answers found on the way stay in
// the records, where PairListened reuses them for the same `now`.
bool PhysicsWorld::AnyShapeListened(const ListenerClocks& now) {
    if (!StayListeners::AnyAlive()) return false;
    // A listened pair has a live shape with a listener on one side, and that shape's record is one of
    // these: a live shape has no record but its own.
    for (uint32_t slot = 0; slot < colliders_.IndexLimit(); ++slot) {
        ShapeRecord* r = colliders_.FindAt(slot);
        if (r == nullptr) continue;
        if (const Shape* collider = Resolve<Shape>(r->collider); collider != nullptr && ShapeListened(*r, *collider, now))
            return true;
    }
    return false;
}

// Has to follow ApplyRaw for the whole batch: that removes the contacts that ended, and the
// pointers left in each pair are read here.
void PhysicsWorld::CollectStays() {
    if (const ListenerClocks now = ListenerClocksNow(); !(now == listenersAt_)) {
        if (AnyShapeListened(now)) {
            listenedPairs_ = 0;
            for (auto& [key, pair] : pairs_) {
                pair.listened = PairListened(pair, now);
                if (pair.listened) ++listenedPairs_;
            }
        } else if (listenedPairs_ != 0) {
            for (auto& [key, pair] : pairs_) pair.listened = false;
            listenedPairs_ = 0;
        }
        listenersAt_ = now;
    }
    // Nobody listens: no walk, no contact read-out (resting piles have many pairs).
    if (listenedPairs_ == 0) return;
    // The list holds addresses of map entries, so it is rebuilt after an insert or erase before
    // anyone walks it. The early return above may leave the flag set until a listener appears.
    if (pairsChanged_) {
        orderedPairs_.clear();
        for (auto& [key, pair] : pairs_) orderedPairs_.emplace_back(key, &pair);
        std::sort(orderedPairs_.begin(), orderedPairs_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        pairsChanged_ = false;
    }
    for (const auto& [key, pointer] : orderedPairs_) {
        PairState& pair = *pointer;
        // Left out are pairs without a listener, pairs that ended in this batch, pairs whose Enter
        // is still queued, and pairs whose Enter was refused at delivery and which therefore stay
        // silent.
        if (!pair.listened || pair.contacts.empty() || pair.beganBatch == batchNumber_ || !pair.entered)
            continue;
        const Shape* low = Resolve<Shape>(pair.low);
        const Shape* high = Resolve<Shape>(pair.high);
        if (low == nullptr || high == nullptr) continue;
        if (ShapeRecordOf(*low) == nullptr || ShapeRecordOf(*high) == nullptr) continue;
        const auto firstPoint = static_cast<uint32_t>(pointsLow_.size());
        Vector2 normalLowToHigh;
        bool sensor = false;
        for (const b2Contact* c : pair.contacts) {
            // Box2D orders A and B for each contact separately, so the direction cannot be settled
            // once for the pair.
            const bool aLow = ShapeRecordOf(c->GetFixtureA())->sequence == key.first;
            sensor = sensor || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
            const int count = c->GetManifold()->pointCount;
            if (count == 0) continue;
            b2WorldManifold world;
            c->GetWorldManifold(&world);
            const Vector2 n = aLow ? FromB2(world.normal) : -FromB2(world.normal);
            // The event takes the normal of the first contact that has points, while each point
            // keeps the normal of its own contact.
            if (pointsLow_.size() == firstPoint) normalLowToHigh = n;
            for (int i = 0; i < count; ++i) {
                const Vector2 point = FromB2(world.points[i]);
                pointsLow_.push_back({point, -n, world.separations[i]});
                pointsHigh_.push_back({point, n, world.separations[i]});
            }
        }
        // Unlike a solid Enter, a Stay reports centre-of-mass velocities. A shape without an
        // attached body gets Vector2().
        const PhysicsBody* lowBody = AttachedBody(*low);
        const PhysicsBody* highBody = AttachedBody(*high);
        const b2Body* lb = lowBody != nullptr ? BodyRecordOf(*lowBody)->body : nullptr;
        const b2Body* hb = highBody != nullptr ? BodyRecordOf(*highBody)->body : nullptr;
        const Vector2 velocityLow = lb != nullptr ? FromB2(lb->GetLinearVelocity()) : Vector2();
        const Vector2 velocityHigh = hb != nullptr ? FromB2(hb->GetLinearVelocity()) : Vector2();
        events_.push_back({EventKind::Stay, sensor, &pair, firstPoint,
                           static_cast<uint32_t>(pointsLow_.size()) - firstPoint, normalLowToHigh,
                           velocityLow, velocityHigh, IncarnationOf(*low), IncarnationOf(*high)});
    }
}

// Being active is not enough. A shape that a hook switched off and on again is active but has a
// new record, say generation 3 where the event noted 2, and the reported contact went with the old
// one.
bool PhysicsWorld::StillTouchingAsReported(const ContactEvent& event, const Shape& low,
                                           const Shape& high) const {
    return low.IsActiveAndEnabled() && high.IsActiveAndEnabled() &&
           IncarnationOf(low) == event.lowIncarnation && IncarnationOf(high) == event.highIncarnation;
}

// `entered` keeps the calls paired: when an Enter is refused it stays false, and the Stays and the
// Exit of that touch are then swallowed too.
void PhysicsWorld::Dispatch(const ContactEvent& event) {
    PairState& pair = *event.pair;
    const Shape* low = Resolve<Shape>(pair.low);
    const Shape* high = Resolve<Shape>(pair.high);
    // No event ever names a destroyed shape: a pair ended by a destroy gives the survivor no exit.
    if (low == nullptr || high == nullptr) return;
    switch (event.kind) {
        case EventKind::Enter:
            // Disabled or deactivated since the step (maybe on again, as a pooled object is reused within
            // one delivery): its exit follows, so no enter now.
            if (!StillTouchingAsReported(event, *low, *high)) return;
            pair.entered = true;
            break;
        case EventKind::Stay:
            if (!pair.entered || !StillTouchingAsReported(event, *low, *high)) return;
            break;
        case EventKind::Exit:
            if (!pair.entered) return;
            pair.entered = false;
            break;
    }
    // Each side resolves both shapes afresh, so the high side notices what hooks of the low side
    // destroyed.
    DeliverSide(event, true);
    DeliverSide(event, false);
}

namespace {

// Brings `cache` up to date with the PhysicsHooks components of `object`.
void RefreshHooks(const SceneObject& object, HookCache& cache) {
    const size_t count = object.ComponentCount();
    // Count and last id stand for the whole list as long as new components join at the end. Going
    // from a, b, c to a, c, d keeps the count at 3 but changes the last id, so the cache is
    // rebuilt.
    const ObjectId last = count > 0 ? object.ComponentAt(count - 1)->Id() : ObjectId{};
    if (cache.count == count && cache.last == last) return;
    cache.count = count;
    cache.last = last;
    cache.any = false;
    cache.hooks.clear();
    for (size_t i = 0; i < count; ++i) {
        Component* c = object.ComponentAt(i);
        auto* hooks = dynamic_cast<PhysicsHooks*>(c);
        if (hooks == nullptr) continue;
        // Asked once per rebuild and then kept, so a component's answer has to hold while the
        // object's component list stays the same.
        const bool stays = hooks->WantsStayEvents();
        cache.any = cache.any || stays;
        // The raw pointer is good only while the id resolves, so DeliverSide checks the id before
        // each call.
        cache.hooks.push_back({c->Id(), hooks, stays});
    }
}

bool ObjectHasStayListeners(const SceneObject& object, HookCache& cache) {
    RefreshHooks(object, cache);
    return cache.any;
}

}  // namespace

// Appends without clearing, so that DeliverSide can join the hooks of two objects in one list; the
// caller clears it first. Without a cache the components are examined live.
void PhysicsWorld::GatherRecipients(const SceneObject& object, bool stay, HookCache* cache) {
    if (cache != nullptr) {
        RefreshHooks(object, *cache);
        for (const HookCache::Entry& e : cache->hooks)
            if (!stay || e.stays) recipients_.push_back({e.component, e.hooks});
        return;
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        auto* hooks = dynamic_cast<PhysicsHooks*>(c);
        if (hooks != nullptr && (!stay || hooks->WantsStayEvents())) recipients_.push_back({c->Id(), hooks});
    }
}

bool PhysicsWorld::HasStayListeners(ShapeRecord& record, const Shape& collider) const {
    if (ObjectHasStayListeners(collider.Owner(), collider.hooks_)) return true;
    if (record.onHostObject) return false;
    const PhysicsBody* body = AttachedBody(collider);
    return body != nullptr && ObjectHasStayListeners(body->Owner(), record.bodyHooks);
}

void PhysicsWorld::DeliverSide(const ContactEvent& event, bool lowSide) {
    const PairState& pair = *event.pair;
    const ObjectId ownId = lowSide ? pair.low : pair.high;
    const ObjectId otherId = lowSide ? pair.high : pair.low;
    Shape* own = Resolve<Shape>(ownId);
    Shape* other = Resolve<Shape>(otherId);
    if (own == nullptr || other == nullptr) return;

    // Recipients are fixed when the side starts: components added by a hook hear the next event.
    recipients_.clear();
    const bool stay = event.kind == EventKind::Stay;
    ShapeRecord* ownRecord = ShapeRecordOf(*own);
    // A shape that was just disabled may have no record but is still due its Exit; its hooks are
    // then looked up without the cache.
    GatherRecipients(own->Owner(), stay, ownRecord != nullptr ? &own->hooks_ : nullptr);
    // A shape on its host's object (or on a static body of its own) has no body object of another.
    if (ownRecord == nullptr || !ownRecord->onHostObject) {
        const PhysicsBody* body = AttachedBody(*own);
        if (body != nullptr && &body->Owner() != &own->Owner())
            GatherRecipients(body->Owner(), stay, ownRecord != nullptr ? &ownRecord->bodyHooks : nullptr);
    }
    if (recipients_.empty()) return;
    PhysicsBody* ownBody = AttachedBody(*own);

    const std::vector<ContactPoint>& points = lowSide ? pointsLow_ : pointsHigh_;
    // Views the shared arrays. No points are added once delivery has begun, so the arrays do not
    // move while hooks run.
    const std::span<const ContactPoint> contacts(points.data() + event.firstPoint, event.pointCount);
    // Each side gets the normal pointing towards itself and the other's velocity minus its own.
    // With velocities low (3, 0) and high (1, 0), the low side sees (-2, 0) and the high side (2,
    // 0).
    const Vector2 normal = lowSide ? -event.normalLowToHigh : event.normalLowToHigh;
    const Vector2 relative =
        lowSide ? event.velocityHigh - event.velocityLow : event.velocityLow - event.velocityHigh;
    const Contact collision(own, other, ownBody, AttachedBody(*other), contacts, normal, relative);

    for (const Recipient& recipient : recipients_) {
        // Re-checked before every call: an earlier hook may have destroyed or disabled either side.
        own = Resolve<Shape>(ownId);
        other = Resolve<Shape>(otherId);
        if (own == nullptr || other == nullptr) return;
        // An Exit is exempt because it must still reach the hooks of a disabled shape. The check
        // expects low before high, hence the swap on the high side.
        if (event.kind != EventKind::Exit &&
            !StillTouchingAsReported(event, lowSide ? *own : *other, lowSide ? *other : *own))
            return;
        // A recipient that died or was switched off is skipped alone, whereas a lost shape ends
        // the whole side.
        Component* component = Resolve<Component>(recipient.component);
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        PhysicsHooks* hooks = recipient.hooks;
        // A throwing hook is logged and the loop goes on, so the other recipients still hear the
        // event and the ended pairs are still cleaned up after delivery.
        try {
            if (event.trigger) {
                switch (event.kind) {
                    case EventKind::Enter:
                        hooks->OnOverlapBegin(*other);
                        break;
                    case EventKind::Stay:
                        hooks->OnOverlapStay(*other);
                        break;
                    case EventKind::Exit:
                        hooks->OnOverlapEnd(*other);
                        break;
                }
            } else {
                switch (event.kind) {
                    case EventKind::Enter:
                        hooks->OnContactBegin(collision);
                        break;
                    case EventKind::Stay:
                        hooks->OnContactStay(collision);
                        break;
                    case EventKind::Exit:
                        hooks->OnContactEnd(collision);
                        break;
                }
            }
        } catch (...) {
            Log::Exception(std::current_exception(), component);
        }
    }
}

void PhysicsWorld::DeliverJointBreaks() {
    if (brokenJoints_.empty()) return;
    std::vector<ObjectId> broken;
    // Joints that break while hooks run go into the emptied brokenJoints_ and wait for the next
    // call, instead of growing the list being walked.
    broken.swap(brokenJoints_);
    for (ObjectId jointId : broken) {
        Joint* joint = Resolve<Joint>(jointId);
        if (joint == nullptr) continue;
        recipients_.clear();
        GatherRecipients(joint->Owner(), false, nullptr);
        for (const Recipient& recipient : recipients_) {
            const ObjectId id = recipient.component;
            joint = Resolve<Joint>(jointId);
            if (joint == nullptr) break;
            Component* component = Resolve<Component>(id);
            if (component == nullptr || !component->IsActiveAndEnabled()) continue;
            try {
                recipient.hooks->OnJointBreak(*joint);
            } catch (...) {
                Log::Exception(std::current_exception(), component);
            }
        }
        // Destroyed only after its hooks were called, so each of them receives a live joint. The
        // fresh lookup covers a hook that destroyed it already.
        if (Joint* j = Resolve<Joint>(jointId)) Destroy(j);
    }
}

// Answers from Box2D's present contacts, so it can be ahead of the events hooks have heard. A
// shape with fixtures must have a live host, as the host's record is used without a null test.
bool PhysicsWorld::IsTouching(const Shape& a, const Shape& b) const {
    const ShapeRecord* ra = ShapeRecordOf(a);
    const ShapeRecord* rb = ShapeRecordOf(b);
    if (ra == nullptr || rb == nullptr || ra->fixtures.empty() || rb->fixtures.empty()) return false;
    for (const b2ContactEdge* e = bodies_.FindAt(ra->host)->body->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D also lists contacts whose bounding boxes overlap while the shapes themselves are
        // apart.
        if (!c->IsTouching()) continue;
        const ShapeRecord* x = const_cast<PhysicsWorld*>(this)->ShapeRecordOf(c->GetFixtureA());
        const ShapeRecord* y = const_cast<PhysicsWorld*>(this)->ShapeRecordOf(c->GetFixtureB());
        if ((x == ra && y == rb) || (x == rb && y == ra)) return true;
    }
    return false;
}

// Bit n of `mask` stands for layer n: 0b1010 accepts shapes on layers 1 and 3. A mask of 0 gives
// false whatever is touching.
bool PhysicsWorld::IsTouchingLayers(const Shape& collider, unsigned mask) const {
    const ShapeRecord* r = ShapeRecordOf(collider);
    if (r == nullptr || r->fixtures.empty()) return false;
    for (const b2ContactEdge* e = bodies_.FindAt(r->host)->body->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const ShapeRecord* x = const_cast<PhysicsWorld*>(this)->ShapeRecordOf(c->GetFixtureA());
        const ShapeRecord* y = const_cast<PhysicsWorld*>(this)->ShapeRecordOf(c->GetFixtureB());
        // Null when the contact belongs to another shape on the same host body.
        const ShapeRecord* other = x == r ? y : (y == r ? x : nullptr);
        if (other != nullptr && ((mask >> static_cast<unsigned>(other->layer)) & 1u) != 0) return true;
    }
    return false;
}

}  // namespace detail
}  // namespace engine

#pragma once
// Internal to engine_physics: the Box2D world of one engine instance and the records that tie Box2D
// objects to components. Includes Box2D, so it is included only by engine_physics' own .cpp files.
//
// Ownership: this system owns every Box2D object. A component holds only the slot number of its
// record; Box2D user data holds (slot, generation) of a record, never a pointer; a record names its
// component by ObjectId and resolves it (generation-checked) at every use. A record whose component died
// without running its hooks is swept at the next sync, so no Box2D object outlives its component by
// more than that and none is ever reached through a dead component.
//
// Locking: game code never runs while Box2D is locked. The contact listener only appends to a buffer;
// contact hooks run after the step (OnFixedStepContacts); query callbacks only collect results. So every
// change a component asks for (create, destroy, enable, disable, move, reshape) is applied at once.
//
// Hosting: each shape record is hosted by one body record: the nearest active PhysicsBody on the
// shape's object or its parents, else an implicit static body of its own at the shape object's
// pose. Shapes are built in the host body's frame from the shape's transform.
#include <box2d/box2d.h>

#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/ObjectId.h"
#include "engine/detail/SlotMap.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/HookCache.h"

namespace engine {
class Shape;
class PhysicsBody;
class PhysicsHooks;
class Joint;
class Transform;
class SceneObject;
}  // namespace engine

namespace engine::detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// Records live in slot maps (SlotMap.h); Box2D user data packs (slot, generation), so it never names a
// later record in the same slot.
struct BodyRecord {
    ObjectId rigidbody;  // null: the implicit static body of `shape`
    ObjectId collider;
    ObjectId object;  // whose transform the record counts itself on (TransformStamps::AddCache)
    // That transform; only used while no handle was released since it was last known alive.
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    std::vector<uint32_t> colliders;  // hosted shape slots, in attach order
    // The transform pose as of the last sync in either direction: a different pose means a hand move.
    // While `syncedTurnPending`, the rotation is TurnAboutZ(syncedTurn), as the transform's pending turn
    // (TransformStamps::TurnRoot) the write-back left, or with `syncedTurnUnderIdentity`
    // TurnUnderIdentity(syncedTurn) (TransformStamps::PlaceUnderIdentity); read it through
    // PhysicsWorld::SyncedRotation.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    float syncedTurn = 0.0f;
    bool syncedTurnPending = false;
    bool syncedTurnUnderIdentity = false;
    // The transform clock when that pose was read; no hand move is possible while the transform and its
    // ancestors are older (TransformStamps). A pose that is not a number never compares equal, so such
    // a record is compared at every sync, as it always was.
    uint64_t syncStamp = 0;
    // The transform clock at which every stable shape hosted here on the body's own object was last
    // found in step: each such shape's stamp is the later of its own and this (PhysicsWorld::ShapeStamp).
    // The write-back moves this one stamp instead of one per shape; before the hosted shapes change it
    // is folded into theirs and starts again from 0 (FoldShapesStamp).
    uint64_t shapesStamp = 0;
    // The link clock when no transform below the body's was last found counted by a record
    // (TransformStamps::CachedBelow), so the write-back need not walk the subtree again.
    uint64_t nothingCachedBelowAt = 0;
    bool unstable = false;
    uint32_t slot = kNoSlot;  // its own slot in the record map (and in PhysicsWorld::written_)
    uint8_t freeze = 0;  // BodyConstraints position bits
    // One step: frozen axes and queued moves.
    b2Vec2 heldPosition{0.0f, 0.0f};
    bool moveQueued = false;
    bool turnQueued = false;
    b2Vec2 moveTarget{0.0f, 0.0f};
    float turnTarget = 0.0f;
    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
};


// What decides whether a shape has a stay listener (PhysicsWorld::HasStayListeners): the component lists
// of its objects (ChangeClocks::componentLists) and which body hosts it (PhysicsWorld's hosting count).
// While both read the same, the answer found at that moment still holds.
struct ListenerClocks {
    uint64_t componentLists = 0;
    uint64_t hosting = 0;
    friend bool operator==(const ListenerClocks&, const ListenerClocks&) = default;
};

struct ShapeRecord {
    ObjectId collider;
    ObjectId object;  // whose transform the record counts itself on (TransformStamps::AddCache)
    const Transform* transform = nullptr;  // as in BodyRecord
    uint64_t sequence = 0;
    uint32_t host = kNoSlot;
    std::vector<b2Fixture*> fixtures;
    bool onHostObject = true;
    bool warned = false;
    // The transform clock when the shape was last found up to date with its transform (see BodyRecord;
    // on its host's object, read it through PhysicsWorld::ShapeStamp).
    uint64_t syncStamp = 0;
    bool unstable = false;
    // What the shapes were built from.
    Vector3 scale;
    Vector3 relativePosition;
    Quaternion relativeRotation;
    int layer = 0;
    ObjectId material;
    uint32_t materialVersion = 0;
    // The attached body's object's, when that is another (the shape's own object's are the shape's own:
    // they outlive the record, as a pooled ball's shape is turned off and on).
    HookCache bodyHooks;
    // HasStayListeners as found at `staysAt` (never, at first: no clock reads the maximum).
    ListenerClocks staysAt{UINT64_MAX, UINT64_MAX};
    bool stays = false;
};

struct JointRecord {
    ObjectId joint;
    b2Joint* joint2d = nullptr;
    uint32_t bodyA = kNoSlot;
    uint32_t bodyB = kNoSlot;  // kNoSlot with a joint: the world's anchor body
    bool warned = false;
};

// A shape in the host body's frame.
struct ShapeDesc {
    enum class Kind : uint8_t { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    b2Vec2 center{0.0f, 0.0f};
    float radius = 0.0f;
    b2Vec2 points[b2_maxPolygonVertices];
    int count = 0;
};

enum class ShapeEdit : uint8_t { Geometry, Recreate, Density, Material };

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The instance's world, made on first use; Find does not make one.
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();
    static uint64_t NextShapeSequence();

    // ---- bodies ----
    void EnableBody(PhysicsBody& rigidbody);
    void DisableBody(PhysicsBody& rigidbody);
    void ApplyBodySettings(PhysicsBody& rigidbody);
    void BodyMaterialChanged(const PhysicsBody& rigidbody);
    // The body, or null. With `syncPose`, a hand move of the transform is applied first.
    b2Body* BodyOf(const PhysicsBody& rigidbody, bool syncPose = false);
    void Teleport(PhysicsBody& rigidbody, const b2Vec2* position, const float* angle);
    void QueueMove(PhysicsBody& rigidbody, const b2Vec2* position, const float* angle);

    // ---- shapes ----
    void EnableShape(Shape& collider);
    void DisableShape(Shape& collider);
    void ForgetShape(const Shape& collider);
    void ShapeEdited(Shape& collider, ShapeEdit change);
    PhysicsBody* AttachedBody(const Shape& collider) const;
    bool InWorld(const Shape& collider) const;
    Rect Bounds(Shape& collider);
    bool OverlapPoint(Shape& collider, Vector2 point);
    Vector2 ClosestPoint(Shape& collider, Vector2 position);
    ShapeGap Distance(Shape& a, Shape& b);
    bool IsTouching(const Shape& a, const Shape& b) const;
    bool IsTouchingLayers(const Shape& collider, unsigned mask) const;

    // ---- joints ----
    void EnableJoint(Joint& joint);
    void DisableJoint(Joint& joint);
    void RemakeJoint(Joint& joint);
    b2Joint* JointOf(const Joint& joint) const;

    // ---- settings ----
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;
    // For benchmarks: while on, the time spent inside the physics library's step is added up here.
    bool timeSteps = false;
    double stepSeconds = 0.0;
    bool queriesHitTriggers = true;
    unsigned LayerMask(int layer) const { return layerMasks_[static_cast<size_t>(layer)]; }
    void SetLayerMask(int layer, unsigned mask);
    void SetIgnoreCollision(const Shape& a, const Shape& b, bool ignore);
    bool IgnoresCollision(const Shape& a, const Shape& b) const;

    // ---- queries (PhysicsQueries.cpp) ----
    std::vector<Shape*> OverlapShape(const b2Shape& shape, const QueryFilter& filter);
    std::vector<Shape*> OverlapPointAll(Vector2 point, const QueryFilter& filter);
    std::vector<CastHit> Cast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   const QueryFilter& filter, bool firstOnly);

    // Applies hand moves of transforms, scale and layer changes, and sweeps records of components that
    // vanished. Run before each step and each query. Costs nothing when no transform, layer, material or
    // handle changed since it last ran (ChangeClocks.h); otherwise it looks at what changed.
    void SyncAll();

    // ---- engine frame slots ----
    void OnFixedStepPhysics() override;
    void OnFixedStepContacts() override;

private:
    class Listener;
    class Filter;
    class Goodbye;
    friend class Listener;
    friend class Filter;
    friend class Goodbye;

    struct RawContact {
        bool begin = false;
        bool sensor = false;
        uint8_t pointCount = 0;
        ObjectId colliderA;
        ObjectId colliderB;
        uint64_t sequenceA = 0;
        uint64_t sequenceB = 0;
        // The shapes' records (slot, generation) when Box2D reported the contact: a shape turned
        // off and on again since then has another record, and the touch named here is not its own.
        uintptr_t incarnationA = 0;
        uintptr_t incarnationB = 0;
        const b2Contact* contact = nullptr;  // identity only: never dereferenced once buffered
        b2Vec2 points[b2_maxManifoldPoints];
        float separations[b2_maxManifoldPoints] = {};
        b2Vec2 normal{0.0f, 0.0f};  // from fixture A to fixture B
        b2Vec2 velocityA{0.0f, 0.0f};
        b2Vec2 velocityB{0.0f, 0.0f};
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // shape sequences, lower first
    struct PairState {
        ObjectId low;  // shape with the lower sequence
        ObjectId high;
        // Touching contacts, alive while listed; almost always one (a pair of single-fixture shapes), kept
        // in place.
        boost::container::small_vector<const b2Contact*, 1> contacts;
        bool entered = false;                    // an enter was delivered and no exit since
        bool listened = false;                   // either side has a stay listener
        uint64_t beganBatch = 0;
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct ContactEvent {
        EventKind kind;
        bool trigger;
        PairState* pair;
        uint32_t firstPoint;
        uint32_t pointCount;
        Vector2 normalLowToHigh;
        Vector2 velocityLow;
        Vector2 velocityHigh;
        // Records of the two shapes the event was made for (see RawContact); enters and stays are
        // delivered only while both shapes still have them.
        uintptr_t lowIncarnation;
        uintptr_t highIncarnation;
    };

    static uintptr_t Pack(uint32_t slot, uint32_t generation) {
        return (static_cast<uintptr_t>(generation) << 32) | slot;
    }
    BodyRecord* BodyRecordOf(const PhysicsBody& rigidbody);
    const BodyRecord* BodyRecordOf(const PhysicsBody& rigidbody) const;
    ShapeRecord* ShapeRecordOf(const Shape& collider);
    const ShapeRecord* ShapeRecordOf(const Shape& collider) const;
    ShapeRecord* ShapeRecordOf(const b2Fixture* fixture);
    // Pack(slot, generation) of the shape's current record; 0 when it has none.
    uintptr_t IncarnationOf(const Shape& collider) const;
    JointRecord* JointRecordOf(const Joint& joint);
    const JointRecord* JointRecordOf(const Joint& joint) const;

    // What a sync reads, as of a moment: when two moments read the same, nothing read changed between.
    struct SyncClocks {
        uint64_t transforms = 0;
        uint64_t releases = 0;
        uint64_t layers = 0;
        uint64_t materials = 0;
        friend bool operator==(const SyncClocks&, const SyncClocks&) = default;
    };
    static SyncClocks ReadClocks();
    // Whether the shape's checks in RefreshShape may find something to do.
    bool ShapeMayNeedRefresh(const ShapeRecord& record, bool layersOrMaterials) const;

    // bodies
    void RemoveBody(uint32_t slot, PhysicsBody* rigidbody);
    void SyncBodyFromTransform(BodyRecord& record, const Transform& transform);
    // Records that the record's synced pose was read from the transform now.
    void MarkSynced(BodyRecord& record);
    static const Quaternion& SyncedRotation(BodyRecord& record);
    // The synced rotation taken from `t`: its pending turn as it is, any other rotation computed.
    static void SyncRotationFrom(BodyRecord& record, const Transform& t);
    // Counts a record on its object's transform, and takes it off again (the object may be gone by then).
    static ObjectId CountOn(Transform& transform);
    static void Uncount(ObjectId object);
    void SetFreeze(BodyRecord& record, uint8_t freeze);
    void ApplyMass(uint32_t bodySlot);
    void WakeBody(BodyRecord& record);
    void PrepareBodies(float dt);
    void FinishBodies();
    void WriteTransforms();
    // Writes the body's pose to `t` (its transform) and syncs the record; false when a record is counted
    // below `t`, whose copy of its pose the write made stale.
    bool WriteBack(BodyRecord& record, Transform& t);
    // WriteBack for a root with no children and every shape in step (the body's pose given), false
    // (nothing done) for any other.
    struct WrittenPose;
    inline bool WriteLoneRoot(BodyRecord& record, Transform& t, WrittenPose& pose, b2Vec2 position,
                              float angle);
    // WriteBack for a child of a plain root (TransformStamps::IsPlainRoot) with every shape in step and no
    // record below, false (nothing done) for any other.
    inline bool WriteUnderPlainRoot(BodyRecord& record, Transform& t, WrittenPose& pose, b2Vec2 position,
                                    float angle, const Transform*& plainParent);
    // The stamp of a shape hosted by `host` (see BodyRecord::shapesStamp).
    static uint64_t ShapeStamp(const ShapeRecord& shape, const BodyRecord& host);
    void FoldShapesStamp(BodyRecord& host);
    uint32_t NearestBodySlot(const Shape& collider);
    uint32_t CreateImplicitBody(const Shape& collider);

    // shapes
    void AttachAndBuild(uint32_t colliderSlot, Shape& collider);
    void Attach(uint32_t colliderSlot, uint32_t bodySlot, const Shape& collider);
    void Detach(uint32_t colliderSlot);
    void Rehost(uint32_t colliderSlot, uint32_t bodySlot, Shape& collider);
    void RemoveShape(uint32_t slot, Shape* collider);
    void DestroyFixtures(ShapeRecord& record);
    void BuildFixtures(uint32_t colliderSlot, Shape& collider);
    void UpdateShapes(uint32_t colliderSlot, Shape& collider);
    void CollectShapes(ShapeRecord& record, const Shape& collider, std::vector<ShapeDesc>& out);
    void RememberShapeKey(ShapeRecord& record, const Shape& collider);
    void RefreshShape(uint32_t colliderSlot, Shape& collider);
    void ApplyMaterial(ShapeRecord& record, const Shape& collider);
    void EffectiveMaterial(const Shape& collider, float& friction, float& bounciness, ObjectId& id,
                           uint32_t& version) const;
    bool PassesFilter(const ShapeRecord& record, const b2Fixture& fixture,
                      const QueryFilter& filter) const;
    Shape* QueryShape(const b2Fixture* fixture, const QueryFilter& filter);

    // joints
    void TryRealize(uint32_t jointSlot);
    void Unrealize(JointRecord& record);
    void RealizeWaitingJoints();
    void CheckJointBreaks(float invDt);

    // contacts (PhysicsContacts.cpp)
    void RecordContact(b2Contact* contact, bool begin);
    bool ShouldCollide(const b2Fixture* a, const b2Fixture* b);
    void ApplyRaw(const RawContact& raw);
    void CollectStays();
    void Dispatch(const ContactEvent& event);
    // Both shapes active, enabled and still in the records the event was made for.
    bool StillTouchingAsReported(const ContactEvent& event, const Shape& low,
                                 const Shape& high) const;
    void DeliverSide(const ContactEvent& event, bool lowSide);
    void DeliverJointBreaks();
    // Whether either object of the shape (its own, its body's) has a stay listener.
    bool HasStayListeners(ShapeRecord& record, const Shape& collider) const;
    // Appends the PhysicsHooks components of `object` (for a stay, only those that want stays), read
    // through `cache` when there is one.
    void GatherRecipients(const SceneObject& object, bool stay, HookCache* cache);

    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbye> goodbye_;
    b2World world_;
    b2Body* anchorBody_ = nullptr;  // the world's fixed point for joints without a connected body

    SlotMap<BodyRecord> bodies_;
    SlotMap<ShapeRecord> colliders_;
    SlotMap<JointRecord> joints_;
    std::vector<unsigned> layerMasks_ = std::vector<unsigned>(32, 0xFFFFFFFFu);
    std::set<PairKey> ignoredPairs_;

    // Sync bookkeeping: the clocks at which every record was last found in step, and whether the next
    // sync must walk anyway (a shape waiting for a host, a pose that is not a number).
    SyncClocks inStep_;
    bool walkNeeded_ = true;
    // Bodies with a frozen position axis, and whether any move or turn is queued for the next step:
    // without either, the step's preparation and finish have nothing to do.
    size_t frozenBodies_ = 0;
    bool movesQueued_ = false;
    // Set once two bodies were ever made on one object: writing one's pose then moves the other's
    // transform, which the write-back cannot count as in step.
    bool bodiesShareObjects_ = false;

    // Contacts: filled by the listener (any time Box2D reports), drained in the contact slot.
    std::vector<RawContact> raw_;
    std::vector<RawContact> batch_;
    // Pairs come and go with every touch of a falling pile: their nodes come from a pool of their own.
    // Found by hashing (each begin and end looks its pair up); the one walk whose order shows, the stays
    // in shape creation order, goes through `orderedPairs_`, sorted again only after pairs came or went.
    struct PairKeyHash {
        size_t operator()(const PairKey& key) const noexcept {
            return static_cast<size_t>((key.first * 0x9E3779B97F4A7C15ull) ^ key.second);
        }
    };
    std::pmr::unsynchronized_pool_resource pairMemory_;
    std::pmr::unordered_map<PairKey, PairState, PairKeyHash> pairs_{&pairMemory_};
    std::vector<std::pair<PairKey, PairState*>> orderedPairs_;
    bool pairsChanged_ = false;
    uint64_t batchNumber_ = 0;
    // Whether a pair has a stay listener on either side depends only on the component lists of the shapes'
    // objects and on which body hosts each shape (ListenerClocks). Each pair keeps the answer, found when
    // it is made and again for every pair once either of those changed; with no listened pair the stay
    // walk is skipped. Each shape keeps its own side of the answer, so a shape in many pairs is looked at
    // once, and with no shape listened no pair is looked at.
    ListenerClocks ListenerClocksNow() const;
    bool PairListened(const PairState& pair, const ListenerClocks& now);
    bool ShapeListened(ShapeRecord& record, const Shape& collider, const ListenerClocks& now) const;
    bool AnyShapeListened(const ListenerClocks& now);
    uint64_t hostingChanges_ = 0;
    size_t listenedPairs_ = 0;
    ListenerClocks listenersAt_;
    std::vector<ContactEvent> events_;
    std::vector<ContactPoint> pointsLow_;   // per event, normals facing the low shape
    std::vector<ContactPoint> pointsHigh_;  // the same points, normals facing the high shape
    std::vector<PairKey> endedPairs_;
    struct Recipient {
        ObjectId component;
        PhysicsHooks* hooks;  // the component as PhysicsHooks; used only once the id resolved
    };
    std::vector<Recipient> recipients_;
    std::vector<ObjectId> brokenJoints_;
    std::vector<ShapeDesc> shapeScratch_;
    struct PendingWrite {
        BodyRecord* record;
        Transform* transform;
        int depth;
    };
    std::vector<PendingWrite> writeScratch_;
    // By body slot, the body pose as of the last sync: a different pose after a step is written to the
    // transform. Kept apart from the records (and `body` set only for records of a PhysicsBody) so the
    // write-back's look at every body after each step walks a small dense array.
    struct WrittenPose {
        b2Body* body = nullptr;
        b2Vec2 position{0.0f, 0.0f};
        float angle = 0.0f;
    };
    std::vector<WrittenPose> written_;
    WrittenPose& WrittenOf(uint32_t slot) {
        if (slot >= written_.size()) written_.resize(static_cast<size_t>(slot) + 1);
        return written_[slot];
    }
    std::vector<ShapeRecord*> shapesInStep_;
};

}  // namespace engine::detail

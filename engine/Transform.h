#pragma once
// Transform: placement of a scene object and its place in the hierarchy (parent, ordered children).
// Every scene object owns exactly one; it lives and dies with its object.
//
// Placement is local translation * rotation * scale relative to the parent; world values are derived on
// demand and remembered until the transform or an ancestor changes, so reading them again costs a walk up
// the parents, not the arithmetic. Lossy scale is the per-axis product of local scales up the chain (exact
// unless a rotated parent has a non-uniform scale). Main thread only.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/detail/ChangeClocks.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

namespace detail {
class World;
struct TransformStamps;
}  // namespace detail

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    // --- hierarchy ---
    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Re-parents under `parent` (nullptr: a root of the object's current scene). With
    // `keepWorldPlacement` the world position, rotation and (lossy) scale stay as they were; otherwise the
    // local values are kept. The object becomes the last child. Refused (misuse) for a parent inside this
    // object's own subtree and for objects being destroyed. Active state and hooks follow the new parent.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // nullptr when the index is out of range.
    Transform* Child(int index) const;
    // Direct child by name, or a path of names "a/b/c" walked from here; first match in sibling order.
    Transform* Find(std::string_view nameOrPath) const;
    // Index among the parent's children (or among the roots of its scene).
    int SiblingIndex() const;
    // Clamped to the valid range; 999 or any large value means "last".
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // --- local placement ---
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        Touch();
    }
    Quaternion LocalRotation() const { return LocalRotationNow(); }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = Quaternion::Normalize(rotation);
        turnPending_ = false;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return LocalRotationNow().EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        turnPending_ = false;
        Touch();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        Touch();
    }

    // --- world placement ---
    Vector3 Position() const {
        if (parent_ == nullptr) return localPosition_;
        return Remembered(positionAt_) ? worldPosition_ : ComputePosition();
    }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const {
        if (parent_ == nullptr) return LocalRotationNow();
        return Remembered(rotationAt_) ? worldRotation_ : ComputeRotation();
    }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const {
        if (parent_ == nullptr) return localScale_;
        return Remembered(scaleAt_) ? lossyScale_ : ComputeLossyScale();
    }

    // World axes. Setting one rotates the object by the shortest turn that aligns that axis (forward uses
    // a look rotation with world up).
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void SetRight(Vector3 direction);
    void SetUp(Vector3 direction);
    void SetForward(Vector3 direction);
    // Rotates so forward points at `target` with up as close to `worldUp` as possible.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());

    // --- conversions ---
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

private:
    friend class SceneObject;
    friend class detail::World;
    friend struct detail::TransformStamps;
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    // Records a change of the local placement or of the parent link (detail/ChangeClocks.h).
    void Touch() { stamp_ = ++detail::Changes().transforms; }
    // Whether neither this transform nor an ancestor changed since the transform clock read `clock`.
    bool UnchangedSince(uint64_t clock) const {
        for (const Transform* t = this; t != nullptr; t = t->parent_)
            if (t->stamp_ > clock) return false;
        return true;
    }
    // A root at position zero, the identity rotation and scale one (zeros of either sign). Taking a world
    // position or rotation into it changes no bit of most values (Transform.cpp says which), so writes
    // under it skip the computation for those.
    bool IsIdentityRoot() const;
    // Whether a world value remembered at `clock` (0: none) still holds.
    bool Remembered(uint64_t clock) const { return clock != 0 && UnchangedSince(clock); }
    // The local rotation, computed first while a turn about z is pending (TransformStamps::TurnRoot).
    const Quaternion& LocalRotationNow() const {
        if (turnPending_) [[unlikely]]
            ResolveTurn();
        return localRotation_;
    }
    void ResolveTurn() const;
    // A child's world values, computed and remembered.
    Vector3 ComputePosition() const;
    Quaternion ComputeRotation() const;
    Vector3 ComputeLossyScale() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    // Read through LocalRotationNow: while `turnPending_`, the rotation is TurnAboutZ(pendingTurn_), not
    // yet computed.
    mutable Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    float pendingTurn_ = 0.0f;
    mutable bool turnPending_ = false;
    // The pending turn was left on a child of an identity root (TransformStamps::TurnUnderIdentity): it
    // reads as what SetRotation stores there, not as a root's turn.
    bool turnUnderIdentity_ = false;
    uint64_t stamp_ = 0;     // the transform clock at the last Touch
    uint32_t cachedBy_ = 0;  // engine records holding a copy of the world placement (TransformStamps)
    // The link clock when a counted transform may last have come below this one (TransformStamps::Linked).
    uint64_t linkedBelowAt_ = 0;
    // World values of a child, each with the transform clock it was computed at (0: not yet).
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 lossyScale_;
    mutable uint64_t positionAt_ = 0;
    mutable uint64_t rotationAt_ = 0;
    mutable uint64_t scaleAt_ = 0;
};

namespace detail {

// The unit rotation of `radians` about z, as the physics write-back turns a body's transform: the angle
// goes through degrees and the result is normalised, as SetLocalRotation(AngleAxis(...)) would.
Quaternion TurnAboutZ(float radians);
// The local rotation SetRotation(AngleAxis(radians in degrees, forward)) stores on a child of a root at
// the identity whose rotation is (0, 0, 0, 1) to the bit: the world rotation the write-back gives a body
// under such a root, taken into it.
Quaternion TurnUnderIdentity(float radians);

// Internal: whether the world placement of `t` may differ from what it was when the transform clock read
// `clock`: true when `t` or an ancestor changed since (its parent link included).
struct TransformStamps {
    static bool ChangedSince(const Transform& t, uint64_t clock) { return !t.UnchangedSince(clock); }
    // Engine records that keep a copy of a transform's world placement (the physics world's bodies and
    // shapes) count themselves here, so a write can tell whether it moved any of them below.
    static void AddCache(Transform& t) {
        ++t.cachedBy_;
        Linked(t.parent_);
    }
    static void RemoveCache(Transform& t) { --t.cachedBy_; }
    // A child was linked below `t`, or a record counted on one: a counted transform may have come below
    // `t` and each of its ancestors, which take a new tick of the link clock (nothing for a null `t`).
    static void Linked(Transform* t) {
        const uint64_t now = ++Changes().links;
        for (; t != nullptr; t = t->parent_) t->linkedBelowAt_ = now;
    }
    // A 2-D pose's turn for a root whose rotation has no tilt about x or y (both parts under 1e-6): the
    // local rotation becomes TurnAboutZ(radians), computed only once something reads it. Two transforms
    // with the same pending angle hold the same rotation. Not for an angle whose rotation is not a number.
    static bool CanTurn(const Transform& t, float radians) {
        if (t.parent_ != nullptr || !std::isfinite(radians * math::kRadToDeg)) return false;
        return t.turnPending_ ||
               (std::fabs(t.localRotation_.x) < 1e-6f && std::fabs(t.localRotation_.y) < 1e-6f);
    }
    static void TurnRoot(Transform& t, float radians) {
        t.pendingTurn_ = radians;
        t.turnPending_ = true;
        t.turnUnderIdentity_ = false;
        t.Touch();
    }
    // The pending turn's angle, if `t` is a root whose rotation is one not yet computed.
    static bool PendingTurn(const Transform& t, float& radians) {
        radians = t.pendingTurn_;
        return t.turnPending_ && !t.turnUnderIdentity_ && t.parent_ == nullptr;
    }

    // A plain root: at the identity (IsIdentityRoot), its rotation (0, 0, 0, 1) to the bit, and counted
    // by no record (so no write-back moves it). A child's local pose under it is its world pose, so a
    // physics body's pose is written to the child as to a root, without computing world values.
    static bool IsPlainRoot(const Transform& t) {
        return t.cachedBy_ == 0 && t.IsIdentityRoot() && IdentityBits(t.LocalRotationNow());
    }
    // As CanTurn, for a child of a plain root.
    static bool CanTurnUnderIdentity(const Transform& t, float radians) {
        if (t.parent_ == nullptr || !IsPlainRoot(*t.parent_) || !std::isfinite(radians * math::kRadToDeg))
            return false;
        return t.turnPending_ ||
               (std::fabs(t.localRotation_.x) < 1e-6f && std::fabs(t.localRotation_.y) < 1e-6f);
    }
    // A body's 2-D pose written to a child of a plain root, what SetPosition and SetRotation would store
    // there: the position {x, y, the local z} when `moved` and, when `turned`, a turn about z left pending
    // (TurnUnderIdentity; CanTurnUnderIdentity must hold). The local position afterwards must pass the
    // identity (PassesIdentity), so that it is its own world position to the bit: that is remembered at
    // once, and so are the lossy scale and, when not turned, the world rotation, if they were.
    static void PlaceUnderIdentity(Transform& t, bool moved, float x, float y, bool turned, float radians) {
        const bool scaleKnown = t.Remembered(t.scaleAt_);
        const bool rotationKnown = !turned && t.Remembered(t.rotationAt_);
        if (moved) {
            t.localPosition_.x = x;
            t.localPosition_.y = y;
        }
        if (turned) {
            t.pendingTurn_ = radians;
            t.turnPending_ = true;
            t.turnUnderIdentity_ = true;
        }
        t.Touch();
        t.worldPosition_ = t.localPosition_;
        t.positionAt_ = t.stamp_;
        if (scaleKnown) t.scaleAt_ = t.stamp_;
        if (rotationKnown) t.rotationAt_ = t.stamp_;
    }
    // Whether each part of `v` is finite and none a negative zero: taken into a plain root (or out of it)
    // it keeps its bits.
    static bool PassesIdentity(Vector3 v) { return PassesIdentity(v.x) && PassesIdentity(v.y) && PassesIdentity(v.z); }
    static bool PassesIdentity(float v) {
        return std::isfinite(v) && std::bit_cast<uint32_t>(v) != 0x80000000u;
    }
    // The pending turn's angle, if it was left under a plain root and `t`'s world rotation is still its
    // local one (a root, or under a root whose rotation is the identity).
    static bool PendingTurnUnderIdentity(const Transform& t, float& radians) {
        radians = t.pendingTurn_;
        if (!t.turnPending_ || !t.turnUnderIdentity_) return false;
        const Transform* p = t.parent_;
        return p == nullptr || (p->parent_ == nullptr && p->LocalRotationNow() == Quaternion::Identity());
    }
    static bool IdentityBits(const Quaternion& q) {
        return std::bit_cast<uint32_t>(q.x) == 0u && std::bit_cast<uint32_t>(q.y) == 0u &&
               std::bit_cast<uint32_t>(q.z) == 0u && q.w == 1.0f;
    }
    // Whether a descendant of `t` (not `t` itself) is counted by a record. `seenAt` holds the link clock
    // (ChangeClocks::links) when that was last found false: while nothing came below `t` since, it still
    // is, whatever was linked elsewhere.
    static bool CachedBelow(const Transform& t, uint64_t& seenAt) {
        if (t.linkedBelowAt_ <= seenAt) return false;
        if (CachedBelow(t)) return true;
        seenAt = Changes().links;
        return false;
    }
    static bool CachedBelow(const Transform& t) {
        for (const Transform* child : t.children_)
            if (child->cachedBy_ != 0 || CachedBelow(*child)) return true;
        return false;
    }
};

}  // namespace detail

}  // namespace engine

#include "engine/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/detail/EngineCore.h"

namespace engine {
namespace {

float SafeInverse(float v) {
    return v != 0.0f ? 1.0f / v : 0.0f;
}

// Whether taking `v` into a root placed at the identity (IsIdentityRoot) gives `v` bit for bit. The
// computation there subtracts a zero, multiplies by 1 and adds products of zeros: all exact, and the
// zeros differ only in sign, which adding them to a nonzero value or to +0 never shows. A -0 may come out
// as +0 depending on the other components, and an infinity makes NaN of the zero products, so those go
// the long way.
bool PassesIdentity(float v) {
    return detail::TransformStamps::PassesIdentity(v);
}

bool PassesIdentity(Vector3 v) {
    return detail::TransformStamps::PassesIdentity(v);
}

bool PassesIdentity(Quaternion q) {
    return PassesIdentity(q.x) && PassesIdentity(q.y) && PassesIdentity(q.z) && PassesIdentity(q.w);
}

}  // namespace

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    detail::Core().world.SetParent(*this, parent, keepWorldPlacement);
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (current != nullptr) {
        const size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (slash == std::string_view::npos || next == nullptr) return const_cast<Transform*>(next);
        current = next;
        nameOrPath.remove_prefix(slash + 1);
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    return detail::Core().world.SiblingIndex(*this);
}

void Transform::SetSiblingIndex(int index) {
    detail::Core().world.SetSiblingIndex(*this, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Vector3 Transform::ComputePosition() const {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    positionAt_ = detail::Changes().transforms;
    return worldPosition_;
}

bool Transform::IsIdentityRoot() const {
    // Compared by value: a zero of either sign here only adds or multiplies zeros into the values that
    // PassesIdentity lets through, which keeps their bits.
    return parent_ == nullptr && localPosition_ == Vector3::Zero() &&
           LocalRotationNow() == Quaternion::Identity() && localScale_ == Vector3::One();
}

void Transform::ResolveTurn() const {
    localRotation_ = turnUnderIdentity_ ? detail::TurnUnderIdentity(pendingTurn_) : detail::TurnAboutZ(pendingTurn_);
    turnPending_ = false;
}

void Transform::SetPosition(Vector3 position) {
    if (parent_ == nullptr || (parent_->IsIdentityRoot() && PassesIdentity(position))) {
        localPosition_ = position;
    } else {
        localPosition_ = parent_->InverseTransformPoint(position);
    }
    Touch();
}

Quaternion Transform::ComputeRotation() const {
    worldRotation_ = parent_->Rotation() * LocalRotationNow();
    rotationAt_ = detail::Changes().transforms;
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    // Normalize returns a quaternion of squared norm exactly 1 as it is.
    const bool unit = Quaternion::Dot(rotation, rotation) == 1.0f;
    if (!unit) rotation = Quaternion::Normalize(rotation);
    if (parent_ == nullptr) {
        localRotation_ = rotation;
    } else if (parent_->IsIdentityRoot() && PassesIdentity(rotation)) {
        // The product with the inverse identity is `rotation` itself; its normalisation is still due
        // unless it was a unit already, as normalising twice may move the last bit.
        localRotation_ = unit ? rotation : Quaternion::Normalize(rotation);
    } else {
        localRotation_ = Quaternion::Normalize(Quaternion::Inverse(parent_->Rotation()) * rotation);
    }
    turnPending_ = false;
    Touch();
}

Vector3 Transform::ComputeLossyScale() const {
    lossyScale_ = Vector3::Scale(parent_->LossyScale(), localScale_);
    scaleAt_ = detail::Changes().transforms;
    return lossyScale_;
}

void Transform::SetRight(Vector3 direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), direction));
}

void Transform::SetUp(Vector3 direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}

void Transform::SetForward(Vector3 direction) {
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    SetRotation(Quaternion::LookRotation(target - Position(), worldUp));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    const Vector3 inParent = localPosition_ + LocalRotationNow() * Vector3::Scale(localScale_, localPoint);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unrotated = Quaternion::Inverse(LocalRotationNow()) * (inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    const Vector3 inParent = LocalRotationNow() * Vector3::Scale(localScale_, localVector);
    return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, LocalRotationNow(), localScale_);
    return parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
}

namespace detail {

Quaternion TurnAboutZ(float radians) {
    // Quaternion::AngleAxis(degrees, Vector3::Forward()) with the unit axis not normalised again: the same
    // values to the bit.
    const float degrees = radians * math::kRadToDeg;
    const float half = degrees * math::kDegToRad * 0.5f;
    const float s = std::sin(half);
    return Quaternion::Normalize({0.0f * s, 0.0f * s, s, std::cos(half)});
}

Quaternion TurnUnderIdentity(float radians) {
    // SetRotation's steps for that parent: the turn normalised (TurnAboutZ), then taken into the parent,
    // which keeps it as it is but for a second normalisation, or (with a negative zero part) multiplies
    // it by the parent's inverse first.
    const Quaternion turn = TurnAboutZ(radians);
    if (PassesIdentity(turn)) return Quaternion::Normalize(turn);
    return Quaternion::Normalize(Quaternion::Inverse(Quaternion::Identity()) * turn);
}

}  // namespace detail

}  // namespace engine

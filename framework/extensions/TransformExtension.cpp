/*
 * Most of these helpers read a transform, work out a new value and write it back, with no state
 * kept between calls. Work that may run hooks on children goes through a snapshot of them, while
 * searches and counts walk the live child list by index. The one-axis setters all go through a
 * single read-replace-write helper, and the point snaps all end in one world-space move. Both
 * scale setters feed their own way of reading the scale into a shared solver, and the tweens call
 * those setters again on each update.
 */
#include "framework/extensions/TransformExtension.h"

#include <cmath>
#include <cstddef>

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/tween/Tweens.h"
#include "runtime/Exceptions.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The children's objects now, so that hooks run by the caller's changes cannot disturb the walk.
std::vector<Ref<SceneObject>> Children(const Transform& parent) {
    // Refs are kept rather than raw pointers so that a caller can ask each one, just before use,
    // whether its object still exists.
    std::vector<Ref<SceneObject>> out;
    out.reserve(static_cast<size_t>(parent.ChildCount()));
    for (int i = 0; i < parent.ChildCount(); ++i) out.emplace_back(&parent.Child(i)->Owner());
    return out;
}

// Returns a reference into `v`, so the same helper serves for reading and for assigning. 0 is x, 1
// is y and any other number is z.
float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Replaces one component of the vector read by `get` and written by `set`.
void ReplaceAxis(Transform& transform, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
                 int axis, float value) {
    // The whole vector is read first because the setter takes all three components; the two that
    // are not replaced go back as they were read.
    Vector3 v = (transform.*get)();
    Axis(v, axis) = value;
    (transform.*set)(v);
}

// A tolerance is used instead of == 0 because the result guards divisions: a tiny scale left as a
// divisor would give a huge local scale.
bool NearlyZero(float value) {
    return engine::math::Approximately(value, 0.0f);
}

// The local scale that makes `current()` read `wanted`; see SetLossyScale.
template <class Current>
void ApplyScale(Transform& transform, Vector3 wanted, Current current) {
    // Both vectors are read once before the loop, since the probes below overwrite the transform's
    // local scale and later axes still need the original values.
    Vector3 now = current();
    Vector3 local = transform.LocalScale();
    Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        // A zero reading cannot be rescaled by a ratio, so the factor contributed from above is
        // measured with a local 1. With 4 contributed and 2 wanted, the probe reads 4 and the
        // local value becomes 2 / 4 = 0.5.
        if (NearlyZero(Axis(now, axis))) {
            // Each probe starts from the original local scale, so only the axis being measured
            // differs from it.
            Vector3 probe = local;
            Axis(probe, axis) = 1.0f;
            transform.SetLocalScale(probe);
            Vector3 probed = current();
            const float l = Axis(probed, axis);
            // If even a local 1 reads as zero, something above flattens this axis and no local
            // value could reach the target; keeping the old one avoids dividing by zero.
            Axis(result, axis) = NearlyZero(l) ? Axis(local, axis) : Axis(wanted, axis) / l;
        } else {
            // Scales the local value by wanted over current. A local 2 that reads 6 with 3 wanted
            // becomes 2 * 3 / 6 = 1.
            Axis(result, axis) = Axis(local, axis) * Axis(wanted, axis) / Axis(now, axis);
        }
    }
    // This last write also replaces whatever a probe left on the transform, so it has to come
    // after all three axes are solved.
    transform.SetLocalScale(result);
}

// substr shortens its count to what the name holds, so a name shorter than the prefix compares
// unequal instead of reading past its end. The match is case-sensitive, and an empty prefix
// matches every name.
bool StartsWith(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

// Folds only A to Z, independent of locale; other bytes must match exactly. The length test comes
// first so that indexing `b` with positions of `a` stays in range.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Calls `visit` for each "/"-separated segment of `path`, in order.
template <class Visit>
void ForEachSegment(std::string_view path, Visit visit) {
    // "a/b" yields "a" and then "b". Empty segments are passed on too: "a/" ends with an empty
    // one, and an empty path yields a single empty segment.
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        // Without a further slash the segment runs to the end of the path. A visitor that returns
        // false ends the walk early.
        if (!visit(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Shifts the world position only; rotation and scale stay as they are.
void Move(Transform& transform, Vector3 by) {
    transform.SetPosition(transform.Position() + by);
}

}  // namespace

void TransformExtension::DestroyAllChild(Transform& trans) {
    for (const Ref<SceneObject>& child : Children(trans)) engine::Destroy(child);
}

// Destroying at once can shorten the live child list, so indexing into it during the loop would
// skip siblings; the snapshot keeps every child in reach.
void TransformExtension::DestroyAllChildImmediate(Transform& trans) {
    for (const Ref<SceneObject>& child : Children(trans)) engine::DestroyImmediate(child);
}

void TransformExtension::SetActiveAllChild(Transform& trans, bool value) {
    SetActiveChild(trans, value, 0);
}

void TransformExtension::SetActiveChild(Transform& trans, bool value, int number) {
    const std::vector<Ref<SceneObject>> children = Children(trans);
    // The sign is tested before the cast, because a negative number turned into size_t would
    // become a huge count. Asking for 5 of 3 children gives 3.
    const size_t count =
        number <= 0 ? children.size() : std::min(children.size(), static_cast<size_t>(number));
    for (size_t i = 0; i < count; ++i) {
        // Activating one child can run hooks that destroy a later sibling, hence the test of each
        // Ref right before its use.
        if (SceneObject* child = children[i].Get()) child->SetActive(value);
    }
}

void TransformExtension::SetLocalScaleAllChild(Transform& trans, Vector3 value) {
    for (int i = 0; i < trans.ChildCount(); ++i) trans.Child(i)->SetLocalScale(value);
}

void TransformExtension::RandomChildSiblingIndex(Transform& trans) {
    // Moving a child among its siblings does not change how many there are, so one count serves
    // both the loop and the draw. With no children the loop never runs and nothing is drawn.
    const int count = trans.ChildCount();
    for (int i = 0; i < count; ++i) {
        if (Transform* child = trans.Child(i)) child->SetSiblingIndex(engine::Random::Range(0, count));
    }
}

int TransformExtension::CountChildActiveSelf(const Transform& trans) {
    int count = 0;
    for (int i = 0; i < trans.ChildCount(); ++i) {
        // Reads only the child's own flag, so the result does not depend on whether `trans` itself
        // is active.
        if (trans.Child(i)->Owner().ActiveSelf()) ++count;
    }
    return count;
}

void TransformExtension::FlipX(Transform& trans) {
    // The axis is copied before the write, and the setter turns the transform to match it. A right
    // axis of (0.6, 0.8, 0) becomes (-0.6, 0.8, 0).
    const Vector3 right = trans.Right();
    trans.SetRight({-right.x, right.y, right.z});
}

void TransformExtension::FlipY(Transform& trans) {
    const Vector3 up = trans.Up();
    trans.SetUp({up.x, -up.y, up.z});
}

bool TransformExtension::IsXLookAt(const Transform& trans, const Transform& target) {
    // Equal signs mean facing: with right.x = -1, own x = 5 and target x = 2 the product is -1 *
    // -3 = 3, so true. A target at the same x gives 0 and also counts as faced.
    return trans.Right().x * (target.Position().x - trans.Position().x) >= 0.0f;
}

bool TransformExtension::IsXLookAt(const Transform& trans, const SceneObject& target) {
    return IsXLookAt(trans, target.GetTransform());
}

void TransformExtension::SetXLookAt(Transform& trans, const Transform& target) {
    // The z part is set to 0 to keep the right axis in the xy plane. From x = 1 toward x = 4 with
    // right.y = 0.5, the axis passed is (3, 0.5, 0).
    trans.SetRight({target.Position().x - trans.Position().x, trans.Right().y, 0.0f});
}

void TransformExtension::SetXLookAt(Transform& trans, const SceneObject& target) {
    SetXLookAt(trans, target.GetTransform());
}

void TransformExtension::RightLookAt2D(Transform& transform, engine::Vector2 direction) {
    // Signed angle from (1, 0): the unsigned angle, negative when the turn is clockwise.
    const float unsignedAngle = Vector3::Angle(Vector3::Right(), Vector3(direction));
    // The unsigned angle cannot tell up from down, so the sign comes from y: (0, 1) gives 90 and
    // (0, -1) gives -90.
    const float angle = direction.y < 0.0f ? -unsignedAngle : unsignedAngle;
    // The present facing is read before the rotation is replaced and decides the form. The half
    // turn about x reverses the sense of z turns, which is why the angle is negated there: 90 is
    // passed as (180, 0, -90).
    transform.SetLocalRotation(transform.Right().x < 0.0f ? engine::Quaternion::Euler(180.0f, 0.0f, -angle)
                                                          : engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void TransformExtension::Foreach(Transform& transform, const std::function<void(int, Transform&)>& action) {
    const std::vector<Ref<SceneObject>> children = Children(transform);
    for (size_t i = 0; i < children.size(); ++i) {
        // The index is the position in the snapshot, so a skipped child leaves a gap: if the
        // action on 0 destroys child 1 at once, the next call gets 2. An empty `action` throws
        // std::bad_function_call at the first call.
        if (SceneObject* child = children[i].Get()) action(static_cast<int>(i), child->GetTransform());
    }
}

void TransformExtension::SetLocalScaleX(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::LocalScale, &Transform::SetLocalScale, 0, value);
}
void TransformExtension::SetLocalScaleY(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::LocalScale, &Transform::SetLocalScale, 1, value);
}
void TransformExtension::SetLocalScaleZ(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::LocalScale, &Transform::SetLocalScale, 2, value);
}
void TransformExtension::SetPositionX(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::Position, &Transform::SetPosition, 0, value);
}
void TransformExtension::SetPositionY(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::Position, &Transform::SetPosition, 1, value);
}
void TransformExtension::SetPositionZ(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::Position, &Transform::SetPosition, 2, value);
}
void TransformExtension::SetLocalPositionX(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, value);
}
void TransformExtension::SetLocalPositionY(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, value);
}
void TransformExtension::SetLocalPositionZ(Transform& transform, float value) {
    ReplaceAxis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 2, value);
}

// Appends to `listResult` without clearing it, so results of several calls can be gathered. For A
// (with child A1) and B the order is A, A1, B; with A switched off and `includeDeActive` false
// only B is added, even if A1's own flag is on.
void TransformExtension::GetAllChildRecursive(const Transform& parent, bool includeDeActive,
                                              std::vector<SceneObject*>& listResult) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i)->Owner();
        if (!includeDeActive && !child.ActiveSelf()) continue;
        listResult.push_back(&child);
        GetAllChildRecursive(child.GetTransform(), includeDeActive, listResult);
    }
}

SceneObject* TransformExtension::FindChild_StartWithName(const Transform& parent, std::string_view childName,
                                                         bool includeDeActive) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i)->Owner();
        // The first match in sibling order wins. An empty `childName` therefore returns the first
        // child that passes the activity test.
        if ((includeDeActive || child.ActiveSelf()) && StartsWith(child.Name(), childName)) return &child;
    }
    return nullptr;
}

std::vector<SceneObject*> TransformExtension::FindAllChild_StartWithName(const Transform& parent,
                                                                         std::string_view childName,
                                                                         bool includeDeActive) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i)->Owner();
        if ((includeDeActive || child.ActiveSelf()) && StartsWith(child.Name(), childName))
            out.push_back(&child);
    }
    return out;
}

SceneObject* TransformExtension::FindChildRecursive_StartWithName(const Transform& parent,
                                                                  std::string_view childName,
                                                                  bool includeDeActive) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i)->Owner();
        if (!includeDeActive && !child.ActiveSelf()) continue;
        if (StartsWith(child.Name(), childName)) return &child;
        // The subtree is finished before the next sibling is looked at, so a deep match under an
        // earlier child wins over a direct child further on.
        if (SceneObject* found =
                FindChildRecursive_StartWithName(child.GetTransform(), childName, includeDeActive))
            return found;
    }
    return nullptr;
}

void TransformExtension::FindAllChildRecursive_StartWithName(const Transform& parent,
                                                             std::string_view childName, bool includeDeActive,
                                                             std::vector<SceneObject*>& listResult) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i)->Owner();
        if (!includeDeActive && !child.ActiveSelf()) continue;
        if (StartsWith(child.Name(), childName)) listResult.push_back(&child);
        // Runs after a match as well, so matching objects nested below a matching one are
        // collected too.
        FindAllChildRecursive_StartWithName(child.GetTransform(), childName, includeDeActive, listResult);
    }
}

Transform* TransformExtension::FindChildByPath(Transform& parent, std::string_view path) {
    Transform* current = &parent;
    // `current` is captured by reference and carries the position from one segment to the next.
    // Returning false at the first missing name keeps the next step from calling Find through a
    // null pointer.
    ForEachSegment(path, [&current](std::string_view segment) {
        current = current->Find(segment);
        return current != nullptr;
    });
    return current;
}

Transform* TransformExtension::FindChildByPath_IgnoreCase(Transform& parent, std::string_view path) {
    Transform* current = &parent;
    ForEachSegment(path, [&current](std::string_view segment) {
        for (int i = 0; i < current->ChildCount(); ++i) {
            Transform* child = current->Child(i);
            // Names are compared whole, not by prefix, and only among the direct children of the
            // place reached so far.
            if (EqualsIgnoreAsciiCase(child->Owner().Name(), segment)) {
                current = child;
                // The loop condition reads `current`, which has just changed; without this break
                // the scan would carry on among the new object's children at the next index.
                break;
            }
        }
        // Continues even when nothing matched, with `current` unchanged. For "Body/Arm/Hand"
        // without an "Arm" under Body, "Hand" is looked for directly under Body. The result is
        // thus never null, and a non-null return does not prove that the full path exists.
        return true;
    });
    return current;
}

void TransformExtension::SnapPoint_LocalPointA_To_WorldPointB(Transform& transformA, Vector3 localPointA,
                                                              Vector3 worldPointB) {
    // The local point is converted with the transform's placement before the move. If it lies at
    // (1, 0, 0) and should be at (4, 2, 0), the transform shifts by (3, 2, 0).
    Move(transformA, worldPointB - transformA.TransformPoint(localPointA));
}

void TransformExtension::SnapPoint_WorldPointA_To_WorldPointB(Transform& transformA, Vector3 worldPointA,
                                                              Vector3 worldPointB) {
    Move(transformA, worldPointB - worldPointA);
}

void TransformExtension::SnapPoint_LocalPointA_To_LocalPointB(Transform& transformA, Vector3 localPointA,
                                                              const Transform& transformB,
                                                              Vector3 localPointB) {
    Move(transformA, transformB.TransformPoint(localPointB) - transformA.TransformPoint(localPointA));
}

void TransformExtension::SnapPoint_PointA_To_WorldPointB(Transform& transformA, const Transform& pointA,
                                                         Vector3 worldPointB) {
    // `pointA` lands on the target only if it moves along with `transformA`, as a descendant or
    // the transform itself does.
    Move(transformA, worldPointB - pointA.Position());
}

void TransformExtension::SnapPoint_PointA_To_LocalPointB(Transform& transformA, const Transform& pointA,
                                                         const Transform& transformB, Vector3 localPointB) {
    Move(transformA, transformB.TransformPoint(localPointB) - pointA.Position());
}

void TransformExtension::SnapPoint_PointA_To_PointB(Transform& transformA, const Transform& pointA,
                                                    const Transform& pointB) {
    Move(transformA, pointB.Position() - pointA.Position());
}

void TransformExtension::SnapRotation_PointA_To_PointB(Transform& transform, const Transform& pointA,
                                                       const Transform& pointB) {
    // The difference is multiplied on the right, and quaternion products depend on order. Equal
    // rotations of the two points leave the transform unchanged; when `pointA` is the transform
    // itself, the product reduces to `pointB`'s rotation.
    transform.SetRotation(transform.Rotation() *
                          (engine::Quaternion::Inverse(pointA.Rotation()) * pointB.Rotation()));
}

void TransformExtension::SetLossyScale(Transform& transform, Vector3 lossyScale) {
    // The scale is passed as a callable rather than a value because the solver must read it again
    // after each probe.
    ApplyScale(transform, lossyScale, [&transform] { return transform.LossyScale(); });
}

engine::Tween TransformExtension::DoLossyScale(Transform& transform, Vector3 endValue, float duration) {
    // Each update solves for the local scale anew, so a change in the parents' scale during the
    // tween is taken into account.
    return engine::Tweens::To(
        transform, [](Transform& t) { return t.LossyScale(); },
        [](Transform& t, const Vector3& v) { SetLossyScale(t, v); }, endValue, duration);
}

Vector3 TransformExtension::GetScaleInTransformSpace(const Transform& transform,
                                                     const Transform& transformSpace) {
    Vector3 scale = Vector3::One();
    // Walks upward and multiplies per axis: a local 2 under a parent of 3 gives 6 when the space
    // is the grandparent. Starting at the space itself gives (1, 1, 1).
    for (const Transform* t = &transform; t != &transformSpace; t = t->Parent()) {
        // The walk has passed the root without meeting the space; the test must come before the
        // step reads from `t`.
        if (t == nullptr) throw runtime::ArgumentException("Parent of scale is not parent of transform");
        scale = Vector3::Scale(scale, t->LocalScale());
    }
    return scale;
}

void TransformExtension::SetScaleInTransformSpace(Transform& transform, const Transform& transformSpace,
                                                  Vector3 scaleInTransformSpace) {
    // The first read throws for a space that is not above the transform, before anything changes.
    ApplyScale(transform, scaleInTransformSpace,
               [&transform, &transformSpace] { return GetScaleInTransformSpace(transform, transformSpace); });
}

engine::Tween TransformExtension::DoScaleInTransformSpace(Transform& transform, Transform& transformSpace,
                                                          Vector3 endValue, float duration) {
    // The tween's callbacks outlive this call, so they hold a Ref to the space's object instead of
    // the reference, which would dangle once the object is gone.
    const Ref<SceneObject> space(&transformSpace.Owner());
    // Looks the space up again for each read and write, turning a destroyed object into an
    // exception before it is used. The Ref is captured by value, so each callback carries its own
    // copy.
    const auto spaceOf = [space]() -> const Transform& {
        const SceneObject* s = space.Get();
        if (s == nullptr) throw runtime::ArgumentException("Parent of scale is not parent of transform");
        return s->GetTransform();
    };
    return engine::Tweens::To(
        transform, [spaceOf](Transform& t) { return GetScaleInTransformSpace(t, spaceOf()); },
        [spaceOf](Transform& t, const Vector3& v) { SetScaleInTransformSpace(t, spaceOf(), v); }, endValue,
        duration);
}

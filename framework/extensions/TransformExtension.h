#pragma once
// TransformExtension: conveniences over transforms and their children — destroying, activating and
// scaling children, flips and 2D facing, one-axis setters, searches by name prefix and path, snapping one
// point onto another, and setting a world scale (or a scale relative to an ancestor) directly or by tween.
//
// "Children" are the direct children in sibling order. Operations that run hooks on children (activation,
// destroy) walk the children present when the call starts; a child destroyed meanwhile is skipped. Found
// objects are returned as raw pointers for immediate use (keep a Ref past the frame). Tweens use the
// tween engine's default ease and the scaled clock, with the transform as target. Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

class TransformExtension final {
public:
    TransformExtension() = delete;

    // End-of-frame destroy of every child's object.
    static void DestroyAllChild(engine::Transform& trans);
    // Collects the children's objects first, then destroys each at once.
    static void DestroyAllChildImmediate(engine::Transform& trans);
    static void SetActiveAllChild(engine::Transform& trans, bool value);
    // The first `number` children; 0 or less: all of them.
    static void SetActiveChild(engine::Transform& trans, bool value, int number);
    static void SetLocalScaleAllChild(engine::Transform& trans, engine::Vector3 value);
    // For each index i of the child count read at the start, the child then at index i moves to a sibling
    // index drawn from engine::Random over the count.
    static void RandomChildSiblingIndex(engine::Transform& trans);
    // Children whose own active flag is set.
    static int CountChildActiveSelf(const engine::Transform& trans);

    // The world right / up axis with its x / y negated (a 2D mirror: a half turn about y / x).
    static void FlipX(engine::Transform& trans);
    static void FlipY(engine::Transform& trans);
    // True when the right axis points toward the target along x (right.x × (target.x − own.x) ≥ 0).
    static bool IsXLookAt(const engine::Transform& trans, const engine::Transform& target);
    static bool IsXLookAt(const engine::Transform& trans, const engine::SceneObject& target);
    // Right axis ← (target.x − own.x, right.y, 0).
    static void SetXLookAt(engine::Transform& trans, const engine::Transform& target);
    static void SetXLookAt(engine::Transform& trans, const engine::SceneObject& target);
    // Local rotation (0, 0, a), or (180, 0, −a) while the right axis points to negative x, where a is the
    // signed angle in degrees from (1, 0) to `direction`.
    static void RightLookAt2D(engine::Transform& transform, engine::Vector2 direction);

    // Calls `action(index, child)` for each child present at the start, indexes from 0.
    static void Foreach(engine::Transform& transform,
                        const std::function<void(int, engine::Transform&)>& action);

    static void SetLocalScaleX(engine::Transform& transform, float value);
    static void SetLocalScaleY(engine::Transform& transform, float value);
    static void SetLocalScaleZ(engine::Transform& transform, float value);
    // One component of the world position.
    static void SetPositionX(engine::Transform& transform, float value);
    static void SetPositionY(engine::Transform& transform, float value);
    static void SetPositionZ(engine::Transform& transform, float value);
    static void SetLocalPositionX(engine::Transform& transform, float value);
    static void SetLocalPositionY(engine::Transform& transform, float value);
    static void SetLocalPositionZ(engine::Transform& transform, float value);

    // Depth first, each child's object before its own children's; a child whose own active flag is off is
    // skipped with its subtree unless `includeDeActive`.
    static void GetAllChildRecursive(const engine::Transform& parent, bool includeDeActive,
                                     std::vector<engine::SceneObject*>& listResult);
    // Children (active ones only unless `includeDeActive`) whose name starts with `childName`.
    static engine::SceneObject* FindChild_StartWithName(const engine::Transform& parent,
                                                        std::string_view childName, bool includeDeActive);
    static std::vector<engine::SceneObject*> FindAllChild_StartWithName(const engine::Transform& parent,
                                                                        std::string_view childName,
                                                                        bool includeDeActive);
    // Descendants, each child before its subtree (a non-matching child's subtree is still searched);
    // inactive subtrees are skipped unless `includeDeActive`.
    static engine::SceneObject* FindChildRecursive_StartWithName(const engine::Transform& parent,
                                                                 std::string_view childName,
                                                                 bool includeDeActive);
    static void FindAllChildRecursive_StartWithName(const engine::Transform& parent,
                                                    std::string_view childName, bool includeDeActive,
                                                    std::vector<engine::SceneObject*>& listResult);
    // Follows the "/"-separated names child by child; null as soon as one is missing.
    static engine::Transform* FindChildByPath(engine::Transform& parent, std::string_view path);
    // Each segment moves to the first child whose name equals it ignoring ASCII case; a segment that
    // matches nothing is skipped (the next one is searched from the same place). Returns where the walk
    // ends: `parent` itself when no segment matched.
    static engine::Transform* FindChildByPath_IgnoreCase(engine::Transform& parent, std::string_view path);

    // Each moves transformA's world position by (where the point should be − where it is).
    static void SnapPoint_LocalPointA_To_WorldPointB(engine::Transform& transformA,
                                                     engine::Vector3 localPointA,
                                                     engine::Vector3 worldPointB);
    static void SnapPoint_WorldPointA_To_WorldPointB(engine::Transform& transformA,
                                                     engine::Vector3 worldPointA,
                                                     engine::Vector3 worldPointB);
    static void SnapPoint_LocalPointA_To_LocalPointB(engine::Transform& transformA,
                                                     engine::Vector3 localPointA,
                                                     const engine::Transform& transformB,
                                                     engine::Vector3 localPointB);
    static void SnapPoint_PointA_To_WorldPointB(engine::Transform& transformA,
                                                const engine::Transform& pointA, engine::Vector3 worldPointB);
    static void SnapPoint_PointA_To_LocalPointB(engine::Transform& transformA,
                                                const engine::Transform& pointA,
                                                const engine::Transform& transformB,
                                                engine::Vector3 localPointB);
    static void SnapPoint_PointA_To_PointB(engine::Transform& transformA, const engine::Transform& pointA,
                                           const engine::Transform& pointB);
    // World rotation ← rotation × (inverse(pointA's rotation) × pointB's rotation).
    static void SnapRotation_PointA_To_PointB(engine::Transform& transform, const engine::Transform& pointA,
                                              const engine::Transform& pointB);

    // Local scale chosen so that the world scale becomes `lossyScale`. An axis whose world scale is (nearly)
    // 0 is probed with a local 1 and keeps its local value when the probe reads 0 too.
    static void SetLossyScale(engine::Transform& transform, engine::Vector3 lossyScale);
    static engine::Tween DoLossyScale(engine::Transform& transform, engine::Vector3 endValue, float duration);
    // The product of the local scales of `transform` and of its ancestors below `transformSpace` (whose own
    // scale is left out). Throws runtime::ArgumentException "Parent of scale is not parent of transform"
    // when `transformSpace` is not above `transform`.
    static engine::Vector3 GetScaleInTransformSpace(const engine::Transform& transform,
                                                    const engine::Transform& transformSpace);
    static void SetScaleInTransformSpace(engine::Transform& transform,
                                         const engine::Transform& transformSpace,
                                         engine::Vector3 scaleInTransformSpace);
    // Each update re-applies SetScaleInTransformSpace; once `transformSpace` is gone an update throws the
    // error above, which the tween logs.
    static engine::Tween DoScaleInTransformSpace(engine::Transform& transform,
                                                 engine::Transform& transformSpace, engine::Vector3 endValue,
                                                 float duration);
};

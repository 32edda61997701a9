#pragma once
// Shape: base of the 2D shape components (CircleShape, BoxShape, CapsuleShape,
// PolygonShape, EdgeShape).
//
// A shape joins the physics world while it is active and enabled. It becomes part of the nearest
// PhysicsBody on its object or its parents (the "attached" body); with none, it is static. Its geometry
// follows its object's transform: the offset and sizes are in the object's local space, so scaling the
// object scales the shape (circles by the larger absolute scale of x and y), from the next fixed step
// or query on.
//
// The object's layer (SceneObject::Layer) picks the row of the layer collision matrix
// (Physics::IgnoreLayerCollision) and is matched against query masks. Disabling a shape, or
// deactivating its object, ends its touching pairs (the other side hears the exit in the next contact
// slot). Main thread only.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ShapeGap.h"
#include "engine/physics/detail/HookCache.h"

namespace engine {

class SurfaceMaterial;
class PhysicsBody;

namespace detail {
class PhysicsWorld;
class ShapeBuilder;
}  // namespace detail

class Shape : public Component {
public:
    ~Shape() override;

    // A trigger reports overlaps (OnOverlap… hooks) and never pushes. Changing it ends the shape's
    // touching pairs; overlapping ones begin again, of the new kind, in the next step.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // Used by the body's automatic mass and to place its centre of mass. Must not be negative.
    float Density() const { return density_; }
    void SetDensity(float density);

    // The shape's own material; null: the attached body's, else the defaults.
    Ref<SurfaceMaterial> SharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<SurfaceMaterial> material);
    // The values in use (own material, else the body's, else the defaults).
    float Friction() const;
    float Bounciness() const;

    // The body this shape is part of; null for a static shape or one not in the world.
    PhysicsBody* AttachedBody() const;
    // True while the shape has shapes in the physics world.
    bool IsInWorld() const;

    // World-space box around the shapes; a zero-size box at the object's position when not in the world.
    Rect Bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // The point of the shape nearest to `position` (the position itself when inside; the position when
    // not in the world).
    Vector2 ClosestPoint(Vector2 position) const;
    ShapeGap Distance(const Shape& other) const;
    // Whether the two shapes touch now (as of the last step or change; triggers count).
    bool IsTouching(const Shape& other) const;
    bool IsTouchingLayers(unsigned layerMask = Layers::kAllLayers) const;

protected:
    Shape();
    // Copies the settings; the copy joins the world when it becomes active.
    Shape(const Shape& other);
    // Subclasses call this after a change of their geometry.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    // Describes the shapes in the object's local space; called whenever the world (re)builds them.
    virtual void BuildShape(detail::ShapeBuilder& builder) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector2 offset_;
    float density_ = 1.0f;
    bool trigger_ = false;
    Ref<SurfaceMaterial> material_;
    uint64_t sequence_;            // creation order: orders pairs, events and query results
    uint32_t slot_ = 0xFFFFFFFFu;  // shape record in the physics world
    // The PhysicsHooks components of the object, for contact delivery; kept here rather than on the
    // shape record so that they stay known while the shape is off (a pooled ball between uses).
    mutable detail::HookCache hooks_;
};

}  // namespace engine

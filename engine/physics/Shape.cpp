/*
 * Carries shape settings and queries between a component and the physics world. Setters store the
 * value and then report what kind of edit it was (Recreate, Density, Material or Geometry), so the
 * world can limit its work to that. Queries ask the world and fall back to a neutral answer when
 * there is none. Enabling is the one step that uses Get; the rest use Find and accept null.
 */
#include "engine/physics/Shape.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/physics/SurfaceMaterial.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::ShapeEdit;
using detail::PhysicsWorld;

Shape::Shape() : sequence_(PhysicsWorld::NextShapeSequence()) {}

// Takes a new sequence number, because sharing one would leave the order between copy and original
// undefined. slot_ keeps its "none" default, so the copy does not claim the original's record.
Shape::Shape(const Shape& other)
    : Component(other),
      offset_(other.offset_),
      density_(other.density_),
      trigger_(other.trigger_),
      material_(other.material_),
      sequence_(PhysicsWorld::NextShapeSequence()) {}

Shape::~Shape() = default;

void Shape::OnEnable() {
    PhysicsWorld::Get().EnableShape(*this);
}

void Shape::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->DisableShape(*this);
}

void Shape::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ForgetShape(*this);
}

void Shape::SetTrigger(bool trigger) {
    // Recreating ends the touching pairs, so setting the same value again must not get that far.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ShapeEdited(*this, ShapeEdit::Recreate);
}

void Shape::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Shape::SetDensity(float density) {
    // Zero is allowed; a negative or NaN density is refused and the old one stays.
    if (!ENGINE_CHECK(density >= 0.0f, "a collider's density must not be negative")) return;
    density_ = density;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ShapeEdited(*this, ShapeEdit::Density);
}

void Shape::SetSharedMaterial(Ref<SurfaceMaterial> material) {
    material_ = material;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ShapeEdited(*this, ShapeEdit::Material);
}

float Shape::Friction() const {
    // The test is for a material, not for a value: an own material with friction 0 wins over a
    // body material with 0.8. With neither, the result is 0.4.
    if (const SurfaceMaterial* m = material_.Get()) return m->Friction();
    if (const PhysicsBody* body = AttachedBody())
        if (const SurfaceMaterial* m = body->SharedMaterial().Get()) return m->Friction();
    return SurfaceMaterial::kDefaultFriction;
}

float Shape::Bounciness() const {
    if (const SurfaceMaterial* m = material_.Get()) return m->Bounciness();
    // Same search order as Friction, so both values come from the same material.
    if (const PhysicsBody* body = AttachedBody())
        if (const SurfaceMaterial* m = body->SharedMaterial().Get()) return m->Bounciness();
    return SurfaceMaterial::kDefaultBounciness;
}

void Shape::ShapeChanged() {
    // Without a world nothing is lost, as the geometry is built from the stored fields later.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ShapeEdited(*this, ShapeEdit::Geometry);
}

PhysicsBody* Shape::AttachedBody() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->AttachedBody(*this) : nullptr;
}

bool Shape::IsInWorld() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->InWorld(*this);
}

Rect Shape::Bounds() const {
    if (PhysicsWorld* world = PhysicsWorld::Find()) return world->Bounds(const_cast<Shape&>(*this));
    const Vector3 p = GetTransform().Position();
    // The fallback is the object's position without the shape's offset.
    return Rect(p.x, p.y, 0.0f, 0.0f);
}

bool Shape::OverlapPoint(Vector2 point) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->OverlapPoint(const_cast<Shape&>(*this), point);
}

Vector2 Shape::ClosestPoint(Vector2 position) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Getting the input back can mean "inside" or "not in the world"; IsInWorld tells them apart.
    return world != nullptr ? world->ClosestPoint(const_cast<Shape&>(*this), position) : position;
}

ShapeGap Shape::Distance(const Shape& other) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->Distance(const_cast<Shape&>(*this), const_cast<Shape&>(other))
                            : ShapeGap{};
}

bool Shape::IsTouching(const Shape& other) const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->IsTouching(*this, other);
}

bool Shape::IsTouchingLayers(unsigned layerMask) const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->IsTouchingLayers(*this, layerMask);
}

}  // namespace engine

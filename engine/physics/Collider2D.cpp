/*
 * Holds the settings that colliders share and links each collider to the physics world. Setters
 * store the new value first and then report the kind of change through ColliderChange, so the
 * world already finds the new state when it reacts. OnEnable takes the world with Get; the other
 * methods that reach it use Find and accept null, in which case a notification is dropped and a
 * query returns a neutral answer.
 */
#include "engine/physics/Collider2D.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using detail::ColliderChange;
using detail::PhysicsWorld;

Collider2D::Collider2D() : sequence_(PhysicsWorld::NextColliderSequence()) {}

// The copy draws its own sequence number instead of taking the source's, while the material
// reference is carried over, so both colliders use the same material.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      density_(other.density_),
      trigger_(other.trigger_),
      material_(other.material_),
      sequence_(PhysicsWorld::NextColliderSequence()) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    PhysicsWorld::Get().EnableCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->DisableCollider(*this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ForgetCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    // Setting the current value again stops here, because the notification below asks for a full
    // Recreate.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ColliderChanged(*this, ColliderChange::Recreate);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // Zero is accepted. NaN fails the comparison as well, so it is rejected like a negative value
    // and the old density stays.
    if (!ENGINE_CHECK(density >= 0.0f, "a collider's density must not be negative")) return;
    density_ = density;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ColliderChanged(*this, ColliderChange::Density);
}

void Collider2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
    material_ = material;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ColliderChanged(*this, ColliderChange::Material);
}

// The collider's own material wins, then the attached body's, then the default. With 0.2 on the
// collider and 0.6 on the body the result is 0.2; once the collider's material is gone it is 0.6.
// The lookup runs on every call.
float Collider2D::Friction() const {
    if (const PhysicsMaterial2D* m = material_.Get()) return m->Friction();
    if (const Rigidbody2D* body = AttachedRigidbody())
        if (const PhysicsMaterial2D* m = body->SharedMaterial().Get()) return m->Friction();
    return PhysicsMaterial2D::kDefaultFriction;
}

// Follows the same order as Friction. A material counts as a whole: one assigned for its friction
// also decides the bounciness, and the body's material is then not consulted.
float Collider2D::Bounciness() const {
    if (const PhysicsMaterial2D* m = material_.Get()) return m->Bounciness();
    if (const Rigidbody2D* body = AttachedRigidbody())
        if (const PhysicsMaterial2D* m = body->SharedMaterial().Get()) return m->Bounciness();
    return PhysicsMaterial2D::kDefaultBounciness;
}

// Must run after the new geometry has been stored, as SetOffset does.
void Collider2D::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ColliderChanged(*this, ColliderChange::Geometry);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->AttachedBody(*this) : nullptr;
}

bool Collider2D::IsInWorld() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->InWorld(*this);
}

// The fallback is built from the transform's position alone, so offset_ plays no part in it. The
// const_cast is there because the world's query takes a non-const collider.
Rect Collider2D::Bounds() const {
    if (PhysicsWorld* world = PhysicsWorld::Find()) return world->Bounds(const_cast<Collider2D&>(*this));
    const Vector3 p = GetTransform().Position();
    return Rect(p.x, p.y, 0.0f, 0.0f);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->OverlapPoint(const_cast<Collider2D&>(*this), point);
}

// Without a world the position comes back unchanged, as if it already lay on the collider.
Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->ClosestPoint(const_cast<Collider2D&>(*this), position) : position;
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->Distance(const_cast<Collider2D&>(*this), const_cast<Collider2D&>(other))
                            : ColliderDistance2D{};
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(unsigned layerMask) const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->IsTouchingLayers(*this, layerMask);
}

}  // namespace engine

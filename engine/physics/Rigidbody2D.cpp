/*
 * Connects a rigid body component to its Box2D body, which the physics world owns and looks up on
 * demand. Settings are stored in the component first and the world is then told to read them
 * again. Velocities live in the Box2D body while there is one and in the component's own fields
 * otherwise. Pose changes go through the world, either at once (Teleport) or queued (QueueMove),
 * and forces go straight to the body and are dropped when it cannot take them.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

using detail::PhysicsWorld;

// Null when there is no world or no body in it, so callers need a fallback. The pointer is fetched
// anew for each call and not kept, since disabling the component gives the body up. The pose
// getters pass syncPose so that a transform edited since the last step is taken into account.
b2Body* BodyOf(const Rigidbody2D& rigidbody, bool syncPose = false) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->BodyOf(rigidbody, syncPose) : nullptr;
}

// A body that accepts forces and velocity changes now.
b2Body* MovableBody(const Rigidbody2D& rigidbody) {
    b2Body* body = BodyOf(rigidbody);
    // Kinematic bodies pass this test, but Box2D applies forces and impulses to dynamic bodies
    // only, so on them those calls change nothing.
    return body != nullptr && body->IsEnabled() && body->GetType() != b2_staticBody ? body : nullptr;
}

}  // namespace

// Copies the settings but not velocity_ or angularVelocity_: a copy does not inherit a velocity
// that was set while the original had no body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      constraints_(other.constraints_),
      simulated_(other.simulated_),
      useAutoMass_(other.useAutoMass_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      material_(other.material_) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().EnableBody(*this);
}

void Rigidbody2D::OnDisable() {
    // Find can return null where Get cannot, so disabling with no world left is a no-op.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->DisableBody(*this);
}

// Passes no values: the world reads them from the component, so setters must store the field
// before calling this.
void Rigidbody2D::SettingsChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ApplyBodySettings(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    SettingsChanged();
}

float Rigidbody2D::Mass() const {
    const b2Body* body = BodyOf(*this);
    // With a dynamic body this is the mass Box2D uses, which under automatic mass can differ from
    // mass_. Otherwise it is the last mass set.
    return body != nullptr && body->GetType() == b2_dynamicBody ? body->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative, infinite and NaN masses are refused and the old mass stays.
    if (!ENGINE_CHECK(mass > 0.0f && std::isfinite(mass), "a rigid body's mass must be positive")) return;
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    useAutoMass_ = useAutoMass;
    SettingsChanged();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!ENGINE_CHECK(drag >= 0.0f, "drag must not be negative")) return;
    drag_ = drag;
    SettingsChanged();
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
    if (!ENGINE_CHECK(angularDrag >= 0.0f, "angular drag must not be negative")) return;
    angularDrag_ = angularDrag;
    SettingsChanged();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    const auto bits = static_cast<uint8_t>(constraints_);
    const auto flag = static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    // Changes just the rotation flag, so frozen position axes stay frozen.
    SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? (bits | flag) : (bits & ~flag)));
}

void Rigidbody2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
    material_ = material;
    // A material belongs to the fixtures and not to the body, so this takes its own route and
    // skips the settings update.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->BodyMaterialChanged(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    const b2Body* body = BodyOf(*this);
    return body != nullptr ? detail::FromB2(body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (b2Body* body = BodyOf(*this)) {
        body->SetLinearVelocity(detail::ToB2(velocity));
    } else {
        // Held until a body exists; from then on the getter reads the body and ignores this field.
        velocity_ = velocity;
    }
}

float Rigidbody2D::AngularVelocity() const {
    const b2Body* body = BodyOf(*this);
    return body != nullptr ? body->GetAngularVelocity() * math::kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = BodyOf(*this)) {
        // Box2D works in radians and this interface in degrees: 90 comes in and about 1.571 goes
        // to the body. The stored fallback stays in degrees.
        body->SetAngularVelocity(degreesPerSecond * math::kDegToRad);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

Vector2 Rigidbody2D::Position() const {
    if (const b2Body* body = BodyOf(*this, true)) return detail::FromB2(body->GetPosition());
    return GetTransform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    // Box2D's angle is not wrapped, so a body that has spun can read beyond 360; the transform
    // fallback holds no count of turns.
    if (const b2Body* body = BodyOf(*this, true)) return body->GetAngle() * math::kRadToDeg;
    return detail::AngleOf(GetTransform().Rotation()) * math::kRadToDeg;
}

void Rigidbody2D::SetPosition(Vector2 position) {
    const b2Vec2 p = detail::ToB2(position);
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        // The null angle means "keep the rotation"; SetRotation does the reverse.
        world->Teleport(*this, &p, nullptr);
    } else {
        Transform& t = GetTransform();
        // Physics has no depth, so z is carried over from the transform.
        t.SetPosition({position.x, position.y, t.Position().z});
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    const float radians = degrees * math::kDegToRad;
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Teleport(*this, nullptr, &radians);
    } else {
        Transform& t = GetTransform();
        t.SetRotation(detail::RotationWithZ(t.Rotation(), radians));
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    const b2Vec2 p = detail::ToB2(position);
    // Does not move the body now. For the next step it gets the velocity that reaches the target,
    // and its earlier velocity is put back afterwards: 1 unit at a step of 0.02 s means 50 units
    // per second. A second call before the step replaces the target. Without a body the request is
    // lost, unlike SetPosition.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->QueueMove(*this, &p, nullptr);
}

void Rigidbody2D::MoveRotation(float degrees) {
    const float radians = degrees * math::kDegToRad;
    // The null position leaves a queued MovePosition in place, so both can act in the same step.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->QueueMove(*this, nullptr, &radians);
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    if (const b2Body* body = BodyOf(*this, true)) return detail::FromB2(body->GetWorldCenter());
    return GetTransform().Position().XY();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = MovableBody(*this);
    if (body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        // A force acts over the coming step, an impulse changes the velocity at once. On a mass of
        // 2, an impulse of 6 adds 3 units per second, while a force of 6 over a 0.02 s step adds
        // 0.06. The true argument wakes a sleeping body, which would otherwise ignore the call.
        body->ApplyForceToCenter(detail::ToB2(force), true);
    } else {
        body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    b2Body* body = MovableBody(*this);
    if (body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        // Off the centre of mass this also turns the body: a force of (0, 10) applied 2 units to
        // the right of it gives a torque of 20.
        body->ApplyForce(detail::ToB2(force), detail::ToB2(worldPosition), true);
    } else {
        body->ApplyLinearImpulse(detail::ToB2(force), detail::ToB2(worldPosition), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = MovableBody(*this);
    if (body == nullptr) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyTorque(torque, true);
    } else {
        body->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    const b2Body* body = BodyOf(*this);
    // No body counts as sleeping.
    return body == nullptr || !body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = BodyOf(*this)) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and pending forces here, so a later WakeUp does not resume
    // the motion.
    if (b2Body* body = BodyOf(*this)) body->SetAwake(false);
}

bool Rigidbody2D::IsInWorld() const {
    // Stays true for a body that is not simulated, since that one is disabled in the world but
    // still exists.
    return BodyOf(*this) != nullptr;
}

}  // namespace engine

/*
 * Joins the settings stored in the component to the Box2D body that the physics world keeps for
 * it. Setters store the value first and then notify the world, so a value set without a body is
 * still there when one is made. Velocity and pose are read from the body while it exists,
 * otherwise from the fields or the transform. Only OnEnable may create the world; everything else
 * looks it up and copes with its absence.
 */
#include "engine/physics/PhysicsBody.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/SurfaceMaterial.h"
#include "engine/physics/detail/PhysicsMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

using detail::PhysicsWorld;

// Null when there is no world or the world has no body for this component, so callers need one
// test for both. Only the pose readers (Position, Rotation, WorldCenterOfMass) ask for syncPose.
b2Body* BodyOf(const PhysicsBody& rigidbody, bool syncPose = false) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? world->BodyOf(rigidbody, syncPose) : nullptr;
}

// A body that accepts forces and velocity changes now.
b2Body* MovableBody(const PhysicsBody& rigidbody) {
    // IsEnabled() is false for a body taken out of the simulation. Kinematic bodies pass this
    // test, but Box2D's force and impulse calls act on dynamic bodies only.
    b2Body* body = BodyOf(rigidbody);
    return body != nullptr && body->IsEnabled() && body->GetType() != b2_staticBody ? body : nullptr;
}

}  // namespace

// Written out so that the velocities and slot_ keep their default initialisers. A copied slot_
// would point the new component at the original's body record. A new setting has to be added to
// this list or copies lose it.
PhysicsBody::PhysicsBody(const PhysicsBody& other)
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

PhysicsBody::~PhysicsBody() = default;

// Get() makes the world if this is the first physics component to need it.
void PhysicsBody::OnEnable() {
    PhysicsWorld::Get().EnableBody(*this);
}

void PhysicsBody::OnDisable() {
    // Find() keeps a disable without a world from creating one.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->DisableBody(*this);
}

// Call it after the field is written, since the world reads the settings from the component.
// Without a world nothing is lost: the fields wait for the next enable.
void PhysicsBody::SettingsChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ApplyBodySettings(*this);
}

void PhysicsBody::SetBodyType(BodyKind type) {
    type_ = type;
    SettingsChanged();
}

void PhysicsBody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    SettingsChanged();
}

void PhysicsBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    SettingsChanged();
}

float PhysicsBody::Mass() const {
    const b2Body* body = BodyOf(*this);
    // The live value matters with automatic mass, where it can differ from mass_. Box2D reports 0
    // for static and kinematic bodies, so those answer with the stored setting.
    return body != nullptr && body->GetType() == b2_dynamicBody ? body->GetMass() : mass_;
}

void PhysicsBody::SetMass(float mass) {
    // NaN fails the first test and infinity the second; the old mass then stays.
    if (!ENGINE_CHECK(mass > 0.0f && std::isfinite(mass), "a rigid body's mass must be positive")) return;
    mass_ = mass;
    SettingsChanged();
}

void PhysicsBody::SetUseAutoMass(bool useAutoMass) {
    useAutoMass_ = useAutoMass;
    SettingsChanged();
}

void PhysicsBody::SetDrag(float drag) {
    // Zero is valid and means no damping; a rejected value leaves the old one.
    if (!ENGINE_CHECK(drag >= 0.0f, "drag must not be negative")) return;
    drag_ = drag;
    SettingsChanged();
}

void PhysicsBody::SetAngularDrag(float angularDrag) {
    if (!ENGINE_CHECK(angularDrag >= 0.0f, "angular drag must not be negative")) return;
    angularDrag_ = angularDrag;
    SettingsChanged();
}

void PhysicsBody::SetConstraints(BodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void PhysicsBody::SetFreezeRotation(bool freeze) {
    const auto bits = static_cast<uint8_t>(constraints_);
    const auto flag = static_cast<uint8_t>(BodyConstraints::FreezeRotation);
    // Touches only the rotation bit, so frozen axes survive: X plus rotation is 5, and unfreezing
    // gives 5 & ~4 = 1, X alone.
    SetConstraints(static_cast<BodyConstraints>(freeze ? (bits | flag) : (bits & ~flag)));
}

// Has its own notification instead of SettingsChanged(), because the material concerns the body's
// shapes.
void PhysicsBody::SetSharedMaterial(Ref<SurfaceMaterial> material) {
    material_ = material;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->BodyMaterialChanged(*this);
}

Vector2 PhysicsBody::Velocity() const {
    const b2Body* body = BodyOf(*this);
    return body != nullptr ? detail::FromB2(body->GetLinearVelocity()) : velocity_;
}

// Writes to the body or to the field, not both; the field is what a later body starts with. Box2D
// ignores the call on a static body.
void PhysicsBody::SetVelocity(Vector2 velocity) {
    if (b2Body* body = BodyOf(*this)) {
        body->SetLinearVelocity(detail::ToB2(velocity));
    } else {
        velocity_ = velocity;
    }
}

float PhysicsBody::AngularVelocity() const {
    const b2Body* body = BodyOf(*this);
    return body != nullptr ? body->GetAngularVelocity() * math::kRadToDeg : angularVelocity_;
}

// The field holds degrees and the body radians, so only the body branch converts: 180 becomes
// about 3.14.
void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = BodyOf(*this)) {
        body->SetAngularVelocity(degreesPerSecond * math::kDegToRad);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

Vector2 PhysicsBody::Position() const {
    // Asks for a pose sync so that a transform moved by hand since the last step is taken into
    // account.
    if (const b2Body* body = BodyOf(*this, true)) return detail::FromB2(body->GetPosition());
    return GetTransform().Position().XY();
}

float PhysicsBody::Rotation() const {
    if (const b2Body* body = BodyOf(*this, true)) return body->GetAngle() * math::kRadToDeg;
    return detail::AngleOf(GetTransform().Rotation()) * math::kRadToDeg;
}

void PhysicsBody::SetPosition(Vector2 position) {
    const b2Vec2 p = detail::ToB2(position);
    // The choice depends on the world, not on a body: once a world exists, Teleport also handles a
    // component that has none. The null argument leaves the rotation out of the move.
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Teleport(*this, &p, nullptr);
    } else {
        Transform& t = GetTransform();
        t.SetPosition({position.x, position.y, t.Position().z});
    }
}

void PhysicsBody::SetRotation(float degrees) {
    const float radians = degrees * math::kDegToRad;
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Teleport(*this, nullptr, &radians);
    } else {
        Transform& t = GetTransform();
        t.SetRotation(detail::RotationWithZ(t.Rotation(), radians));
    }
}

// Only queues the target for the next fixed step. Without a world the request is dropped, whereas
// SetPosition would still move the transform.
void PhysicsBody::MovePosition(Vector2 position) {
    const b2Vec2 p = detail::ToB2(position);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->QueueMove(*this, &p, nullptr);
}

void PhysicsBody::MoveRotation(float degrees) {
    const float radians = degrees * math::kDegToRad;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->QueueMove(*this, nullptr, &radians);
}

// Differs from Position() when the shapes' mass is off the body's origin; without a body the
// transform's position stands in.
Vector2 PhysicsBody::WorldCenterOfMass() const {
    if (const b2Body* body = BodyOf(*this, true)) return detail::FromB2(body->GetWorldCenter());
    return GetTransform().Position().XY();
}

void PhysicsBody::AddForce(Vector2 force, ForceKind mode) {
    b2Body* body = MovableBody(*this);
    if (body == nullptr) return;
    if (mode == ForceKind::Force) {
        // The final true wakes a sleeping body; with false Box2D would discard the force. An
        // impulse changes velocity at once: 6 on a mass of 2 adds 3 units/s.
        body->ApplyForceToCenter(detail::ToB2(force), true);
    } else {
        body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
    }
}

void PhysicsBody::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceKind mode) {
    b2Body* body = MovableBody(*this);
    if (body == nullptr) return;
    if (mode == ForceKind::Force) {
        // Off the centre of mass this also turns the body: force (2, 0) applied 1 unit above the
        // centre gives a torque of -2, clockwise.
        body->ApplyForce(detail::ToB2(force), detail::ToB2(worldPosition), true);
    } else {
        body->ApplyLinearImpulse(detail::ToB2(force), detail::ToB2(worldPosition), true);
    }
}

void PhysicsBody::AddTorque(float torque, ForceKind mode) {
    b2Body* body = MovableBody(*this);
    if (body == nullptr) return;
    if (mode == ForceKind::Force) {
        body->ApplyTorque(torque, true);
    } else {
        body->ApplyAngularImpulse(torque, true);
    }
}

bool PhysicsBody::IsSleeping() const {
    const b2Body* body = BodyOf(*this);
    // No body counts as sleeping, so IsAwake() is false then.
    return body == nullptr || !body->IsAwake();
}

void PhysicsBody::WakeUp() {
    if (b2Body* body = BodyOf(*this)) body->SetAwake(true);
}

void PhysicsBody::Sleep() {
    // Box2D also clears the body's velocities and pending forces when it is put to sleep.
    if (b2Body* body = BodyOf(*this)) body->SetAwake(false);
}

bool PhysicsBody::IsInWorld() const {
    // Does not test IsEnabled(), so a body that is present but not simulated still counts.
    return BodyOf(*this) != nullptr;
}

}  // namespace engine

#pragma once
// PhysicsBody: puts its object under 2D physics. Shapes on the object and on its children (down to
// the next PhysicsBody) become the body's shapes; shapes with no body above them are static.
//
// Units: world units (metres) and seconds; angles in degrees (rotation, angular velocity in degrees per
// second); mass in kilograms; torque and angular impulse in kg·units²/s² and kg·units²/s (radian based).
//
// The body exists while the component is active and enabled. It is created from the transform's world
// pose (x, y and the rotation about z) and starts at rest, with the velocity set while it had no body if
// any: deactivating the object (or disabling the component) removes the body, and a body that comes back
// starts anew at rest (pools rely on this). Set `Simulated` to false instead to pause a body and keep
// its velocity.
//
// Transform and body: after each fixed step the transform takes the body's x, y and rotation about z
// (its z position and any x/y rotation stay). Moving or turning the transform by hand (directly or
// through a parent) teleports the body before the next step and before queries; its velocity stays.
//
// Force and impulse take effect in the next fixed step; forces last for that one step. Settings take
// effect at once and wake the body. Main thread only.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class SurfaceMaterial;

namespace detail {
class PhysicsWorld;
}

enum class BodyKind : uint8_t {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved by its velocity only; pushes dynamic bodies; no contacts with static ones
    Static,     // never moves by itself
};

enum class ForceKind : uint8_t {
    Force,    // kg·units/s², applied over the next step
    Impulse,  // kg·units/s, applied at once (velocity change = impulse / mass)
};

enum class BodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePosition = (1u << 0) | (1u << 1),
    FreezeRotation = 1u << 2,
    FreezeAll = (1u << 0) | (1u << 1) | (1u << 2),
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

class PhysicsBody final : public Component {
public:
    PhysicsBody() = default;
    // Copies the settings; the copy has no body yet and starts at rest.
    PhysicsBody(const PhysicsBody& other);
    ~PhysicsBody() override;

    BodyKind BodyType() const { return type_; }
    void SetBodyType(BodyKind type);
    bool IsKinematic() const { return type_ == BodyKind::Kinematic; }
    bool IsDynamic() const { return type_ == BodyKind::Dynamic; }

    // false: the body stays but leaves the simulation (no movement, contacts or queries), keeping its
    // velocity for when it comes back. Its touching pairs end as with a disabled shape.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // With automatic mass off (the default) the body weighs exactly Mass(), however large its shapes,
    // and its inertia is scaled to match; with it on, mass comes from the shapes' area × density.
    float Mass() const;
    void SetMass(float mass);  // must be positive
    bool UseAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool useAutoMass);

    // Linear and angular damping (per second).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    // Frozen position axes keep the value they had when the step began (a hand move still moves them);
    // a frozen rotation turns only by hand.
    BodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(BodyConstraints constraints);
    bool FreezeRotation() const {
        return HasConstraint(constraints_, BodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    // Used by the body's shapes that have no material of their own; null: the defaults.
    Ref<SurfaceMaterial> SharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<SurfaceMaterial> material);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose (the transform's while it has no body). Rotation is not wrapped to [0, 360).
    Vector2 Position() const;
    float Rotation() const;
    // Teleport body and transform at once (the transform keeps its z); velocity stays.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);
    // Moves the body to the pose during the next fixed step by giving it the needed velocity for that
    // step (a kinematic body pushes what lies on the way). No effect without a body.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    Vector2 WorldCenterOfMass() const;

    // No effect without a body, on a static body or while not simulated.
    void AddForce(Vector2 force, ForceKind mode = ForceKind::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceKind mode = ForceKind::Force);
    void AddTorque(float torque, ForceKind mode = ForceKind::Force);

    // A resting body falls asleep after half a second; any contact, force or setting wakes it.
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // True while the body exists in the physics world (active and enabled).
    bool IsInWorld() const;

private:
    friend class detail::PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;
    // Hands the settings to the body, if there is one.
    void SettingsChanged();

    BodyKind type_ = BodyKind::Dynamic;
    BodyConstraints constraints_ = BodyConstraints::None;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Ref<SurfaceMaterial> material_;
    // Velocity while there is no body; the body starts with it.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    uint32_t slot_ = 0xFFFFFFFFu;  // body record in the physics world
};

}  // namespace engine

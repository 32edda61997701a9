#pragma once
// Joint: base of the 2D joint components (HingeJoint, DistanceJoint, FixedJoint). A joint ties
// the PhysicsBody on its own object to `ConnectedBody`, or to a fixed point of the world when no
// connected body was ever set.
//
// Anchors: `Anchor` is a point in the joint object's local space; `ConnectedAnchor` is a point in the
// connected body object's local space (in world space without a connected body). With
// AutoConfigureConnectedAnchor (the default of every kind but DistanceJoint) the connected anchor is
// computed whenever the joint is made, so that both anchors meet where the own anchor is, and reads back
// the computed value.
//
// The joint exists while it is active and enabled and both bodies are in the world; it is made again
// (from the current poses) when a body comes back. A connected body that was destroyed leaves the joint
// inert (it never falls back to the world). Changing a setting remakes the joint at once.
//
// Breaking: after each fixed step a joint whose reaction force (or torque) exceeds BreakForce (or
// BreakTorque) is removed from the world, its object's PhysicsHooks get OnJointBreak in that step's
// contact slot, and the component is destroyed at the end of the frame. Main thread only.
#include <cstdint>
#include <limits>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class PhysicsBody;
class CloneMap;

namespace detail {
class PhysicsWorld;
struct JointDesc;
}  // namespace detail

class Joint : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    ~Joint() override;

    // The PhysicsBody on the joint's object (a joint needs one; without it the joint stays inert and
    // logs an error when enabled).
    PhysicsBody* AttachedBody() const;
    Ref<PhysicsBody> ConnectedBody() const { return connected_; }
    void SetConnectedBody(Ref<PhysicsBody> body);

    Vector2 Anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);

    // Whether the two joined bodies still collide with each other (default false).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float force);  // must be positive; kUnbreakable to never break
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque);

    // The force and torque the joint applied in the last fixed step (zero while it is not in the world).
    Vector2 ReactionForce() const;
    float ReactionTorque() const;
    bool IsInWorld() const;
    bool IsBroken() const { return broken_; }

protected:
    explicit Joint(bool autoConfigureConnectedAnchor = true)
        : autoConfigureConnectedAnchor_(autoConfigureConnectedAnchor) {}
    // Copies the settings; OnCloned re-points a connected body inside the cloned subtree to its copy.
    Joint(const Joint& other);
    // Subclasses call this after a change of their settings.
    void SettingsChanged();

private:
    friend class detail::PhysicsWorld;
    virtual void Describe(detail::JointDesc& desc) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    Ref<PhysicsBody> connected_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool broken_ = false;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    uint32_t slot_ = 0xFFFFFFFFu;  // joint record in the physics world
};

}  // namespace engine

#pragma once
// PhysicsHooks: the contact and joint hooks of 2D physics. A component that wants them derives from
// Component and from this interface and overrides the hooks it needs:
//
//     class Ball : public engine::Component, public engine::PhysicsHooks {
//         void OnContactBegin(const engine::Contact& contact) override;
//     };
//
// Timing: hooks never run inside the physics step. Contacts are recorded while the world steps and
// delivered afterwards, in the same fixed step's contact slot (EngineSystem::OnFixedStepContacts), so a
// hook may destroy, spawn, enable, disable, move or change any body or shape; the change applies at
// once (the physics world is unlocked). See engine/physics/README.md for the delivery order.
//
// Who gets a hook: every active and enabled component implementing this interface on the shape's own
// object, then on the object of the shape's body when that is another (a parent). Both shapes
// of a pair get their side of the event. Arguments are alive for the whole call; handles in them may read
// dead afterwards if the hook destroys objects.
#include <cstdint>

namespace engine {

class Contact;
class Shape;
class Joint;

namespace detail {
struct StayListeners;
}

class PhysicsHooks {
public:
    virtual ~PhysicsHooks();

    // Solid shapes: first touch, every fixed step while touching (from the step after the enter), and
    // the end of the touch (separation, a shape disabled or its object deactivated).
    virtual void OnContactBegin(const Contact& /*contact*/) {}
    virtual void OnContactStay(const Contact& /*contact*/) {}
    virtual void OnContactEnd(const Contact& /*contact*/) {}
    // Pairs where either shape is a trigger; `other` is the shape on the far side.
    virtual void OnOverlapBegin(Shape& /*other*/) {}
    virtual void OnOverlapStay(Shape& /*other*/) {}
    virtual void OnOverlapEnd(Shape& /*other*/) {}
    // A joint on this object broke (its reaction passed the break force or torque). The joint component
    // is destroyed at the end of the frame, after this call.
    virtual void OnJointBreak(Joint& /*joint*/) {}

    // Whether the component hears stay events (OnContactStay, OnOverlapStay). One that handles
    // neither returns false: touching pairs whose sides have no stay listener are then not read out or
    // delivered every step (a resting pile has many). The answer must not change during the component's
    // life.
    virtual bool WantsStayEvents() const { return true; }

protected:
    PhysicsHooks();
    PhysicsHooks(const PhysicsHooks&);
    // The stay count below belongs to the object, not to its value.
    PhysicsHooks& operator=(const PhysicsHooks&) { return *this; }

private:
    friend struct detail::StayListeners;
    // Where it stands in the count of live hooks that want stay events (detail::StayListeners): its index
    // among those not asked yet, or one of the two answers.
    uint32_t stayEntry_ = 0;
};

}  // namespace engine

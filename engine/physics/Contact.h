#pragma once
// Contact: one side of a contact between two solid shapes, as a hook receives it
// (PhysicsHooks). "Own" is the recipient's shape; the plain accessors name the other side.
// The object lives only for the hook call; keep handles (Ref) if a value is needed later.
#include <span>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Shape.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

class SceneObject;

struct ContactPoint {
    Vector2 point;         // world position of the contact
    Vector2 normal;        // unit normal, pointing from the other shape towards the own one
    float separation = 0;  // negative while the shapes overlap
};

class Contact {
public:
    Contact(Ref<Shape> ownShape, Ref<Shape> collider, Ref<PhysicsBody> ownBody,
                Ref<PhysicsBody> rigidbody, std::span<const ContactPoint> contacts, Vector2 normal,
                Vector2 relativeVelocity)
        : ownShape_(ownShape),
          collider_(collider),
          ownBody_(ownBody),
          rigidbody_(rigidbody),
          contacts_(contacts),
          normal_(normal),
          relativeVelocity_(relativeVelocity) {}

    // The other shape, its body (null for a static shape) and its object. Null once dead.
    Shape* OtherShape() const { return collider_.Get(); }
    PhysicsBody* OtherBody() const { return rigidbody_.Get(); }
    SceneObject* Object() const;
    // The recipient's own shape and body.
    Shape* OwnShape() const { return ownShape_.Get(); }
    PhysicsBody* OwnBody() const { return ownBody_.Get(); }

    // Contact points (empty on exit). Enter: as the touch began; stay: as the step ended.
    std::span<const ContactPoint> Contacts() const { return contacts_; }
    // The normal of the first contact point (zero when there is none).
    Vector2 Normal() const { return normal_; }
    // The other body's velocity minus the own body's (units per second), taken as the touch began (enter),
    // as the step ended (stay) or as it ended (exit). A static side counts as still.
    Vector2 RelativeVelocity() const { return relativeVelocity_; }

private:
    Ref<Shape> ownShape_;
    Ref<Shape> collider_;
    Ref<PhysicsBody> ownBody_;
    Ref<PhysicsBody> rigidbody_;
    std::span<const ContactPoint> contacts_;
    Vector2 normal_;
    Vector2 relativeVelocity_;
};

}  // namespace engine

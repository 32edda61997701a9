#pragma once
// Collision2D: one side of a contact between two solid colliders, as a hook receives it
// (PhysicsHooks2D). "Own" is the recipient's collider; the plain accessors name the other side.
// The object lives only for the hook call; keep handles (Ref) if a value is needed later.
#include <span>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class SceneObject;

struct ContactPoint2D {
    Vector2 point;         // world position of the contact
    Vector2 normal;        // unit normal, pointing from the other collider towards the own one
    float separation = 0;  // negative while the shapes overlap
};

class Collision2D {
public:
    Collision2D(Ref<Collider2D> ownCollider, Ref<Collider2D> collider, Ref<Rigidbody2D> ownRigidbody,
                Ref<Rigidbody2D> rigidbody, std::span<const ContactPoint2D> contacts, Vector2 normal,
                Vector2 relativeVelocity)
        : ownCollider_(ownCollider),
          collider_(collider),
          ownRigidbody_(ownRigidbody),
          rigidbody_(rigidbody),
          contacts_(contacts),
          normal_(normal),
          relativeVelocity_(relativeVelocity) {}

    // The other collider, its rigid body (null for a static collider) and its object. Null once dead.
    Collider2D* Collider() const { return collider_.Get(); }
    Rigidbody2D* Rigidbody() const { return rigidbody_.Get(); }
    SceneObject* Object() const;
    // The recipient's own collider and rigid body.
    Collider2D* OwnCollider() const { return ownCollider_.Get(); }
    Rigidbody2D* OwnRigidbody() const { return ownRigidbody_.Get(); }

    // Contact points (empty on exit). Enter: as the touch began; stay: as the step ended.
    std::span<const ContactPoint2D> Contacts() const { return contacts_; }
    // The normal of the first contact point (zero when there is none).
    Vector2 Normal() const { return normal_; }
    // The other body's velocity minus the own body's (units per second), taken as the touch began (enter),
    // as the step ended (stay) or as it ended (exit). A static side counts as still.
    Vector2 RelativeVelocity() const { return relativeVelocity_; }

private:
    Ref<Collider2D> ownCollider_;
    Ref<Collider2D> collider_;
    Ref<Rigidbody2D> ownRigidbody_;
    Ref<Rigidbody2D> rigidbody_;
    std::span<const ContactPoint2D> contacts_;
    Vector2 normal_;
    Vector2 relativeVelocity_;
};

}  // namespace engine

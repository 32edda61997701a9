/*
 * Holds a pair of surface values in which a negative or NaN input becomes 0; a set moves version_
 * on even when the value is unchanged, so the two-value constructor advances it twice.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include "engine/Assert.h"

namespace engine {

PhysicsMaterial2D::PhysicsMaterial2D(float friction, float bounciness) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

void PhysicsMaterial2D::SetFriction(float friction) {
    if (!ENGINE_CHECK(friction >= 0.0f, "friction must not be negative")) friction = 0.0f;
    friction_ = friction;
    ++version_;
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    if (!ENGINE_CHECK(bounciness >= 0.0f, "bounciness must not be negative")) bounciness = 0.0f;
    bounciness_ = bounciness;
    ++version_;
}

}  // namespace engine

/*
 * Keeps friction and bounciness at 0 or above, NaN included, and records edits on two levels so
 * the physics world can notice them.
 */
#include "engine/physics/SurfaceMaterial.h"

#include "engine/Assert.h"
#include "engine/detail/ChangeClocks.h"

namespace engine {

SurfaceMaterial::SurfaceMaterial(float friction, float bounciness) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

void SurfaceMaterial::SetFriction(float friction) {
    if (!ENGINE_CHECK(friction >= 0.0f, "friction must not be negative")) friction = 0.0f;
    friction_ = friction;
    ++version_;
    // version_ tells which material changed; this shared counter tells that some material did,
    // without looking through them.
    ++detail::Changes().surfaceMaterials;
}

void SurfaceMaterial::SetBounciness(float bounciness) {
    if (!ENGINE_CHECK(bounciness >= 0.0f, "bounciness must not be negative")) bounciness = 0.0f;
    bounciness_ = bounciness;
    ++version_;
    ++detail::Changes().surfaceMaterials;
}

}  // namespace engine

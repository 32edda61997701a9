#pragma once
// SurfaceMaterial: friction and bounciness shared by the shapes (and bodies) that name it. A data
// asset: create it with DataAsset::Create<SurfaceMaterial>(friction, bounciness), hold it by Ref.
// Changing a value reaches every fixture that uses the material before the next fixed step, touching
// pairs included. Two touching materials mix as: friction = sqrt(f1 * f2), bounciness = max(b1, b2).
// Main thread only.
#include <cstdint>

#include "engine/DataAsset.h"

namespace engine {

class SurfaceMaterial final : public DataAsset {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    SurfaceMaterial() = default;
    SurfaceMaterial(float friction, float bounciness);
    SurfaceMaterial(const SurfaceMaterial& other) = default;

    float Friction() const { return friction_; }
    // Negative values are misuse (clamped to 0).
    void SetFriction(float friction);
    // 0: no bounce; 1: elastic. Negative values are misuse (clamped to 0).
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // Changes with every set; lets the physics world notice edits.
    uint32_t Version() const { return version_; }

private:
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
    uint32_t version_ = 0;
};

}  // namespace engine

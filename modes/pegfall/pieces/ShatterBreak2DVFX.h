#pragma once
// ShatterBreak2DVFX: a pooled effect of shards that fly apart: each Break puts every shard back where
// the template placed it, at rest, then pushes it outwards (along its place from the centre, turned by a
// whole angle from -15 to 14 degrees) with a strength from min to max, and spins it. The shards pass
// through everything else. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class PhysicsBody;
}

namespace Shared {

class ShatterBreak2DVFX final : public engine::Component {
public:
    std::vector<engine::Ref<engine::PhysicsBody>> listShatter;
    float minForce = 3.0f;
    float maxForce = 5.0f;
    float minTorqueForce = -10.0f;
    float maxTorqueForce = 10.0f;

    void Break() { Break(minForce, maxForce); }
    void Break(float min, float max);

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::vector<engine::Vector3> localPositions_;
};

}  // namespace Shared

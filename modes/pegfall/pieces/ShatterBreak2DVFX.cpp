/*
 * Replays a burst of shards from a remembered layout. OnCreate records each shard's local place,
 * and Break uses those places twice: to reset the shards and as the directions to push them in.
 */
#include "modes/pegfall/pieces/ShatterBreak2DVFX.h"

#include "engine/CloneMap.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsBody.h"

namespace Shared {

void ShatterBreak2DVFX::OnCreate() {
    localPositions_.clear();
    for (const engine::Ref<engine::PhysicsBody>& shard : listShatter) {
        const engine::PhysicsBody* body = shard.Get();
        // A missing shard still gets an entry, so that both lists share one index.
        localPositions_.push_back(body != nullptr ? body->GetTransform().LocalPosition() : engine::Vector3::Zero());
    }
}

void ShatterBreak2DVFX::Break(float min, float max) {
    for (size_t i = 0; i < listShatter.size() && i < localPositions_.size(); ++i) {
        engine::PhysicsBody* body = listShatter[i].Get();
        if (body == nullptr) continue;
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        engine::Transform& transform = body->GetTransform();
        transform.SetLocalPosition(localPositions_[i]);
        transform.SetLocalRotation(engine::Quaternion::Identity());
    }
    // A second pass, so that the shards are all back in place before the first is pushed.
    for (size_t i = 0; i < listShatter.size() && i < localPositions_.size(); ++i) {
        engine::PhysicsBody* body = listShatter[i].Get();
        if (body == nullptr) continue;
        const float angle = static_cast<float>(engine::Random::Range(-15, 15));
        // Only the direction is kept: unturned shards at (1, 0) and (2, 0) with strength 4 both
        // get the impulse (4, 0).
        const engine::Vector3 outward = (engine::Quaternion::Euler(0.0f, 0.0f, angle) * localPositions_[i]).Normalized();
        const engine::Vector3 push = outward * engine::Random::Range(min, max);
        body->AddForce({push.x, push.y}, engine::ForceKind::Impulse);
        body->AddTorque(engine::Random::Range(minTorqueForce, maxTorqueForce), engine::ForceKind::Impulse);
    }
}

void ShatterBreak2DVFX::OnCloned(const engine::CloneMap& map) {
    // Points the copy at its own shards instead of the source's.
    for (engine::Ref<engine::PhysicsBody>& shard : listShatter) shard = map.Map(shard);
}

}  // namespace Shared

/*
 * Looks up the ParticleSystem beside it on each call, so content and bounds follow the live
 * particles with nothing cached.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

bool ParticleSystemRenderer::HasContent() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system != nullptr && system->ParticleCount() > 0;
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->ParticleCount() == 0) return Renderer::WorldBounds();
    const auto& particles = system->Particles();
    // Starting at a particle keeps the world origin out of the box.
    Bounds box(particles.front().position, Vector3::Zero());
    for (const Particle& p : particles) {
        // Size 2 at scale 1.5 extends 1.5 from the centre on each axis.
        const Vector3 half = Vector3::One() * (p.size * sizeScale_ * 0.5f);
        box.Encapsulate(p.position - half);
        box.Encapsulate(p.position + half);
    }
    return box;
}

}  // namespace engine

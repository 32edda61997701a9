#pragma once
// ParticleSystemExtension: replaying an effect from its start. Main thread only.
#include "engine/render/ParticleSystem.h"

class ParticleSystemExtension final {
public:
    ParticleSystemExtension() = delete;

    // Stop (keeping the live particles), then Play: emission starts again from the beginning of a cycle.
    static void Restart(engine::ParticleSystem& particleSystem) {
        particleSystem.Stop();
        particleSystem.Play();
    }
};

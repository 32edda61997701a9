// A one-second burst effect that destroys its object when the last particle dies.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

int main() {
    Engine::Reset();
    ParticleSystemSettings settings;
    settings.duration = 1.0f;
    settings.looping = false;
    settings.startLifetime = 0.5f;
    settings.rateOverTime = 20.0f;
    settings.bursts = {{0.0f, 10}};
    settings.stopAction = ParticleStopAction::Destroy;
    Ref<SceneObject> effect = SceneObject::Create("hit effect");
    Ref<ParticleSystem> particles = effect->AddComponent<ParticleSystem>(settings);
    bool stopped = false;
    // The callback writes to a local by reference, so that local has to outlive the effect; it
    // stays in scope until after Shutdown.
    particles->OnStopped([&](ParticleSystem&) { stopped = true; });

    int frame = 0;
    // The handle turns false once the stop action has destroyed the object. The cap of 200 frames
    // (4 s) ends the loop if that does not happen.
    while (effect && frame < 200) {
        Engine::Instance().Step(0.02);
        ++frame;
        // The component dies with its object, so its handle is tested again after the step.
        if (frame % 10 == 0 && particles)
            std::printf("t=%.2fs particles=%d emitting=%d\n", frame * 0.02, particles->ParticleCount(),
                        particles->IsEmitting() ? 1 : 0);
    }
    std::printf("stopped after %d frames (%.2fs), object destroyed: %s\n", frame, frame * 0.02,
                effect ? "no" : "yes");
    Engine::Shutdown();
    // 75 frames of 0.02 s make 1.5 s.
    return stopped && frame == 75 ? 0 : 1;  // 1 s of emission + 0.5 s for the last particle
}

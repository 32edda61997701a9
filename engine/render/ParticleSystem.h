#pragma once
// ParticleSystem: a headless particle emitter with a particle count model: each particle lives
// startLifetime seconds of simulation time, so "alive" ends when the last one dies (a non-looping
// system that emits to its end stops duration + lifetime after it started). Particles carry position,
// velocity, size and colour for a presenter (ParticleSystemRenderer on the same object draws them).
//
// Simulation: in the render system's animation pass (after OnUpdate, before OnLateUpdate), while the
// component is enabled and its object active, by the scaled frame delta (or the unscaled one) times the
// simulation speed. Emission: rateOverTime particles per second, the k-th at k / rate seconds of the
// cycle (so the last of a cycle comes exactly at its end), plus bursts at fixed cycle times.
//
// States: Stopped -> Play -> Playing -> (non-looping end, or Stop) -> particles fade out -> Stopped.
//   IsPlaying:  Play was called and the system has not stopped or paused; stays true after a
//               non-looping system's duration while particles live. Stop() ends it at once.
//   IsEmitting: playing and inside the emission window (past the start delay, before the end).
//   IsStopped:  no emission and no particles.
//   IsPaused:   Pause() was called (nothing simulates until Play).
// Becoming stopped (the last particle died, or a stop that clears) is noticed in the next animation
// pass: the stopped callbacks run, then the stop action (deactivate or destroy the object).
//
// Activation: when the component becomes enabled with playOnAwake it plays from the start (a pooled
// effect plays each time it is shown); when disabled it stops and loses its particles silently.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 1;
};

// The emitter's settings; changes take effect at the next simulation step.
struct ParticleSystemSettings {
    float duration = 5.0f;  // seconds of one cycle; at least 0.05
    bool looping = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts{};
    float shapeRadius = 0.0f;  // particles start within this distance of the system's position
    uint32_t randomSeed = 1;   // the same seed gives the same particles
};

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem final : public Component {
public:
    explicit ParticleSystem(ParticleSystemSettings settings = {});
    // A clone copies the settings; it starts stopped with no particles and no callbacks.
    ParticleSystem(const ParticleSystem& other);

    ParticleSystemSettings& Main() { return settings_; }
    const ParticleSystemSettings& Main() const { return settings_; }

    // withChildren: also every particle system below this object (inactive ones included; they simulate
    // once active). Play resumes a paused system, restarts emission of a stopping one, and does nothing
    // to one that plays.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the particles; emission goes on if playing.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state; a stopped system simulates them until they die.
    void Emit(int count);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsEmitting() const;
    bool IsStopped() const { return state_ == State::Stopped && particles_.empty(); }
    bool IsPaused() const { return state_ == State::Paused; }
    // Particles alive or emission still to come (this system, and its children when asked). Hides
    // Object::IsAlive, which tells whether the component itself still exists.
    bool IsAlive(bool withChildren = true) const;

    // Seconds into the current cycle (0 during the start delay).
    float Time() const { return static_cast<float>(cycleTime_); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Called in the animation pass when the system has become stopped, before the stop action.
    SubscriptionId OnStopped(std::function<void(ParticleSystem&)> callback);
    void Unsubscribe(SubscriptionId id) { stopped_.Unsubscribe(id); }

    // One simulation step of `deltaSeconds` (already chosen scaled or unscaled; the simulation speed is
    // applied here). The render system calls it; tests of the model may call it directly.
    void Simulate(float deltaSeconds);
    // Runs the stopped callbacks and the stop action when a stop is pending (animation pass).
    void DeliverStopped();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused, Stopping };

    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitAt(double emittedAt, double now, int count);
    float NextRandom();  // uniform in [0, 1)
    void EnterStopped();

    ParticleSystemSettings settings_;
    State state_ = State::Stopped;
    State stateBeforePause_ = State::Stopped;
    double delayRemaining_ = 0.0;
    double cycleTime_ = 0.0;     // seconds into the current cycle
    double emissionTime_ = 0.0;  // seconds of emission since Play, across cycles
    int64_t rateEmitted_ = 0;    // particles emitted by the rate since Play
    bool emissionDone_ = false;  // a non-looping system reached its end
    bool stopPending_ = false;
    uint32_t random_ = 1;
    std::vector<Particle> particles_;
    Signal<ParticleSystem&> stopped_;
};

}  // namespace engine

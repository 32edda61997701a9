/*
 * Runs a particle emitter as a state machine that is stepped from outside. Play, Stop and Pause
 * set the state; Simulate ages and moves the live particles, drops expired ones, then emits new
 * ones through EmitAt for the part of the step inside the emission window. Reaching the end goes
 * through EnterStopped, which only raises stopPending_, and DeliverStopped, called after Simulate,
 * runs the callbacks and the stop action. User code therefore never runs in the middle of a step
 * or inside Stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Assert.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Slack when simulation time is compared with lifetimes and emission times, so that float frame
// deltas that add up to a decimal duration reach it.
constexpr double kTolerance = 1e-5;
constexpr double kMinimumDuration = 0.05;
// A huge delta on a short looping cycle stops after this many cycles (the rest is emitted as if
// it had already died).
constexpr int kMaxCyclesPerStep = 1000;

std::vector<ParticleSystem*> Targets(ParticleSystem& self, bool withChildren) {
    if (!withChildren) return {&self};
    std::vector<ParticleSystem*> all = self.Owner().GetComponentsInChildren<ParticleSystem>(true);
    // The owner's own systems come first; keep `self` first among them.
    auto it = std::find(all.begin(), all.end(), &self);
    if (it != all.end()) std::rotate(all.begin(), it, it + 1);
    return all;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemSettings settings) : settings_(std::move(settings)) {
    // Zero is a fixed point of the xorshift in NextRandom and would yield 0 forever, so seed 0
    // becomes 1.
    random_ = settings_.randomSeed != 0 ? settings_.randomSeed : 1u;
}

ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), settings_(other.settings_) {
    random_ = settings_.randomSeed != 0 ? settings_.randomSeed : 1u;
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Register(*this);
    if (settings_.playOnAwake) {
        particles_.clear();
        // PlaySelf ignores a playing system and resumes a paused one; setting Stopped first forces
        // a start from time zero.
        state_ = State::Stopped;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
    particles_.clear();
    state_ = State::Stopped;
    stopPending_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(*this, withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* ps : Targets(*this, withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Targets(*this, withChildren)) {
        // A second Pause must not overwrite stateBeforePause_ with Paused, or Play could not tell
        // what to return to.
        if (ps->state_ == State::Paused) continue;
        ps->stateBeforePause_ = ps->state_;
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(*this, withChildren)) ps->particles_.clear();
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = stateBeforePause_;
        // A system paused while Stopped or Stopping falls through and starts afresh; one paused
        // while playing keeps its clocks.
        if (state_ == State::Playing) return;  // resumed
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    delayRemaining_ = std::max(0.0, static_cast<double>(settings_.startDelay));
    cycleTime_ = 0.0;
    emissionTime_ = 0.0;
    rateEmitted_ = 0;
    emissionDone_ = false;
    stopPending_ = false;
    random_ = settings_.randomSeed != 0 ? settings_.randomSeed : 1u;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    // Stop also ends a pause: a system paused while playing, with particles left, becomes Stopping
    // so that they age again.
    const State effective = state_ == State::Paused ? stateBeforePause_ : state_;
    if (effective == State::Stopped) {
        state_ = State::Stopped;
        return;
    }
    if (particles_.empty()) {
        EnterStopped();
    } else {
        state_ = State::Stopping;
    }
}

void ParticleSystem::EnterStopped() {
    state_ = State::Stopped;
    stopPending_ = true;
}

bool ParticleSystem::IsEmitting() const {
    return state_ == State::Playing && delayRemaining_ <= 0.0 && !emissionDone_;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const State effective = state_ == State::Paused ? stateBeforePause_ : state_;
    if (!particles_.empty() || (effective == State::Playing && !emissionDone_)) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* ps : Owner().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    if (!ENGINE_CHECK(count >= 0, "ParticleSystem::Emit: the count cannot be negative")) return;
    EmitAt(0.0, 0.0, count);
}

float ParticleSystem::NextRandom() {
    // xorshift32: deterministic per seed, plenty for scattering particles.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, just below
    // 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

// Adds particles as they look at `now` after being born at `emittedAt`: born at 0.1 and seen at
// 0.25, one has age 0.15 and has already moved that long along its velocity. Emission ends quietly
// once maxParticles are held.
void ParticleSystem::EmitAt(double emittedAt, double now, int count) {
    const Vector3 origin = GetTransform().Position();
    const auto capacity = static_cast<size_t>(std::max(0, settings_.maxParticles));
    for (int i = 0; i < count && particles_.size() < capacity; ++i) {
        Particle p;
        const float angle = NextRandom() * 2.0f * std::numbers::pi_v<float>;
        // The square root spreads particles evenly over the disc's area, where a plain uniform
        // distance would crowd the centre. A draw of 0.25 lands at half the radius.
        const float distance = settings_.shapeRadius * std::sqrt(NextRandom());
        const Vector3 direction{std::cos(angle), std::sin(angle), 0.0f};
        p.age = static_cast<float>(std::max(0.0, now - emittedAt));
        p.lifetime = std::max(0.0f, settings_.startLifetime);
        p.velocity = direction * settings_.startSpeed;
        p.position = origin + direction * distance + p.velocity * p.age;
        p.size = settings_.startSize;
        p.color = settings_.startColor;
        // The same expiry test as in Simulate, so a particle that died within the step is not
        // stored, though its random draws are spent.
        if (static_cast<double>(p.age) + kTolerance < static_cast<double>(p.lifetime))
            particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaSeconds) {
    if (state_ == State::Paused) return;
    const double dt = std::max(0.0, static_cast<double>(deltaSeconds)) *
                      std::max(0.0, static_cast<double>(settings_.simulationSpeed));

    // Existing particles advance before emission, because EmitAt already gives new ones their age
    // within this step; they would otherwise move twice.
    for (Particle& p : particles_) {
        p.age += static_cast<float>(dt);
        p.position += p.velocity * static_cast<float>(dt);
    }
    std::erase_if(particles_, [](const Particle& p) {
        return static_cast<double>(p.age) + kTolerance >= static_cast<double>(p.lifetime);
    });

    if (state_ == State::Playing && !emissionDone_) {
        double remaining = dt;
        // Only what the delay leaves over reaches emission: a delay of 0.2 and a step of 0.5 emit
        // for 0.3.
        if (delayRemaining_ > 0.0) {
            const double consumed = std::min(delayRemaining_, remaining);
            delayRemaining_ -= consumed;
            remaining -= consumed;
        }
        const double duration = std::max(kMinimumDuration, static_cast<double>(settings_.duration));
        const double rate = std::max(0.0, static_cast<double>(settings_.rateOverTime));
        for (int cycles = 0; remaining > 0.0 && !emissionDone_ && cycles < kMaxCyclesPerStep;) {
            const double segment = std::min(remaining, duration - cycleTime_);
            const double start = cycleTime_;
            const double end = cycleTime_ + segment;
            const double emissionEnd = emissionTime_ + segment;
            for (const ParticleBurst& burst : settings_.bursts) {
                const double at = static_cast<double>(burst.time);
                // The half-open range fires a burst once when its time falls on the seam between
                // two steps.
                if (at >= start && at < end) EmitAt(emissionTime_ + (at - start), emissionEnd, burst.count);
            }
            if (rate > 0.0) {
                // Counts from Play, not from the last step, so fractions carry over. At rate 10
                // with emissionEnd 0.25 the target is 2: particles born at 0.1 and 0.2, aged 0.15
                // and 0.05. Another 0.05 brings the third.
                const auto target = static_cast<int64_t>(std::floor(rate * emissionEnd + kTolerance));
                for (; rateEmitted_ < target; ++rateEmitted_)
                    EmitAt(static_cast<double>(rateEmitted_ + 1) / rate, emissionEnd, 1);
            }
            cycleTime_ = end;
            emissionTime_ = emissionEnd;
            remaining -= segment;
            if (cycleTime_ + kTolerance >= duration) {
                if (settings_.looping) {
                    cycleTime_ = 0.0;
                    ++cycles;
                } else {
                    cycleTime_ = duration;
                    emissionDone_ = true;
                }
            }
        }
    }

    // A Stopped system whose particles came from Emit matches neither case, so their death raises
    // no second stop.
    if ((state_ == State::Playing && emissionDone_ && particles_.empty()) ||
        (state_ == State::Stopping && particles_.empty()))
        EnterStopped();
}

SubscriptionId ParticleSystem::OnStopped(std::function<void(ParticleSystem&)> callback) {
    return stopped_.Subscribe(std::move(callback));
}

void ParticleSystem::DeliverStopped() {
    if (!stopPending_) return;
    // Cleared before the callbacks run, so a stop raised inside one stays pending for the next
    // pass.
    stopPending_ = false;
    stopped_.Emit(*this);
    if (!Object::IsAlive()) return;  // a callback destroyed it at once
    switch (settings_.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            Owner().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            engine::Destroy(&Owner());
            break;
    }
}

}  // namespace engine

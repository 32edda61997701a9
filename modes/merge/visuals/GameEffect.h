#pragma once
// GameEffect: the board's hit, tap, coin and new-ball effects (reached as GameManager::effect). Hit and
// tap effects are particle bursts from the Qv pool that go back to it when their particles are gone; the
// coin effect (EffectCoinUp) floats "+value" over a bobbing coin and goes back when done; the new-ball
// effect is one particle system of the scene, played again on request. Templates are built by code once
// per engine run (designer colours in MergeEffects below). Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class TextRenderer;
}  // namespace engine

// The coin effect's template component: "+value" over a coin that moves up 0.5 and back twice.
class EffectCoinUp final : public engine::Component {
public:
    static constexpr float kRise = 0.5f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kShownSeconds = 1.2f;

    engine::Ref<engine::SceneObject> coin;
    engine::Ref<engine::TextRenderer> txtValue;

    void Active(int value);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class GameEffect final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> hitEffect;
    engine::Ref<engine::ParticleSystem> tapEffect;
    engine::Ref<EffectCoinUp> coinEffect;
    engine::Ref<engine::ParticleSystem> newBallEffect;  // may be null

    // A hit burst at `pos` (merges, balls that die with an effect).
    void SpawnHitEffect(engine::Vector2 pos);
    // A tap burst at the pointer's world position (every release on the board).
    void SpawnTapEffect();
    // "+value" floating over a coin at `pos`.
    void SpawnEffectCoin(int value, engine::Vector2 pos);
    void PlayNewBallEffect();

    // The shared templates of this run (built on first use).
    static engine::Ref<engine::ParticleSystem> HitTemplate();
    static engine::Ref<engine::ParticleSystem> TapTemplate();
    static engine::Ref<EffectCoinUp> CoinTemplate();
};

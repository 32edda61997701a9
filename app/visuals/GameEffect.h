#pragma once
// GameEffect: the board's hit, tap, coin and new-ball effects (reached as GameManager::effect). It hands
// each one to the run's BoardEffects (BoardEffects.h), which plays it. Main thread only.
#include "engine/Component.h"
#include "engine/math/Vector2.h"

class GameEffect final : public engine::Component {
public:
    // A hit effect at `pos` (merges, balls that die with an effect).
    void SpawnHitEffect(engine::Vector2 pos);
    // A tap effect at the pointer's world position (every release on the board).
    void SpawnTapEffect();
    // "+value" floating over a coin at `pos`.
    void SpawnEffectCoin(int value, engine::Vector2 pos);
    void PlayNewBallEffect();
};

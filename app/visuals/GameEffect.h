#pragma once
// GameEffect: the board's hit, tap, coin and new-ball effects (reached as GameManager::effect).
//
// This build records what it is asked to play; the particle and coin templates come with the board
// effects. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector2.h"

class GameEffect final : public engine::Component {
public:
    struct CoinEffect {
        int value = 0;
        engine::Vector2 position;
    };

    // A hit effect at `pos` (merges, balls that die with an effect).
    void SpawnHitEffect(engine::Vector2 pos);
    // A tap effect at the pointer's world position (every release on the board).
    void SpawnTapEffect();
    // "+value" floating over a coin at `pos`.
    void SpawnEffectCoin(int value, engine::Vector2 pos);
    void PlayNewBallEffect();

    // What was played, in order.
    std::vector<engine::Vector2> hitEffects;
    std::vector<engine::Vector2> tapEffects;
    std::vector<CoinEffect> coinEffects;
    int newBallEffects = 0;
};

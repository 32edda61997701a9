#pragma once
// BoardEffects: what plays the merge board's particle and coin effects (their templates), called by
// GameEffect through Nimbo::Seam<BoardEffects>. Positions are world positions. The default plays
// nothing. Main thread only.
#include "engine/math/Vector2.h"

class BoardEffects {
public:
    virtual ~BoardEffects() = default;

    virtual void SpawnHitEffect(engine::Vector2 /*position*/) {}
    virtual void SpawnTapEffect(engine::Vector2 /*position*/) {}
    virtual void SpawnEffectCoin(int /*value*/, engine::Vector2 /*position*/) {}
    virtual void PlayNewBallEffect() {}
};

#include "app/visuals/GameEffect.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"

void GameEffect::SpawnHitEffect(engine::Vector2 pos) {
    hitEffects.push_back(pos);
}

void GameEffect::SpawnTapEffect() {
    engine::Vector2 world;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        if (const auto point = camera->ScreenPointToWorldZ0(engine::Input::MousePosition()))
            world = point->XY();
    }
    tapEffects.push_back(world);
}

void GameEffect::SpawnEffectCoin(int value, engine::Vector2 pos) {
    coinEffects.push_back({value, pos});
}

void GameEffect::PlayNewBallEffect() {
    ++newBallEffects;
}

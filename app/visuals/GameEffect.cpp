/*
 * Forwards effect requests to the BoardEffects seam, looked up anew on each call; only the tap
 * effect works out its own position, from the mouse through the main camera.
 */
#include "app/visuals/GameEffect.h"

#include "app/visuals/BoardEffects.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "framework/common/Seam.h"

namespace {

BoardEffects& Effects() {
    return Nimbo::Seam<BoardEffects>::Get();
}

}  // namespace

void GameEffect::SpawnHitEffect(engine::Vector2 pos) {
    Effects().SpawnHitEffect(pos);
}

void GameEffect::SpawnTapEffect() {
    // Without a main camera or a point on the z = 0 plane, the effect still spawns, at the
    // default-constructed position.
    engine::Vector2 world;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        if (const auto point = camera->ScreenPointToWorldZ0(engine::Input::MousePosition()))
            world = point->XY();
    }
    Effects().SpawnTapEffect(world);
}

void GameEffect::SpawnEffectCoin(int value, engine::Vector2 pos) {
    Effects().SpawnEffectCoin(value, pos);
}

void GameEffect::PlayNewBallEffect() {
    Effects().PlayNewBallEffect();
}

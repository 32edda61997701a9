/*
 * Polls the pointer each frame and turns a hold into carrier movement and a release into a drop.
 * SetCurrentBall supplies the ball, Press places it and sets isDowning, and Release drops only
 * when that flag is set, then asks the spawner for the next ball. Nothing reacts until StartGame
 * or SetInteractable opens the input.
 */
#include "modes/merge/board/GameInput.h"

#include <algorithm>

#include "shell/TimeManager.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "modes/merge/visuals/GameEffect.h"
#include "engine/Random.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "framework/extensions/InputUtils.h"
#include "services/audio/SoundManager.h"

namespace {

GameManager* Manager() {
    return GameManager::TryInstance();
}

float WallX(const engine::Ref<engine::SceneObject>& wall, float fallback) {
    const engine::SceneObject* object = wall.Get();
    return object != nullptr ? object->GetTransform().Position().x : fallback;
}

}  // namespace

void GameInput::StartGame() {
    const GameManager* manager = Manager();
    const GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    engine::SceneObject* carrier = cloud.Get();
    if (carrier != nullptr && spawner != nullptr && spawner->spawnPos.IsAlive())
        carrier->GetTransform().SetPosition(spawner->spawnPos->GetTransform().Position());
    // Input opens even when the carrier or the spawn point is missing and nothing was moved.
    interacable = true;
}

void GameInput::SetCurrentBall(BallItem* ball) {
    currentBall = ball;
    engine::SceneObject* carrier = cloud.Get();
    if (ball == nullptr || carrier == nullptr) return;
    engine::Transform& transform = ball->GetTransform();
    // Parenting makes the ball follow the carrier, so the position and angle below are local to
    // it.
    transform.SetParent(&carrier->GetTransform(), false);
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, kHeldBallAngle}));
}

BallItem* GameInput::HeldBall() const {
    BallItem* ball = currentBall.Get();
    return ball != nullptr && ball->Owner().ActiveInHierarchy() ? ball : nullptr;
}

void GameInput::OnUpdate() {
    const TimeManager* time = TimeManager::Instance();
    // A missing TimeManager counts as not paused.
    if ((time != nullptr && time->IsPause) || !interacable) return;
    if (InputUtils::MouseButton() && HeldBall() != nullptr) Press();
    if (InputUtils::MouseButtonUp()) Release();
}

void GameInput::Press() {
    // Set before the lookups, so a press that finds no world point still arms the drop, and the
    // ball then falls from where it hangs.
    isDowning = true;
    const engine::Camera* camera = engine::Camera::Main();
    GameManager* manager = Manager();
    BallItem* ball = HeldBall();
    engine::SceneObject* carrier = cloud.Get();
    if (camera == nullptr || manager == nullptr || ball == nullptr || carrier == nullptr) return;
    const auto pointer = camera->ScreenPointToWorldZ0(engine::Input::MousePosition());
    if (!pointer) return;
    const GameSpawner* spawner = manager->spawner.Get();
    const float y = spawner != nullptr && spawner->spawnPos.IsAlive()
                        ? spawner->spawnPos->GetTransform().Position().y
                        : carrier->GetTransform().Position().y;
    const BackgroundManager* box = BackgroundManager::TryInstance();
    const float radius = ball->Radius();
    // A missing wall falls back to the pointer's own x. With both walls missing the limits cross
    // evenly around the pointer, and the midpoint below puts the ball exactly there.
    const float minX = (box != nullptr ? WallX(box->left, pointer->x) : pointer->x) + radius + kWallMargin;
    const float maxX = (box != nullptr ? WallX(box->right, pointer->x) : pointer->x) - radius - kWallMargin;
    // With walls at -5 and 5 and a radius of 1, the limits are -3.5 and 3.5, so a pointer at 4.2
    // gives 3.5. A gap too narrow for the ball takes its middle, as std::clamp requires ordered
    // limits.
    const float x = minX <= maxX ? std::clamp(pointer->x, minX, maxX) : (minX + maxX) * 0.5f;
    const float carrierMax = maxX - kCarrierReach;
    if (x > carrierMax) {
        const engine::Vector3 at = carrier->GetTransform().Position();
        // The carrier stops short while the ball goes on alone: with maxX 3.5 it halts at 1.3 and
        // a ball at 3 hangs 1.7 to its right. The carrier must move first, since moving the parent
        // afterwards would drag the ball along.
        carrier->GetTransform().SetPosition({carrierMax, at.y, at.z});
        ball->GetTransform().SetPosition({x, y, 0.0f});
    } else {
        carrier->GetTransform().SetPosition({x, y, 0.0f});
        // Recentres the ball, removing any offset left from a frame near the right wall.
        ball->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
}

void GameInput::Release() {
    GameManager* manager = Manager();
    // A release with no press on a held ball neither drops nor asks for another ball.
    if (isDowning) {
        if (BallItem* ball = HeldBall()) {
            ball->Active();
            ball->DispatchEvent();
            engine::Transform& transform = ball->GetTransform();
            const engine::Vector3 at = transform.Position();
            transform.SetPosition({at.x + engine::Random::Range(-kDropJitter, kDropJitter), at.y, at.z});
            // The ball must leave the carrier or it would follow the next drag; keeping its world
            // position stops it from jumping as the parent changes.
            const GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
            if (spawner != nullptr && spawner->container.IsAlive())
                transform.SetParent(&spawner->container->GetTransform(), true);
        }
        // Also reached when the ball went back to the pool during the hold: nothing drops, but the
        // next ball is still requested.
        currentBall = nullptr;
        if (manager != nullptr && manager->spawner.IsAlive()) {
            manager->spawner->SpawnBallDelay();
            manager->spawner->SaveWhenSettled();
        }
        isDowning = false;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayDropBallSound();
    }
    if (manager != nullptr && manager->effect.IsAlive()) manager->effect->SpawnTapEffect();
}

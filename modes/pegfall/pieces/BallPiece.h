#pragma once
// BallPiece: a numbered ball of level L (face 2^L, scale 1 + 0.06 (L - 1)). Balls wait in the shooter
// (Prepare: no shape, no fall), fall once shot (Alive), and touch: a ball that begins touching a piece
// hands the touch to it, and a ball touched by one of its own level that lies above it merges: the
// upper one goes, the lower one becomes a ball of the next level in its place (capped at 11), which
// bursts (every Alive piece within 0.9 takes LevelUp damage), turns, and only then touches again.
// Main thread only.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/PhysicsHooks.h"
#include "modes/pegfall/pieces/Piece.h"

namespace engine {
class ParticleSystem;
}
namespace Nimbo::AudioSystem {
class AudioAsset;
}

namespace Pegfall {

class BallPieceModel;

class BallPiece final : public Piece, public engine::PhysicsHooks {
public:
    int Level = 1;
    engine::Ref<BallPieceModel> model;
    engine::Ref<engine::ParticleSystem> levelUpVfxTemplate;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> levelUpSfx;
    // True while the level-up sequence runs: the ball neither merges nor is merged with meanwhile.
    bool IsRunningTasksLevelUp = false;

    static float GetScaleByLevel(int level);

    // A fresh picture of the current skin and level (the default skin's when the current one has none).
    void LoadModel();
    // This ball goes and a ball of the next level takes its place, with the whole level-up sequence.
    void LevelUp();
    // Stops a sequence already running, then: the burst (when asked), effects and sound, the level-up
    // event (when asked), a 0.25 s turn and punch of the picture, and the shapes off for a physics step.
    void RunTasksOfLevelUp(bool explosionLevelUp, bool fireEventLevelUp);
    void PlayLevelUpFX();
    // From 0.3 of its size to its size over 0.2 s.
    void DoScaleUpOnSpawn();
    void FireEvent_OnLevelUp();

    // A ball acts when a touch begins.
    bool WantsStayEvents() const override { return false; }

protected:
    void Execute_LoadFromData(const PieceData& data) override;
    void Execute_Prepare() override;
    void Execute_Alive() override;
    void Execute_TakeDamage(const DamageMessage& message) override;
    void Execute_OnCollisionWithOtherBall(BallPiece& otherBall) override;

    void OnContactBegin(const engine::Contact& contact) override;
    void OnDisable() override;

private:
    engine::Routine LevelUpSequence(bool explosionLevelUp, bool fireEventLevelUp);

    engine::RoutineHandle levelUpRoutine_;
};

}  // namespace Pegfall

#pragma once
// The kinds that show a numbered ball of their level:
// - the goal ball dies when a ball of its level touches it (the ball is used up) or under the hammer,
//   and leaves a ball of the next level with the full level-up sequence;
// - dynamite starts its fuse when a ball of its level touches it (used up) or when an explosion or the
//   hammer hits it: a 0.25 s turn, 0.65 s, then it explodes (radius 1.08, push 25) and leaves a ball of
//   the next level without a burst of its own;
// - the firework launches the same way: a 0.5 s turn, then it leaves a ball of the next level with the
//   burst and fires its projectile (Firework).
// While a fuse burns or a launch runs, nothing more reaches the piece. Main thread only.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "modes/pegfall/pieces/Piece.h"

namespace engine {
class ParticleSystem;
class TextRenderer;
}  // namespace engine
namespace Nimbo::AudioSystem {
class AudioAsset;
}

namespace Pegfall {

class BallPieceModel;
class Firework;

class LeveledPiece : public Piece {
public:
    int Level = 1;
    engine::Ref<engine::SceneObject> ballModelContainer;
    engine::Ref<BallPieceModel> ballModel;
    engine::Ref<engine::TextRenderer> textNumber;

    // A fresh picture of the current skin and level with its own number hidden (the label shows it).
    void LoadModel();

protected:
    LeveledPiece() = default;
    LeveledPiece(const LeveledPiece& other) = default;
    // The level, the label and the picture.
    void LoadLevel(const PieceData& data);
    // A ball of the next level where this piece is, with the level-up sequence (burst as asked).
    void LeaveNextBall(engine::Vector3 position, bool burst) const;
    void OnCloned(const engine::CloneMap& map) override;
};

class GoalPiece final : public LeveledPiece {
public:
    engine::Ref<engine::ParticleSystem> deadVfx;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> deadSfx;

protected:
    void Execute_LoadFromData(const PieceData& data) override;
    void Execute_TakeDamage(const DamageMessage& message) override;
    void Execute_OnCollisionWithOtherBall(BallPiece& ball) override;
    void Execute_Dead() override;
};

// Dynamite and firework: set off once, by a ball of their level, an explosion or the hammer.
class FusedPiece : public LeveledPiece {
public:
    engine::Ref<engine::SceneObject> visual;  // what turns before it goes off

    bool IsSetOff() const { return fuse_.IsRunning(); }
    void SetOff();

protected:
    FusedPiece() = default;
    FusedPiece(const FusedPiece& other) = default;
    virtual engine::Routine GoOff() = 0;
    // A full turn of the visual about z.
    engine::Tween TurnVisual(float seconds) const;
    void EndFuse() { fuse_ = {}; }

    void Execute_LoadFromData(const PieceData& data) override;
    void Execute_TakeDamage(const DamageMessage& message) override;
    void Execute_OnCollisionWithOtherBall(BallPiece& ball) override;
    void OnDisable() override { fuse_ = {}; }
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::RoutineHandle fuse_;
};

class DynamitePiece final : public FusedPiece {
public:
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kFuseSeconds = 0.65f;

    engine::Ref<engine::ParticleSystem> warningVfx;  // on the dynamite itself
    engine::Ref<engine::ParticleSystem> explosionVfx;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> explosionSfx;

protected:
    engine::Routine GoOff() override;
    void OnCloned(const engine::CloneMap& map) override;
};

class FireworkPiece final : public FusedPiece {
public:
    static constexpr float kTurnSeconds = 0.5f;

    engine::Ref<Firework> fireworkTemplate;

    // A new projectile at `position`, launched.
    void SpawnFirework(engine::Vector3 position, engine::Quaternion rotation) const;

protected:
    engine::Routine GoOff() override;
};

}  // namespace Pegfall

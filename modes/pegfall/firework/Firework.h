#pragma once
// Firework: the projectile a firework piece fires. Launch picks a target and flies to it (ParabolBullet):
// the target type is drawn by weight (the mode's one weighted draw) from firework 40, level goal 34 and
// random 26, without putting a drawn type back, until one yields a target: firework, another firework
// piece (uniformly); level goal, nothing yet; random, any piece but a firework (uniformly), balls, goals,
// chains and ball eaters included. No target at all: logged, and the projectile goes without a sound.
// On arrival a target that is still the same Alive ball levels up; anything else (the ball merged away,
// or its pooled object now serves another ball) makes the projectile explode where it is (radius 1.08,
// push 25), setting off fireworks there. Made and destroyed, never pooled. Main thread only.
#include <cstdint>
#include <vector>

#include "data/tables/EnumNames.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Nimbo::AudioSystem {
class AudioAsset;
}
class ParabolBullet;

namespace Pegfall {

class BallPiece;
class Piece;

class Firework final : public engine::Component {
public:
    enum class FindTargetType { Firework = 0, LevelGoal = 1, Random = 2 };
    friend NIMBO_ENUM_NAMES(FindTargetType, Firework, LevelGoal, Random);
    struct FindTargetData {
        FindTargetType findTargetType = FindTargetType::Random;
        int priority = 0;
    };

    float flyDuration = 0.5f;
    engine::Ref<ParabolBullet> parabolMover;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> flySfx;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> explosionSfx;
    std::vector<FindTargetData> listPriority{
        {FindTargetType::Firework, 40}, {FindTargetType::LevelGoal, 34}, {FindTargetType::Random, 26}};

    void Launch();
    Piece* FindTarget();
    // Arrival at the target kept at launch (with its spawn generation then).
    void OnFlyCompleted(engine::Ref<Piece> target, uint64_t generation);
    void ExplosionAround();
    void DestroySelf();
    void LevelUpBall(BallPiece& ball);
    Piece* FindLevelGoal(const std::vector<engine::Ref<Piece>>& candidates) const;

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    Piece* FindByType(FindTargetType type, const std::vector<engine::Ref<Piece>>& candidates) const;
};

}  // namespace Pegfall

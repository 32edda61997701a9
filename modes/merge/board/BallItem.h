#pragma once
// BallItem: one ball of the merge board, on each ball template (copies come from the Qv pool). A ball is
// held (in the carrier, no gravity, no collider), then dropped (Triggerable: it falls, merges, is saved
// and counts for revives), then landed (Hit: it touched the floor or a landed ball; only landed balls
// count in the danger check). Main thread only.
//
// Contacts: a dropped ball that touches another ball or the floor lands as the rules say and merges with
// a touching ball of its own level (GameSpawner::SpawnNewMergeBall); every contact then runs the danger
// check. The hook runs after the physics step, so merging (both balls back to the pool, a new one
// spawned) happens at once.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsHooks.h"
#include "engine/tween/Tween.h"
#include "framework/qv/IPoolable.h"

namespace engine {
class CircleShape;
class PhysicsBody;
class SpriteView;
}  // namespace engine

class Fbf;

class BallItem final : public engine::Component, public engine::PhysicsHooks, public Qv::IPoolable {
public:
    static constexpr float kDroppedGravityScale = 4.0f;
    static constexpr float kComboResetSeconds = 1.0f;
    // Combos of this length or more count toward the rating prompt.
    static constexpr int kRateCombo = 4;

    int Level = 0;
    bool Triggerable = false;
    bool Hit = false;
    int combo = 0;
    // The two ways the ball is drawn; exactly one is shown.
    engine::Ref<engine::SpriteView> icon;
    engine::Ref<Fbf> fbf;

    // A fresh held ball of `level`: not dropped, not landed, no combo, no gravity, free to move, the normal
    // material, drawn in the current style. Held balls have their collider off until the drop.
    void Initialize(int level);
    void UpdateIcon();
    // The drop: Triggerable, not landed, gravity 4, collider on, free to move.
    void Active();
    // Sends event 106 with the level.
    void DispatchEvent();

    // Merge rewards of a new merge result: no-bounce material, points, the pop-in, and the combo reset
    // after a second of game time.
    void OnLevelUp();
    void SetCombo(int value);
    void AddPointMerge();
    void GetCoinWithCombo();
    void ShowRateWithCombo();
    void ShowCombo(int count);

    // Scale 0.3 to 1 over 0.2 s (on its own clock, ignoring the time scale).
    void Scale();
    // The top of the ball when landed (centre height + radius), else 0.
    float PositionTop() const;
    bool IsOut() const;
    float Radius() const;
    engine::Vector2 WorldPosition() const;
    // Out of the game: not Triggerable, collider off, back to the pool (with the hit effect when asked).
    void Die(bool withEffect);
    // Game over: no gravity, all movement frozen, a shake.
    void LockAndVibration();
    void UnlockFreezeBall();
    // The icon flashes red (the ball that ended the game).
    void FadeIconRedColor();

    engine::PhysicsBody* Body() const;
    engine::CircleShape* Collider() const;

    // A ball acts on the first touch only.
    bool WantsStayEvents() const override { return false; }

    void OnSpawnCallback() override {}
    // Back to the pool: its pop, shake and flash end here, so a reused ball never moves to where this one
    // was shaking.
    void OnRecycleCallback() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnContactBegin(const engine::Contact& collision) override;

private:
    engine::Routine ResetComboLater();
    void SetMaterial(bool noBounce);

    engine::Tween scaleTween_;
    engine::Tween shakeTween_;
    engine::Ref<engine::PhysicsBody> body_;
    engine::Ref<engine::CircleShape> collider_;
};

/*
 * Takes a ball through its life on the board and pays out for merges. Initialize looks up the body
 * and collider that the later steps use, Active switches the physics on, and contacts then decide
 * whether the ball lands or goes to the spawner with a partner of its level. Die hands the ball
 * back through the spawner, and OnRecycleCallback clears what its tweens left behind. Rewards run
 * apart from this: OnLevelUp gives points and starts the combo timer, while SetCombo stores the
 * chain length and then shows, pays and counts it. Managers are looked up at the moment of use,
 * and a missing one skips its step.
 */
#include "modes/merge/board/BallItem.h"

#include <algorithm>
#include <cstdint>

#include "modes/merge/data/MergeData.h"
#include "modes/merge/board/BottomLine.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/visuals/Fbf.h"
#include "modes/merge/visuals/GameEffect.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/CloneMap.h"
#include "engine/Random.h"
#include "engine/Waits.h"
#include "engine/math/Color.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteView.h"
#include "engine/tween/Tweens.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "ui/rating/RateDI.h"
#include "ui/rating/RateManager.h"
#include "services/audio/SoundManager.h"

namespace {

// Coins paid by a merge chain of `combo` merges (2 or more).
int CoinsForCombo(int combo) {
    // Seven or more merges pay a flat 10; anything below 2 pays 0, which GetCoinWithCombo treats
    // as no payout.
    switch (combo) {
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
            return 4;
        case 5:
            return 6;
        case 6:
            return 8;
        default:
            return combo >= 7 ? 10 : 0;
    }
}

constexpr float kPopStartScale = 0.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kShakeSeconds = 0.15f;
constexpr float kShakeStrength = 0.05f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr int kShakeLoops = 10;
constexpr float kRedFlashSeconds = 0.2f;
constexpr int kRedFlashLoops = 4;

GameManager* Manager() {
    return GameManager::TryInstance();
}

// Without a manager the game counts as not played, so SetCombo gives no rewards.
bool GameIsPlayed() {
    const GameManager* manager = Manager();
    return manager != nullptr && manager->IsPlaying;
}

// A point inside the unit sphere, uniformly.
engine::Vector3 InsideUnitSphere() {
    // Draws from the surrounding cube until a point falls inside the sphere: (0.9, 0.9, 0) has
    // squared length 1.62 and is drawn again. Scaling cube points onto the sphere instead would
    // crowd them toward the corners. About half the draws pass, so the loop ends quickly.
    for (;;) {
        const engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace

// Only the two drawings go through the map; body_ and collider_ are looked up on the ball itself
// in Initialize.
void BallItem::OnCloned(const engine::CloneMap& map) {
    icon = map.Map(icon);
    fbf = map.Map(fbf);
}

// Null until Initialize has run, so callers test the result.
engine::PhysicsBody* BallItem::Body() const {
    return body_.Get();
}

engine::CircleShape* BallItem::Collider() const {
    return collider_.Get();
}

// Must undo whatever an earlier use of a pooled ball left in these fields, and must run before
// Active, which reaches the body and collider only through the references set here.
void BallItem::Initialize(int level) {
    Level = level;
    body_ = GetComponent<engine::PhysicsBody>();
    collider_ = GetComponent<engine::CircleShape>();
    Hit = false;
    combo = 0;
    Triggerable = false;
    if (engine::PhysicsBody* body = Body()) {
        body->SetGravityScale(0.0f);
        body->SetConstraints(engine::BodyConstraints::None);
    }
    // Held balls touch nothing until the drop (a reused ball may come back with its collider on).
    if (engine::CircleShape* collider = Collider()) collider->SetEnabled(false);
    // Has to follow the body lookup above, because SetMaterial works through Body() and does
    // nothing without one.
    SetMaterial(false);
    UpdateIcon();
}

// Without a ball configuration both drawings stay as they were. An animated style falls back to
// the plain sprite when the ball has no animated drawing.
void BallItem::UpdateIcon() {
    const MergeData* data = MergeData::TryInstance();
    const BallConfigData* config = data != nullptr ? data->BallConfig.Get() : nullptr;
    if (config == nullptr) return;
    engine::SpriteView* plain = icon.Get();
    Fbf* animated = fbf.Get();
    if (config->IsAnim() && animated != nullptr) {
        if (plain != nullptr) plain->Owner().SetActive(false);
        animated->Owner().SetActive(true);
        animated->SetFrame(config->GetBallListIcon(Level));
        animated->ForcePlay();
    } else {
        if (plain != nullptr) {
            plain->Owner().SetActive(true);
            plain->SetSprite(config->GetBallIcon(Level));
        }
        if (animated != nullptr) animated->Owner().SetActive(false);
    }
}

void BallItem::Active() {
    Triggerable = true;
    // A falling ball is not landed yet, so PositionTop gives 0 for it and its height cannot end
    // the game before a contact sets Hit.
    Hit = false;
    if (engine::PhysicsBody* body = Body()) {
        body->SetGravityScale(kDroppedGravityScale);
        body->SetConstraints(engine::BodyConstraints::None);
    }
    if (engine::CircleShape* collider = Collider()) collider->SetEnabled(true);
}

void BallItem::DispatchEvent() {
    Qv::EventDispatcher::Instance().Dispatch(Qv::EventCodes::OnSpawnBall, Level);
}

void BallItem::OnContactBegin(const engine::Contact& collision) {
    // Stops held balls and also balls that Die has taken out, so a further contact from the same
    // physics step cannot start a second merge from a dead ball.
    if (!Triggerable) return;
    engine::SceneObject* other = collision.Object();
    if (other == nullptr) return;
    if (BallItem* ball = other->GetComponent<BallItem>()) {
        // Landing spreads by touch: a ball that drops onto one resting on the floor lands too,
        // while two falling balls of different levels that meet in the air both stay unlanded.
        if (ball->Hit) Hit = true;
        SetMaterial(true);
        if (ball->Level == Level) {
            ball->Hit = true;
            if (GameManager* manager = Manager(); manager != nullptr && manager->spawner.IsAlive())
                manager->spawner->SpawnNewMergeBall(*this, *ball);
        }
    } else if (other->GetComponent<BottomLine>() != nullptr) {
        Hit = true;
    }
    // Comes after the merge, so the check sees the board with the pair already replaced.
    if (GameManager* manager = Manager()) manager->CheckEndGame();
}

void BallItem::OnLevelUp() {
    SetMaterial(true);
    AddPointMerge();
    Scale();
    // The older timer is stopped by name first, so the second counts from the latest call: with
    // calls at 0.0 and 0.6 the combo clears at 1.6, where a leftover timer would clear it at 1.0.
    StopRoutines("ResetCombo");
    (void)StartRoutine(ResetComboLater(), "ResetCombo");
}

engine::Routine BallItem::ResetComboLater() {
    co_await engine::WaitSeconds{kComboResetSeconds};
    combo = 0;
}

void BallItem::AddPointMerge() {
    // Level 1 is the exception with 6 points; the others follow the product, so level 2 gives 8
    // and level 5 gives 20.
    const int points = Level == 1 ? 6 : 4 * Level;
    PrefData::AddPoint(points, WorldPosition());
}

void BallItem::SetCombo(int value) {
    // Stored before the test, since the reward methods read the field and the value must be kept
    // even when the game is not being played.
    combo = value;
    if (combo > 1 && GameIsPlayed()) {
        // The number shown is one less than the chain: a combo of 3 shows 2.
        ShowCombo(combo - 1);
        GetCoinWithCombo();
        ShowRateWithCombo();
    }
}

void BallItem::ShowCombo(int count) {
    if (TextShowupManager* instance = TextShowupManager::TryInstance()) instance->ShowComboImage(count);
}

void BallItem::GetCoinWithCombo() {
    const MergeData* data = MergeData::TryInstance();
    const int comboIndex = data != nullptr ? data->ComboIndex : 0;
    const int percent = data != nullptr ? data->Percent : 0;
    // Combos up to ComboIndex skip the draw; longer ones are paid by chance. With ComboIndex 3 and
    // Percent 40, a combo of 3 pays its 2 coins, while a combo of 4 pays only if the draw is below
    // 40. Without MergeData both values are 0, so the draw never passes and nothing is paid.
    if (combo >= comboIndex + 1 && engine::Random::Range(0, 100) >= percent) return;
    const int coins = CoinsForCombo(combo);
    if (coins <= 0) return;
    (void)CoinBalance::Add(coins);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClaimCoin();
    if (GameManager* manager = Manager(); manager != nullptr && manager->effect.IsAlive())
        manager->effect->SpawnEffectCoin(coins, WorldPosition());
}

void BallItem::ShowRateWithCombo() {
    if (combo < kRateCombo) return;
    // The count lives in RateDI, so it adds up across balls. Values 4 and 5 of one chain count
    // separately, so the second can already bring up the prompt.
    RateSystem::RateDI::SetComboCount(RateSystem::RateDI::ComboCount() + 1);
    if (RateSystem::RateDI::ComboCount() > 1 && RateSystem::RateDI::OpenCount() == 0 &&
        PrefData::CurrentInter() > 0)
        RateSystem::RateManager::ShowRate(true);
}

void BallItem::Scale() {
    // An older pop must end first, or both tweens would write the scale.
    scaleTween_.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3::One() * kPopStartScale);
    scaleTween_ = engine::Tweens::Scale(transform, 1.0f, kPopSeconds).SetIgnoreTimeScale();
    if (engine::SpriteView* renderer = icon.Get()) engine::Tweens::Kill(engine::TweenTarget(renderer));
}

float BallItem::Radius() const {
    const engine::CircleShape* collider = collider_.Get();
    // Lets the radius be read before Initialize has cached the collider.
    if (collider == nullptr) collider = GetComponent<engine::CircleShape>();
    return collider != nullptr ? collider->WorldRadius() : 0.0f;
}

engine::Vector2 BallItem::WorldPosition() const {
    return GetTransform().Position().XY();
}

float BallItem::PositionTop() const {
    if (!Hit) return 0.0f;
    return GetTransform().Position().y + Radius();
}

// The comparison is strict, so a top exactly at MaxPos is still in. An unlanded ball reports 0 and
// is not out while MaxPos is 0 or more.
bool BallItem::IsOut() const {
    const GameManager* manager = Manager();
    return manager != nullptr && PositionTop() > manager->MaxPos;
}

void BallItem::Die(bool withEffect) {
    Triggerable = false;
    if (engine::CircleShape* collider = Collider()) collider->SetEnabled(false);
    // Read before the despawn, because the hit effect belongs where the ball was, and a pooled
    // ball's position can no longer be relied on.
    const engine::Vector2 place = WorldPosition();
    GameManager* manager = Manager();
    if (manager != nullptr && manager->spawner.IsAlive()) manager->spawner->DespawnBall(*this);
    if (withEffect && manager != nullptr && manager->effect.IsAlive()) manager->effect->SpawnHitEffect(place);
}

void BallItem::LockAndVibration() {
    if (engine::PhysicsBody* body = Body()) {
        body->SetGravityScale(0.0f);
        body->SetConstraints(engine::BodyConstraints::FreezeAll);
    }
    shakeTween_.Kill(true);
    // Ten loops of 0.15 s shake for 1.5 s. The strength is a random vector at most 0.05 long, so
    // balls do not shake alike.
    shakeTween_ =
        engine::Tweens::ShakePosition(GetTransform(), kShakeSeconds, InsideUnitSphere() * kShakeStrength,
                                      kShakeVibrato, kShakeRandomness, false, true)
            .SetLoops(kShakeLoops, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::OutExpo);
}

void BallItem::UnlockFreezeBall() {
    if (engine::PhysicsBody* body = Body()) {
        body->SetConstraints(engine::BodyConstraints::None);
        // Gravity returns only to dropped balls; a held one would otherwise fall out of the
        // carrier.
        if (Triggerable) body->SetGravityScale(kDroppedGravityScale);
    }
}

void BallItem::FadeIconRedColor() {
    engine::SpriteView* renderer = icon.Get();
    if (renderer == nullptr) return;
    // Four passes of 0.2 s go to red and back twice, and the even count ends on the starting
    // colour.
    engine::Tweens::To(*renderer, &engine::SpriteView::GetColor, &engine::SpriteView::SetColor,
                       engine::Color(1.0f, 0.0f, 0.0f, 1.0f), kRedFlashSeconds)
        .SetLoops(kRedFlashLoops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

void BallItem::OnRecycleCallback() {
    scaleTween_.Kill();
    shakeTween_.Kill();
    if (engine::SpriteView* renderer = icon.Get()) {
        // The flash keeps no handle, so it is ended through its target. It may stop partway to
        // red, hence the reset to white; likewise a cut-off pop leaves a scale below 1, which is
        // reset last.
        engine::Tweens::Kill(engine::TweenTarget(renderer));
        renderer->SetColor(engine::Color::White());
    }
    GetTransform().SetLocalScale(engine::Vector3::One());
}

void BallItem::SetMaterial(bool noBounce) {
    const MergeData* data = MergeData::TryInstance();
    engine::PhysicsBody* body = Body();
    if (data == nullptr || body == nullptr) return;
    const engine::Ref<engine::SurfaceMaterial>& material =
        noBounce ? data->physicsMaterial2D_NoBounce : data->physicsMaterial2D_Normal;
    // A ball sets its material again at every touch: naming the one it holds changes nothing (edits of a
    // material reach its fixtures by themselves).
    if (body->SharedMaterial() == material) return;
    body->SetSharedMaterial(material);
}

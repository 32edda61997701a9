/*
 * Builds the effect templates in code and plays pooled copies of them. A template function looks
 * its path up in the engine's resources and registers a builder only when nothing is found there.
 * The spawn functions take a copy of the template held in the matching field and start it at a
 * world position, or do nothing while that field is null. Copies send themselves back to the pool:
 * a burst when its particle system reports that it stopped, a coin through a delayed call. Because
 * copies are used again, the coin's start code first undoes what the last use left behind.
 */
#include "modes/merge/visuals/GameEffect.h"

#include "engine/CloneMap.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteView.h"
#include "engine/render/Sprites.h"
#include "engine/render/VectorArt.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/qv/PoolExtensions.h"

namespace {

// Recycles a pooled burst once its particles are gone.
class RecycleWhenStopped final : public engine::Component {
protected:
    // Subscribes at each activation, paired with the unsubscribe in OnDisable, so a copy that
    // passes through the pool many times holds one handler and not one per use. The handler keeps
    // a checked reference, because the object may be destroyed before its system stops.
    void OnEnable() override {
        if (engine::ParticleSystem* system = Owner().GetComponent<engine::ParticleSystem>()) {
            const engine::Ref<engine::SceneObject> self(&Owner());
            stopped_ = system->OnStopped([self](engine::ParticleSystem&) {
                if (self.IsAlive()) Qv::PoolExtensions::Recycle(self);
            });
        }
    }
    void OnDisable() override {
        if (engine::ParticleSystem* system = Owner().GetComponent<engine::ParticleSystem>()) system->Unsubscribe(stopped_);
        stopped_ = {};
    }

private:
    engine::SubscriptionId stopped_{};
};

// The whole count comes out at time 0, since the rate over time is 0. Looping has to stay off: a
// looping system does not stop by itself, so its copy would not go back to the pool. The particle
// system is added before RecycleWhenStopped, which looks for it on the same object. At speed 3 and
// a lifetime of 0.45 s a spark flies about 1.35 units.
void BuildBurst(engine::SceneObject& root, int count, float speed, float size, engine::Color color) {
    engine::ParticleSystemSettings settings;
    settings.duration = 0.3f;
    settings.looping = false;
    settings.startLifetime = 0.45f;
    settings.startSpeed = speed;
    settings.startSize = size;
    settings.startColor = color;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, count}};
    settings.shapeRadius = 0.2f;
    (void)root.AddComponent<engine::ParticleSystem>(settings);
    root.AddComponent<engine::ParticleSystemRenderer>()->SetSprite(engine::Sprites::Load("Game/Effect/spark"));
    (void)root.AddComponent<RecycleWhenStopped>();
}

template <class T>
engine::Ref<T> Template(const char* path, void (*build)(engine::SceneObject&)) {
    // A template already found under the path wins over the builder. The builder is a plain
    // function pointer, so a lambda passed for it must not capture anything.
    engine::Ref<engine::SceneObject> root = engine::Resources::LoadTemplate(path);
    if (root == nullptr) {
        engine::Resources::RegisterTemplate(path, build);
        root = engine::Resources::LoadTemplate(path);
    }
    // Null when the second lookup fails too, or when the root of the template has no T.
    return root != nullptr ? engine::Ref<T>(root->GetComponent<T>()) : engine::Ref<T>();
}

void BuildCoin(engine::SceneObject& root) {
    engine::Ref<EffectCoinUp> effect = root.AddComponent<EffectCoinUp>();
    engine::Ref<engine::SceneObject> coin = engine::SceneObject::Create("Coin", &root);
    engine::Sprite sprite{.name = "coin", .sizePixels = {50.0f, 50.0f}, .atlas = {}};
    sprite.placeholder.color = engine::Color{1.0f, 0.78f, 0.24f, 1.0f};
    sprite.placeholder.shape = engine::PlaceholderShape::Disc;
    // The sprite is moved into its shared holder just below, so its fields have to be set before
    // that.
    sprite.texture = engine::ArtFileFor("Database/Game Item/Icon/coin");
    engine::Ref<engine::SpriteView> renderer =
        coin->AddComponent<engine::SpriteView>(std::make_shared<const engine::Sprite>(std::move(sprite)));
    renderer->SetSortingOrder(20);
    engine::Ref<engine::SceneObject> label = engine::SceneObject::Create("Value", &root);
    // Beside the coin, clear of the hit text that rises over the merge.
    label->GetTransform().SetLocalPosition({0.34f, 0.2f, 0.0f});
    engine::Ref<engine::TextRenderer> text = label->AddComponent<engine::TextRenderer>();
    text->SetAlignment(engine::TextRenderer::Alignment::Left);
    text->SetFontSize(40.0f);
    // A tenth of the font size a line: the value about as tall as its coin.
    text->SetCharacterSize(0.1f);
    text->SetColor(engine::Color{1.0f, 0.9f, 0.3f, 1.0f});
    text->SetFont("display");
    text->SetSortingOrder(20);  // over the balls, with its coin
    effect->coin = coin;
    effect->txtValue = text;
}

}  // namespace

// Both references point at children of the template. Without the mapping a spawned copy would move
// the template's coin and write into the template's text instead of its own.
void EffectCoinUp::OnCloned(const engine::CloneMap& map) {
    coin = map.Map(coin);
    txtValue = map.Map(txtValue);
}

void EffectCoinUp::Active(int value) {
    if (engine::TextRenderer* text = txtValue.Get()) text->SetText("+" + std::to_string(value));
    if (engine::SceneObject* icon = coin.Get()) {
        engine::Transform& t = icon->GetTransform();
        // A reused coin may still have its old bob running, so that is ended before the position
        // is reset. Two yoyo loops then make one way up and one way down: 0 to 0.5 in 0.3 s, back
        // at 0 after 0.6 s, and at rest until the effect leaves at 1.2 s.
        engine::Tweens::Kill(engine::TweenTarget(t));
        t.SetLocalPosition(engine::Vector3::Zero());
        (void)engine::Tweens::LocalMoveY(t, kRise, kRiseSeconds).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuad);
    }
    const engine::Ref<engine::SceneObject> self(&Owner());
    (void)engine::Tweens::DelayedCall(kShownSeconds, [self] {
        // The effect may have been destroyed or put back by other code during the wait; an
        // inactive one must not be recycled a second time.
        if (self.IsAlive() && self->ActiveSelf()) Qv::PoolExtensions::Recycle(self);
    }).SetTarget(engine::TweenTarget(Owner()));
}

engine::Ref<engine::ParticleSystem> GameEffect::HitTemplate() {
    return Template<engine::ParticleSystem>("Game/Effect/Hit", [](engine::SceneObject& root) {
        BuildBurst(root, 14, 3.0f, 0.22f, engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
    });
}

engine::Ref<engine::ParticleSystem> GameEffect::TapTemplate() {
    return Template<engine::ParticleSystem>("Game/Effect/Tap", [](engine::SceneObject& root) {
        BuildBurst(root, 6, 1.5f, 0.14f, engine::Color{1.0f, 1.0f, 1.0f, 0.6f});
    });
}

engine::Ref<EffectCoinUp> GameEffect::CoinTemplate() {
    return Template<EffectCoinUp>("Game/Effect/Coin", &BuildCoin);
}

void GameEffect::SpawnHitEffect(engine::Vector2 pos) {
    if (hitEffect == nullptr) return;
    // The empty second argument leaves the burst without a parent, so it does not move with any
    // other object.
    if (engine::ParticleSystem* burst = Qv::PoolExtensions::Spawn(hitEffect, {}, engine::Vector3(pos)).Get())
        burst->Play();
}

void GameEffect::SpawnTapEffect() {
    if (tapEffect == nullptr) return;
    // Keeps its default value when there is no main camera or the pointer's ray finds no point on
    // the plane z = 0; the burst is then played there.
    engine::Vector2 world;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        if (const auto point = camera->ScreenPointToWorldZ0(engine::Input::MousePosition())) world = point->XY();
    }
    if (engine::ParticleSystem* burst = Qv::PoolExtensions::Spawn(tapEffect, {}, engine::Vector3(world)).Get())
        burst->Play();
}

void GameEffect::SpawnEffectCoin(int value, engine::Vector2 pos) {
    if (coinEffect == nullptr) return;
    if (EffectCoinUp* effect = Qv::PoolExtensions::Spawn(coinEffect, {}, engine::Vector3(pos)).Get())
        effect->Active(value);
}

void GameEffect::PlayNewBallEffect() {
    // Neither spawned nor recycled: the same system is started again for each new ball.
    if (engine::ParticleSystem* system = newBallEffect.Get()) system->Play();
}

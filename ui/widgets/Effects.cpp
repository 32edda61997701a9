/*
 * Drives four small UI effects from engine callbacks and tweens: a flash, a repeating shine, a
 * scrolling texture and particles at the pointer. The first two hold their tweens in handles and
 * kill the old ones before starting new ones, so a restart does not leave two running on one
 * target. Their delayed callbacks capture engine refs and look them up when they fire, since the
 * object may be gone by then. The other two hold no tweens and work from the per-frame update.
 */
#include "ui/widgets/Effects.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiShine.h"

// ---- white flash ----

void WhiteFrameEffect::OnCloned(const engine::CloneMap& map) {
    frame = map.Map(frame);
}

void WhiteFrameEffect::OnDestroy() {
    Kill();
}

void WhiteFrameEffect::Kill() {
    delay_.Kill(false);
    fade_.Kill(false);
    grow_.Kill(false);
}

void WhiteFrameEffect::Show(std::function<void()> onCompleted) {
    // PlayEffect resets the alpha but not the scale, so the 1.2 left by an earlier growth is
    // undone here.
    if (engine::Image* image = frame.Get()) image->GetTransform().SetLocalScale(engine::Vector3::One());
    Owner().SetActive(true);
    PlayEffect(delayTime, duration, std::move(onCompleted));
}

void WhiteFrameEffect::PlayEffect(float delay, float fadeDuration, std::function<void()> onCompleted) {
    Kill();
    engine::Image* image = frame.Get();
    // Without a frame nothing is scheduled and onCompleted is not called.
    if (image == nullptr) return;
    image->SetAlpha(1.0f);
    const engine::Ref<engine::Image> target(image);
    const engine::Ref<WhiteFrameEffect> self(this);
    delay_ = engine::Tweens::DelayedCall(
        delay,
        [self, target, fadeDuration, onCompleted = std::move(onCompleted)] {
            WhiteFrameEffect* effect = self.Get();
            engine::Image* i = target.Get();
            if (effect == nullptr || i == nullptr) return;
            // Both tweens start together, but only the fade is set to ignore the time scale;
            // onCompleted hangs on the growth, so with game time slowed it comes after the fade
            // has ended.
            effect->fade_ = engine::Tweens::To(
                                *i, [](engine::Image& g) { return g.GetColor().a; },
                                [](engine::Image& g, float a) { g.SetAlpha(a); }, 0.0f, fadeDuration)
                                .SetIgnoreTimeScale();
            effect->grow_ = engine::Tweens::Scale(i->GetTransform(), 1.2f, fadeDuration).OnComplete(onCompleted);
        },
        true);
}

// ---- shine loop ----

void AutoStartShinyEffect::OnCloned(const engine::CloneMap& map) {
    shine = map.Map(shine);
}

void AutoStartShinyEffect::OnEnable() {
    if (shine == nullptr) shine = GetComponent<engine::UiShine>();
    if (loop_.IsActive()) {
        loop_.Kill(false);
        if (engine::UiShine* s = shine.Get()) s->Reset();
    }
    // The callback holds copies, so a later change of shine or duration takes effect at the next
    // OnEnable.
    const engine::Ref<engine::UiShine> target = shine;
    const float sweep = duration;
    loop_ = engine::Tweens::DelayedCall(
                deltaCall,
                [target, sweep] {
                    if (engine::UiShine* s = target.Get()) s->Play(sweep);
                },
                true)
                .SetLoops(-1);
}

void AutoStartShinyEffect::OnDisable() {
    loop_.Kill(false);
}

// ---- scrolling background ----

void ScrollBG::OnStart() {
    if (mat != nullptr) return;
    engine::Image* image = GetComponent<engine::Image>();
    if (image == nullptr) return;
    if (image->Material() == nullptr) image->SetMaterial(std::make_shared<engine::UiMaterial>("ScrollBG"));
    mat = image->Material();
}

void ScrollBG::OnUpdate() {
    if (mat == nullptr) return;
    // The offset comes from the total time, not from a per-frame sum: with origin (1, 1) and speed
    // 0.5, 4 seconds give (2, 2).
    mat->SetMainTextureOffset(origin * (engine::Time::Now() * scrollSpeed));
}

// ---- touch particles ----

void TouchFX::OnUpdate() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Vector2 screen = engine::Input::MousePosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    world.z = 0.0f;
    GetTransform().SetPosition(world);
    if (engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>()) particles->Play();
}

/*
 * Animates a pooled notice icon: it pops, flies to a target, plays a sound, then fades and grows
 * before going back to the pool. The steps are chained through completion callbacks, which hold
 * references and check them again, since the item or the target may be gone by then.
 */
#include "meta/claims/NotiItem.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/qv/PoolExtensions.h"
#include "services/audio/SoundManager.h"

namespace {

engine::Tween Fade(engine::Graphic& graphic, float to, float duration) {
    return engine::Tweens::To(
        graphic, [](engine::Graphic& g) { return g.GetColor().a; },
        [](engine::Graphic& g, float a) { g.SetAlpha(a); }, to, duration);
}

// The scales are absolute, so the target ends at 1.0 after 0.2 seconds whatever scale it started
// with.
void Bump(engine::Transform& target) {
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(target, 1.1f, 0.1f))
        .Append(engine::Tweens::Scale(target, 1.0f, 0.1f))
        .SetIgnoreTimeScale();
}

}  // namespace

void NotiItem::OnCreate() {
    // An icon that is already assigned is kept; the lookup only fills an empty reference.
    if (imageIcon == nullptr) imageIcon = GetComponent<engine::Image>();
}

void NotiItem::UpdateIcon(engine::SpriteRef sprite) {
    if (engine::Image* image = imageIcon.Get()) image->SetSprite(std::move(sprite));
}

void NotiItem::AnimationItem(engine::Ref<engine::SceneObject> target) {
    engine::Transform& transform = Owner().GetTransform();
    // A reused item may still have tweens from its last flight, which would compete with the new
    // ones.
    engine::Tweens::Kill(engine::TweenTarget(Owner()));
    if (engine::Image* image = imageIcon.Get()) {
        engine::Tweens::Kill(engine::TweenTarget(*image));
        // The previous flight faded the icon to 0, so without this a reused item would fly unseen.
        image->SetAlpha(1.0f);
    }
    // Read once at the start, so a target that moves during the flight is not followed. Without a
    // target the item stays where it is but still plays the whole sequence, which lands after 0.2
    // + 0.2 + 0.3 = 0.7 seconds.
    const engine::Vector3 destination =
        target != nullptr ? target->GetTransform().Position() : transform.Position();
    const engine::Ref<NotiItem> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(transform, 1.25f, 0.2f).SetEase(engine::Ease::OutBack))
        .Append(engine::Tweens::Scale(transform, 1.0f, 0.2f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Move(transform, destination, 0.3f).SetEase(engine::Ease::InOutSine))
        .SetIgnoreTimeScale()
        .OnComplete([self, target] {
            NotiItem* item = self.Get();
            if (item == nullptr) return;
            SoundManager::Instance()->PlaySoundTingting();
            if (engine::Image* image = item->imageIcon.Get()) (void)Fade(*image, 0.0f, 0.25f);
            engine::Tweens::Scale(item->Owner().GetTransform(), 2.0f, 0.3f)
                .SetIgnoreTimeScale()
                .OnComplete([self] {
                    // Recycling waits for the growth to finish, as the item must stay out of the
                    // pool while it is still shown.
                    if (self != nullptr) Qv::PoolExtensions::Recycle(self);
                });
            if (engine::SceneObject* bumped = target.Get()) Bump(bumped->GetTransform());
        });
}

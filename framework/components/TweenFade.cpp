/*
 * Fades a graphic's alpha: ResetState applies the start value, and DoTransition builds the tween
 * to the end value and passes it to the base class's Launch.
 */
#include "framework/components/TweenFade.h"

#include <utility>

#include "engine/CloneMap.h"
#include "engine/tween/Tweens.h"

TweenFade::TweenFade(float from, float to, Settings settings, engine::Ref<engine::Graphic> target)
    : TweenTransition(std::move(settings)),
      from_(from),
      to_(to),
      target_(target),
      ownTarget_(target.IsNull()) {}

engine::Graphic* TweenFade::Target() const {
    // The choice was fixed at construction, so a given graphic that is later destroyed yields null
    // and is not replaced by the component's own.
    return ownTarget_ ? GetComponent<engine::Graphic>() : target_.Get();
}

void TweenFade::ResetState() {
    if (engine::Graphic* target = Target()) target->SetAlpha(from_);
    Stop(false);
}

void TweenFade::DoTransition(std::function<void()> onCompleted, bool restart) {
    // Without a restart the fade begins at the graphic's current alpha, since the getter reads the
    // live colour.
    if (restart) ResetState();
    engine::Graphic* target = Target();
    Launch(target != nullptr
               ? engine::Tweens::To(
                     *target, [](engine::Graphic& g) { return g.GetColor().a; },
                     [](engine::Graphic& g, const float& alpha) { g.SetAlpha(alpha); }, to_, Duration())
               : engine::Tween{},
           "TweenFade: no graphic to fade", std::move(onCompleted));
}

void TweenFade::OnCloned(const engine::CloneMap& map) {
    // Redirects a given target through the clone map; with an own target, Target() ignores this
    // reference.
    target_ = map.Map(target_);
}

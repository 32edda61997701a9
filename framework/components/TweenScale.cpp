/*
 * Scales a transform between two values, with ResetState applying the start scale and DoTransition
 * launching the tween to the end scale through the base class.
 */
#include "framework/components/TweenScale.h"

#include <utility>

#include "engine/CloneMap.h"
#include "engine/tween/Tweens.h"

TweenScale::TweenScale(engine::Vector3 from, engine::Vector3 to, Settings settings,
                       engine::Ref<engine::SceneObject> target)
    : TweenTransition(std::move(settings)),
      from_(from),
      to_(to),
      target_(target),
      ownTarget_(target.IsNull()) {}

engine::SceneObject* TweenScale::Target() const {
    // A given target that has been destroyed yields null here, so the component's own object is
    // never scaled in its place.
    return ownTarget_ ? &Owner() : target_.Get();
}

void TweenScale::ResetState() {
    if (engine::SceneObject* target = Target()) target->GetTransform().SetLocalScale(from_);
    Stop(false);
}

void TweenScale::DoTransition(std::function<void()> onCompleted, bool restart) {
    // Skipping the reset leaves the current scale, and any earlier tween, untouched before the new
    // one is made.
    if (restart) ResetState();
    engine::SceneObject* target = Target();
    Launch(
        target != nullptr ? engine::Tweens::Scale(target->GetTransform(), to_, Duration()) : engine::Tween{},
        "TweenScale: the target is gone, nothing to scale", std::move(onCompleted));
}

void TweenScale::OnCloned(const engine::CloneMap& map) {
    target_ = map.Map(target_);
}

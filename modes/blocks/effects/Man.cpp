/*
 * Keeps the figure moving by chaining one-shot animations: StartShow subscribes once to the view's
 * completion signal and starts an idle, and each completion asks for the next. ShowAnimByName is
 * the one way to the view, and _isDoing closes it while the excited animation runs.
 */
#include "modes/blocks/effects/Man.h"

#include "engine/render/SkeletalAnimationView.h"
#include "engine/render/TrackEntry.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::UI {

void Man::StartShow() {
    if (engine::SkeletalAnimationView* view = GetComponent<engine::SkeletalAnimationView>(); view != nullptr && !subscribed_) {
        // Every animation plays once, so its completion is its end: the next idle follows it.
        completeSubscription_ = view->State().OnComplete([this](engine::TrackEntry& entry) {
            const std::string& name = entry.AnimationName();
            if (name.empty() || entry.IsEmptyAnimation()) return;
            // Cleared before ShowDaiji, or the next idle would be refused and the chain would
            // stop.
            if (name == kExcited) _isDoing = false;
            ShowDaiji();
        });
        subscribed_ = true;
    }
    ShowDaiji();
}

void Man::OnDestroy() {
    if (!subscribed_) return;
    if (engine::SkeletalAnimationView* view = GetComponent<engine::SkeletalAnimationView>())
        view->State().Unsubscribe(completeSubscription_);
    subscribed_ = false;
}

void Man::ShowDaiji() {
    ++_daijiCount;
    const int drawn = Other::Tools::GetNumFromRange(2, 3);
    // Refused idles count too, since the counter rises before ShowAnimByName decides.
    const int variant = _daijiCount == kRareIdleAt ? 4 : drawn;
    ShowAnimByName("daiji" + std::to_string(variant));
}

void Man::ShowXingFen() {
    ShowAnimByName(kExcited);
    // Set after the call, as the flag would otherwise refuse this very animation.
    _isDoing = true;
}

void Man::ShowAnimByName(std::string_view animName) {
    if (_isDoing) return;
    engine::SkeletalAnimationView* view = GetComponent<engine::SkeletalAnimationView>();
    if (view == nullptr) {
        if (animName == kExcited) _isDoing = false;
        return;
    }
    last_ = std::string(animName);
    (void)view->State().SetAnimation(0, animName, false);
}

}  // namespace BreakMode::UI

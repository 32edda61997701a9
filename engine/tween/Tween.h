#pragma once
// Tween: the handle of any tween (a sequence handle converts to it). See engine/tween/TweenHandle.h for
// the options, callbacks, control and queries, and engine/tween/Tweens.h for making tweens.
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween final : public TweenSettings<Tween> {
public:
    constexpr Tween() = default;
    explicit constexpr Tween(detail::TweenRef ref) : TweenSettings(ref) {}
    // Any handle (a Sequence) as a Tween.
    Tween(const TweenHandle& other) : TweenSettings(other.Ref()) {}  // NOLINT(google-explicit-constructor)
};

}  // namespace engine

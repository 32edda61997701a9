#pragma once
// TweenFade: a TweenTransition of a UI graphic's alpha from `from` to `to`, keeping its colour. The
// target is the graphic on the component's own object unless another is given; with no graphic to fade
// DoTransition logs an error and still runs its completion, so a waiting group goes on.
#include <functional>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "framework/components/TweenTransition.h"

class TweenFade final : public TweenTransition {
public:
    TweenFade(float from, float to, Settings settings = {}, engine::Ref<engine::Graphic> target = {});
    TweenFade(const TweenFade& other) = default;

    float From() const { return from_; }
    float To() const { return to_; }
    // The graphic faded; null when there is none (or a given one is gone).
    engine::Graphic* Target() const;

    void ResetState() override;
    void DoTransition(std::function<void()> onCompleted, bool restart) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    float from_;
    float to_;
    engine::Ref<engine::Graphic> target_;
    bool ownTarget_ = true;
};

#pragma once
// TweenScale: a TweenTransition of a transform's local scale from `from` to `to`. The target is the
// component's own object unless another is given; a given target that has been destroyed leaves nothing
// to animate (DoTransition logs an error and still runs its completion, so a waiting group goes on).
#include <functional>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "framework/components/TweenTransition.h"

class TweenScale final : public TweenTransition {
public:
    TweenScale(engine::Vector3 from, engine::Vector3 to, Settings settings = {},
               engine::Ref<engine::SceneObject> target = {});
    TweenScale(const TweenScale& other) = default;

    engine::Vector3 From() const { return from_; }
    engine::Vector3 To() const { return to_; }
    // The object whose transform is scaled; null once a given target is gone.
    engine::SceneObject* Target() const;

    void ResetState() override;
    void DoTransition(std::function<void()> onCompleted, bool restart) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Vector3 from_;
    engine::Vector3 to_;
    engine::Ref<engine::SceneObject> target_;
    bool ownTarget_ = true;
};

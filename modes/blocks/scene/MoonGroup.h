#pragma once
// MoonGroup (UI::MoonGroup): the moon of the block-puzzle scene turning slowly and endlessly clockwise, a
// full turn in 40 s in scene version "3" and in 240 s otherwise. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace BreakMode::UI {

class MoonGroup final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> moon;

    // Seconds of one turn for the current scene version.
    static float TurnSeconds();

protected:
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace BreakMode::UI

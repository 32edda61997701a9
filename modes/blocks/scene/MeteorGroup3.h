#pragma once
// MeteorGroup3 (UI::MeteorGroup3): one meteor streaking again and again across the block-puzzle scene,
// entering from above or from the right at a random size, opacity and speed and leaving 100 units past
// the left edge. Runs by itself from its start until the scene ends. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace BreakMode::UI {

class MeteorGroup3 final : public engine::Component {
public:
    engine::Ref<engine::Image> meteorEff;

    // One run: scale, opacity, entry point and speed drawn in that order, then the move; the next run
    // starts when it ends.
    void ShowMeteorEff();

protected:
    void OnStart() override { ShowMeteorEff(); }
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace BreakMode::UI

/*
 * Turns the moon with one endless tween whose duration is chosen once, at start, from the scene
 * version.
 */
#include "modes/blocks/scene/MoonGroup.h"

#include "engine/CloneMap.h"
#include "engine/tween/Tweens.h"
#include "modes/blocks/model/BreakModeConstant.h"

namespace BreakMode::UI {

float MoonGroup::TurnSeconds() {
    return Models::BreakModeConstant::Get().SceneVersion == "3" ? 40.0f : 240.0f;
}

void MoonGroup::OnStart() {
    engine::SceneObject* object = moon.Get();
    if (!object) return;
    // The full -360 degrees need FastBeyond360, since start and end are the same orientation.
    // Linear easing keeps the speed even, 9 degrees a second at 40 s, with no slowing where one
    // loop meets the next.
    engine::Tweens::LocalRotate(object->GetTransform(), {0.0f, 0.0f, -360.0f}, TurnSeconds(),
                                engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void MoonGroup::OnCloned(const engine::CloneMap& map) {
    moon = map.Map(moon);
}

}  // namespace BreakMode::UI

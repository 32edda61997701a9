#pragma once
// EffectTemplates: the templates of the board's effects, from the layout "UI/Layouts/Break/Effect
// Templates" (their pictures, sizes and fades), built hidden under the scene's "Templates" and handed to
// the registry (MaterPool) and the effect controller. Code adds what a layout does not say: the named
// animation states of the keyframe effects, the freezing flashes by block length and their sparkles.
// Main thread only.
#include "engine/SceneObject.h"

namespace BreakMode {
class MaterPool;
}

namespace BreakMode::UI {

class EffectController;

class EffectTemplates {
public:
    EffectTemplates() = delete;
    static constexpr const char* kLayout = "UI/Layouts/Break/Effect Templates";

    // False (logged) when the layout does not load; the effects then give up as without templates.
    static bool Attach(engine::SceneObject& templates, MaterPool& registry, EffectController& effects);
};

}  // namespace BreakMode::UI

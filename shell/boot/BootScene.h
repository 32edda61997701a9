#pragma once
// BootScene: builds the boot scene (build index 0) by code: the persistent managers (the data hub, each
// registered mode's boot part, the meta features' data, the scene switcher, the remote configuration,
// analytics, the ads) and the start-up BootGame, with the boot's designer values. Main thread only.
#include "engine/Scene.h"

namespace BootScene {

// The scene's build function.
void Build(engine::Scene scene);

}  // namespace BootScene

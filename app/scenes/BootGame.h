#pragma once
// BootGame: the boot scene's start-up: on its first frame it logs into the default save database, loads
// the player's data into the data hub and loads the merge scene "Game". Main thread only.
#include "engine/Component.h"

class BootGame final : public engine::Component {
protected:
    void OnStart() override;
};

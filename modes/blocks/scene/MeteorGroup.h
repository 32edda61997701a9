#pragma once
// MeteorGroup (UI::MeteorGroup): meteors drifting across the block-puzzle scene's background, each from a
// random point of the group's rectangle diagonally down to the right for 35 to 50 s, then back to the
// pool and a new one; sometimes a faster extra one beside it. Runs by itself from its start until the
// scene ends. Random numbers: Other::Tools::GetNumFromRange. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "modes/blocks/scene/ObjectPool.h"

namespace BreakMode::UI {

class MeteorGroup final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> meteorTemplate;  // a child of the group

    // A meteor from the pool placed in the group's rectangle and sent on its way (and, 3 times in 11, an
    // extra one that only returns to the pool at its end).
    void AddMeteor();

    // The group rectangle's corners, set at start: -w/2 .. w/2, -h/2 .. h/2 in whole units.
    int StartX() const { return _sx; }
    int StartY() const { return _sy; }
    int EndX() const { return _ex; }
    int EndY() const { return _ey; }
    const Other::ObjectPool& Pool() const { return _meteorPool; }

protected:
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Launch(float scale, int speed, bool chain);

    Other::ObjectPool _meteorPool;
    int _sx = 0;
    int _sy = 0;
    int _ex = 0;
    int _ey = 0;
};

}  // namespace BreakMode::UI

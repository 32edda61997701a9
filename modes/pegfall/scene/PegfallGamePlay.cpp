#include "modes/pegfall/scene/PegfallGamePlay.h"

#include "framework/common/RunScope.h"

namespace Pegfall {
namespace {

struct Building {
    engine::Ref<PegfallGamePlay> gamePlay;
};

Building& Run() {
    static Nimbo::PerRun<Building> building;
    return building.Get();
}

}  // namespace

PegfallGamePlay* PegfallGamePlay::Current() {
    if (PegfallGamePlay* stored = TryInstance()) return stored;
    return Run().gamePlay.Get();
}

void PegfallGamePlay::SetBuilding(PegfallGamePlay& gamePlay) {
    Run().gamePlay = engine::Ref<PegfallGamePlay>(&gamePlay);
}

}  // namespace Pegfall

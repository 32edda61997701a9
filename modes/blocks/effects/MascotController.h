#pragma once
// MascotController: the mascot beside the board, a scene singleton the board asks for its moods (dance
// on a scoring clear, scare on a high stack, idle on a restart, cry at game over). This layer keeps the
// mood asked for last; the figure that plays it is built over it. Main thread only.
#include <cstdint>

#include "framework/qv/SingletonBind.h"

namespace BreakMode {

enum class MascotAnimState : std::int32_t { Idle = 0, Cry = 1, Dance = 2, Scare = 3, Wow = 4 };

class MascotController final : public Qv::SingletonBind<MascotController> {
public:
    MascotAnimState currentAnimState = MascotAnimState::Idle;

    void ChangeState(MascotAnimState state) { currentAnimState = state; }
    // The scene's mascot, when it has one.
    static void Request(MascotAnimState state) {
        if (MascotController* mascot = TryInstance()) mascot->ChangeState(state);
    }
};

}  // namespace BreakMode

/*
 * Gives the live engine instance's number for tagging per-run state.
 */
#include "framework/common/RunScope.h"

#include "engine/Engine.h"

namespace Nimbo {

uint32_t CurrentRun() {
    return engine::Engine::Exists() ? engine::Engine::Instance().Epoch() : 0;
}

}  // namespace Nimbo

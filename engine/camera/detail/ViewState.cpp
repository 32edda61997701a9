/*
 * Reaches the ViewState of the current engine instance; Find tests Engine::Exists first, so it
 * also works without one.
 */
#include "engine/camera/detail/ViewState.h"

#include "engine/Engine.h"

namespace engine::detail {

ViewState& ViewState::Get() {
    return Engine::Instance().GetSystem<ViewState>();
}

ViewState* ViewState::Find() {
    return Engine::Exists() ? Engine::Instance().FindSystem<ViewState>() : nullptr;
}

}  // namespace engine::detail

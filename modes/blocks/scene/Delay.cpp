/*
 * Waits in a coroutine whose frame keeps its own copy of the action, then calls it unless empty.
 */
#include "modes/blocks/scene/Delay.h"

#include <utility>

#include "engine/Waits.h"

namespace BreakMode::Other {

engine::Routine Delay::Run(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitSeconds{delaySeconds};
    if (action) action();
}

}  // namespace BreakMode::Other

/*
 * Maps the graph enumerations to the texts used in log messages. Each overload returns from inside
 * its switch for a named value, and anything else falls through to the shared number helper.
 */
#include "framework/fsm/FsmEnums.h"

namespace Nimbo::FsmSystem {

namespace {

// Takes the underlying type of the enumerations, so one helper serves the four overloads.
std::string Number(int32_t value) {
    return std::to_string(value);
}

}  // namespace

std::string ToString(StateType value) {
    // There is no default label, which lets compilers that check enum switches warn when a new
    // enumerator has no case.
    switch (value) {
        case StateType::Normal:
            return "Normal";
        case StateType::Any:
            return "Any";
        case StateType::Parallel:
            return "Parallel";
    }
    // Reached only by a value with no enumerator: a StateType cast from 3 gives "3".
    return Number(static_cast<int32_t>(value));
}

std::string ToString(FsmGraphStatus value) {
    switch (value) {
        case FsmGraphStatus::Stop:
            return "Stop";
        case FsmGraphStatus::Running:
            return "Running";
        case FsmGraphStatus::Pause:
            return "Pause";
    }
    return Number(static_cast<int32_t>(value));
}

std::string ToString(GraphActionFlag value) {
    switch (value) {
        case GraphActionFlag::None:
            return "None";
        case GraphActionFlag::Transitioning:
            return "Transitioning";
        case GraphActionFlag::Starting:
            return "Starting";
        case GraphActionFlag::Stopping:
            return "Stopping";
        case GraphActionFlag::Pausing:
            return "Pausing";
        case GraphActionFlag::Resuming:
            return "Resuming";
    }
    return Number(static_cast<int32_t>(value));
}

// These names also become parts of queue warnings: Pause turns into "Cannot execute more
// PauseGraph", so renaming one changes that text.
std::string ToString(GraphActionQueueType value) {
    switch (value) {
        case GraphActionQueueType::None:
            return "None";
        case GraphActionQueueType::Transition:
            return "Transition";
        case GraphActionQueueType::Start:
            return "Start";
        case GraphActionQueueType::Stop:
            return "Stop";
        case GraphActionQueueType::Pause:
            return "Pause";
        case GraphActionQueueType::Resume:
            return "Resume";
        case GraphActionQueueType::Restart:
            return "Restart";
        case GraphActionQueueType::AddRemove:
            return "AddRemove";
    }
    return Number(static_cast<int32_t>(value));
}

}  // namespace Nimbo::FsmSystem

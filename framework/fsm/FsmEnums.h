#pragma once
// The enumerations of the state-machine graphs, with their value names for log texts.
#include <cstdint>
#include <string>

namespace Nimbo::FsmSystem {

enum class StateType : int32_t { Normal = 0, Any = 1, Parallel = 2 };

enum class FsmGraphStatus : int32_t { Stop = 0, Running = 1, Pause = 2 };

// The graph action under way.
enum class GraphActionFlag : int32_t {
    None = 0,
    Transitioning = 1,
    Starting = 2,
    Stopping = 3,
    Pausing = 4,
    Resuming = 5,
};

// A request waiting in a slot of the deferral queue.
enum class GraphActionQueueType : int32_t {
    None = 0,
    Transition = 1,
    Start = 2,
    Stop = 3,
    Pause = 4,
    Resume = 5,
    Restart = 6,
    AddRemove = 7,
};

// The value's name ("Parallel", "Transitioning", ...); a value outside the enumeration gives its number.
std::string ToString(StateType value);
std::string ToString(FsmGraphStatus value);
std::string ToString(GraphActionFlag value);
std::string ToString(GraphActionQueueType value);

}  // namespace Nimbo::FsmSystem

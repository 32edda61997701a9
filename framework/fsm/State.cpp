/*
 * Sets up the data common to all states and answers lookups on it. Each constructor allocates a
 * transition map, which lets FindTransition use the pointer unchecked.
 */
#include "framework/fsm/State.h"

#include <utility>

namespace Nimbo::FsmSystem {

State::State() : transitions_(std::make_shared<TransitionMap>()) {}

State::State(std::string name, engine::Vector2 position)
    : name_(std::move(name)), position_(position), transitions_(std::make_shared<TransitionMap>()) {}

// Type, owner, awake mark and enter counters stay at their defaults, so a copy belongs to no graph
// and has yet to awake.
State::State(const State& other)
    : std::enable_shared_from_this<State>(),
      id_(other.id_),
      name_(other.name_),
      position_(other.position_),
      transitions_(std::make_shared<TransitionMap>()) {}

State::~State() = default;

FsmGraph* State::GetFsmGraph() const {
    const std::shared_ptr<detail::GraphLife> life = owner_.lock();
    return life ? life->graph : nullptr;
}

const Transition* State::FindTransition(const std::string& transitionName) const {
    const std::shared_ptr<Transition>* found = transitions_->Find(transitionName);
    return found != nullptr ? found->get() : nullptr;
}

}  // namespace Nimbo::FsmSystem

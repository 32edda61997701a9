/*
 * Builds the state machine's data step by step and turns away input that does not fit together.
 * Parameters must be added before the layers that use them, because a layer's conditions are
 * looked up among the parameters already present. A parameter or layer that fails a check leaves
 * both lists as they were, and the chain of calls goes on without it. Both lists only grow at the
 * end, so an index found once stays valid.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <set>

#include "engine/Assert.h"
#include "engine/render/Animator.h"

namespace engine {

AnimatorController::AnimatorController(std::string name) {
    SetName(std::move(name));
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    if (!ENGINE_CHECK(!parameter.name.empty(), "an animator parameter needs a name")) return *this;
    if (!ENGINE_CHECK(ParameterIndex(parameter.name) < 0, "animator parameter names must be unique"))
        return *this;
    // Replaces any hash the caller supplied; the typed adders pass 0 as a placeholder.
    parameter.nameHash = Animator::StringToHash(parameter.name);
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Float, defaultValue, 0, false, 0});
}
AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Int, 0.0f, defaultValue, false, 0});
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Bool, 0.0f, 0, defaultValue, 0});
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false, 0});
}

AnimatorController& AnimatorController::AddLayer(AnimatorLayer layer) {
    // Collects the names to catch duplicates, then serves as the lookup for the default state and
    // both ends of the transitions.
    std::set<std::string, std::less<>> states;
    for (const AnimatorState& state : layer.states) {
        if (!ENGINE_CHECK(!state.name.empty(), "an animator state needs a name")) return *this;
        if (!ENGINE_CHECK(states.insert(state.name).second, "animator state names must be unique in a layer"))
            return *this;
        // Written as a positive test so that NaN fails along with zero and negative lengths.
        if (!ENGINE_CHECK(state.length > 0.0f, "an animator state's length must be positive")) return *this;
    }
    // Must come before the default is filled in, since front() on an empty vector is undefined.
    if (!ENGINE_CHECK(!layer.states.empty(), "an animator layer needs at least one state")) return *this;
    if (layer.defaultState.empty()) layer.defaultState = layer.states.front().name;
    if (!ENGINE_CHECK(states.contains(layer.defaultState), "the default state must be a state of the layer"))
        return *this;
    for (const AnimatorTransition& t : layer.transitions) {
        if (!ENGINE_CHECK(t.from.empty() || states.contains(t.from),
                          "a transition starts at an unknown state"))
            return *this;
        if (!ENGINE_CHECK(states.contains(t.to), "a transition leads to an unknown state")) return *this;
        for (const AnimatorCondition& c : t.conditions) {
            const int index = ParameterIndex(c.parameter);
            if (!ENGINE_CHECK(index >= 0, "a transition condition names an unknown parameter")) return *this;
            const AnimatorParameterType type = parameters_[static_cast<size_t>(index)].type;
            const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            // If takes a bool or trigger, IfNot only a bool, Greater and Less a float or int, and
            // the equality modes only an int. So Equals on a float is rejected, and so is IfNot on
            // a trigger.
            const bool fits =
                c.mode == AnimatorConditionMode::If      ? flag
                : c.mode == AnimatorConditionMode::IfNot ? type == AnimatorParameterType::Bool
                : c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less
                    ? !flag
                    : type == AnimatorParameterType::Int;
            if (!ENGINE_CHECK(fits, "a transition condition does not fit its parameter's type")) return *this;
        }
    }
    // Reached only when every check has passed, so a half-valid layer is never stored.
    layers_.push_back(std::move(layer));
    return *this;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Linear search in the order added; the first parameter with the hash wins.
int AnimatorController::ParameterIndexByHash(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine

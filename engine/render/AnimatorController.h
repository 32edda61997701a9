#pragma once
// AnimatorController: the state machine an Animator runs, as data. Built in code (or by a loader):
// parameters, then layers with their states and transitions. Names are hashed with
// Animator::StringToHash; a state's full path is "<layer name>.<state name>".
//
// Transitions are checked in the order added, those from any state first. One fires when every condition
// holds and, with an exit time, when the source state's normalized time has reached it (a looping state
// with an exit time below 1: each time a loop passes that point). Triggers a firing transition tests are
// consumed. Validation is at build time: unknown states or parameters are misuse.
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;  // filled by the controller
};

enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is not set
    Greater,   // float or int > threshold
    Less,      // float or int < threshold
    Equals,    // int == threshold
    NotEqual,  // int != threshold
};

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from{};  // source state; empty: any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
    float duration = 0.0f;  // blend length: seconds when fixedDuration, else a fraction of the source state
    bool fixedDuration = true;
    float offset = 0.0f;               // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name{};
    float length = 1.0f;  // seconds of the state's motion at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string tag{};
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    float defaultWeight = 1.0f;
    std::vector<AnimatorState> states{};
    std::string defaultState{};  // empty: the first state
    std::vector<AnimatorTransition> transitions{};
};

class AnimatorController final : public DataAsset {
public:
    explicit AnimatorController(std::string name = "Animator Controller");

    // Adds parameters; a name used twice is misuse.
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    // Adds a layer after validating it against the parameters added so far (states unique and non-empty,
    // lengths positive, transitions naming known states and parameters of a fitting type).
    AnimatorController& AddLayer(AnimatorLayer layer);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    // -1 when absent.
    int ParameterIndex(std::string_view name) const;
    int ParameterIndexByHash(int nameHash) const;

private:
    AnimatorController& AddParameter(AnimatorParameter parameter);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

}  // namespace engine

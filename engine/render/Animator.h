#pragma once
// Animator: runs an AnimatorController's state machine on its object: per layer a current state with a
// normalized time, transitions driven by parameters and exit times, and cross-fades. Headless: a
// presenter reads the states, times and layer weights and poses the object itself.
//
// Timing:
// - The render system's animation pass (after OnUpdate and the routine pass, before OnLateUpdate) calls
//   Update with the frame's scaled delta (UnscaledTime mode: the unscaled delta) while the animator is
//   enabled and its object active.
// - Play and CrossFade are requests: they take effect at the next evaluation, so the state info reads
//   the old state until then. Update(0) evaluates at once ("show this state now") without advancing.
// - Normalized time grows without bound: its integer part counts completed loops (a looping state's
//   pose wraps; a non-looping state's pose holds its last frame past 1).
// - Speed 0 freezes the states (requests and parameter-driven transitions are still evaluated; exit
//   times only fire while time passes, so a state scrubbed by hand at speed 0 stays where it is put).
// - Disabling the animator (or its object) resets states and parameters to the controller's defaults
//   when it is enabled again, unless KeepStateOnDisable is set; pending requests survive the reset.
//
// Names: state names may be short ("Open") or full paths ("Base Layer.Open"); StringToHash gives the
// hashes the state info reports. Unknown states and parameters log a warning and change nothing.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the state at speed 1
    float speed = 1.0f;   // the state's own speed
    bool loop = false;

    // True when `name` is this state's short name or full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // progress 0..1 of the blend
    float durationSeconds = 0.0f;
    bool anyState = false;
};

class Animator final : public Component {
public:
    // Start the state at its current time when it is already the current state, else at 0 (the
    // default of Play's normalizedTime).
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // FNV-1a (32-bit) over the name's bytes, read as a signed 32-bit integer. Stable across runs and
    // builds, so hashes may be stored.
    static int StringToHash(std::string_view name);

    Animator() = default;
    explicit Animator(Ref<AnimatorController> controller);
    // A clone runs the same controller from its defaults.
    Animator(const Animator& other);

    const Ref<AnimatorController>& Controller() const { return controller_; }
    // Resets every layer to its default state at time 0 and parameters to their defaults; drops
    // pending requests.
    void SetController(Ref<AnimatorController> controller);
    bool HasController() const { return controller_.IsAlive(); }

    float Speed() const { return speed_; }
    // Negative speeds are misuse.
    void SetSpeed(float speed);
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // --- states (layer -1: the first layer that holds the state) ---
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blend into the state over a fraction of the current state's length / over fixed seconds.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int layer = -1,
                              float offsetSeconds = 0.0f);
    void CrossFadeInFixedTime(int stateHash, float durationSeconds, int layer = -1,
                              float offsetSeconds = 0.0f);
    bool HasState(int layer, int stateHash) const;

    AnimatorStateInfo CurrentStateInfo(int layer) const;
    // The destination of the transition in progress; an empty info (hashes 0) when none.
    AnimatorStateInfo NextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo TransitionInfo(int layer) const;
    // The current state's short name; empty without a controller or for an unknown layer.
    std::string CurrentStateName(int layer) const;

    // --- layers ---
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    std::string LayerName(int layer) const;
    int LayerIndex(std::string_view layerName) const;  // -1 when absent
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // --- parameters ---
    const std::vector<AnimatorParameter>& Parameters() const;
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int nameHash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int nameHash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int nameHash) const;
    // A trigger stays set until a transition consumes it or it is reset. GetBool reads triggers too.
    void SetTrigger(std::string_view name);
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);

    // Evaluates: applies pending requests, advances by deltaSeconds * Speed(), runs transitions.
    // Negative deltas are misuse.
    void Update(float deltaSeconds);
    // Back to the controller's defaults (states, weights, parameters); pending requests are kept.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Request {
        int state = 0;
        float normalizedTime = 0.0f;  // kKeepTime allowed for a play
        float duration = 0.0f;        // 0: a play
        bool durationNormalized = false;
        bool offsetSeconds = false;
    };
    struct LayerState {
        int current = 0;
        double time = 0.0;  // normalized
        int next = -1;
        double nextTime = 0.0;
        double elapsed = 0.0;   // seconds into the transition
        double duration = 0.0;  // seconds
        bool anyState = false;
        float weight = 1.0f;
        std::optional<Request> pending;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    const AnimatorController* Live() const;
    // The layers match the controller (rebinding when it changed); false without a controller.
    bool Ready();
    int FindState(int layer, int hash) const;
    // Resolves (layer, hash) for a request; logs a warning and returns false when there is no such state.
    bool Resolve(int& layer, int hash, std::string_view nameForLog, int& state) const;
    void Enqueue(std::string_view nameForLog, int hash, int layer, Request request);
    void Apply(const AnimatorLayer& data, LayerState& layer);
    bool Holds(const AnimatorCondition& condition) const;
    void Advance(int layerIndex, const AnimatorLayer& data, LayerState& layer, double step);
    static void StartTransition(LayerState& layer, int to, double offset, double seconds, bool anyState);
    AnimatorStateInfo Info(int layer, int state, double time) const;
    int ParameterOf(std::string_view name, AnimatorParameterType type) const;
    int ParameterOf(int hash, AnimatorParameterType type) const;
    void Warn(const std::string& text) const;

    Ref<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool rebindOnEnable_ = false;
    std::vector<LayerState> layers_;
    std::vector<Value> values_;
};

}  // namespace engine

/*
 * Runs a layered state machine whose layers each have a current state, possibly a next state being
 * blended in, and at most one pending request. Play and the cross-fades only store a request;
 * Update applies it, advances the layer's clocks and then looks for a transition to take. State
 * times are normalized, so 1.0 is one state length, while transition lengths and progress are kept
 * in seconds. Runtime layers and parameter values are matched to the controller's lists by index,
 * so Ready rebuilds them when the sizes differ.
 */
#include "engine/render/Animator.h"

#include <bit>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Slack for comparing accumulated float frame deltas with transition lengths.
constexpr double kTolerance = 1e-6;

// Layer "Base" and state "Run" give "Base.Run". Lookup and state info both hash this form, so a
// state can be addressed by either its short name or its path.
std::string FullPath(const AnimatorLayer& layer, const AnimatorState& state) {
    return layer.name + "." + state.name;
}

}  // namespace

// 32-bit FNV-1a. The byte is taken as unsigned so that characters above 127 hash the same whether
// or not char is signed. The result keeps the bit pattern, so negative hashes are normal and must
// not be treated as missing.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<int32_t>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    // A zero short name hash marks an info that describes no state, which then matches no name.
    return shortNameHash != 0 && (hash == shortNameHash || hash == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return tagHash == Animator::StringToHash(tag);
}

Animator::Animator(Ref<AnimatorController> controller) {
    SetController(std::move(controller));
}

Animator::Animator(const Animator& other)
    : Component(other),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      keepStateOnDisable_(other.keepStateOnDisable_) {
    // Settings and controller are taken over, but the run is not: the copy starts in the default
    // states with default parameter values and no pending request.
    SetController(other.controller_);
}

void Animator::OnEnable() {
    // Rebinding puts layers and parameters back to their defaults, including values set while
    // disabled. Requests made while disabled survive, because Rebind carries them over.
    if (rebindOnEnable_) Rebind();
    rebindOnEnable_ = false;
    RenderSystem::Get().Register(*this);
}

void Animator::OnDisable() {
    rebindOnEnable_ = !keepStateOnDisable_;
    // Uses Find and tolerates null, so disabling still works when there is no render system to
    // leave.
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(*this);
}

// Const so that const lookups can report as well; the cast only serves the logger's object
// argument.
void Animator::Warn(const std::string& text) const {
    Log::Warning("Animator: " + text, const_cast<Animator*>(this));
}

const AnimatorController* Animator::Live() const {
    return controller_.Get();
}

void Animator::SetController(Ref<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Emptied before Rebind, which would otherwise carry over pending requests whose state indexes
    // belong to the old controller.
    layers_.clear();
    values_.clear();
    Rebind();
}

// Restarts each layer in its default state with its default weight and resets all parameters.
// Without a controller it leaves both lists empty.
void Animator::Rebind() {
    const AnimatorController* c = Live();
    if (c == nullptr) {
        layers_.clear();
        values_.clear();
        return;
    }
    // Pending requests are set aside by layer index and put back after the reset, so a Play issued
    // before a rebind still happens. Those of layers that no longer exist are dropped.
    std::vector<std::optional<Request>> pending(c->Layers().size());
    for (size_t i = 0; i < layers_.size() && i < pending.size(); ++i) pending[i] = layers_[i].pending;
    layers_.assign(c->Layers().size(), LayerState{});
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& data = c->Layers()[i];
        layers_[i].current = FindState(static_cast<int>(i), StringToHash(data.defaultState));
        layers_[i].weight = data.defaultWeight;
        layers_[i].pending = pending[i];
    }
    values_.assign(c->Parameters().size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = c->Parameters()[i];
        // Only a Bool takes its default flag; a Trigger starts unset whatever its default says.
        values_[i] = {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool};
    }
}

bool Animator::Ready() {
    const AnimatorController* c = Live();
    if (c == nullptr) return false;
    // Compares sizes alone. The setters and Update come through here before indexing; const
    // queries cannot, as this may rebind, so they check their ranges against the runtime lists
    // instead.
    if (layers_.size() != c->Layers().size() || values_.size() != c->Parameters().size()) Rebind();
    return true;
}

void Animator::SetSpeed(float speed) {
    // A rejected value leaves the old speed in place. Zero is allowed: clocks stand still and exit
    // times are not reached, but transitions without an exit time can still be taken.
    if (!ENGINE_CHECK(speed >= 0.0f, "Animator::SetSpeed: the speed cannot be negative")) return;
    speed_ = speed;
}

// ---- states ----

int Animator::FindState(int layer, int hash) const {
    const AnimatorController* c = Live();
    if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->Layers().size())) return -1;
    const AnimatorLayer& data = c->Layers()[static_cast<size_t>(layer)];
    for (size_t s = 0; s < data.states.size(); ++s) {
        // The first state whose short name or full path has the hash wins. An unknown layer or
        // state gives -1.
        if (StringToHash(data.states[s].name) == hash || StringToHash(FullPath(data, data.states[s])) == hash)
            return static_cast<int>(s);
    }
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return FindState(layer, stateHash) >= 0;
}

// Both layer and state are results. On success, layer holds the index where the state was found,
// which Enqueue needs to store the request.
bool Animator::Resolve(int& layer, int hash, std::string_view nameForLog, int& state) const {
    const AnimatorController* c = Live();
    if (c == nullptr) {
        Warn("no controller to play \"" + std::string(nameForLog) + "\" on");
        return false;
    }
    // A negative layer means any: layers are searched in order and the first with a matching state
    // is used.
    if (layer < 0) {
        for (int l = 0; l < static_cast<int>(c->Layers().size()); ++l) {
            if ((state = FindState(l, hash)) >= 0) {
                layer = l;
                return true;
            }
        }
    } else if ((state = FindState(layer, hash)) >= 0) {
        return true;
    }
    Warn("no state \"" + std::string(nameForLog) + "\" on layer " + std::to_string(layer));
    return false;
}

void Animator::Enqueue(std::string_view nameForLog, int hash, int layer, Request request) {
    if (!Ready()) {
        Warn("no controller to play \"" + std::string(nameForLog) + "\" on");
        return;
    }
    if (!Resolve(layer, hash, nameForLog, request.state)) return;
    // Overwrites an earlier request, so of several calls between two updates only the last counts.
    // Until the next Update, the state queries still report the old state.
    layers_[static_cast<size_t>(layer)].pending = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // The state index 0 is a placeholder that Resolve fills in. The zero duration is what makes
    // Apply treat the request as a play and not as a fade.
    Enqueue(stateName, StringToHash(stateName), layer, Request{0, normalizedTime, 0.0f, false, false});
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // The name is not known from a hash, so the log shows the number.
    Enqueue("#" + std::to_string(stateHash), stateHash, layer,
            Request{0, normalizedTime, 0.0f, false, false});
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    // The duration is a fraction of the current state's length, worked out only when the request
    // is applied: 0.25 in a state of 2 seconds fades for 0.5 seconds.
    Enqueue(stateName, StringToHash(stateName), layer,
            Request{0, normalizedTimeOffset, normalizedDuration, true, false});
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
    Enqueue("#" + std::to_string(stateHash), stateHash, layer,
            Request{0, normalizedTimeOffset, normalizedDuration, true, false});
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int layer,
                                    float offsetSeconds) {
    // Duration and offset are both in seconds here. Apply divides the offset by the target's
    // length, as state clocks are normalized.
    Enqueue(stateName, StringToHash(stateName), layer,
            Request{0, offsetSeconds, durationSeconds, false, true});
}

void Animator::CrossFadeInFixedTime(int stateHash, float durationSeconds, int layer, float offsetSeconds) {
    Enqueue("#" + std::to_string(stateHash), stateHash, layer,
            Request{0, offsetSeconds, durationSeconds, false, true});
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    const AnimatorController* c = Live();
    // No controller or a negative state index gives a default info.
    if (c == nullptr || state < 0) return {};
    const AnimatorLayer& data = c->Layers()[static_cast<size_t>(layer)];
    const AnimatorState& s = data.states[static_cast<size_t>(state)];
    // The time is passed on unwrapped, so 2.5 in a looping state means halfway through its third
    // loop.
    return {StringToHash(s.name),
            StringToHash(FullPath(data, s)),
            StringToHash(s.tag),
            static_cast<float>(time),
            s.length,
            s.speed,
            s.loop};
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    if (Live() == nullptr || layer < 0 || layer >= LayerCount()) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    return Info(layer, l.current, l.time);
}

AnimatorStateInfo Animator::NextStateInfo(int layer) const {
    if (Live() == nullptr || layer < 0 || layer >= LayerCount()) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    // Outside a transition there is no next state, and the info is a default one.
    return l.next < 0 ? AnimatorStateInfo{} : Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    if (Live() == nullptr || layer < 0 || layer >= LayerCount()) return false;
    return layers_[static_cast<size_t>(layer)].next >= 0;
}

AnimatorTransitionInfo Animator::TransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    // Progress from 0 to 1: 0.1 seconds into a fade of 0.4 gives 0.25. The limit keeps it from
    // passing 1, and a zero duration counts as finished.
    return {static_cast<float>(l.duration > 0.0 ? std::min(1.0, l.elapsed / l.duration) : 1.0),
            static_cast<float>(l.duration), l.anyState};
}

std::string Animator::CurrentStateName(int layer) const {
    const AnimatorController* c = Live();
    if (c == nullptr || layer < 0 || layer >= LayerCount()) return {};
    // During a transition this is still the state being left. The target becomes current when the
    // transition ends or a new one interrupts it.
    const int state = layers_[static_cast<size_t>(layer)].current;
    return state < 0 ? std::string{}
                     : c->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].name;
}

// ---- layers ----

std::string Animator::LayerName(int layer) const {
    const AnimatorController* c = Live();
    if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->Layers().size())) return {};
    return c->Layers()[static_cast<size_t>(layer)].name;
}

int Animator::LayerIndex(std::string_view layerName) const {
    const AnimatorController* c = Live();
    if (c == nullptr) return -1;
    for (size_t i = 0; i < c->Layers().size(); ++i)
        if (c->Layers()[i].name == layerName) return static_cast<int>(i);
    return -1;
}

float Animator::LayerWeight(int layer) const {
    if (Live() == nullptr || layer < 0 || layer >= LayerCount()) return 0.0f;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Ready runs first so that the range check sees layers matching the controller. The weight is
    // stored as given, without clamping.
    if (!Ready() || layer < 0 || layer >= LayerCount()) {
        Warn("no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = weight;
}

// ---- parameters ----

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    // Lives for the whole program, so a reference can be returned even without a controller.
    static const std::vector<AnimatorParameter> kNone;
    const AnimatorController* c = Live();
    return c == nullptr ? kNone : c->Parameters();
}

int Animator::ParameterOf(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* c = Live();
    const int index = c == nullptr ? -1 : c->ParameterIndex(name);
    // Checked against the runtime values too, because a const lookup cannot rebind and the
    // controller's list may have grown since the last one.
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        Warn("parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    const AnimatorParameterType actual = c->Parameters()[static_cast<size_t>(index)].type;
    // Bool and Trigger share one flag and may stand in for each other, which SetTrigger relies on
    // by calling SetBool. Otherwise the types must match exactly, so SetFloat on an Int is
    // refused.
    const bool flags = (actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger) &&
                       (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger);
    if (actual != type && !flags) {
        Warn("parameter \"" + std::string(name) + "\" is of another type");
        return -1;
    }
    return index;
}

int Animator::ParameterOf(int hash, AnimatorParameterType type) const {
    const AnimatorController* c = Live();
    const int index = c == nullptr ? -1 : c->ParameterIndexByHash(hash);
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        Warn("no parameter has the hash " + std::to_string(hash));
        return -1;
    }
    // Goes on by name so that the type rule and its warning exist in one place.
    return ParameterOf(c->Parameters()[static_cast<size_t>(index)].name, type);
}

// Defines a setter and a getter for one type, each by name and by hash. Setters call Ready so that
// values exist to write to; getters are const and cannot. When the lookup fails it has already
// warned, a setter then changes nothing and a getter returns the zero value of its type.
#define NIMBO_ANIMATOR_PARAMETER(Setter, Getter, T, Type, field)                      \
    void Animator::Setter(std::string_view name, T value) {                           \
        Ready();                                                                      \
        if (const int i = ParameterOf(name, AnimatorParameterType::Type); i >= 0)     \
            values_[static_cast<size_t>(i)].field = value;                            \
    }                                                                                 \
    void Animator::Setter(int nameHash, T value) {                                    \
        Ready();                                                                      \
        if (const int i = ParameterOf(nameHash, AnimatorParameterType::Type); i >= 0) \
            values_[static_cast<size_t>(i)].field = value;                            \
    }                                                                                 \
    T Animator::Getter(std::string_view name) const {                                 \
        const int i = ParameterOf(name, AnimatorParameterType::Type);                 \
        return i >= 0 ? values_[static_cast<size_t>(i)].field : T{};                  \
    }                                                                                 \
    T Animator::Getter(int nameHash) const {                                          \
        const int i = ParameterOf(nameHash, AnimatorParameterType::Type);             \
        return i >= 0 ? values_[static_cast<size_t>(i)].field : T{};                  \
    }

// The last argument is the member of Value that holds this type, the same one Holds reads when it
// tests conditions.
NIMBO_ANIMATOR_PARAMETER(SetFloat, GetFloat, float, Float, f)
NIMBO_ANIMATOR_PARAMETER(SetInteger, GetInteger, int, Int, i)
NIMBO_ANIMATOR_PARAMETER(SetBool, GetBool, bool, Bool, b)
#undef NIMBO_ANIMATOR_PARAMETER

void Animator::SetTrigger(std::string_view name) {
    // The flag stays set over any number of updates until a transition that names it is taken, it
    // is reset, or the animator rebinds.
    SetBool(name, true);
}
void Animator::SetTrigger(int nameHash) {
    SetBool(nameHash, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
void Animator::ResetTrigger(int nameHash) {
    SetBool(nameHash, false);
}

// ---- evaluation ----

bool Animator::Holds(const AnimatorCondition& condition) const {
    // Expects a live controller and a condition on one of its parameters, as the index is used
    // directly.
    const AnimatorController* c = Live();
    const int index = c->ParameterIndex(condition.parameter);
    const AnimatorParameter& p = c->Parameters()[static_cast<size_t>(index)];
    const Value& v = values_[static_cast<size_t>(index)];
    // Int values are widened, so Greater and Less compare with a fractional threshold: 3 is
    // greater than 2.5.
    const double number =
        p.type == AnimatorParameterType::Int ? static_cast<double>(v.i) : static_cast<double>(v.f);
    const double threshold = static_cast<double>(condition.threshold);
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > threshold;
        case AnimatorConditionMode::Less:
            return number < threshold;
        case AnimatorConditionMode::Equals:
            return v.i == static_cast<int>(condition.threshold);
        case AnimatorConditionMode::NotEqual:
            return v.i != static_cast<int>(condition.threshold);
    }
    return false;
}

// Takes the offset in normalized time of the target and the length in seconds. Advance calls this
// only when no transition is running, so an interruption comes from a cross-fade request.
// Cross-fading to C during A to B leaves B current at the time it had reached and blends from B to
// C.
void Animator::StartTransition(LayerState& layer, int to, double offset, double seconds, bool anyState) {
    if (layer.next >= 0) {  // a new transition interrupts one in progress: its destination becomes current
        layer.current = layer.next;
        layer.time = layer.nextTime;
        layer.next = -1;
    }
    // A transition without length is a cut: the target is current at once and no next state is
    // set.
    if (seconds <= 0.0) {
        layer.current = to;
        layer.time = offset;
        return;
    }
    layer.next = to;
    layer.nextTime = offset;
    layer.elapsed = 0.0;
    layer.duration = seconds;
    layer.anyState = anyState;
}

void Animator::Apply(const AnimatorLayer& data, LayerState& layer) {
    if (!layer.pending) return;
    // Copied before the reset, which destroys the stored request. Clearing it here makes the
    // request apply once.
    const Request r = *layer.pending;
    layer.pending.reset();
    const AnimatorState& target = data.states[static_cast<size_t>(r.state)];
    if (r.duration <= 0.0f) {  // a play
        // Asking for the running state with kKeepTime changes nothing, so repeating the call every
        // frame does not restart it. During a transition it does take effect.
        if (r.normalizedTime == kKeepTime && layer.current == r.state && layer.next < 0) return;
        // A play drops a running transition instead of finishing it.
        layer.next = -1;
        layer.current = r.state;
        layer.time = r.normalizedTime == kKeepTime ? 0.0 : static_cast<double>(r.normalizedTime);
        return;
    }
    const AnimatorState& source = data.states[static_cast<size_t>(layer.current)];
    // Measured on the current state as it stands before StartTransition, which may replace it with
    // the target of an interrupted transition.
    const double seconds =
        r.durationNormalized ? static_cast<double>(r.duration) * source.length : r.duration;
    double offset = r.normalizedTime == kKeepTime ? 0.0 : static_cast<double>(r.normalizedTime);
    // From seconds to normalized time: 0.5 seconds into a target of 2 seconds is 0.25.
    if (r.offsetSeconds) offset /= static_cast<double>(target.length);
    StartTransition(layer, r.state, offset, seconds, false);
}

void Animator::Advance(int layerIndex, const AnimatorLayer& data, LayerState& layer, double step) {
    const AnimatorState& current = data.states[static_cast<size_t>(layer.current)];
    const double previous = layer.time;
    // A step of 0.1 at speed 2 in a state of length 4 adds 0.05. The time is not wrapped at loop
    // ends, and the exit test below depends on that.
    layer.time += step * current.speed / current.length;

    // While blending, both clocks run and no transitions are tested. When the blend ends, the
    // target keeps its clock as current, and its own transitions are first looked at in the next
    // update.
    if (layer.next >= 0) {
        const AnimatorState& next = data.states[static_cast<size_t>(layer.next)];
        layer.nextTime += step * next.speed / next.length;
        layer.elapsed += step;
        // Summed float deltas can end just short of the duration; without the slack the blend
        // would last one more update.
        if (layer.elapsed + kTolerance >= layer.duration) {
            layer.current = layer.next;
            layer.time = layer.nextTime;
            layer.next = -1;
        }
        return;
    }

    const int currentIndex = layer.current;
    auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime) return true;
        const double exit = static_cast<double>(t.exitTime);
        // With exit 0.75, going from 1.70 to 1.80 raises the floor from 0 to 1 and passes, while
        // the next step from 1.80 to 1.90 does not. The conditions must therefore hold in the very
        // update that crosses the point.
        if (current.loop && exit < 1.0)  // each loop passes the exit point once
            return std::floor(layer.time - exit + kTolerance) > std::floor(previous - exit + kTolerance);
        // For a non-looping state, or an exit at 1 or later, the test stays true once the point is
        // reached, so conditions may be met later.
        return layer.time > previous && layer.time + kTolerance >= exit;  // only while time passes
    };
    // Within each pass the controller's list order decides: the first transition that holds is
    // taken and ends the search.
    for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
        for (const AnimatorTransition& t : data.transitions) {
            const bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            const int to = FindState(layerIndex, StringToHash(t.to));
            if (fromAny) {
                // Without this, an any-state transition whose conditions stay true would keep
                // restarting its own target.
                if (to == currentIndex && !t.canTransitionToSelf) continue;
            } else if (t.from != current.name) {
                continue;
            }
            bool holds = exitReached(t);
            // All conditions must hold. With no conditions the exit time alone decides, and with
            // neither the transition is taken as soon as it is tested.
            for (const AnimatorCondition& c : t.conditions) holds = holds && Holds(c);
            if (!holds) continue;
            // Triggers are used up only when the transition is really taken, so one that fails on
            // another condition leaves them set. The values are shared by all layers, so a trigger
            // used by one layer is already unset for the layers after it in the same update.
            for (const AnimatorCondition& c : t.conditions) {
                const int index = Live()->ParameterIndex(c.parameter);
                if (Live()->Parameters()[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger)
                    values_[static_cast<size_t>(index)].b = false;
            }
            // A duration that is not fixed is a fraction of the state being left: 0.25 of 2
            // seconds is 0.5 seconds.
            const double seconds = t.fixedDuration ? static_cast<double>(t.duration)
                                                   : static_cast<double>(t.duration) * current.length;
            // The target starts exactly at its offset, since this update's step has already gone
            // to the state being left.
            StartTransition(layer, to, static_cast<double>(t.offset), seconds, fromAny);
            return;
        }
    }
}

void Animator::Update(float deltaSeconds) {
    if (!ENGINE_CHECK(deltaSeconds >= 0.0f, "Animator::Update: the delta cannot be negative")) return;
    // An animator without a controller idles here without a warning.
    if (!Ready()) return;
    const AnimatorController& c = *Live();
    const double step = static_cast<double>(deltaSeconds) * static_cast<double>(speed_);
    for (size_t i = 0; i < layers_.size(); ++i) {
        // The request comes before the step, so a state started by Play already advances in this
        // update and can even leave through a transition.
        Apply(c.Layers()[i], layers_[i]);
        Advance(static_cast<int>(i), c.Layers()[i], layers_[i], step);
    }
}

}  // namespace engine

#pragma once
// FsmCenter: the ticking hub of the state-machine graphs. One persistent component, "Fsm Center", made by
// a load-time hook ("Auto Initialize FsmCenter") after the first scene load. Its callbacks run before
// every other component's in each phase (execution order INT32_MIN):
//
//   phase            when                                   graph operation        counter
//   update           each frame, with the update hooks      UpdateGraph            FrameCount
//   late update      each frame, with the late-update hooks LateUpdateGraph        FrameCount
//   fixed step       each fixed step, before its physics    FixedUpdateGraph       FixedFrameCount
//   late fixed step  after each fixed step's contacts       LateFixedUpdateGraph   FixedFrameCount
//
// In the update and fixed-step phases the centre first advances the counter (the first tick of each kind
// does not), then ticks the registered graphs. So a state entered during frame N (by any component, a
// routine or a graph tick) gets its first update and late-update hooks in frame N + 1, and a state
// entered during fixed step K (or after it, before the next) gets its first fixed-step hooks in step K + 1.
//
// Registries: one per phase, from an owning component to a graph, walked in registration order. A graph
// is ticked while its owner is enabled and its object active; entries of disabled owners stay. An entry
// whose owner (or graph object) is gone is dropped at that phase's next tick. The first registration of
// an owner in a phase wins, silently. Walk contract: an owner unregistered during a walk is not ticked
// after that; one registered during a walk is first ticked in that phase's next walk.
//
// The counters and registries are static: they outlive scene loads, and live as long as the engine
// instance (a new engine instance, as a restart, starts them afresh). Main thread only.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Nimbo::FsmSystem {

class FsmGraph;

class FsmCenter final : public engine::Component {
public:
    static constexpr int32_t kExecutionOrder = std::numeric_limits<int32_t>::min();

    enum class TickPhase { Update, LateUpdate, FixedUpdate, LateFixedUpdate };

    FsmCenter() = default;
    FsmCenter(const FsmCenter&) = delete;

    // The load-time hook: creates the persistent "Fsm Center" object with its component.
    static void AutoInit();
    // The component AutoInit made (dead before that).
    static engine::Ref<FsmCenter> Instance();

    // Registers `fsmGraph` under `owner` for each phase whose flag is true. The graph must outlive its
    // registration or unregister first (a graph object that is gone is dropped like a destroyed owner).
    static void RegisterFsmGraph(engine::Component& owner, FsmGraph& fsmGraph, bool update, bool lateUpdate,
                                 bool fixedUpdate, bool lateFixedUpdate);
    // Removes `owner` from all four registries; an absent owner is no error.
    static void UnRegisterFsmGraph(const engine::Component& owner);
    // Entries of a phase's registry, including those waiting to be dropped.
    static size_t RegisteredCount(TickPhase phase);

    // Frames and fixed steps ticked since the first (0 during the first of each).
    static int64_t FrameCount();
    static int64_t FixedFrameCount();

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    // Waits for the end of each fixed step and ticks the late fixed-step registry.
    engine::Routine LateFixedUpdate();
};

}  // namespace Nimbo::FsmSystem

#pragma once
// Engine: the one engine instance and its frame loop. Main thread only.
//
// One frame (RunFrame / Step):
//   1. clocks: unscaled delta = real time since the previous frame (the whole gap after a pause);
//      scaled delta = min(unscaled delta, maximum delta) * time scale; frame count + 1.
//   2. systems OnFrameStart; start point.
//   3. fixed steps, 0..n, while the accumulator of scaled time holds a whole fixed step (none while the
//      time scale is 0). Each: start point, OnFixedStep hooks, systems OnFixedStepPhysics, systems
//      OnFixedStepContacts, routines waiting for the end of a fixed step.
//   4. systems OnBeforeUpdate; start point; OnUpdate hooks; routine pass (next-frame, seconds, custom and
//      routine waits); systems OnAfterUpdate.
//   5. start point; OnLateUpdate hooks; systems OnRender; routines waiting for the end of the frame.
//   6. OnGui hooks; systems OnFrameEnd.
//   7. destroy point: due delayed destroys, end-of-frame destroys (also those requested by destroy hooks),
//      then the memory of everything destroyed since the last destroy point is freed.
//   8. frame boundary: pending scene loads, then a pending quit.
// While the app is paused or after it quit, RunFrame does nothing.
//
// Tests: Engine::Reset(config) gives a fresh instance on a manual clock; Step(delta) advances real time
// by delta and runs one frame. The host drives RunFrame from the wall clock.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/EngineSystem.h"
#include "engine/TimeSource.h"

namespace engine {

namespace detail {
struct EngineCore;
}

struct EngineConfig {
    // Real-time source; null: a ManualTimeSource.
    std::shared_ptr<TimeSource> timeSource;
    double fixedDeltaSeconds = 0.02;
    // Cap on the scaled frame delta (and so on the fixed steps of one frame); the same in every build.
    double maximumDeltaSeconds = 1.0 / 3.0;
    // App data folder; empty: $NIMBO_DATA_DIR, else $XDG_DATA_HOME/nimbo, else ~/.local/share/nimbo.
    std::filesystem::path dataPath;
    // Resource folder; empty: $NIMBO_RESOURCES_DIR, else the repository's resources/ folder.
    std::filesystem::path resourcesRoot;
};

enum class FramePhase {
    Idle,  // between frames
    FrameStart,
    FixedStep,
    BeforeUpdate,
    Update,
    Routines,
    AfterUpdate,
    LateUpdate,
    Render,
    EndOfFrame,
    Gui,
    FrameEnd,
    Destroy,
    SceneSwitch,
};

class Engine {
public:
    // The instance, created with a default config on first use.
    static Engine& Instance();
    // Destroys the current instance (every object gets its disable and destroy hooks, no quit hooks,
    // unflushed preferences are dropped) and creates a fresh one. Load-time hooks run again after the
    // next first scene load. Handles taken before read as dead. Not callable from inside a frame.
    static void Reset(EngineConfig config = {});
    // Destroys the instance as Reset does, without creating a new one.
    static void Shutdown();
    static bool Exists();

    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Manual time source only: advances real time by `unscaledDeltaSeconds`, then runs one frame.
    void Step(double unscaledDeltaSeconds);
    void StepFrames(int frames, double unscaledDeltaSeconds);
    // Runs one frame on the configured time source.
    void RunFrame();
    // Manual time source only: real time passes without a frame (e.g. while paused).
    void AdvanceRealTime(double seconds);

    bool InFrame() const;
    // True from the start of this instance's teardown (Reset, Shutdown): its routines and objects are
    // going, so deferred work should not start new work.
    bool IsTearingDown() const { return tornDown_; }
    FramePhase Phase() const;
    const EngineConfig& Config() const;
    // Changes with every Reset; stored in handles that are not objects (routines, scenes).
    uint32_t Epoch() const;

    // The system of type S, created on first use (S must be default-constructible).
    template <class S>
    S& GetSystem() {
        if (EngineSystem* s = FindSystem(std::type_index(typeid(S)))) return static_cast<S&>(*s);
        int order = 0;
        if constexpr (requires { S::kSystemOrder; }) order = static_cast<int>(S::kSystemOrder);
        return static_cast<S&>(AddSystem(std::type_index(typeid(S)), std::make_unique<S>(), order));
    }
    template <class S>
    S* FindSystem() {
        return static_cast<S*>(FindSystem(std::type_index(typeid(S))));
    }

    detail::EngineCore& Core() { return *core_; }

private:
    explicit Engine(EngineConfig config);
    // The engine a first Instance() makes. Out of line, so that the calls finding one (every Core() of
    // every facade) keep to a short path that saves no registers and builds no frame.
    [[gnu::noinline]] static Engine& CreateDefault();
    void Teardown();
    EngineSystem* FindSystem(std::type_index type);
    EngineSystem& AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system, int order);

    std::unique_ptr<detail::EngineCore> core_;
    bool tornDown_ = false;
};

}  // namespace engine

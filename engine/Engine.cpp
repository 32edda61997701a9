/*
 * Keeps the single engine instance and drives its frames. The instance sits in a function-local
 * slot and owns an EngineCore, which holds the clock, world, routines, systems and preferences
 * that the frame steps share. RunFrame reads the time source, derives the scaled and unscaled
 * deltas, then calls systems, object passes and routines in a set order, recording the current
 * phase as it goes. Teardown has to run while the slot still points at the instance, because hooks
 * reach the engine through it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/detail/ComponentSlabs.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/MainThread.h"

namespace engine {
namespace {

// Built on the first call, so code in another file's static initialiser can already use it.
std::unique_ptr<Engine>& InstanceSlot() {
    static std::unique_ptr<Engine> instance;
    return instance;
}

// Keeps counting across Shutdown and Reset, so a handle stamped by an earlier engine does not
// match the current one.
uint32_t gNextEpoch = 1;

}  // namespace

namespace detail {

EngineCore::EngineCore(EngineConfig configuration, uint32_t epochValue)
    : config(std::move(configuration)), epoch(epochValue), routines(epochValue) {
    timeSource = config.timeSource;
    // manualTime is a plain pointer into the object that timeSource keeps alive. It stays null for
    // a source that is not manual, and Step and AdvanceRealTime then refuse to run.
    if (!timeSource) {
        auto manual = std::make_shared<ManualTimeSource>();
        manualTime = manual.get();
        timeSource = manual;
    } else {
        manualTime = dynamic_cast<ManualTimeSource*>(timeSource.get());
    }
    // Zero or a negative value leaves the Clock's own default. A fixed delta of zero would keep
    // the fixed-step loop from ever draining the accumulator.
    if (config.fixedDeltaSeconds > 0.0) clock.fixedDelta = config.fixedDeltaSeconds;
    if (config.maximumDeltaSeconds > 0.0) clock.maximumDelta = config.maximumDeltaSeconds;
    clock.realStart = timeSource->NowSeconds();
    // Starting from the present reading makes the first frame's delta the time since construction,
    // not the source's whole elapsed time.
    clock.lastFrameReal = clock.realStart;
    layerNames[0] = "Default";
}

EngineCore::~EngineCore() = default;

// Created at first use, so an engine whose preferences are never asked for has no store to service
// at the frame boundary. The clock callback captures this core, which owns the store.
PreferenceStore& EngineCore::Prefs() {
    if (!prefs) {
        prefs = std::make_unique<PreferenceStore>(App::DataPath() / "preferences.json",
                                                  [this] { return clock.unscaledTime; });
    }
    return *prefs;
}

EngineCore& Core() {
    return Engine::Instance().Core();
}

}  // namespace detail

Engine& Engine::Instance() {
    Engine* engine = InstanceSlot().get();
    return engine != nullptr ? *engine : CreateDefault();
}

Engine& Engine::CreateDefault() {
    auto& slot = InstanceSlot();
    slot.reset(new Engine(EngineConfig{}));
    return *slot;
}

// Looks at the slot directly, since Instance() would create an engine just by being asked.
bool Engine::Exists() {
    return InstanceSlot() != nullptr;
}

Engine::Engine(EngineConfig config) {
    // The constructing thread becomes the main thread, and this is set before the core is built so
    // that main-thread checks already hold there.
    detail::SetMainThreadToCurrent();
    core_ = std::make_unique<detail::EngineCore>(std::move(config), gNextEpoch++);
}

Engine::~Engine() {
    Teardown();
}

void Engine::Teardown() {
    // Shutdown calls this explicitly and the destructor calls it again; the flag turns the second
    // call into nothing.
    if (tornDown_) return;
    tornDown_ = true;
    // Runs while the instance is still reachable, so hooks may call the engine: routines first (their
    // frames may touch components), then every object with its hooks, then the systems.
    detail::EngineCore& core = *core_;
    core.routines.StopEverything();
    core.world.DestroyEverything();
    // Destroy hooks may have started routines since the first stop.
    core.routines.StopEverything();
    core.systems.clear();
}

void Engine::Reset(EngineConfig config) {
    Shutdown();
    InstanceSlot().reset(new Engine(std::move(config)));
}

void Engine::Shutdown() {
    auto& slot = InstanceSlot();
    if (!slot) return;
    if (!ENGINE_CHECK(!slot->InFrame(), "Engine::Reset/Shutdown called from inside a frame")) return;
    slot->Teardown();  // unique_ptr::reset clears the slot before deleting, so tear down first
    slot.reset();
    detail::TrimComponentSlabs();
}

bool Engine::InFrame() const {
    return core_->inFrame;
}
FramePhase Engine::Phase() const {
    return core_->phase;
}
const EngineConfig& Engine::Config() const {
    return core_->config;
}
uint32_t Engine::Epoch() const {
    return core_->epoch;
}

void Engine::AdvanceRealTime(double seconds) {
    if (!ENGINE_CHECK(core_->manualTime != nullptr, "AdvanceRealTime needs a manual time source")) return;
    core_->manualTime->Advance(seconds);
}

// Time advances even when RunFrame returns early for a paused app. Two paused steps of 0.1 and one
// running step of 0.1 give that last frame an unscaled delta of 0.3.
void Engine::Step(double unscaledDeltaSeconds) {
    if (!ENGINE_CHECK(core_->manualTime != nullptr,
                      "Step needs a manual time source; the host uses RunFrame"))
        return;
    core_->manualTime->Advance(unscaledDeltaSeconds);
    RunFrame();
}

void Engine::StepFrames(int frames, double unscaledDeltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(unscaledDeltaSeconds);
}

EngineSystem* Engine::FindSystem(std::type_index type) {
    // A type's identity is normally one object, so comparing the names' addresses finds it without a
    // string comparison against every system ahead of it. No two systems have equal types (GetSystem adds
    // one only when none is found), so this is the entry the comparison of types below would find.
    const char* name = type.name();
    for (auto& entry : core_->systems)
        if (entry.type.name() == name) return entry.system.get();
    // Reached when the system does not exist, or when the same type's name lives at another
    // address, as can happen across shared libraries.
    for (auto& entry : core_->systems)
        if (entry.type == type) return entry.system.get();
    return nullptr;
}

EngineSystem& Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system, int order) {
    auto& systems = core_->systems;
    detail::SystemEntry entry{type, std::move(system), order, core_->nextSystemSequence++};
    // Refers to the heap object, so it stays valid when the entry moves and when the vector grows.
    EngineSystem& ref = *entry.system;
    // Keeps the list sorted by order, then by creation. With orders 0, 0, 10 present, a new system
    // of order 0 goes in at index 2.
    auto pos = std::upper_bound(systems.begin(), systems.end(), entry, [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    systems.insert(pos, std::move(entry));
    return ref;
}

void Engine::RunFrame() {
    detail::EngineCore& core = *core_;
    if (!ENGINE_CHECK(detail::IsMainThread(), "frames run on the main thread")) return;
    if (!ENGINE_CHECK(!core.inFrame, "RunFrame called from inside a frame")) return;
    // Returns before the clock is touched, so lastFrameReal keeps its old value and the next frame
    // sees the whole gap.
    if (!core.app.playing || core.app.paused) return;

    detail::Clock& clock = core.clock;
    detail::World& world = core.world;
    detail::RoutineScheduler& routines = core.routines;
    core.inFrame = true;

    // 1. clocks
    const double realNow = core.timeSource->NowSeconds();
    // A source that steps backwards yields a zero delta, never a negative one.
    clock.unscaledDelta = std::max(0.0, realNow - clock.lastFrameReal);
    clock.lastFrameReal = realNow;
    // With a maximum of 1/3 and time scale 1, a 2 second gap adds 1/3 to scaled time but the full
    // 2 to unscaled time.
    clock.delta = std::min(clock.unscaledDelta, clock.maximumDelta) * clock.timeScale;
    clock.unscaledTime += clock.unscaledDelta;
    clock.time += clock.delta;
    clock.accumulator += clock.delta;
    ++clock.frameCount;

    // 2. frame start
    core.phase = FramePhase::FrameStart;
    core.ForEachSystem([](EngineSystem& s) { s.OnFrameStart(); });
    world.RunStartPoint();

    // 3. fixed steps; a tiny tolerance keeps e.g. 0.02 + 0.02 from missing a step to rounding.
    core.phase = FramePhase::FixedStep;
    constexpr double kTolerance = 1e-9;
    // A delta of 0.05 with a fixed delta of 0.02 runs two steps and carries 0.01 into the next
    // frame. The time scale is tested before each step, so a hook that sets it to zero ends the
    // loop.
    while (clock.timeScale > 0.0 && clock.accumulator + kTolerance >= clock.fixedDelta) {
        // The tolerance can admit a step slightly early, and the clamp keeps that from leaving a
        // negative remainder.
        clock.accumulator = std::max(0.0, clock.accumulator - clock.fixedDelta);
        clock.fixedTime += clock.fixedDelta;
        clock.inFixedStep = true;
        world.RunStartPoint();
        world.RunPass(detail::PassKind::FixedStep);
        core.ForEachSystem([](EngineSystem& s) { s.OnFixedStepPhysics(); });
        core.ForEachSystem([](EngineSystem& s) { s.OnFixedStepContacts(); });
        routines.RunEndOfFixedStep();
        clock.inFixedStep = false;
    }

    // 4. update
    core.phase = FramePhase::BeforeUpdate;
    core.ForEachSystem([](EngineSystem& s) { s.OnBeforeUpdate(); });
    core.phase = FramePhase::Update;
    world.RunStartPoint();
    world.RunPass(detail::PassKind::Update);
    core.phase = FramePhase::Routines;
    routines.RunRoutinePass();
    core.phase = FramePhase::AfterUpdate;
    core.ForEachSystem([](EngineSystem& s) { s.OnAfterUpdate(); });

    // 5. late update, render, end of frame
    core.phase = FramePhase::LateUpdate;
    world.RunStartPoint();
    world.RunPass(detail::PassKind::LateUpdate);
    core.phase = FramePhase::Render;
    core.ForEachSystem([](EngineSystem& s) { s.OnRender(); });
    core.phase = FramePhase::EndOfFrame;
    routines.RunEndOfFrame();

    // 6. GUI
    core.phase = FramePhase::Gui;
    world.RunPass(detail::PassKind::Gui);
    core.phase = FramePhase::FrameEnd;
    core.ForEachSystem([](EngineSystem& s) { s.OnFrameEnd(); });

    // 7. destroy point
    core.phase = FramePhase::Destroy;
    world.RunDestroyPoint();
    core.inFrame = false;

    // 8. frame boundary
    core.phase = FramePhase::SceneSwitch;
    detail::ProcessSceneRequests();
    core.phase = FramePhase::Idle;
    // Tests the pointer instead of calling Prefs(), which would create the store.
    if (core.prefs) core.prefs->OnFrameBoundary();
    if (core.app.quitRequested) detail::PerformQuit();
}

}  // namespace engine

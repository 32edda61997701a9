#pragma once
// Internal: the state of one engine instance, reached by the public facades through Core().
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Scenes.h"
#include "engine/Signal.h"
#include "engine/detail/PreferenceStore.h"
#include "engine/detail/ResourceStore.h"
#include "engine/detail/RoutineScheduler.h"
#include "engine/detail/World.h"

namespace engine::detail {

// Seconds of slack when a clock is compared with a due time, so that a duration given as a float
// (0.1f is 0.100000001...) falls due in the frame whose clock reaches it in decimal terms.
inline constexpr double kDueTolerance = 1e-6;

struct Clock {
    double time = 0.0;
    double delta = 0.0;
    double unscaledTime = 0.0;
    double unscaledDelta = 0.0;
    double fixedTime = 0.0;
    double fixedDelta = 0.02;
    double maximumDelta = 1.0 / 3.0;
    double timeScale = 1.0;
    double accumulator = 0.0;
    double realStart = 0.0;
    double lastFrameReal = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

struct AppState {
    bool playing = true;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    bool quitRequested = false;
    int exitStatus = 0;
    InternetReachability reachability = InternetReachability::ViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::Device;
    int targetFrameRate = -1;
    int refreshRate = 60;
    std::string version;
    std::string productName = "nimbo";
    std::filesystem::path dataPath;  // resolved on first use
    bool dataPathReady = false;
    Signal<bool> pause;
    Signal<bool> focus;
    Signal<> quit;
    Signal<> quitFinished;
};

struct SceneRequest {
    size_t definition;                          // index into SceneState::definitions
    std::shared_ptr<SceneLoadOperation> async;  // null for a single load
};

struct SceneState {
    std::vector<SceneDefinition> definitions;
    std::deque<SceneRequest> requests;
    Signal<Scene> loaded;
    int loadingDepth = 0;
    // Loads between their teardown of the old scenes and the end of the new scene's activation.
    int switchingDepth = 0;
    bool firstLoadDone = false;
};

struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
    int order;
    uint64_t sequence;
};

struct EngineCore {
    EngineCore(EngineConfig configuration, uint32_t epochValue);
    ~EngineCore();

    PreferenceStore& Prefs();
    // Calls `slot` on every system (snapshot in order); exceptions are logged.
    template <class F>
    void ForEachSystem(F&& slot);

    EngineConfig config;
    uint32_t epoch;
    std::shared_ptr<TimeSource> timeSource;
    ManualTimeSource* manualTime = nullptr;
    Clock clock;
    FramePhase phase = FramePhase::Idle;
    bool inFrame = false;

    // Declared before the scheduler and systems so that those go first on destruction.
    World world;
    RoutineScheduler routines;
    SceneState scenes;
    AppState app;
    std::unique_ptr<PreferenceStore> prefs;
    ResourceStore resources;
    std::array<std::string, 32> layerNames;
    std::vector<SystemEntry> systems;
    uint64_t nextSystemSequence = 1;
};

EngineCore& Core();

// Runs the pending scene requests (frame boundary). Implemented in Scenes.cpp.
void ProcessSceneRequests();
// Runs the load-time hooks once per engine instance. Implemented in LoadHooks.cpp.
void RunLoadHooks();
// Ends the app (quit hooks, flush, destroy everything). Implemented in App.cpp.
void PerformQuit();

template <class F>
void EngineCore::ForEachSystem(F&& slot) {
    // The snapshot lives on the stack for the usual handful of systems: this runs several times a frame.
    // Only the entries copied in are read, so it is left uninitialised (zeroing it cost more than the
    // copy).
    if (systems.empty()) return;
    constexpr size_t kInline = 16;
    std::array<EngineSystem*, kInline> inlineSnapshot;
    std::vector<EngineSystem*> heapSnapshot;
    std::span<EngineSystem*> snapshot;
    if (systems.size() <= kInline) {
        for (size_t i = 0; i < systems.size(); ++i) inlineSnapshot[i] = systems[i].system.get();
        snapshot = std::span<EngineSystem*>(inlineSnapshot.data(), systems.size());
    } else {
        heapSnapshot.reserve(systems.size());
        for (const auto& entry : systems) heapSnapshot.push_back(entry.system.get());
        snapshot = heapSnapshot;
    }
    for (EngineSystem* s : snapshot) {
        try {
            slot(*s);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace engine::detail

/*
 * Keeps the application's life-cycle state, device facts and data folder behind static calls that
 * hold nothing themselves: the state sits in the AppState of the current engine core. Pause and
 * Focus drop repeated states, store the new one, then tell components before subscribers. Quit
 * either tears the app down at once through PerformQuit or, inside a frame or scene load, leaves a
 * request behind. DataPath picks the folder on first use and remembers it, and DataPathProblem
 * probes that same folder afresh on each call.
 */
#include "engine/App.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/detail/EngineCore.h"

#ifndef NIMBO_VERSION
#define NIMBO_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// Looked up on every call, because Engine::Reset replaces the core and a kept reference would
// outlive it.
detail::AppState& A() {
    return detail::Core().app;
}

// An unset variable and one set to nothing both give an empty path, so callers test only for
// empty().
std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

namespace detail {

// `quitting` is set before any hook runs, so a hook that calls Quit() again returns early instead
// of starting a second teardown. `playing` drops last, so IsPlaying() still reads true in the
// quit, destroy and quit-finished callbacks.
void PerformQuit() {
    EngineCore& core = Core();
    AppState& app = core.app;
    if (!app.playing || app.quitting) return;
    app.quitRequested = false;
    app.quitting = true;
    core.world.BroadcastAppQuit();
    core.ForEachSystem([](EngineSystem& s) { s.OnAppQuit(); });
    app.quit.Emit();
    // Saves what the quit hooks and subscribers wrote before the object teardown starts.
    if (core.prefs) (void)core.prefs->Flush();
    core.routines.StopEverything();
    core.world.DestroyEverything();
    // Second pass for routines that disable or destroy hooks started during the teardown.
    core.routines.StopEverything();
    app.quitFinished.Emit();
    // Destroy hooks and the stores closed above may still have written preferences.
    if (core.prefs && core.prefs->IsDirty()) (void)core.prefs->Flush();
    app.playing = false;
}

}  // namespace detail

bool App::IsPlaying() {
    return A().playing;
}
bool App::IsPaused() {
    return A().paused;
}
bool App::IsFocused() {
    return A().focused;
}
bool App::IsQuitRequested() {
    return A().quitRequested;
}

void App::Pause(bool paused) {
    detail::EngineCore& core = detail::Core();
    if (!core.app.playing || core.app.paused == paused) return;
    // Stored before the broadcast, so hooks that read IsPaused() see the new state.
    core.app.paused = paused;
    core.world.BroadcastAppPause(paused);
    core.ForEachSystem([paused](EngineSystem& s) { s.OnAppPause(paused); });
    core.app.pause.Emit(paused);
    // Comes last so that preferences written by the pause hooks and subscribers are included.
    if (paused && core.prefs) (void)core.prefs->Flush();
}

void App::Focus(bool focused) {
    detail::EngineCore& core = detail::Core();
    if (!core.app.playing || core.app.focused == focused) return;
    core.app.focused = focused;
    core.world.BroadcastAppFocus(focused);
    core.app.focus.Emit(focused);
}

void App::Quit() {
    detail::EngineCore& core = detail::Core();
    if (!core.app.playing || core.app.quitting) return;
    // PerformQuit destroys every object, which must not happen under a frame or scene load still
    // working with them.
    if (core.inFrame || core.scenes.loadingDepth > 0) {
        core.app.quitRequested = true;  // taken at the frame boundary
        return;
    }
    detail::PerformQuit();
}

void App::Quit(int exitStatus) {
    detail::AppState& app = A();
    // Recorded before Quit(), so it holds for a deferred quit too. Quit(3) followed by Quit(5)
    // ends with 3, while Quit(0) leaves room for a later status.
    if (app.exitStatus == 0) app.exitStatus = exitStatus;
    Quit();
}

int App::ExitStatus() {
    return A().exitStatus;
}

SubscriptionId App::SubscribePause(std::function<void(bool)> callback) {
    return A().pause.Subscribe(std::move(callback));
}
SubscriptionId App::SubscribeFocus(std::function<void(bool)> callback) {
    return A().focus.Subscribe(std::move(callback));
}
SubscriptionId App::SubscribeQuit(std::function<void()> callback) {
    return A().quit.Subscribe(std::move(callback));
}
SubscriptionId App::SubscribeQuitFinished(std::function<void()> callback) {
    return A().quitFinished.Subscribe(std::move(callback));
}

void App::Unsubscribe(SubscriptionId id) {
    detail::AppState& app = A();
    if (!app.pause.Unsubscribe(id) && !app.focus.Unsubscribe(id) && !app.quit.Unsubscribe(id))
        (void)app.quitFinished.Unsubscribe(id);
}

std::filesystem::path App::DefaultDataPath() {
    if (auto p = FromEnv("NIMBO_DATA_DIR"); !p.empty()) return p;
    // A relative XDG_DATA_HOME is passed over: with "data" there and HOME=/home/u the result is
    // /home/u/.local/share/nimbo. NIMBO_DATA_DIR is taken as given, relative or not.
    if (auto p = FromEnv("XDG_DATA_HOME"); !p.empty() && p.is_absolute()) return p / "nimbo";
    if (auto p = FromEnv("HOME"); !p.empty()) return p / ".local" / "share" / "nimbo";
    return std::filesystem::path("nimbo-data");
}

const std::filesystem::path& App::DataPath() {
    detail::EngineCore& core = detail::Core();
    detail::AppState& app = core.app;
    if (!app.dataPathReady) {
        // Set whatever the outcome, so a failed creation is logged once and the chosen path is
        // still returned.
        app.dataPathReady = true;
        app.dataPath = core.config.dataPath.empty() ? DefaultDataPath() : core.config.dataPath;
        std::error_code ec;
        std::filesystem::create_directories(app.dataPath, ec);
        if (ec)
            Log::Error(Concat(
                {"App: cannot create the data folder \"", app.dataPath.string(), "\": ", ec.message()}));
    }
    return app.dataPath;
}

std::string App::DataPathProblem() {
    const std::filesystem::path& path = DataPath();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        // Tries again even if DataPath() failed earlier; a folder made here still goes through the
        // access check below.
        std::filesystem::create_directories(path, ec);
        if (ec) return Concat({"cannot create it: ", ec.message()});
    } else if (!std::filesystem::is_directory(status)) {
        return "it is not a folder";
    }
    // Adding files to a folder takes both write and search permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0) return Concat({"it cannot be written: ", std::strerror(errno)});
    return {};
}

InternetReachability App::Reachability() {
    return A().reachability;
}
void App::SetReachability(InternetReachability reachability) {
    A().reachability = reachability;
}
RuntimePlatform App::Platform() {
    return A().platform;
}
void App::SetPlatform(RuntimePlatform platform) {
    A().platform = platform;
}
int App::TargetFrameRate() {
    return A().targetFrameRate;
}
void App::SetTargetFrameRate(int framesPerSecond) {
    A().targetFrameRate = framesPerSecond;
}
int App::DisplayRefreshRate() {
    return A().refreshRate;
}
void App::SetDisplayRefreshRate(int hertz) {
    A().refreshRate = hertz;
}

bool App::OpenURL(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, a platform with signed char would see UTF-8 bytes as negative and
        // refuse them as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    const size_t hostStart = url.find("://") + 3;
    if (!web || !plain || url.size() <= hostStart) {
        Log::Error("App.OpenURL: refused an address that is not a web address");
        return false;
    }
    Log::Info(Concat({"App.OpenURL: ", url}));
    return true;
}

const std::string& App::Version() {
    detail::AppState& app = A();
    // Filled on first read, so SetVersion("") brings the built-in version back.
    if (app.version.empty()) app.version = NIMBO_VERSION;
    return app.version;
}
void App::SetVersion(std::string version) {
    A().version = std::move(version);
}
const std::string& App::ProductName() {
    return A().productName;
}
void App::SetProductName(std::string name) {
    A().productName = std::move(name);
}

}  // namespace engine

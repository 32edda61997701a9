#pragma once
// App: application life cycle and device facts. Main thread only.
//
// Pause(true/false), Focus(bool) and Quit() are the entry points the host (or a test) calls when the
// platform reports them; they run synchronously:
//   Pause(p): OnAppPause(p) on every active and enabled component (execution order), systems'
//             OnAppPause, then the pause subscribers; on Pause(true) the preference store is flushed
//             last. While paused no frame runs; the first frame after Pause(false) carries the whole real
//             gap as its unscaled delta (its scaled delta is capped by the maximum delta).
//             A repeated Pause with the same state does nothing.
//   Focus(f): OnAppFocus(f) hooks, then the focus subscribers.
//   Quit():   OnAppQuit on every active and enabled component, systems' OnAppQuit, the quit subscribers,
//             a preference flush, then every object is destroyed (disable and destroy hooks), the
//             quit-finished subscribers run, a last preference flush, and IsPlaying() turns false.
//             Called inside a frame it takes effect at that frame's boundary.
// Number and date texts never depend on the locale: the engine formats invariantly and the host runs in
// the C locale.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Signal.h"

namespace engine {

enum class InternetReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };
enum class RuntimePlatform { Device, DesktopEditor };

class App {
public:
    static bool IsPlaying();
    static bool IsPaused();
    static bool IsFocused();
    // True from a Quit() request inside a frame until it takes effect.
    static bool IsQuitRequested();

    static void Pause(bool paused);
    static void Focus(bool focused);
    static void Quit();
    // Quit() for a failure the game cannot go on past (a designer table it cannot start without): the
    // host's process then ends with `exitStatus` (the first non-zero one asked for is kept).
    static void Quit(int exitStatus);
    // What the host's process ends with: 0 unless a Quit(status) asked for another.
    static int ExitStatus();

    [[nodiscard]] static SubscriptionId SubscribePause(std::function<void(bool)> callback);
    [[nodiscard]] static SubscriptionId SubscribeFocus(std::function<void(bool)> callback);
    [[nodiscard]] static SubscriptionId SubscribeQuit(std::function<void()> callback);
    // Called once per Quit(), after every object was destroyed (every quit, disable and destroy hook has
    // run): stores that write in the background save what is still pending and end their writers here,
    // so that nothing of theirs runs after the host's main returns.
    [[nodiscard]] static SubscriptionId SubscribeQuitFinished(std::function<void()> callback);
    static void Unsubscribe(SubscriptionId id);

    // The app's data folder (created on first use). See EngineConfig::dataPath for how it is chosen.
    static const std::filesystem::path& DataPath();
    // Whether the app can keep its data: the data folder exists (made when missing), is a folder and can be
    // written. Empty when it can, else the reason ("cannot create it: …", "it is not a folder", "it
    // cannot be written: Read-only file system"). The host refuses to run on a folder it cannot use.
    static std::string DataPathProblem();
    // The default when no folder is configured: $NIMBO_DATA_DIR, else $XDG_DATA_HOME/nimbo, else
    // $HOME/.local/share/nimbo, else ./nimbo-data.
    static std::filesystem::path DefaultDataPath();

    static InternetReachability Reachability();
    static void SetReachability(InternetReachability reachability);
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor() { return Platform() == RuntimePlatform::DesktopEditor; }

    // Frames per second the host aims at; -1 means the platform default (the host then uses 60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The display's refresh rate in Hz; 0 means not known yet.
    static int DisplayRefreshRate();
    static void SetDisplayRefreshRate(int hertz);

    // Hands a web address to the device's browser. Only an "http://" or "https://" address without blanks
    // or control characters is handed on (true); anything else is refused with an error and opens nothing.
    // The desktop has no browser hand-off: the address is logged as "App.OpenURL: <url>".
    static bool OpenURL(std::string_view url);

    static const std::string& Version();
    static void SetVersion(std::string version);
    static const std::string& ProductName();
    static void SetProductName(std::string name);
};

}  // namespace engine

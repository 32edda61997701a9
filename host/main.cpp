// The game executable: starts the engine, loads the boot scene (which loads the merge scene) and runs the
// frame loop on the wall clock in a desktop window (the mouse as a touch, Escape as the back button, the
// window's size as the screen's) until the window closes or SIGINT/SIGTERM arrives. Where no display is
// available (no DISPLAY or WAYLAND_DISPLAY), and with --headless, it plays the demo game
// (resources/Scripts/demo.txt) headless instead, with the game's own ads (the fake network unattended).
// With --frames N it runs N frames at the target frame rate on a manual clock, without sleeping. With --script FILE it plays the merge game from a script of
// timed touches (modes/merge/scenario/MergeScript.h) on a manual clock, logging what happens on the board,
// until the script quits; then it prints the board's hash. With --screenshot FILE either run is drawn
// offscreen and its last frame written as a PNG (alone: once the boot has handed over to the merge scene). In
// a window it tells the engine whether the network is reachable, as a phone would. The options are the rows
// of host/Options.cpp.
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ads/networks/fake/FakeAdsService.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "modes/merge/scenario/MergeScript.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "host/ConsoleLog.h"
#include "host/NetworkProbe.h"
#include "host/Options.h"
#include "modes/blocks/scene/BreakScene.h"
#include "modes/pegfall/scene/PegfallScene.h"
#include "sdk/core/Settings.h"
#include "shell/cheat/CheatPanel.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void OnStopSignal(int) {
    gStopRequested = 1;
}

// A screenshot run given neither --frames nor --script draws the merge scene this many frames after its
// board is up (the boot's loading window gone), giving up on the boot after a minute.
constexpr int64_t kScreenshotSettleFrames = 30;
constexpr double kScreenshotBootLimitSeconds = 60.0;
// How often a wall-clock run asks the system whether the network is reachable.
constexpr std::chrono::seconds kNetworkProbeInterval{2};
// Played headless when there is no display (or with --headless) and no run was asked for.
constexpr const char* kDemoScript = "Scripts/demo.txt";

int FramesPerSecond() {
    const int target = engine::App::TargetFrameRate();
    return target > 0 ? target : 60;
}

// The wall-clock frame rate of a window: the target, else the display's.
int WindowFramesPerSecond() {
    if (engine::App::TargetFrameRate() > 0) return engine::App::TargetFrameRate();
    const int display = engine::App::DisplayRefreshRate();
    return display > 0 ? display : 60;
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return true;
    return false;
}

void InstallSignalHandlers() {
    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Number and date texts must not depend on the user's locale.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<host::Options> parsed = host::ParseOptions(host::OptionTable(), args, &error);
    if (!parsed) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), host::Usage(host::OptionTable()).c_str());
        return 2;
    }
    const host::Options& options = *parsed;
    if (options.help) {
        std::fputs(host::Usage(host::OptionTable()).c_str(), stdout);
        return 0;
    }

    const engine::LogSubscription sink = host::AttachConsoleLog();
    // Nothing asked of the run and no window to play in: the demo game plays headless instead.
    std::filesystem::path scriptFile = options.script;
    const bool runAsked = options.frames || !options.script.empty() || !options.screenshot.empty() || !options.level.empty();
    if (!runAsked && (options.headless || !DisplayAvailable())) {
        scriptFile = engine::Resources::Root() / kDemoScript;
        engine::Log::Info(engine::Concat(
            {"Host: ", options.headless ? "headless" : "no display (DISPLAY and WAYLAND_DISPLAY are unset)",
             "; playing the demo game (", scriptFile.string(), ")"}));
    }
    std::optional<MergeScenario::Script> script;
    if (!scriptFile.empty()) {
        script = MergeScenario::LoadScript(scriptFile, &error);
        if (!script) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            engine::Log::Unsubscribe(sink);
            return 2;
        }
        // The demo played in place of a window plays with the game's own ads, as a player's run does.
        if (options.script.empty()) script->gameAds = true;
    }
    // A scripted run starts from a fresh data folder, so it plays the same way every time.
    const bool temporaryData = script && options.dataDir.empty();
    engine::EngineConfig config;
    config.dataPath = temporaryData ? std::filesystem::temp_directory_path() /
                                          ("nimbo-script-" + std::to_string(::getpid()))
                                    : options.dataDir;
    if (temporaryData) std::filesystem::remove_all(config.dataPath);
    const bool screenshot = !options.screenshot.empty();
    // A fixed number of frames (--frames), else the merge scene for a screenshot when no script plays.
    // (Plain values: GCC 12 at -O3 reports a false maybe-uninitialized read of a std::optional built here.)
    const bool fixedFrames = options.frames.has_value();
    const int64_t frameCount = fixedFrames ? *options.frames : 0;
    const bool screenshotOfTheGame = screenshot && !script && !fixedFrames;
    const bool wallClock = !fixedFrames && !script && !screenshotOfTheGame;
    if (wallClock) config.timeSource = std::make_shared<engine::SteadyTimeSource>();
    sdk::Settings::UseFile(options.sdkConfig);
    engine::Engine::Reset(config);
    engine::Engine& engine = engine::Engine::Instance();
    if (const std::string problem = engine::App::DataPathProblem(); !problem.empty()) {
        // Playing on would lose every coin and score the moment the app ends.
        std::fprintf(stderr, "game: cannot keep the app's data in \"%s\": %s\n",
                     engine::App::DataPath().c_str(), problem.c_str());
        engine::Engine::Shutdown();
        engine::Log::Unsubscribe(sink);
        return 1;
    }
    // Read at launch, so that a broken settings file is reported before the game starts.
    (void)sdk::Settings::Current();
    InstallSignalHandlers();
    CheatSystem::CheatPanel::Install();
    // The play scenes beside the merge game's, which the boot registers with its own.
    BreakMode::BreakScene::Register();
    // The drop-ball scene is in the game; a level file given opens it once the boot is done (a file that is
    // not a level has said so in one line, and the game stays home).
    Pegfall::PegfallScene::Register();
    if (!options.level.empty()) (void)Pegfall::PegfallScene::PlayLevelFile(options.level);
    if (options.size) engine::Screen::SetSize(options.size->width, options.size->height);
    if (const std::optional<host::ScreenSize> insets = options.safeInsets) {
        const float height = static_cast<float>(engine::Screen::Height() - insets->width - insets->height);
        engine::Screen::SetSafeArea({0.0f, static_cast<float>(insets->height),
                                     static_cast<float>(engine::Screen::Width()), height > 0.0f ? height : 0.0f});
    }
    // A run on the manual clock shows its frames at the rate it steps them.
    if (!wallClock) engine::App::SetDisplayRefreshRate(FramesPerSecond());
    host::NetworkProbe network(kNetworkProbeInterval);

    bool window = false;
    if (wallClock) {
        engine::WindowSettings settings;
        if (options.size) {
            settings.width = options.size->width;
            settings.height = options.size->height;
        }
        window = engine::Presenter::OpenWindow(settings);
        if (!window) engine::Log::Info("Host: no window could be opened; running headless until stopped");
    }
    // Without a window nobody can press the fake network's placeholders: it answers its shows itself.
    Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService::SetUnattended(!window);
    if (screenshot && !engine::Presenter::StartOffscreen()) {
        engine::Engine::Shutdown();
        engine::Log::Unsubscribe(sink);
        return 1;
    }

    if (script) {
        engine::Log::Info(engine::Concat({"Host: playing ", scriptFile.string()}));
        MergeScenario::Play(*script);
        // The player quits a second after its last command; the cap only guards against a stuck run.
        const double cap = (script->EndTime() + 60.0) * FramesPerSecond();
        for (double frame = 0; frame < cap && engine::App::IsPlaying() && gStopRequested == 0; ++frame)
            engine.Step(1.0 / FramesPerSecond());
    } else if (fixedFrames) {
        MergeScenario::Boot(std::nullopt);
        for (int64_t i = 0; i < frameCount && engine::App::IsPlaying() && gStopRequested == 0; ++i)
            engine.Step(1.0 / FramesPerSecond());
    } else if (screenshotOfTheGame) {
        MergeScenario::Boot(std::nullopt);
        const double cap = kScreenshotBootLimitSeconds * FramesPerSecond();
        for (double frame = 0;
             frame < cap && engine::App::IsPlaying() && gStopRequested == 0 && !MergeScenario::IsBoardUp(); ++frame)
            engine.Step(1.0 / FramesPerSecond());
        for (int64_t i = 0; i < kScreenshotSettleFrames && engine::App::IsPlaying() && gStopRequested == 0; ++i)
            engine.Step(1.0 / FramesPerSecond());
    } else if (window) {
        // The player's game: the home panel's play button, the game's own ads.
        MergeScenario::Boot(std::nullopt);
        using Clock = std::chrono::steady_clock;
        Clock::time_point next = Clock::now();
        while (engine::App::IsPlaying() && gStopRequested == 0) {
            network.Update(Clock::now());
            engine::Presenter::PumpEvents();  // closing the window quits the app here
            if (!engine::App::IsPlaying()) break;
            const bool drawn = !engine::App::IsPaused();
            engine.RunFrame();
            // A frame presented in step with the display waited for it already.
            if (drawn && engine::Presenter::WaitsForDisplay()) {
                next = Clock::now();
                continue;
            }
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / WindowFramesPerSecond()));
            const Clock::time_point now = Clock::now();
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    } else {
        MergeScenario::Boot(std::nullopt);
        using Clock = std::chrono::steady_clock;
        Clock::time_point next = Clock::now();
        while (engine::App::IsPlaying() && gStopRequested == 0) {
            network.Update(Clock::now());
            engine.RunFrame();
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / FramesPerSecond()));
            const Clock::time_point now = Clock::now();
            if (next < now) next = now;  // fell behind: do not try to catch up in a burst
            std::this_thread::sleep_until(next);
        }
    }
    if (gStopRequested != 0) engine::Log::Info("Host: stop signal received");
    // The picture is the last frame drawn, before the quit's teardown empties the scene.
    const bool written = !screenshot || engine::Presenter::SavePng(options.screenshot);
    if (written && screenshot) engine::Log::Info(engine::Concat({"Host: wrote ", options.screenshot.string()}));
    if (engine::App::IsPlaying()) engine::App::Quit();  // quit hooks, preference flush, teardown
    // A failure the game could not start past (a broken designer table) ends the process with its status.
    const int status = engine::App::ExitStatus();
    engine::Engine::Shutdown();
    engine::Log::Unsubscribe(sink);
    if (temporaryData) {
        std::error_code ignored;
        std::filesystem::remove_all(config.dataPath, ignored);
    }
    return written ? status : 1;
}

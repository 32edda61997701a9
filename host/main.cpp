// The game executable, headless: starts the engine, loads the boot scene (which loads the merge scene) and
// runs the frame loop on the wall clock until the app quits or SIGINT/SIGTERM arrives. With --frames N it
// runs N frames at the target frame rate on a manual clock, without sleeping. With --script FILE it plays
// the merge game from a script of timed touches (app/scenario/MergeScript.h) on a manual clock, logging
// what happens on the board, until the script quits; then it prints the board's hash.
// The options are the rows of host/Options.cpp.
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

#include "app/scenario/MergeScenario.h"
#include "app/scenario/MergeScript.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "host/Options.h"
#include "sdk/core/Settings.h"

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void OnStopSignal(int) {
    gStopRequested = 1;
}

int FramesPerSecond() {
    const int target = engine::App::TargetFrameRate();
    return target > 0 ? target : 60;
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

    const engine::LogSubscription sink = engine::Log::AttachStderrSink();
    std::optional<MergeScenario::Script> script;
    if (!options.script.empty()) {
        script = MergeScenario::LoadScript(options.script, &error);
        if (!script) {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            engine::Log::Unsubscribe(sink);
            return 2;
        }
    }
    // A scripted run starts from a fresh data folder, so it plays the same way every time.
    const bool temporaryData = script && options.dataDir.empty();
    engine::EngineConfig config;
    config.dataPath = temporaryData ? std::filesystem::temp_directory_path() /
                                          ("nimbo-script-" + std::to_string(::getpid()))
                                    : options.dataDir;
    if (temporaryData) std::filesystem::remove_all(config.dataPath);
    if (!options.frames && !script) config.timeSource = std::make_shared<engine::SteadyTimeSource>();
    sdk::Settings::UseFile(options.sdkConfig);
    engine::Engine::Reset(config);
    engine::Engine& engine = engine::Engine::Instance();
    // Read at launch, so that a broken settings file is reported before the game starts.
    (void)sdk::Settings::Current();
    InstallSignalHandlers();

    if (script) {
        engine::Log::Info(engine::Concat({"Host: playing ", options.script.string()}));
        MergeScenario::Play(*script);
        // The player quits a second after its last command; the cap only guards against a stuck run.
        const double cap = (script->EndTime() + 60.0) * FramesPerSecond();
        for (double frame = 0; frame < cap && engine::App::IsPlaying() && gStopRequested == 0; ++frame)
            engine.Step(1.0 / FramesPerSecond());
    } else if (options.frames) {
        MergeScenario::Boot(std::nullopt);
        for (int64_t i = 0; i < *options.frames && engine::App::IsPlaying() && gStopRequested == 0; ++i)
            engine.Step(1.0 / FramesPerSecond());
    } else {
        MergeScenario::Boot(std::nullopt);
        using Clock = std::chrono::steady_clock;
        Clock::time_point next = Clock::now();
        while (engine::App::IsPlaying() && gStopRequested == 0) {
            engine.RunFrame();
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / FramesPerSecond()));
            const Clock::time_point now = Clock::now();
            if (next < now) next = now;  // fell behind: do not try to catch up in a burst
            std::this_thread::sleep_until(next);
        }
    }
    if (gStopRequested != 0) engine::Log::Info("Host: stop signal received");
    if (engine::App::IsPlaying()) engine::App::Quit();  // quit hooks, preference flush, teardown
    engine::Engine::Shutdown();
    engine::Log::Unsubscribe(sink);
    if (temporaryData) {
        std::error_code ignored;
        std::filesystem::remove_all(config.dataPath, ignored);
    }
    return 0;
}

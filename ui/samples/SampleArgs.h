#pragma once
// The screenshot start-up the samples share: their options ([OPTION TARGET] [--size WxH], OPTION being the
// sample's own, e.g. --screenshot FILE or --screenshots DIR), the engine started on a fresh data folder at
// the asked screen size, drawing offscreen only when a screenshot is asked for, and the screenshot itself.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/samples/SampleCheck.h"

namespace ui::samples {

struct Args {
    std::string screenshot;  // the screenshot option's target; empty: draw nothing
    int width = 1080;
    int height = 1920;
};

// False (usage printed) on an unknown argument. `target` names the option's argument in the usage line.
inline bool ParseArgs(int argc, char** argv, Args& args, std::string_view option = "--screenshot",
                      std::string_view target = "FILE") {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == option && i + 1 < argc) {
            args.screenshot = argv[++i];
        } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &args.width, &args.height) == 2) {
        } else {
            const std::string usage(option);
            const std::string what(target);
            std::fprintf(stderr, "usage: %s [%s %s] [--size WxH]\n", argv[0], usage.c_str(), what.c_str());
            return false;
        }
    }
    return true;
}

// A data folder of this run's own, emptied: "<temp>/nimbo-sample-<name>-<pid>", so that runs side by side
// and earlier runs leave no saves behind.
inline std::filesystem::path FreshDataPath(std::string_view name) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("nimbo-sample-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    return path;
}

// Resets the engine with `config` and sizes the screen; drawing starts only for a screenshot.
inline void StartEngine(const Args& args, const engine::EngineConfig& config = {}) {
    engine::Engine::Reset(config);
    engine::Screen::SetSize(args.width, args.height);
    if (!args.screenshot.empty()) engine::Presenter::StartOffscreen();
}

// Writes the last frame to `file`, checked as `what`; prints "wrote FILE" once written.
inline bool SaveScreenshot(const std::string& file, const char* what) {
    const bool saved = engine::Presenter::SavePng(file);
    engine::samples::Check(saved, what);
    if (saved) std::printf("wrote %s\n", file.c_str());
    return saved;
}

}  // namespace ui::samples

// A game process for the kill test to end with SIGKILL: over the data folder given as its first argument
// it sets the preference "cash" to its third argument, steps frames at 60 a second for the number of
// seconds given as its second argument, and then (when that was a second or more) waits until the store's
// writer thread has put the value on disk. It reports with one byte on its standard output and waits to
// be killed: it never flushes or quits.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Preferences.h"

namespace {

bool OnDisk(const std::string& text) {
    std::ifstream in(engine::Preferences::FilePath(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str().find(text) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    engine::EngineConfig config;
    config.dataPath = argv[1];
    engine::Engine::Reset(config);
    engine::Engine& engine = engine::Engine::Instance();
    constexpr double kFrame = 1.0 / 60.0;
    engine.Step(kFrame);
    const int value = std::atoi(argv[3]);
    engine::Preferences::SetInt("cash", value);
    const int frames = static_cast<int>(std::atof(argv[2]) * 60.0 + 0.5);
    engine.StepFrames(frames, kFrame);
    if (frames >= 60) {
        // The write is on the writer thread: wait for its effect, not for time to pass (bounded).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const std::string expected = "\"int\": " + std::to_string(value);
        while (!OnDisk(expected)) {
            if (std::chrono::steady_clock::now() > giveUp) return 3;
            std::this_thread::yield();
        }
    }
    if (::write(STDOUT_FILENO, "k", 1) != 1) return 4;
    for (;;) ::pause();
}

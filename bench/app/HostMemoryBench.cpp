// The shipped game's memory over a long session: the host's play (MergeScenario, the merge scene with
// the game's own seams, nothing recording) driven for 100,000 frames at 60 frames a second (about 28
// minutes of play: a drop every 0.8 s across the board, a revive every minute, so games end and go on).
// The heap in use is read after 10,000 frames (the board and its pools have grown to their working size)
// and every 10,000 frames after; reported: heap_kb at 10,000 and at 100,000 frames and their ratio
// (flat: 1.0; a record that grows with play shows as a ratio well above it).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/scenario/MergeScenario.h"
#include "app/scenario/MergeScript.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 100000;
constexpr int kWarmFrames = 10000;
constexpr int kSampleEvery = 10000;

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / ("nimbo-bench-memory-" + std::to_string(::getpid()));
    config.resourcesRoot = NIMBO_BENCH_RESOURCES_DIR;
    return config;
}

MergeScenario::Script LongSession() {
    using MergeScenario::Command;
    using MergeScenario::CommandKind;
    MergeScenario::Script script;
    script.seed = 7;
    script.commands.push_back(Command{0.5, CommandKind::Play});
    const double end = kFrames * kFrame;
    uint32_t x = 12345;
    for (double at = 1.5; at < end; at += 0.8) {
        x = x * 1103515245u + 12345u;  // the drop places repeat the same way every run
        const float worldX = -3.4f + 6.8f * static_cast<float>((x >> 16) & 0x7FFFu) / 32767.0f;
        script.commands.push_back(Command{at, CommandKind::Drop, worldX});
        if (static_cast<int>(at) % 60 == 0 && static_cast<int>(at - 0.8) % 60 != 0)
            script.commands.push_back(Command{at + 0.1, CommandKind::Revive});
    }
    return script;
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_HostMemory_100000Frames(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine::Reset(Config());
        Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
        MergeScenario::Play(LongSession(), MergeScenario::PlayOptions{false, -1.0});
        engine::Engine& engine = engine::Engine::Instance();
        size_t warm = 0;
        size_t peak = 0;
        size_t last = 0;
        for (int frame = 1; frame <= kFrames; ++frame) {
            engine.Step(kFrame);
            if (frame == kWarmFrames) warm = HeapInUse();
            if (frame >= kWarmFrames && frame % kSampleEvery == 0) {
                last = HeapInUse();
                peak = std::max(peak, last);
            }
        }
        state.counters["heap_kb_10k"] = static_cast<double>(warm) / 1024.0;
        state.counters["heap_kb_100k"] = static_cast<double>(last) / 1024.0;
        state.counters["heap_kb_peak"] = static_cast<double>(peak) / 1024.0;
        state.counters["ratio_100k_to_10k"] = warm > 0 ? static_cast<double>(last) / static_cast<double>(warm) : 0.0;
        engine::Engine::Shutdown();
    }
    std::filesystem::remove_all(Config().dataPath);
}

}  // namespace

BENCHMARK(BM_HostMemory_100000Frames)->Unit(benchmark::kSecond)->Iterations(1);

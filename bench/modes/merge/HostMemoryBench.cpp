// The shipped game's memory over a long session: the host's play (MergeScenario, the merge scene with
// the game's own seams, nothing recording) driven for 100,000 frames at 60 frames a second (about 28
// minutes of play: a drop every 0.8 s across the board, a revive every minute, so games end and go on).
// The heap in use is read every 500 frames. The board's own size swings with the number of balls on it,
// so each window reports its lowest reading (the board at its emptiest, after a revive): heap_kb_early
// over frames 10,000-20,000 (the pools have grown to their working size), heap_kb_late over frames
// 90,000-100,000, and late / early (flat: 1.0). The baseline plays the same session with the sound
// output's recording double from tests/ installed and the engine's audio play record on, as a build that
// kept records would: its ratio shows what a growing record looks like.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "modes/merge/scenario/MergeScenario.h"
#include "modes/merge/scenario/MergeScript.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "tests/services/Recorders.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 100000;
constexpr int kSampleEvery = 500;
constexpr int kEarlyFrom = 10000;
constexpr int kEarlyTo = 20000;
constexpr int kLateFrom = 90000;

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

void PlayLongSession(benchmark::State& state, bool recording) {
    for (auto _ : state) {
        engine::Engine::Reset(Config());
        Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
        if (recording) {
            engine::AudioSystem::Get().SetRecording(true);
            (void)services::test::RecordingSound::Install();
        }
        MergeScenario::Play(LongSession(), MergeScenario::PlayOptions{false, -1.0});
        engine::Engine& engine = engine::Engine::Instance();
        size_t early = SIZE_MAX;
        size_t late = SIZE_MAX;
        for (int frame = 1; frame <= kFrames; ++frame) {
            engine.Step(kFrame);
            if (frame % kSampleEvery != 0) continue;
            const size_t heap = HeapInUse();
            if (frame >= kEarlyFrom && frame < kEarlyTo) early = std::min(early, heap);
            if (frame >= kLateFrom) late = std::min(late, heap);
        }
        state.counters["heap_kb_early"] = static_cast<double>(early) / 1024.0;
        state.counters["heap_kb_late"] = static_cast<double>(late) / 1024.0;
        state.counters["late_to_early"] = static_cast<double>(late) / static_cast<double>(early);
        engine::Engine::Shutdown();
    }
    std::filesystem::remove_all(Config().dataPath);
}

void BM_HostMemory_RecordingSeams_100000Frames(benchmark::State& state) {
    PlayLongSession(state, true);
}

void BM_HostMemory_100000Frames(benchmark::State& state) {
    PlayLongSession(state, false);
}

}  // namespace

BENCHMARK(BM_HostMemory_RecordingSeams_100000Frames)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_HostMemory_100000Frames)->Unit(benchmark::kSecond)->Iterations(1);

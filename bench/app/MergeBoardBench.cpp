// The merge game's cost per frame: the merge scene with 60 dropped balls (40 resting in a pile, 20
// falling onto it; merges are topped up from the top, so 60 stay on the board) run for 1,000 engine
// frames at 60 frames a second, against the same box with 60 plain physics balls (bodies and colliders
// only, no game code) run the same way. Reported per frame: game_us, physics_us and their ratio
// (game / physics). The boot and the pile's settling are not timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/board/BallItem.h"
#include "app/board/GameManager.h"
#include "app/board/GameSpawner.h"
#include "app/data/MergeBoardData.h"
#include "app/scenario/MergeScenario.h"
#include "app/scenes/MergeScenes.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 1000;
constexpr int kBalls = 60;
constexpr int kResting = 40;
constexpr int kLevels = 4;  // balls of levels 0 to 3
constexpr double kSettleSeconds = 3.0;

struct Placement {
    int level;
    engine::Vector3 position;
};

// Resting balls in rows from the floor; falling ones in a column of drops above the box.
std::vector<Placement> Layout(const MergeBoardData& board, bool falling) {
    std::vector<Placement> out;
    const float left = board.box.leftWallX + board.box.wallWidth * 0.5f + 0.5f;
    const float width = board.box.rightWallX - board.box.leftWallX - board.box.wallWidth - 1.0f;
    const float floorTop = board.box.floorY + board.box.floorHeight * 0.5f;
    const int first = falling ? kResting : 0;
    const int last = falling ? kBalls : kResting;
    for (int i = first; i < last; ++i) {
        const int level = i % kLevels;
        const float x = left + static_cast<float>((i * 37) % 100) / 100.0f * width;
        const float y = falling ? board.dangerLineY + 1.0f + 0.8f * static_cast<float>(i - kResting)
                                : floorTop + 0.6f + 0.9f * static_cast<float>(i / 8);
        out.push_back({level, {x, y, 0.0f}});
    }
    return out;
}

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / ("nimbo-bench-" + std::to_string(::getpid()));
    config.resourcesRoot = NIMBO_BENCH_RESOURCES_DIR;
    return config;
}

double TimeFrames(const std::function<void()>& everyFrame) {
    engine::Engine& engine = engine::Engine::Instance();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        everyFrame();
        engine.Step(kFrame);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Settle() {
    engine::Engine::Instance().StepFrames(static_cast<int>(kSettleSeconds / kFrame), kFrame);
}

// The merge scene, playing, with the board's balls; the danger line is out of reach so the game runs on.
double RunGame() {
    engine::Engine::Reset(Config());
    Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
    MergeScenario::Boot(1);
    engine::Engine::Instance().StepFrames(2, kFrame);
    MergeScenario::PlayGame();
    engine::Engine::Instance().StepFrames(40, kFrame);
    GameManager& manager = *GameManager::Instance();
    manager.SetMaxPos(1.0e6f);
    GameSpawner& spawner = *manager.spawner;
    const engine::Ref<MergeBoardData> board = MergeBoardData::Load();
    for (const Placement& p : Layout(*board, false)) spawner.SpawnBallActive(p.level, p.position)->Hit = true;
    Settle();
    for (const Placement& p : Layout(*board, true)) (void)spawner.SpawnBallActive(p.level, p.position);
    int next = 0;
    const float topY = board->dangerLineY + 2.0f;
    return TimeFrames([&] {
        size_t dropped = 0;
        for (const engine::Ref<BallItem>& item : spawner.items)
            if (const BallItem* ball = item.Get(); ball != nullptr && ball->Triggerable) ++dropped;
        if (dropped < kBalls) {
            const float x = -3.0f + static_cast<float>((next * 53) % 60) / 10.0f;
            (void)spawner.SpawnBallActive(next % kLevels, {x, topY, 0.0f});
            ++next;
        }
    });
}

void PlainBall(const MergeBoardData& board, const Placement& p) {
    engine::Ref<engine::SceneObject> ball = engine::SceneObject::Create("Ball");
    ball->GetTransform().SetPosition(p.position);
    engine::Ref<engine::PhysicsBody> body = ball->AddComponent<engine::PhysicsBody>();
    body->SetUseAutoMass(true);
    body->SetGravityScale(BallItem::kDroppedGravityScale);
    (void)ball->AddComponent<engine::CircleShape>(board.ballRadius[static_cast<size_t>(p.level)]);
}

void StaticBox(engine::Vector2 center, engine::Vector2 size) {
    engine::Ref<engine::SceneObject> box = engine::SceneObject::Create("Box");
    box->GetTransform().SetPosition(engine::Vector3(center));
    (void)box->AddComponent<engine::BoxShape>(size);
}

// The same box and balls as bodies and colliders only.
double RunPhysics() {
    engine::Engine::Reset(Config());
    engine::Scenes::Register({"Physics", 0, [](engine::Scene) {}});
    (void)engine::Scenes::Load("Physics");
    const engine::Ref<MergeBoardData> board = MergeBoardData::Load();
    const MergeBoardData::Box& b = board->box;
    const float wallY = b.floorY + b.wallHeight * 0.5f;
    StaticBox({b.leftWallX, wallY}, {b.wallWidth, b.wallHeight});
    StaticBox({b.rightWallX, wallY}, {b.wallWidth, b.wallHeight});
    StaticBox({0.0f, b.floorY}, {b.floorWidth, b.floorHeight});
    for (const Placement& p : Layout(*board, false)) PlainBall(*board, p);
    Settle();
    for (const Placement& p : Layout(*board, true)) PlainBall(*board, p);
    return TimeFrames([] {});
}

void BM_MergeBoard_60Balls_1000Frames(benchmark::State& state) {
    double game = 0.0;
    double physics = 0.0;
    for (auto _ : state) {
        const double seconds = RunGame();
        physics += RunPhysics();
        game += seconds;
        state.SetIterationTime(seconds);
    }
    engine::Engine::Shutdown();
    std::filesystem::remove_all(Config().dataPath);
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["game_us"] = game / frames * 1e6;
    state.counters["physics_us"] = physics / frames * 1e6;
    state.counters["ratio"] = physics > 0.0 ? game / physics : 0.0;
}
BENCHMARK(BM_MergeBoard_60Balls_1000Frames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

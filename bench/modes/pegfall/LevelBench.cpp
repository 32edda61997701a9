// A drop-ball level's cost per frame against the physics it steps. A level of 100 pieces (crates, barrels,
// walls and rocks in rows, too strong to break) on the shipped board with 30 balls falling through them,
// a new ball dropped from the top whenever merges leave fewer than 30; 1,000 engine frames at 50 a second
// (the physics step). Only the engine frames are timed. Reported per frame:
//   level_us   the level's engine frame (pieces, balls, merges, shooter, effects, the engine around them);
//   step_us    the Box2D step inside those frames;
//   x_step     level_us / step_us;
//   plain_us   a minimal loop on Box2D alone with the same bodies (the board's walls, the pieces, the effects'
//              sensors and the balls as they were when the timing began, and the level's new balls added
//              at the same frames; merges are not replayed, so it keeps every ball) stepped as many times;
//   x_plain    level_us / plain_us (goal: at most 1.3).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/level/LevelDataParser.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PuzzleScene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 0.02;
constexpr int kFrames = 1000;
constexpr int kPieces = 100;
constexpr int kBalls = 30;
constexpr float kSettleSeconds = 2.0f;

// 100 strong pieces in ten staggered rows of ten, small enough to leave lanes for the balls; 30 balls above.
std::string LevelText() {
    const char* kinds[] = {"PieceLayerBoxDef", "PieceLayerBarrelDef", "PieceLayerDestructibleBoardWallDef", "PieceLayerRockDef"};
    std::ostringstream text;
    text << R"({"_levelData": {"_availableMoves": 9999, "_levelShooterData": {"_startTier": 1},)"
         << R"("_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "Boards/LevelBoard_1"}], "_pieces": [)";
    int id = 1;
    for (int i = 0; i < kPieces; ++i, ++id) {
        const int row = i / 10;
        const int column = i % 10;
        const float x = -2.6f + static_cast<float>(column) * 0.58f + (row % 2 == 0 ? 0.0f : 0.29f);
        const float y = -5.0f + static_cast<float>(row) * 0.8f;
        text << (i == 0 ? "" : ",") << R"({"_position": {"x": )" << x << R"(, "y": )" << y << R"(}, "_id": )" << id
             << R"(, "_pieceLayerDefinitions": [{"$type": ")" << kinds[i % 4] << R"(", "_size": 0.3, "_health": 100000}]})";
    }
    for (int i = 0; i < kBalls; ++i, ++id) {
        const float x = -2.4f + static_cast<float>(i % 8) * 0.68f;
        const float y = 3.0f + static_cast<float>(i / 8) * 0.7f;
        text << R"(,{"_position": {"x": )" << x << R"(, "y": )" << y << R"(}, "_id": )" << id
             << R"(, "_pieceValue": {"_pieceValueInScale": )" << (2 << (i % 3))
             << R"(}, "_pieceLayerDefinitions": [{"$type": "PieceLayerMergeDef"}]})";
    }
    text << "]}}}";
    return text.str();
}

void StartLevel() {
    engine::EngineConfig config;
    config.resourcesRoot = NIMBO_BENCH_RESOURCES_DIR;
    config.dataPath = std::filesystem::temp_directory_path() / ("nimbo-bench-pegfall-" + std::to_string(::getpid()));
    engine::Engine::Reset(config);
    engine::Random::InitState(11);
    (void)Nimbo::SaveGameSystem::SaveGame::Login();
    Pegfall::PuzzleScene::SetLevelToPlay(Pegfall::LevelDataParser::Parse(LevelText()));
    engine::Scenes::Register({"Bench Level", -1, [](engine::Scene) { (void)Pegfall::PuzzleScene::Build(Pegfall::PuzzleScene::LevelToPlay()); }});
    (void)engine::Scenes::Load("Bench Level");
    engine::Engine::Instance().StepFrames(static_cast<int>(kSettleSeconds / kFrame), kFrame);
}

struct Drop {
    int frame;
    b2Vec2 at;
    float radius;
};

// A new ball at the top when merges left fewer than 30 (untimed); kept for the plain loop to replay.
void KeepBalls(int frame, std::vector<Drop>& drops) {
    Pegfall::PegfallGamePlay* play = Pegfall::PegfallGamePlay::Current();
    if (play == nullptr) return;
    const size_t alive = play->pieceManager->GetAllBallPieceAlive().size();
    if (alive >= static_cast<size_t>(kBalls)) return;
    const float x = engine::Random::Range(-2.4f, 2.4f);
    const engine::Ref<Pegfall::BallPiece> ball =
        play->pieceManager->SpawnBallPiece_Alive(1 + engine::Random::Range(0, 3), {x, 4.0f, 0.0f});
    const engine::CircleShape* shape = ball != nullptr ? ball->GetComponent<engine::CircleShape>() : nullptr;
    if (shape != nullptr) drops.push_back({frame, {x, 4.0f}, shape->WorldRadius()});
}

void AddBall(b2World& world, const Drop& drop) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = drop.at;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = drop.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.4f;
    body->CreateFixture(&fixture);
}

// The bodies of the scene as plain Box2D bodies: every solid shape, on a body of its object's kind.
std::unique_ptr<b2World> PlainCopy() {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    for (engine::Shape* shape : engine::Scenes::FindComponents<engine::Shape>()) {
        if (!shape->Owner().ActiveInHierarchy()) continue;
        const engine::Transform& t = shape->GetTransform();
        const engine::PhysicsBody* owner = shape->GetComponent<engine::PhysicsBody>();
        b2BodyDef def;
        def.position = {t.Position().x, t.Position().y};
        def.angle = t.Rotation().EulerAngles().z * 3.14159265f / 180.0f;
        if (owner != nullptr) {
            def.type = owner->BodyType() == engine::BodyKind::Dynamic     ? b2_dynamicBody
                       : owner->BodyType() == engine::BodyKind::Kinematic ? b2_kinematicBody
                                                                          : b2_staticBody;
            def.gravityScale = owner->GravityScale();
        }
        b2Body* body = world->CreateBody(&def);
        const engine::Vector3 scale = t.LossyScale();
        b2FixtureDef fixture;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        b2PolygonShape box;
        b2CircleShape circle;
        if (const auto* rect = dynamic_cast<const engine::BoxShape*>(shape)) {
            box.SetAsBox(rect->Size().x * 0.5f * std::fabs(scale.x), rect->Size().y * 0.5f * std::fabs(scale.y));
            fixture.shape = &box;
        } else if (const auto* round = dynamic_cast<const engine::CircleShape*>(shape)) {
            circle.m_radius = round->Radius() * std::fabs(scale.x);
            fixture.shape = &circle;
        } else {
            continue;
        }
        fixture.isSensor = shape->IsTrigger();
        body->CreateFixture(&fixture);
    }
    return world;
}

void BM_LevelFrameVsBox2D(benchmark::State& state) {
    StartLevel();
    engine::detail::PhysicsWorld& physics = engine::detail::PhysicsWorld::Get();
    const int velocity = physics.velocityIterations;
    const int position = physics.positionIterations;
    double levelSeconds = 0.0;
    double stepSeconds = 0.0;
    double plainSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        std::unique_ptr<b2World> plain = PlainCopy();
        std::vector<Drop> drops;
        physics.stepSeconds = 0.0;
        physics.timeSteps = true;
        double level = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            const Clock::time_point start = Clock::now();
            engine::Engine::Instance().Step(kFrame);
            level += std::chrono::duration<double>(Clock::now() - start).count();
            KeepBalls(i, drops);
        }
        physics.timeSteps = false;
        double plainLoop = 0.0;
        size_t next = 0;
        for (int i = 0; i < kFrames; ++i) {
            const Clock::time_point start = Clock::now();
            plain->Step(static_cast<float>(kFrame), velocity, position);
            plainLoop += std::chrono::duration<double>(Clock::now() - start).count();
            for (; next < drops.size() && drops[next].frame == i; ++next) AddBall(*plain, drops[next]);
        }
        state.SetIterationTime(level);
        levelSeconds += level;
        stepSeconds += physics.stepSeconds;
        plainSeconds += plainLoop;
        frames += kFrames;
    }
    state.counters["level_us"] = levelSeconds / frames * 1e6;
    state.counters["step_us"] = stepSeconds / frames * 1e6;
    state.counters["x_step"] = stepSeconds > 0.0 ? levelSeconds / stepSeconds : 0.0;
    state.counters["plain_us"] = plainSeconds / frames * 1e6;
    state.counters["x_plain"] = plainSeconds > 0.0 ? levelSeconds / plainSeconds : 0.0;
    engine::Engine::Shutdown();
}

BENCHMARK(BM_LevelFrameVsBox2D)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

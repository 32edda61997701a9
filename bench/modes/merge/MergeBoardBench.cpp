// The merge game's cost per frame against the physics it steps. The merge scene plays with N balls on the
// board (N = 30, 60, 120, 240; 0 times the game's frame on an empty board, what no ball causes): a settled
// pile of two thirds of them, a column of drops falling onto it, and from then on a drop from above the
// pile whenever merges leave fewer than N dropped balls inside the box; 1,000 engine frames at 60 frames a
// second. Only the engine frames are timed (the bench's own counting and dropping between frames is not).
// Reported per frame:
//   game_us   the merge game's engine frame;
//   step_us   the Box2D step inside those same frames;
//   x_step    game_us / step_us: what the engine and the game cost beside the physics library (goal 1.1);
//   plain_us  the same box as plain bodies and shapes (no game code), replaying the game's drops, merge
//             results and removals at the same frames, so it holds the same balls over time (a ball the
//             pool hands out again under the same id counts as one removal and one new ball);
//   plain_step_us  the Box2D step inside the plain frames;
//   x_plain   game_us / plain_us;
//   min_us    the least a merge game's frame can cost: a loop written directly on Box2D with the board's
//             walls (as the game's scene placed them), radii, density, materials, gravity, fixed step and
//             the same drop rule, that steps and merges and does nothing else (a ball's bounce goes when it
//             first touches a ball, as in the game), stepped beside the game, the two taking turns at going
//             first in every other frame;
//   min_step_us   the Box2D step inside those frames; balls_min the balls it held on average;
//   x_minimal game_us / min_us, timed in the same frames (goal 1.2).
// The boot and the pile's settling are not timed, nor are the drops.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/data/MergeBoardData.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SurfaceMaterial.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 1000;
constexpr int kLevels = 2;  // drops of levels 0 and 1: 240 of them still fit in the box
constexpr double kSettleSeconds = 3.0;
constexpr int kBootFrames = 60 * 30;

struct Placement {
    int level;
    engine::Vector3 position;
};

// What happened to the board in one frame: balls that left it (by the game's id) and balls that came.
struct FrameEvents {
    std::vector<engine::ObjectId> gone;
    std::vector<std::pair<engine::ObjectId, Placement>> came;
};

struct BoxInside {
    float left;
    float right;
    float floorTop;
};

BoxInside Inside(const MergeBoardData& board) {
    const MergeBoardData::Box& b = board.box;
    return {b.leftWallX + b.wallWidth * 0.5f, b.rightWallX - b.wallWidth * 0.5f, b.floorY + b.floorHeight * 0.5f};
}

// The settled pile (two thirds) in rows from the floor, and the falling column above the danger line.
std::vector<Placement> Start(const MergeBoardData& board, int balls, bool falling) {
    std::vector<Placement> out;
    const BoxInside box = Inside(board);
    const float left = box.left + 0.5f;
    const float width = box.right - box.left - 1.0f;
    const int resting = balls * 2 / 3;
    const int first = falling ? resting : 0;
    const int last = falling ? balls : resting;
    for (int i = first; i < last; ++i) {
        const float x = left + static_cast<float>((i * 37) % 100) / 100.0f * width;
        const float y = falling ? board.dangerLineY + 1.0f + 0.8f * static_cast<float>(i - resting)
                                : box.floorTop + 0.6f + 0.9f * static_cast<float>(i / 8);
        out.push_back({i % kLevels, {x, y, 0.0f}});
    }
    return out;
}

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / ("nimbo-bench-" + std::to_string(::getpid()));
    config.resourcesRoot = NIMBO_BENCH_RESOURCES_DIR;
    return config;
}

// Closes the save databases first: an open one's writer still renames its temporary files in the folder.
// A removal that fails all the same leaves files behind, never ends the benchmark.
void RemoveData() {
    Nimbo::SaveGameSystem::SaveGame::CloseAll();
    std::error_code failed;
    std::filesystem::remove_all(Config().dataPath, failed);
}

engine::detail::PhysicsWorld& World() {
    return engine::detail::PhysicsWorld::Get();
}

void Settle() {
    engine::Engine::Instance().StepFrames(static_cast<int>(kSettleSeconds / kFrame), kFrame);
}

// A static box as the game's scene placed it: centre and half size in the world.
struct Wall {
    b2Vec2 center;
    b2Vec2 half;
};

std::vector<Wall> WallsOf(const BackgroundManager& box) {
    std::vector<Wall> walls;
    for (const engine::Ref<engine::SceneObject>& part : {box.left, box.right, box.bottom}) {
        const engine::SceneObject* object = part.Get();
        const engine::BoxShape* shape = object != nullptr ? object->GetComponent<engine::BoxShape>() : nullptr;
        if (shape == nullptr) continue;
        const engine::Vector3 at = object->GetTransform().Position();
        const engine::Vector3 scale = object->GetTransform().LossyScale();
        walls.push_back({{at.x, at.y}, {0.5f * shape->Size().x * scale.x, 0.5f * shape->Size().y * scale.y}});
    }
    return walls;
}

// The least a merge board's frame can do, written directly on Box2D: the fixed steps the frame's time
// calls for, and after each step the merges of the balls that began touching (the two balls of one level
// go, one of the next level comes at the lower one's place, at rest; two balls of the top level lose the
// lower one). A ball's bounce goes when it first touches another ball, as a game ball's material does.
class MinimalBoard final : public b2ContactListener {
public:
    MinimalBoard(const MergeBoardData& board, const std::vector<Wall>& walls)
        : world_(b2Vec2(engine::Physics::Gravity().x, engine::Physics::Gravity().y)),
          radius_(board.ballRadius),
          density_(board.ballDensity),
          normal_(board.normal),
          noBounce_(board.noBounce) {
        world_.SetContactListener(this);
        for (const Wall& wall : walls) {
            b2BodyDef def;
            def.position = wall.center;
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(wall.half.x, wall.half.y);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = engine::SurfaceMaterial::kDefaultFriction;
            fixture.restitution = engine::SurfaceMaterial::kDefaultBounciness;
            body->CreateFixture(&fixture);
        }
    }

    void Add(int level, b2Vec2 at, bool bounces) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.gravityScale = BallItem::kDroppedGravityScale;
        b2Body* body = world_.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = radius_[static_cast<size_t>(level)];
        const MergeBoardData::Material& material = bounces ? normal_ : noBounce_;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density_;
        fixture.friction = material.friction;
        fixture.restitution = material.bounciness;
        size_t index;
        if (free_.empty()) {
            index = balls_.size();
            balls_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        fixture.userData.pointer = index + 1;
        body->CreateFixture(&fixture);
        balls_[index] = {body, level, bounces};
        ++count_;
    }

    // One frame of `delta` seconds: its fixed steps, each followed by the merges it began.
    void Frame(double delta) {
        accumulator_ += delta;
        while (accumulator_ + kTolerance >= kFixedStep) {
            accumulator_ = std::max(0.0, accumulator_ - kFixedStep);
            if (timeSteps) {
                const Clock::time_point start = Clock::now();
                world_.Step(static_cast<float>(kFixedStep), 8, 3);
                stepSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            } else {
                world_.Step(static_cast<float>(kFixedStep), 8, 3);
            }
            Merge();
        }
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const Ball& ball : balls_)
            if (ball.body != nullptr) f(ball.body->GetPosition());
    }
    int Count() const { return count_; }

    bool timeSteps = false;
    double stepSeconds = 0.0;

private:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kTolerance = 1e-9;

    struct Ball {
        b2Body* body = nullptr;
        int level = 0;
        bool bounces = false;
    };

    void BeginContact(b2Contact* contact) override {
        const uintptr_t a = contact->GetFixtureA()->GetUserData().pointer;
        const uintptr_t b = contact->GetFixtureB()->GetUserData().pointer;
        if (a != 0 && b != 0) began_.push_back({a - 1, b - 1});
    }

    void StopBouncing(Ball& ball) {
        if (!ball.bounces) return;
        ball.bounces = false;
        b2Fixture* fixture = ball.body->GetFixtureList();
        fixture->SetRestitution(noBounce_.bounciness);
        fixture->SetFriction(noBounce_.friction);
        for (b2ContactEdge* e = ball.body->GetContactList(); e != nullptr; e = e->next) {
            e->contact->ResetRestitution();
            e->contact->ResetFriction();
        }
    }

    // The slot is reused after this step's merges only: a later pair of the step may still name it.
    void Remove(size_t index) {
        world_.DestroyBody(balls_[index].body);
        balls_[index].body = nullptr;
        freed_.push_back(index);
        --count_;
    }

    void Merge() {
        for (const auto& [a, b] : began_) {
            Ball& first = balls_[a];
            Ball& second = balls_[b];
            if (first.body == nullptr || second.body == nullptr) continue;
            StopBouncing(first);
            StopBouncing(second);
            if (first.level != second.level) continue;
            const bool firstLower = first.body->GetPosition().y < second.body->GetPosition().y;
            const size_t lower = firstLower ? a : b;
            const int level = first.level;
            const b2Vec2 at = balls_[lower].body->GetPosition();
            if (level >= GameSpawner::kMaxLevel) {
                Remove(lower);
                continue;
            }
            Remove(a);
            Remove(b);
            Add(level + 1, at, false);
        }
        began_.clear();
        free_.insert(free_.end(), freed_.begin(), freed_.end());
        freed_.clear();
    }

    b2World world_;
    std::vector<float> radius_;
    float density_;
    MergeBoardData::Material normal_;
    MergeBoardData::Material noBounce_;
    std::vector<Ball> balls_;
    std::vector<size_t> free_;
    std::vector<size_t> freed_;
    std::vector<std::pair<size_t, size_t>> began_;
    int count_ = 0;
    double accumulator_ = 0.0;
};

struct Timing {
    double frameSeconds = 0.0;
    double stepSeconds = 0.0;
    double ballsOnBoard = 0.0;  // summed over the frames
    double bodies = 0.0;        // dropped (game) or replayed (plain) balls, summed over the frames
    // The minimal board stepped beside the game (RunGame only).
    double minimalSeconds = 0.0;
    double minimalStepSeconds = 0.0;
    double minimalBalls = 0.0;
};

// One timed frame of the merge game, apart so that a profiler can be told to look at these frames only
// (callgrind --toggle-collect='*StepGame*').
[[gnu::noinline]] void StepGame(engine::Engine& engine) {
    engine.Step(kFrame);
}

// Steps `frames` engine frames, timing each; `between` runs untimed after each. With `minimal`, that board
// steps each frame too, timed apart, the two taking turns at going first.
template <class F>
[[gnu::noinline]] Timing TimeFrames(F&& between, MinimalBoard* minimal = nullptr) {
    engine::Engine& engine = engine::Engine::Instance();
    engine::detail::PhysicsWorld& world = World();
    world.stepSeconds = 0.0;
    world.timeSteps = true;
    if (minimal != nullptr) {
        minimal->stepSeconds = 0.0;
        minimal->timeSteps = true;
    }
    Timing timing;
    const auto game = [&] {
        const Clock::time_point start = Clock::now();
        if (minimal != nullptr) {
            StepGame(engine);
        } else {
            engine.Step(kFrame);
        }
        timing.frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto least = [&] {
        const Clock::time_point start = Clock::now();
        minimal->Frame(kFrame);
        timing.minimalSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (int i = 0; i < kFrames; ++i) {
        if (minimal == nullptr) {
            game();
        } else if (i % 2 == 0) {
            game();
            least();
        } else {
            least();
            game();
        }
        between(i);
    }
    world.timeSteps = false;
    timing.stepSeconds = world.stepSeconds;
    if (minimal != nullptr) {
        minimal->timeSteps = false;
        timing.minimalStepSeconds = minimal->stepSeconds;
    }
    return timing;
}

// Counts the activations of the ball it sits on, so the replay tells a ball the pool handed out again
// under the same id (recycled and respawned between two looks) from the one it was.
class Lives final : public engine::Component {
public:
    int count = 0;

protected:
    void OnEnable() override { ++count; }
};

int LivesOf(BallItem& ball) {
    engine::SceneObject& object = ball.Owner();
    Lives* lives = object.GetComponent<Lives>();
    if (lives == nullptr) lives = object.AddComponent<Lives>().Get();
    return lives != nullptr ? lives->count : 0;
}

bool InBox(const BoxInside& box, engine::Vector3 p) {
    return p.x > box.left && p.x < box.right && p.y > box.floorTop;
}

// The merge scene, playing, with `balls` on the board; the danger line is out of reach so the game runs on.
// Fills `events` with what each timed frame did to the board.
Timing RunGame(int balls, std::vector<FrameEvents>& events, std::vector<Placement>& initial,
               std::vector<engine::ObjectId>& initialIds) {
    // Every run boots a first launch: what an earlier run saved (its ads' state among it) would hold a
    // later boot back from the board.
    RemoveData();
    engine::Engine::Reset(Config());
    MergeScenario::Boot(1);
    // The boot's timeline hands over to the merge board after some seconds of game time.
    for (int frame = 0; frame < kBootFrames && !MergeScenario::IsBoardUp(); ++frame)
        engine::Engine::Instance().Step(kFrame);
    MergeScenario::PlayGame();
    engine::Engine::Instance().StepFrames(40, kFrame);
    GameManager& manager = *GameManager::Instance();
    manager.SetMaxPos(1.0e6f);
    GameSpawner& spawner = *manager.spawner;
    const engine::Ref<MergeBoardData> board = MergeBoardData::Load();
    const BoxInside box = Inside(*board);
    initial = Start(*board, balls, false);
    initialIds.clear();
    const BackgroundManager* walls = BackgroundManager::TryInstance();
    MinimalBoard minimal(*board, walls != nullptr ? WallsOf(*walls) : std::vector<Wall>{});
    for (const Placement& p : initial) {
        const engine::Ref<BallItem> ball = spawner.SpawnBallActive(p.level, p.position);
        ball->Hit = true;
        initialIds.push_back(ball.Id());
        minimal.Add(p.level, {p.position.x, p.position.y}, true);
    }
    Settle();
    for (int frame = 0; frame < static_cast<int>(kSettleSeconds / kFrame); ++frame) minimal.Frame(kFrame);
    const std::vector<Placement> column = Start(*board, balls, true);
    initial.insert(initial.end(), column.begin(), column.end());
    for (const Placement& p : column) {
        initialIds.push_back(spawner.SpawnBallActive(p.level, p.position).Id());
        minimal.Add(p.level, {p.position.x, p.position.y}, true);
    }

    // The dropped balls as of the last frame: by id, the activations of each.
    std::unordered_map<engine::ObjectId, int> known;
    for (const engine::Ref<BallItem>& item : spawner.items)
        if (BallItem* ball = item.Get(); ball != nullptr && ball->Triggerable) known[item.Id()] = LivesOf(*ball);
    events.assign(kFrames, {});
    int next = 0;
    int nextMinimal = 0;
    double onBoardSum = 0.0;
    double bodiesSum = 0.0;
    double minimalSum = 0.0;
    Timing timing = TimeFrames([&](int frame) {
        // The minimal board drops by the same rule.
        int minimalOnBoard = 0;
        float minimalTop = board->dangerLineY + 2.0f;
        minimal.ForEach([&](b2Vec2 p) {
            if (InBox(box, {p.x, p.y, 0.0f})) ++minimalOnBoard;
            minimalTop = std::max(minimalTop, p.y + 2.0f);
        });
        if (minimalOnBoard < balls) {
            const float x = -3.0f + static_cast<float>((nextMinimal * 53) % 60) / 10.0f;
            minimal.Add(nextMinimal % kLevels, {x, minimalTop}, true);
            ++nextMinimal;
        }
        minimalSum += minimal.Count();

        FrameEvents& now = events[static_cast<size_t>(frame)];
        std::unordered_map<engine::ObjectId, int> seen;
        int onBoard = 0;
        float top = board->dangerLineY + 2.0f;
        for (const engine::Ref<BallItem>& item : spawner.items) {
            BallItem* ball = item.Get();
            if (ball == nullptr || !ball->Triggerable) continue;
            const engine::Vector3 p = ball->GetTransform().Position();
            const int lives = LivesOf(*ball);
            seen[item.Id()] = lives;
            const auto before = known.find(item.Id());
            if (before == known.end() || before->second != lives) now.came.push_back({item.Id(), {ball->Level, p}});
            if (InBox(box, p)) ++onBoard;
            top = std::max(top, p.y + 2.0f);
        }
        for (const auto& [id, lives] : known)
            if (const auto after = seen.find(id); after == seen.end() || after->second != lives) now.gone.push_back(id);
        if (onBoard < balls) {
            const float x = -3.0f + static_cast<float>((next * 53) % 60) / 10.0f;
            const engine::Ref<BallItem> drop = spawner.SpawnBallActive(next % kLevels, {x, top, 0.0f});
            if (BallItem* ball = drop.Get()) {
                // A drop reusing the id of a ball that left this frame: that one is already listed gone.
                now.came.push_back({drop.Id(), {ball->Level, ball->GetTransform().Position()}});
                seen[drop.Id()] = LivesOf(*ball);
            }
            ++next;
        }
        onBoardSum += onBoard;
        bodiesSum += static_cast<double>(seen.size());
        known = std::move(seen);
    }, &minimal);
    timing.ballsOnBoard = onBoardSum;
    timing.minimalBalls = minimalSum;
    timing.bodies = bodiesSum;
    return timing;
}

engine::Ref<engine::SceneObject> PlainBall(const MergeBoardData& board, const Placement& p,
                                           const engine::Ref<engine::SurfaceMaterial>& material) {
    engine::Ref<engine::SceneObject> ball = engine::SceneObject::Create("Ball");
    ball->GetTransform().SetPosition(p.position);
    engine::Ref<engine::PhysicsBody> body = ball->AddComponent<engine::PhysicsBody>();
    body->SetUseAutoMass(true);
    body->SetGravityScale(BallItem::kDroppedGravityScale);
    body->SetSharedMaterial(material);
    (void)ball->AddComponent<engine::CircleShape>(board.ballRadius[static_cast<size_t>(p.level)]);
    return ball;
}

void StaticBox(engine::Vector2 center, engine::Vector2 size) {
    engine::Ref<engine::SceneObject> box = engine::SceneObject::Create("Box");
    box->GetTransform().SetPosition(engine::Vector3(center));
    (void)box->AddComponent<engine::BoxShape>(size);
}

// The same box and balls as bodies and shapes only, replaying `events` after each frame.
Timing RunPlain(const std::vector<Placement>& initial, const std::vector<engine::ObjectId>& initialIds,
                const std::vector<FrameEvents>& events, int balls) {
    engine::Engine::Reset(Config());
    engine::Scenes::Register({"Physics", 0, [](engine::Scene) {}});
    (void)engine::Scenes::Load("Physics");
    const engine::Ref<MergeBoardData> board = MergeBoardData::Load();
    const MergeBoardData::Box& b = board->box;
    const engine::Ref<engine::SurfaceMaterial> material =
        engine::DataAsset::Create<engine::SurfaceMaterial>(board->normal.friction, board->normal.bounciness);
    const float wallY = b.floorY + b.wallHeight * 0.5f;
    StaticBox({b.leftWallX, wallY}, {b.wallWidth, b.wallHeight});
    StaticBox({b.rightWallX, wallY}, {b.wallWidth, b.wallHeight});
    StaticBox({0.0f, b.floorY}, {b.floorWidth, b.floorHeight});
    // The plain balls by the id of the game's ball they stand for.
    std::unordered_map<engine::ObjectId, engine::Ref<engine::SceneObject>> byGameId;
    const size_t resting = static_cast<size_t>(balls * 2 / 3);
    for (size_t i = 0; i < resting; ++i) byGameId[initialIds[i]] = PlainBall(*board, initial[i], material);
    Settle();
    for (size_t i = resting; i < initial.size(); ++i) byGameId[initialIds[i]] = PlainBall(*board, initial[i], material);
    double bodiesSum = 0.0;
    Timing timing = TimeFrames([&](int frame) {
        const FrameEvents& now = events[static_cast<size_t>(frame)];
        for (const engine::ObjectId& id : now.gone) {
            auto it = byGameId.find(id);
            if (it == byGameId.end()) continue;
            engine::Destroy(it->second);
            byGameId.erase(it);
        }
        for (const auto& [id, placement] : now.came) byGameId[id] = PlainBall(*board, placement, material);
        bodiesSum += static_cast<double>(byGameId.size());
    });
    timing.bodies = bodiesSum;
    return timing;
}

void BM_MergeBoard(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    Timing game;
    Timing plain;
    for (auto _ : state) {
        std::vector<FrameEvents> events;
        std::vector<Placement> initial;
        std::vector<engine::ObjectId> initialIds;
        const Timing g = RunGame(balls, events, initial, initialIds);
        const Timing p = RunPlain(initial, initialIds, events, balls);
        game.frameSeconds += g.frameSeconds;
        game.stepSeconds += g.stepSeconds;
        game.ballsOnBoard += g.ballsOnBoard;
        game.bodies += g.bodies;
        game.minimalSeconds += g.minimalSeconds;
        game.minimalStepSeconds += g.minimalStepSeconds;
        game.minimalBalls += g.minimalBalls;
        plain.bodies += p.bodies;
        plain.frameSeconds += p.frameSeconds;
        plain.stepSeconds += p.stepSeconds;
        state.SetIterationTime(g.frameSeconds);
    }
    engine::Engine::Shutdown();
    RemoveData();
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["game_us"] = game.frameSeconds / frames * 1e6;
    state.counters["step_us"] = game.stepSeconds / frames * 1e6;
    state.counters["on_board"] = game.ballsOnBoard / frames;
    state.counters["balls_game"] = game.bodies / frames;
    state.counters["balls_plain"] = plain.bodies / frames;
    state.counters["plain_us"] = plain.frameSeconds / frames * 1e6;
    state.counters["plain_step_us"] = plain.stepSeconds / frames * 1e6;
    state.counters["x_step"] = game.stepSeconds > 0.0 ? game.frameSeconds / game.stepSeconds : 0.0;
    state.counters["x_plain"] = plain.frameSeconds > 0.0 ? game.frameSeconds / plain.frameSeconds : 0.0;
    state.counters["min_us"] = game.minimalSeconds / frames * 1e6;
    state.counters["min_step_us"] = game.minimalStepSeconds / frames * 1e6;
    state.counters["balls_min"] = game.minimalBalls / frames;
    state.counters["x_minimal"] = game.minimalSeconds > 0.0 ? game.frameSeconds / game.minimalSeconds : 0.0;
}
BENCHMARK(BM_MergeBoard)
    ->ArgName("balls")
    ->Arg(0)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

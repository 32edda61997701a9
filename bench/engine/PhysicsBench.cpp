// The physics wrapper's cost over Box2D: a box of N balls stepped as engine frames (components, transform
// sync, contact buffering and delivery) against a Box2D world with the same bodies stepped directly.
// Reported per step: wrapper_us, direct_us and x_direct = wrapper_us / direct_us (goal: at most 1.1 for
// resting piles, 1.05 for falling ones). Modes: falling (balls dropped from a grid, rebuilt every 100
// steps; the rebuild is not timed) and resting (a settled pile). The two step in turn, each going first in
// every other iteration.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;
constexpr int kStepsPerDrop = 100;

struct Layout {
    float halfWidth;
    std::vector<b2Vec2> balls;
};

// Balls in a grid above a floor at y = 0, between walls; the box is as wide as 20 balls.
Layout MakeLayout(int count) {
    Layout layout;
    const int columns = 20;
    layout.halfWidth = columns * kRadius * 1.1f;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const float x = -layout.halfWidth + kRadius * 1.2f + static_cast<float>(column) * kRadius * 2.15f +
                        (row % 2 == 0 ? 0.0f : kRadius * 0.3f);
        layout.balls.push_back({x, 1.0f + static_cast<float>(row) * kRadius * 2.2f});
    }
    return layout;
}

struct WallSpec {
    b2Vec2 center;
    b2Vec2 size;
};

std::vector<WallSpec> Walls(const Layout& layout) {
    const float h = 2.0f + static_cast<float>(layout.balls.size()) / 20.0f * kRadius * 2.2f;
    return {{{0.0f, -0.5f}, {layout.halfWidth * 2.0f + 2.0f, 1.0f}},
            {{-layout.halfWidth - 0.5f, h * 0.5f}, {1.0f, h}},
            {{layout.halfWidth + 0.5f, h * 0.5f}, {1.0f, h}}};
}

// ---- the wrapper ----

void BuildEngineScene(const Layout& layout) {
    engine::Engine::Reset();
    for (const WallSpec& w : Walls(layout)) {
        engine::Ref<engine::SceneObject> wall = engine::SceneObject::Create("wall");
        wall->GetTransform().SetPosition({w.center.x, w.center.y, 0.0f});
        (void)wall->AddComponent<engine::BoxShape>(engine::Vector2{w.size.x, w.size.y});
    }
    for (const b2Vec2& p : layout.balls) {
        engine::Ref<engine::SceneObject> ball = engine::SceneObject::Create("ball");
        ball->GetTransform().SetPosition({p.x, p.y, 0.0f});
        (void)ball->AddComponent<engine::PhysicsBody>();
        (void)ball->AddComponent<engine::CircleShape>(kRadius);
    }
}

// ---- Box2D directly, the same bodies and settings ----

std::unique_ptr<b2World> BuildDirectWorld(const Layout& layout) {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    for (const WallSpec& w : Walls(layout)) {
        b2BodyDef def;
        def.position = w.center;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    for (const b2Vec2& p : layout.balls) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = p;
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        // Mass 1, as the components' default (automatic mass off).
        b2MassData mass;
        body->GetMassData(&mass);
        const float scale = 1.0f / mass.mass;
        mass.I *= scale;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
    }
    return world;
}

void BM_PhysicsWrapperVsDirect(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool resting = state.range(1) != 0;
    const Layout layout = MakeLayout(count);
    BuildEngineScene(layout);
    std::unique_ptr<b2World> direct = BuildDirectWorld(layout);
    engine::Engine& engine = engine::Engine::Instance();
    if (resting) {
        for (int i = 0; i < 400; ++i) {
            engine.Step(kStep);
            direct->Step(kStep, 8, 3);
        }
    }

    double wrapperSeconds = 0.0;
    double directSeconds = 0.0;
    int steps = 0;
    for (auto _ : state) {
        if (!resting && steps > 0 && steps % kStepsPerDrop == 0) {
            BuildEngineScene(layout);
            direct = BuildDirectWorld(layout);
        }
        // Whichever steps first in an iteration runs slower (in one run of each order, by 0.03 to 0.06 of
        // the step), so the two take turns at going first, and the first step after a rebuild goes to
        // each in turn as well.
        const bool wrapperFirst = (steps + steps / kStepsPerDrop) % 2 == 0;
        Clock::time_point directStart;
        Clock::time_point directEnd;
        if (!wrapperFirst) {
            directStart = Clock::now();
            direct->Step(kStep, 8, 3);
            directEnd = Clock::now();
        }
        const auto t0 = Clock::now();
        engine::Engine::Instance().Step(kStep);
        const auto t1 = Clock::now();
        if (wrapperFirst) {
            directStart = Clock::now();
            direct->Step(kStep, 8, 3);
            directEnd = Clock::now();
        }
        const double wrapper = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(wrapper);
        wrapperSeconds += wrapper;
        directSeconds += std::chrono::duration<double>(directEnd - directStart).count();
        ++steps;
    }
    state.counters["wrapper_us"] = wrapperSeconds / steps * 1e6;
    state.counters["direct_us"] = directSeconds / steps * 1e6;
    state.counters["x_direct"] = directSeconds > 0.0 ? wrapperSeconds / directSeconds : 0.0;
    engine::Engine::Shutdown();
}

BENCHMARK(BM_PhysicsWrapperVsDirect)
    ->ArgNames({"balls", "resting"})
    ->ArgsProduct({{100, 300, 1000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The presenter's cost: a 1080 x 1920 merge board of 60 resting balls (discs with their level written
// on them, physics bodies in a box) under a HUD (bar, score and best labels, coin counter, three buttons
// with labels, a filled progress bar), drawn offscreen with SDL's software renderer. The engine frame
// without a presenter is the baseline; "vsEngineFrame" on the presented benchmark is the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/present/Presenter.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBalls = 60;
constexpr int kSettleFrames = 600;

SpriteRef Disc(int level) {
    static const Color kColours[] = {{0.49f, 0.42f, 0.85f}, {0.31f, 0.76f, 0.97f}, {0.91f, 0.29f, 0.37f},
                                     {1.0f, 0.62f, 0.26f},  {1.0f, 0.85f, 0.24f},  {0.42f, 0.8f, 0.47f}};
    Sprite sprite{.name = "ball", .sizePixels = {200.0f, 200.0f}, .atlas = {}};
    sprite.placeholder = {PlaceholderShape::Disc, kColours[level % 6], std::to_string(level), Color::Black()};
    return std::make_shared<const Sprite>(std::move(sprite));
}

void Wall(Vector2 center, Vector2 size) {
    Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->GetTransform().SetPosition(Vector3(center));
    (void)wall->AddComponent<BoxShape>(size);
    Sprite sprite{.name = "wall", .sizePixels = size * 100.0f, .atlas = {}};
    sprite.placeholder.color = {0.55f, 0.42f, 0.3f, 1.0f};
    (void)wall->AddComponent<SpriteView>(std::make_shared<const Sprite>(std::move(sprite)));
}

void Label(RectTransform& parent, const char* name, std::string text, RectDef at, float size) {
    Ref<Text> label = UiBuilder::CreateText(name, parent, std::move(text), at);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
}

// The board and the HUD, the balls settled.
void BuildScene() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(7.11f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetMainTag(true);
    Wall({-4.5f, 7.6f}, {1.0f, 24.0f});
    Wall({4.5f, 7.6f}, {1.0f, 24.0f});
    Wall({0.0f, -4.41f}, {10.7f, 1.0f});
    for (int i = 0; i < kBalls; ++i) {
        const int level = i % 6;
        const float radius = 0.3f + 0.08f * static_cast<float>(level);
        Ref<SceneObject> ball = SceneObject::Create("Ball");
        ball->GetTransform().SetPosition(
            {-3.4f + static_cast<float>(i % 8) * 0.95f, -3.0f + static_cast<float>(i / 8) * 1.3f, 0.0f});
        (void)ball->AddComponent<PhysicsBody>();
        (void)ball->AddComponent<CircleShape>(radius);
        Ref<SceneObject> icon = SceneObject::Create("Icon", ball.Get());
        icon->GetTransform().SetLocalScale(Vector3::One() * radius);
        (void)icon->AddComponent<SpriteView>(Disc(level));
    }

    Ref<Canvas> hud = UiBuilder::CreateCanvas({.name = "HUD", .scaleWithScreen = true});
    RectTransform& root = hud->GetRectTransform();
    Ref<Image> bar = UiBuilder::CreateImage("Bar", root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220}},
                                            {0.1f, 0.12f, 0.2f, 0.85f});
    Label(*bar->GetRectTransform(), "Score", "1888", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {400, 120}}, 96);
    Label(*bar->GetRectTransform(), "Best", "BEST 2406", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {300, 80}}, 44);
    (void)UiBuilder::CreateImage("Coin", *bar->GetRectTransform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-220, 0}, {70, 70}},
                                 {1.0f, 0.8f, 0.2f, 1.0f});
    Label(*bar->GetRectTransform(), "Coins", "108", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {160, 80}}, 48);
    Ref<Image> progress = UiBuilder::CreateImage("Progress", root, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -240}, {800, 30}},
                                                 {0.4f, 0.9f, 0.5f, 1.0f});
    progress->SetType(ImageType::Filled);
    progress->SetFillMethod(FillMethod::Horizontal);
    progress->SetFillAmount(0.62f);
    const char* buttons[] = {"Hammer", "Shuffle", "Bomb"};
    for (int i = 0; i < 3; ++i) {
        Ref<Image> button = UiBuilder::CreateImage(
            buttons[i], root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {static_cast<float>(i - 1) * 320.0f, 140}, {280, 140}},
            {0.95f, 0.55f, 0.2f, 1.0f});
        Label(*button->GetRectTransform(), "Label", buttons[i], {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, 44);
    }
    Engine::Instance().StepFrames(kSettleFrames, kFrame);
}

// Nanoseconds of one engine frame without a presenter.
double EngineFrameNanoseconds() {
    constexpr int kFrames = 600;
    const auto start = Clock::now();
    Engine::Instance().StepFrames(kFrames, kFrame);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames;
}

void BM_EngineFrame60Balls(benchmark::State& state) {
    BuildScene();
    for (auto _ : state) Engine::Instance().Step(kFrame);
    Engine::Shutdown();
}
BENCHMARK(BM_EngineFrame60Balls)->Unit(benchmark::kMicrosecond);

void BM_PresentedFrame60BallsAndHud(benchmark::State& state) {
    BuildScene();
    const double baseline = EngineFrameNanoseconds();
    if (!Presenter::StartOffscreen()) {
        state.SkipWithError("no offscreen picture");
        return;
    }
    Engine::Instance().Step(kFrame);  // label images and fonts made once, as on screen
    int64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        Engine::Instance().Step(kFrame);
        ++frames;
    }
    const double presented = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                             static_cast<double>(frames > 0 ? frames : 1);
    state.counters["engine_us"] = baseline / 1000.0;
    state.counters["presented_us"] = presented / 1000.0;
    state.counters["vsEngineFrame"] = presented / baseline;
    Engine::Shutdown();
}
BENCHMARK(BM_PresentedFrame60BallsAndHud)->Unit(benchmark::kMicrosecond);

}  // namespace

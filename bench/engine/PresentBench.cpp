// The presenter's cost: a 1080 x 1920 merge board of 60 resting balls (physics bodies in a box) under a
// HUD (bar, score and best labels, coin counter, three buttons with labels, a filled progress bar), with
// the ball a player aims above the pile moving every frame,
// drawn offscreen with SDL's software renderer, once with placeholders (discs with their level written
// on them) and once with the game's art (the balls' pictures with their level over them, a background
// picture, the walls' and floor's pictures, a rounded bar and buttons in their colours, the coin's icon). Baselines,
// timed in the same run:
//   x_copy         a drawn frame / one copy of a full-screen 1080 x 1920 image onto a target of that
//                  size (SDL's software renderer over a surface, as the presenter's), the two timed in
//                  alternation, frame by frame;
//   vsEngineFrame  a drawn frame / the engine frame without a presenter.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The ball's sprite: a disc placeholder, or the art of the first style with the level written over it.
SpriteRef Ball(int level, bool art) {
    static const Color kColours[] = {{0.49f, 0.42f, 0.85f}, {0.31f, 0.76f, 0.97f}, {0.91f, 0.29f, 0.37f},
                                     {1.0f, 0.62f, 0.26f},  {1.0f, 0.85f, 0.24f},  {0.42f, 0.8f, 0.47f}};
    Sprite sprite{.name = "ball", .sizePixels = {200.0f, 200.0f}, .atlas = {}};
    sprite.placeholder = {PlaceholderShape::Disc, kColours[level % 6], std::to_string(level), Color::Black()};
    if (art) {
        sprite.texture = "Art/Ball/Fruit/" + std::to_string(level) + ".svg";
        sprite.label.text = std::to_string(level);
    }
    return std::make_shared<const Sprite>(std::move(sprite));
}

SpriteRef Art(const char* name, Vector2 sizePixels, std::string texture, SliceBorder border = {}) {
    Sprite sprite{.name = name, .sizePixels = sizePixels, .atlas = {}};
    sprite.texture = std::move(texture);
    sprite.border = border;
    return std::make_shared<const Sprite>(std::move(sprite));
}

void Wall(Vector2 center, Vector2 size, bool art) {
    Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->GetTransform().SetPosition(Vector3(center));
    (void)wall->AddComponent<BoxShape>(size);
    Sprite sprite{.name = "wall", .sizePixels = size * 100.0f, .atlas = {}};
    sprite.placeholder.color = {0.55f, 0.42f, 0.3f, 1.0f};
    if (art) sprite.texture = size.x > size.y ? "Art/Game/Bottom.svg" : "Art/Game/Left.svg";
    (void)wall->AddComponent<SpriteView>(std::make_shared<const Sprite>(std::move(sprite)));
}

void Label(RectTransform& parent, const char* name, std::string text, RectDef at, float size, bool display) {
    Ref<Text> label = UiBuilder::CreateText(name, parent, std::move(text), at);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    if (display) label->SetFontName("display");
}

// The ball held above the pile, moved every frame as while a player aims.
Ref<SceneObject> gAiming;

// The board and the HUD, the balls settled.
void BuildScene(bool art) {
    Engine::Reset();
    Screen::SetSize(kWidth, kHeight);
    Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(7.11f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetMainTag(true);
    if (art) {
        Ref<SceneObject> backdrop = SceneObject::Create("Background");
        (void)backdrop->AddComponent<SpriteView>(Art("background", {800.0f, 1422.0f}, "Art/Database/Shop/Background/0.svg"))
            ->SetSortingOrder(-10);
    }
    Wall({-4.5f, 7.6f}, {1.0f, 24.0f}, art);
    Wall({4.5f, 7.6f}, {1.0f, 24.0f}, art);
    Wall({0.0f, -4.41f}, {10.7f, 1.0f}, art);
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
        (void)icon->AddComponent<SpriteView>(Ball(level, art));
    }

    gAiming = SceneObject::Create("Aiming");
    gAiming->GetTransform().SetPosition({0.0f, 5.2f, 0.0f});
    gAiming->GetTransform().SetLocalScale(Vector3::One() * 0.46f);
    (void)gAiming->AddComponent<SpriteView>(Ball(2, art));

    Ref<Canvas> hud = UiBuilder::CreateCanvas({.name = "HUD", .scaleWithScreen = true});
    RectTransform& root = hud->GetRectTransform();
    Ref<Image> bar = UiBuilder::CreateImage("Bar", root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220}},
                                            {0.1f, 0.12f, 0.2f, 0.85f});
    Label(*bar->GetRectTransform(), "Score", "1888", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {400, 120}}, 96, art);
    Label(*bar->GetRectTransform(), "Best", "BEST 2406", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {300, 80}}, 44, false);
    Ref<Image> coin = UiBuilder::CreateImage("Coin", *bar->GetRectTransform(),
                                             {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-220, 0}, {70, 70}}, {1.0f, 0.8f, 0.2f, 1.0f});
    Label(*bar->GetRectTransform(), "Coins", "108", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {160, 80}}, 48, art);
    Ref<Image> progress = UiBuilder::CreateImage("Progress", root, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -240}, {800, 30}},
                                                 {0.4f, 0.9f, 0.5f, 1.0f});
    progress->SetType(ImageType::Filled);
    progress->SetFillMethod(FillMethod::Horizontal);
    progress->SetFillAmount(0.62f);
    if (art) {
        bar->SetSprite(Art("bar", {160.0f, 160.0f}, "Art/UI/Shape/Bar.svg", {48, 48, 48, 48}));
        bar->SetType(ImageType::Sliced);
        coin->SetSprite(Art("coin", {96.0f, 96.0f}, "Art/Database/Game Item/Icon/coin.svg"));
        coin->SetColor(Color::White());
    }
    const char* buttons[] = {"Hammer", "Shuffle", "Bomb"};
    for (int i = 0; i < 3; ++i) {
        Ref<Image> button = UiBuilder::CreateImage(
            buttons[i], root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {static_cast<float>(i - 1) * 320.0f, 140}, {280, 140}},
            {0.95f, 0.55f, 0.2f, 1.0f});
        if (art) {
            button->SetSprite(Art("button", {160.0f, 160.0f}, "Art/UI/Shape/Button.svg", {56, 56, 56, 56}));
            button->SetType(ImageType::Sliced);
        }
        Label(*button->GetRectTransform(), "Label", buttons[i], {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, 44, art);
    }
    Engine::Instance().StepFrames(kSettleFrames, kFrame);
}

// Nanoseconds of one engine frame without a presenter.
double EngineFrameNanoseconds() {
    // Averaging over 600 frames smooths out single slow ones. The call also moves the simulation
    // on by ten seconds, and it gives a baseline only while no presenter is running.
    constexpr int kFrames = 600;
    const auto start = Clock::now();
    Engine::Instance().StepFrames(kFrames, kFrame);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames;
}

// One full-screen copy onto a target like the presenter's: SDL's software renderer over a surface.
class ScreenCopy {
public:
    ScreenCopy() {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = target_ != nullptr ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (image != nullptr) {
            SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 40, 60, 90, 255));
            if (renderer_ != nullptr) texture_ = SDL_CreateTextureFromSurface(renderer_, image);
            // A copy: the image replaces what is there.
            if (texture_ != nullptr) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            SDL_FreeSurface(image);
        }
    }
    ~ScreenCopy() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (target_ != nullptr) SDL_FreeSurface(target_);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    bool Ready() const { return texture_ != nullptr; }
    void Run() {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

void PresentedFrame(benchmark::State& state, bool art) {
    BuildScene(art);
    const double baseline = EngineFrameNanoseconds();
    ScreenCopy copy;
    if (!copy.Ready() || !Presenter::StartOffscreen()) {
        state.SkipWithError("no offscreen picture");
        return;
    }
    // Label images, pictures and the kept backdrop are made in the first frames, as on screen.
    Engine::Instance().StepFrames(5, kFrame);
    copy.Run();
    int64_t frames = 0;
    double presented = 0.0;
    double copied = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        gAiming->GetTransform().SetPosition({3.0f * static_cast<float>(std::sin(0.05 * static_cast<double>(frames))), 5.2f, 0.0f});
        Engine::Instance().Step(kFrame);
        const auto between = Clock::now();
        copy.Run();
        const auto end = Clock::now();
        presented += std::chrono::duration<double, std::nano>(between - start).count();
        copied += std::chrono::duration<double, std::nano>(end - between).count();
        ++frames;
    }
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["engine_us"] = baseline / 1000.0;
    state.counters["presented_us"] = presented / n / 1000.0;
    state.counters["copy_us"] = copied / n / 1000.0;
    state.counters["x_copy"] = presented / copied;
    state.counters["vsEngineFrame"] = presented / n / baseline;
    Engine::Shutdown();
}

void BM_EngineFrame60Balls(benchmark::State& state) {
    BuildScene(false);
    for (auto _ : state) Engine::Instance().Step(kFrame);
    Engine::Shutdown();
}
BENCHMARK(BM_EngineFrame60Balls)->Unit(benchmark::kMicrosecond);

void BM_PresentedFrame60BallsAndHud(benchmark::State& state) {
    PresentedFrame(state, false);
}
BENCHMARK(BM_PresentedFrame60BallsAndHud)->Unit(benchmark::kMicrosecond);

void BM_PresentedFrame60BallsAndHudArt(benchmark::State& state) {
    PresentedFrame(state, true);
}
BENCHMARK(BM_PresentedFrame60BallsAndHudArt)->Unit(benchmark::kMicrosecond);

}  // namespace

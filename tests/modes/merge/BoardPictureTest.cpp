// The merge board as the presenter draws it offscreen, against what the engine holds: ball discs at
// their bodies' places in their level's colour with the level written on them, the floor, the background
// around the box, and the camera's fit to the screen as its size changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/data/MergeBoardData.h"
#include "engine/App.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

engine::Color32 Expected(engine::Color c) {
    const auto ch = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 4) {
    return std::abs(int{a.r} - int{b.r}) <= tolerance && std::abs(int{a.g} - int{b.g}) <= tolerance &&
           std::abs(int{a.b} - int{b.b}) <= tolerance;
}

std::string Text(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class BoardPictureTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        ASSERT_TRUE(engine::Presenter::StartOffscreen());
        board_ = MergeBoardData::Load();
        balls_ = BallConfigData::Load();
        ASSERT_NE(board_, nullptr);
        ASSERT_NE(balls_, nullptr);
    }

    static engine::Vector2 OnScreen(engine::Vector2 world) {
        return engine::Camera::Main()->WorldToScreenPoint(engine::Vector3(world)).XY();
    }
    static engine::Color32 PixelAt(engine::Vector2 screen) {
        return engine::Presenter::PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    static float PixelsPerUnit() {
        return static_cast<float>(engine::Screen::Height()) / (2.0f * engine::Camera::Main()->OrthographicSize());
    }

    engine::Ref<MergeBoardData> board_;
    engine::Ref<BallConfigData> balls_;
};

TEST_F(BoardPictureTest, BallsAreDiscsOfTheirLevelsColourWithTheLevelWrittenOnThemWhereTheirBodiesAre) {
    Play();
    (void)OnFloor(3, -2.5f);
    (void)OnFloor(7, 1.5f);
    DropAt(-0.5f);
    Seconds(1.5);

    int checked = 0;
    for (const BallItem* ball : Dropped()) {
        if (ball->Level != 3 && ball->Level != 7) continue;
        const engine::SpritePlaceholder& look = balls_->GetBallIcon(ball->Level)->placeholder;
        const engine::Vector2 centre = OnScreen(ball->WorldPosition());
        const float r = ball->Radius() * PixelsPerUnit();
        // The caption covers the middle; the disc's colour shows three quarters of the way to the rim.
        for (const engine::Vector2 offset : {engine::Vector2{0.75f, 0.0f}, engine::Vector2{-0.75f, 0.0f},
                                             engine::Vector2{0.0f, 0.75f}, engine::Vector2{0.0f, -0.75f}}) {
            const engine::Color32 pixel = PixelAt(centre + offset * r);
            EXPECT_TRUE(Near(pixel, Expected(look.color))) << "level " << ball->Level << ": " << Text(pixel);
        }
        int caption = 0;
        for (int dy = static_cast<int>(-0.4f * r); dy <= static_cast<int>(0.4f * r); ++dy)
            for (int dx = static_cast<int>(-0.4f * r); dx <= static_cast<int>(0.4f * r); ++dx)
                caption += Near(PixelAt(centre + engine::Vector2{static_cast<float>(dx), static_cast<float>(dy)}),
                                Expected(look.captionColor), 40)
                               ? 1
                               : 0;
        EXPECT_GT(caption, static_cast<int>(r * r * 0.05f)) << "the level written on ball " << ball->Level;
        EXPECT_EQ(look.caption, std::to_string(ball->Level));
        ++checked;
    }
    EXPECT_EQ(checked, 2);

    const float floorY = BackgroundOf().bottom->GetTransform().Position().y;
    EXPECT_TRUE(Near(PixelAt(OnScreen({0.0f, floorY})), Expected(board_->look.floor)));
    // Between the floor and the booster bar, and between the drop height and the score bar.
    const engine::Color32 below = PixelAt(OnScreen({0.0f, floorY - 0.7f}));
    EXPECT_TRUE(Near(below, Expected(board_->look.background))) << Text(below);
    const engine::Color32 above = PixelAt(OnScreen({-3.5f, board_->dangerLineY + 1.2f}));
    EXPECT_TRUE(Near(above, Expected(board_->look.background))) << Text(above);
}

TEST_F(BoardPictureTest, TheCameraRefitsToEveryScreenSize) {
    Play();  // the home screen's toolbar would cover the floor of the square window
    const float boxWidth = BackgroundOf().right->GetTransform().Position().x -
                           BackgroundOf().left->GetTransform().Position().x;
    const struct {
        int width;
        int height;
        float size;
        float y;
    } screens[] = {
        {1080, 1920, 1920.0f / 1080.0f * (boxWidth - 1.0f) * 0.5f, 0.0f},         // 9:16, the design shape
        {1080, 2340, 2340.0f / 1080.0f * (boxWidth - 1.0f) * 0.5f, 0.0f},         // a taller phone
        {1536, 2048, 2048.0f / 1536.0f * (boxWidth - 1.0f) * 0.5f * 1.5f, 3.0f},  // 3:4 tablet: wide
        {1080, 1920, 1920.0f / 1080.0f * (boxWidth - 1.0f) * 0.5f, 0.0f},         // and back
    };
    const float floorBottom = FloorTop() - 1.0f;
    const float top = board_->dangerLineY + 2.0f;
    for (const auto& s : screens) {
        engine::Screen::SetSize(s.width, s.height);
        Frame();
        const engine::Camera& camera = *engine::Camera::Main();
        EXPECT_NEAR(camera.OrthographicSize(), s.size, 1e-4f) << s.width << "x" << s.height;
        EXPECT_NEAR(camera.GetTransform().Position().y, s.y, 1e-5f) << s.width << "x" << s.height;
        ASSERT_EQ(engine::Presenter::Width(), s.width);
        ASSERT_EQ(engine::Presenter::Height(), s.height);
        // The box plus half a unit on each side spans the narrow screens; the wide one shows the walls.
        const float innerLeft = OnScreen({BackgroundOf().left->GetTransform().Position().x + 0.5f, 0.0f}).x;
        if (s.y == 0.0f) {
            EXPECT_NEAR(innerLeft, 0.0f, 1.0f);
        } else {
            EXPECT_GT(innerLeft, 0.1f * static_cast<float>(s.width));
            const engine::Color32 wall = PixelAt(OnScreen({BackgroundOf().left->GetTransform().Position().x, -2.0f}));
            EXPECT_TRUE(Near(wall, Expected(board_->look.wall))) << Text(wall);
        }
        const engine::Color32 between = PixelAt(OnScreen({-3.2f, board_->dangerLineY + 1.2f}));
        EXPECT_TRUE(Near(between, Expected(board_->look.background))) << Text(between);
    }

    // Square and landscape windows: the view grows to hold the floor and the drop height.
    for (const auto& [w, h] : {std::pair{1000, 1000}, std::pair{1920, 1080}}) {
        engine::Screen::SetSize(w, h);
        Frame();
        const engine::Camera& camera = *engine::Camera::Main();
        const float y = camera.GetTransform().Position().y;
        EXPECT_LE(y - camera.OrthographicSize(), floorBottom + 1e-4f) << w << "x" << h;
        EXPECT_GE(y + camera.OrthographicSize(), top - 1e-4f) << w << "x" << h;
        const engine::Color32 floor = PixelAt(OnScreen({0.0f, FloorTop() - 0.5f}));
        EXPECT_TRUE(Near(floor, Expected(board_->look.floor))) << w << "x" << h << " " << Text(floor);
    }
}

// Over SDL's display-less video driver: closing the window is the app's quit, which writes the board.
TEST_F(MergeTest, ClosingTheWindowWritesTheBoardAsAPhonesQuitDoes) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::WindowSettings settings;
    settings.width = 270;
    settings.height = 480;
    settings.inStepWithDisplay = false;
    ASSERT_TRUE(engine::Presenter::OpenWindow(settings));
    Play();
    DropAt(0.5f);
    ASSERT_EQ(PrefData::LevelData().find("\"Level\""), std::string::npos) << "not written while it falls";

    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    engine::Presenter::PumpEvents();
    EXPECT_FALSE(engine::App::IsPlaying());
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);

    ResetEngine();  // the next launch reads what the quit wrote
    EXPECT_NE(PrefData::LevelData().find("\"Level\""), std::string::npos) << PrefData::LevelData();
}

}  // namespace
}  // namespace merge::test

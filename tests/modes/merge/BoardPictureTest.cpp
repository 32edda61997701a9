// The merge board as the presenter draws it offscreen, against what the engine holds: each ball its
// level's art where its body is, with the level written over it, the floor's and the background's art,
// and the camera's fit to the screen as its size changes. Pictures are compared with the same art drawn
// here at the size it takes on the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/data/MergeBoardData.h"
#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/render/SpriteView.h"
#include "engine/render/VectorArt.h"
#include "data/prefs/PrefData.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/popups/RecommendBallBubble.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "tests/modes/merge/MergeFixture.h"
#include "tests/ui/ScreenPicture.h"

namespace merge::test {
namespace {

bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 4) {
    return std::abs(int{a.r} - int{b.r}) <= tolerance && std::abs(int{a.g} - int{b.g}) <= tolerance &&
           std::abs(int{a.b} - int{b.b}) <= tolerance;
}

std::string Text(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A picture drawn at `width` x `height` pixels, as the presenter draws it (straight alpha).
class Art {
public:
    Art(const std::string& texture, int width, int height) : width_(width), height_(height) {
        std::string error;
        const std::unique_ptr<engine::VectorPicture> picture =
            engine::VectorPicture::Open(engine::Resources::Root() / texture, &error);
        EXPECT_NE(picture, nullptr) << error;
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
        if (picture == nullptr) return;
        engine::VectorPlacement placement;
        placement.width = width;
        placement.height = height;
        placement.pictureWidth = static_cast<float>(width);
        placement.pictureHeight = static_cast<float>(height);
        picture->Draw(placement, pixels_.data(), width * 4);
    }
    // The pixel at (x, y) from the top-left over `under` (black by default) where the picture is clear.
    engine::Color32 At(int x, int y, engine::Color32 under = {0, 0, 0, 255}) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return under;
        const uint32_t p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        const uint32_t a = p >> 24;
        const auto ch = [a](uint32_t v, uint8_t below) {
            return static_cast<uint8_t>(((v & 0xFFu) * a + below * (255u - a)) / 255u);
        };
        return {ch(p >> 16, under.r), ch(p >> 8, under.g), ch(p, under.b), 255};
    }

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

struct Average {
    double r = 0.0, g = 0.0, b = 0.0;
    int count = 0;
    void Add(engine::Color32 c) {
        r += c.r;
        g += c.g;
        b += c.b;
        ++count;
    }
    engine::Color32 Mean() const {
        const auto ch = [this](double v) { return static_cast<uint8_t>(std::lround(v / std::max(count, 1))); };
        return {ch(r), ch(g), ch(b), 255};
    }
};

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
    // A sprite view's art as drawn here over the sprite's rectangle on the screen, and that rectangle's
    // top-left corner (screen pixels, origin bottom-left).
    static std::pair<Art, engine::Vector2> ArtOf(const engine::SpriteView& view) {
        const engine::Vector2 size = view.GetSprite()->SizeUnits();
        const engine::Vector3 scale = view.GetTransform().LossyScale();
        const float ppu = PixelsPerUnit();
        const int w = static_cast<int>(std::lround(size.x * scale.x * ppu));
        const int h = static_cast<int>(std::lround(size.y * scale.y * ppu));
        const engine::Vector2 pivot = view.GetSprite()->pivot;
        const engine::Vector2 at = OnScreen(view.GetTransform().Position().XY());
        return {Art(view.GetSprite()->texture, w, h),
                {at.x - pivot.x * static_cast<float>(w), at.y + (1.0f - pivot.y) * static_cast<float>(h)}};
    }
    // The screen's pixel at `screen` against the views' art there, drawn in order (the backdrop, then
    // the glass box over it).
    static ::testing::AssertionResult ShowsArt(std::initializer_list<const engine::SpriteView*> views,
                                               engine::Vector2 screen, int tolerance = 6) {
        engine::Color32 want{0, 0, 0, 255};
        std::string names;
        for (const engine::SpriteView* view : views) {
            const auto [art, corner] = ArtOf(*view);
            want = art.At(static_cast<int>(screen.x - corner.x), static_cast<int>(corner.y - screen.y), want);
            names += view->GetSprite()->texture + " ";
        }
        const engine::Color32 got = PixelAt(screen);
        if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << names << "at " << screen.x << ", " << screen.y << ": " << Text(got)
                                             << " where the art has " << Text(want);
    }
    static const engine::SpriteView* Box() { return BackgroundOf().box->GetComponent<engine::SpriteView>(); }

    engine::Ref<MergeBoardData> board_;
    engine::Ref<BallConfigData> balls_;
};

TEST_F(BoardPictureTest, BallsShowTheirLevelsArtWithTheLevelWrittenOverItWhereTheirBodiesAre) {
    Play();
    (void)OnFloor(3, -2.5f);
    (void)OnFloor(7, 1.5f);
    DropAt(-0.5f);
    Seconds(1.5);

    int checked = 0;
    for (const BallItem* ball : Dropped()) {
        if (ball->Level != 3 && ball->Level != 7) continue;
        const engine::SpriteRef& sprite = balls_->GetBallIcon(ball->Level);
        ASSERT_FALSE(sprite->texture.empty()) << "level " << ball->Level << " has art";
        EXPECT_EQ(sprite->label.text, std::to_string(ball->Level));
        const engine::Vector2 centre = OnScreen(ball->WorldPosition());
        const float r = ball->Radius() * PixelsPerUnit();
        const int d = static_cast<int>(std::lround(2.0f * r));
        const Art art(sprite->texture, d, d);
        // However the ball turned, a ring round its middle holds the same colours as the art's: its mean
        // colour is the art's, and far from the other levels'.
        Average screen;
        Average drawn;
        int whiteOnScreen = 0;
        int whiteInArt = 0;
        for (int dy = -d / 2; dy <= d / 2; ++dy) {
            for (int dx = -d / 2; dx <= d / 2; ++dx) {
                const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / r;
                const engine::Color32 s = PixelAt(centre + engine::Vector2{static_cast<float>(dx), static_cast<float>(dy)});
                const engine::Color32 a = art.At(d / 2 + dx, d / 2 - dy);
                if (distance > 0.5f && distance < 0.85f) {
                    screen.Add(s);
                    drawn.Add(a);
                }
                if (distance < 0.3f) {
                    whiteOnScreen += s.r > 235 && s.g > 235 && s.b > 235 ? 1 : 0;
                    whiteInArt += a.r > 235 && a.g > 235 && a.b > 235 ? 1 : 0;
                }
            }
        }
        EXPECT_TRUE(Near(screen.Mean(), drawn.Mean(), 12))
            << "level " << ball->Level << ": " << Text(screen.Mean()) << " where its art has " << Text(drawn.Mean());
        // The level is written white over the middle.
        EXPECT_GT(whiteOnScreen, whiteInArt + static_cast<int>(r * r * 0.02f)) << "the level over ball " << ball->Level;
        ++checked;
    }
    EXPECT_EQ(checked, 2);

    // The floor's art, and the background's between the floor and the booster bar and above the drop
    // height. (While ads show, the bar stands above the collapsible banner, over the floor's foot; a player
    // who removed them has it down in its place.)
    PrefData::SetRemoveAds(true);
    Frame();
    const engine::SpriteView& floor = *BackgroundOf().bottom->GetComponent<engine::SpriteView>();
    const float floorY = BackgroundOf().bottom->GetTransform().Position().y;
    EXPECT_TRUE(ShowsArt({&floor}, OnScreen({0.0f, floorY})));
    const engine::SpriteView* backdrop = BackgroundOf().scrollImage.Get();
    EXPECT_TRUE(ShowsArt({backdrop}, OnScreen({0.0f, floorY - 0.7f})));
    EXPECT_TRUE(ShowsArt({backdrop, Box()}, OnScreen({-3.5f, board_->dangerLineY + 1.2f})));
}

TEST_F(BoardPictureTest, TheCameraRefitsToEveryScreenSize) {
    Play();  // the home screen's toolbar would cover the floor of the square window
    const float boxWidth = BackgroundOf().right->GetTransform().Position().x -
                           BackgroundOf().left->GetTransform().Position().x;
    const float floorBottom = FloorTop() - 1.0f;
    const float tabletSize = 2048.0f / 1536.0f * (boxWidth - 1.0f) * 0.5f * 1.5f;
    const struct {
        int width;
        int height;
        float size;
        float y;
    } screens[] = {
        {1080, 1920, 1920.0f / 1080.0f * (boxWidth - 1.0f) * 0.5f, 0.0f},  // 9:16, the design shape
        {1080, 2340, 2340.0f / 1080.0f * (boxWidth - 1.0f) * 0.5f, 0.0f},  // a taller phone
        // 3:4 tablet: wide; the phone's floor stays lower than a tablet's fit puts it, so the view lowers
        // from y 3 to hold it with the room a phone has below it.
        {1536, 2048, tabletSize, floorBottom - 2.2f + tabletSize},
        {1080, 1920, 1920.0f / 1080.0f * (boxWidth - 1.0f) * 0.5f, 0.0f},  // and back
    };
    const float top = board_->dangerLineY + 2.0f;
    const engine::SpriteView* backdrop = BackgroundOf().scrollImage.Get();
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
            const engine::SpriteView& wall = *BackgroundOf().left->GetComponent<engine::SpriteView>();
            EXPECT_TRUE(ShowsArt({&wall}, OnScreen({BackgroundOf().left->GetTransform().Position().x, -2.0f})));
        }
        EXPECT_TRUE(ShowsArt({backdrop, Box()}, OnScreen({-3.2f, board_->dangerLineY + 1.2f}))) << s.width << "x" << s.height;
    }

    // Square and landscape windows: the view grows to hold the floor and the drop height.
    const engine::SpriteView& floor = *BackgroundOf().bottom->GetComponent<engine::SpriteView>();
    for (const auto& [w, h] : {std::pair{1000, 1000}, std::pair{1920, 1080}}) {
        engine::Screen::SetSize(w, h);
        Frame();
        const engine::Camera& camera = *engine::Camera::Main();
        const float y = camera.GetTransform().Position().y;
        EXPECT_LE(y - camera.OrthographicSize(), floorBottom + 1e-4f) << w << "x" << h;
        EXPECT_GE(y + camera.OrthographicSize(), top - 1e-4f) << w << "x" << h;
        // Near its right end: the booster bar, raised above the banner, covers the floor's middle here.
        const engine::Transform& band = BackgroundOf().bottom->GetTransform();
        const float end = band.Position().x + BackgroundOf().bottom->GetComponent<engine::BoxShape>()->Size().x *
                                                  band.LossyScale().x * 0.5f;
        EXPECT_TRUE(ShowsArt({&floor}, OnScreen({end - 0.3f, FloorTop() - 0.5f}))) << w << "x" << h;
    }
}

TEST_F(BoardPictureTest, AHitTextAtTheWallsOrUnderTheHeaderIsWhollyOnTheScreenAndSmallerThanALevelThreeBall) {
    engine::Screen::SetSize(540, 960);  // a phone's shape at half the pixels
    Play();
    Seconds(1.0);  // the panel faded in
    const float ballPixels = 2.0f * RadiusOf(3) * PixelsPerUnit();
    const engine::Rect area = Hud().Game->BoardArea();
    const ui::test::PixelRect board{static_cast<int>(area.XMin()), static_cast<int>(area.YMin()),
                                    static_cast<int>(area.XMax()) - 1, static_cast<int>(area.YMax()) - 1};
    const struct {
        const char* where;
        engine::Vector2 at;
    } cases[] = {
        {"at the right wall", {4.5f, -1.0f}},
        {"at the left wall", {-4.5f, 0.0f}},
        {"under the header", {0.0f, board_->dangerLineY + 1.5f}},
        {"over a ball", {0.0f, FloorTop() + 1.0f}},
    };
    (void)OnFloor(8, 0.0f);  // a big ball where the last text shows
    Seconds(0.5);
    for (const auto& c : cases) {
        Frame();
        const ui::test::ScreenPicture before = ui::test::ScreenPicture::Take();
        TextShowupManager::Instance()->ShowHitText("8192", c.at);
        Seconds(0.3);  // popped in
        const ui::test::ScreenPicture shown = ui::test::ScreenPicture::Take();
        const ui::test::PixelRect text = shown.ChangedFrom(before, 40);
        ASSERT_FALSE(text.Empty()) << c.where;
        EXPECT_TRUE(board.Grown(-2).Contains(text)) << c.where << ": the text " << text << " leaves the board's view " << board;
        EXPECT_LT(static_cast<float>(text.top - text.bottom), ballPixels * 0.6f) << c.where;
        // The text's own middle changed: it is drawn over what lies there (the big ball, for the last).
        const engine::Vector2 middle = ui::test::OnScreen(TextShowupManager::Instance()->hitTexts.back()->GetTransform().Position());
        const int mx = static_cast<int>(middle.x);
        const int my = static_cast<int>(middle.y);
        EXPECT_GT(shown.CountChanged(before, {mx - 20, my - 10, mx + 20, my + 10}, 40), 20) << c.where << ": the text is hidden";
        BoardWatch::ClearHitTexts();
    }
}

TEST_F(BoardPictureTest, TheBubblesCrossingLeavesTheHeaderAndTheBoosterBarAsTheyAre) {
    engine::Screen::SetSize(540, 960);
    Play();
    Seconds(1.0);
    const engine::Rect area = Hud().Game->BoardArea();
    const ui::test::PixelRect board{static_cast<int>(area.XMin()), static_cast<int>(area.YMin()),
                                    static_cast<int>(area.XMax()) - 1, static_cast<int>(area.YMax()) - 1};
    RecommendBallBubble& bubble = *Hud().Game->recommendBallBubble;
    const ui::test::ScreenPicture before = ui::test::ScreenPicture::Take();
    bubble.Moving();
    for (int quarter = 0; quarter < 3; ++quarter) {
        Seconds(bubble.kCrossingSeconds / 4.0f);
        const ui::test::ScreenPicture crossing = ui::test::ScreenPicture::Take();
        const ui::test::PixelRect changed = crossing.ChangedFrom(before, 40);
        EXPECT_FALSE(changed.Empty()) << "the balloon shows";
        EXPECT_TRUE(board.Contains(changed)) << "the balloon " << changed << " leaves the board's view " << board;
    }
}

TEST_F(BoardPictureTest, APopupCoversTheComboBadgesUnderItAndTheBoardsEffects) {
    engine::Screen::SetSize(540, 960);
    Play();
    Hud().ForceShowNewBall(7);
    Seconds(0.6);  // the popup opened and faded in
    ASSERT_TRUE(Hud().NewBall->Opening);
    const engine::Transform* content = Hud().NewBall->GetTransform().Find("Content");
    ASSERT_NE(content, nullptr);
    const ui::test::PixelRect popup = ui::test::OnScreen(*content->Owner().GetComponent<engine::RectTransform>());
    const ui::test::ScreenPicture before = ui::test::ScreenPicture::Take();
    // Badges rising over the popup's middle (they play on their own clock while it holds the time scale at 0).
    TextShowupManager::Instance()->ShowComboImage(2);
    TextShowupManager::Instance()->ShowComboImage(3);
    Seconds(0.5);
    ASSERT_TRUE(TextShowupManager::Instance()->HasComboUI());
    const ui::test::ScreenPicture badges = ui::test::ScreenPicture::Take();
    const ui::test::PixelRect changed = badges.ChangedFrom(before, popup.Grown(-4), 30);
    EXPECT_TRUE(changed.Empty()) << "the badges draw " << changed << " over the popup " << popup;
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

// Vector art on the screen: pictures at their sprite's place, size, turn, flip and tint, sliced images
// keeping their corners, labels over the board's art, pictures that change size every frame, and the
// kept start of a still frame giving way to what changes. A 200 x 400 screen over a camera of 100
// pixels per unit, drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/present/OffscreenFixture.h"

namespace engine::test {
namespace {

constexpr Color32 kSky{26, 51, 77, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class ArtPresenterTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // 20 x 10: red left, blue right. A black disc. A 20 x 20 frame: 4 units of red round blue.
        Art("halves", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      R"(<rect width="10" height="10" fill="#FF0000"/><rect x="10" width="10" height="10" fill="#0000FF"/></svg>)");
        Art("disc", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><circle cx="10" cy="10" r="10"/></svg>)");
        Art("frame", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" data-slice="4">)"
                     R"(<rect width="20" height="20" fill="#FF0000"/><rect x="4" y="4" width="12" height="12" fill="#0000FF"/></svg>)");
    }

    void Art(const std::string& name, const char* svg) {
        const std::filesystem::path file = config_.resourcesRoot / "Art" / (name + ".svg");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << svg;
    }
    static SpriteRef Picture(const std::string& name, Vector2 sizePixels, std::string label = {}) {
        Sprite sprite{.name = name, .sizePixels = sizePixels, .atlas = {}};
        sprite.texture = "Art/" + name + ".svg";
        sprite.label.text = std::move(label);
        return std::make_shared<const Sprite>(std::move(sprite));
    }
    static Ref<SpriteView> View(const SpriteRef& sprite, Vector2 at) {
        Ref<SceneObject> object = SceneObject::Create(sprite->name);
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        return object->AddComponent<SpriteView>(sprite);
    }
    // Screen pixel of world point (x, y): the world origin is the screen's centre.
    static Color32 At(float x, float y) {
        return Presenter::PixelAt(static_cast<int>(std::lround(100.0f + x * 100.0f)),
                                  static_cast<int>(std::lround(200.0f + y * 100.0f)));
    }
    // White pixels within `radius` pixels of screen point (cx, cy).
    static int WhiteAround(int cx, int cy, int radius) {
        int count = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                const Color32 c = Presenter::PixelAt(x, y);
                count += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
            }
        return count;
    }
};

TEST_F(ArtPresenterTest, APictureIsDrawnAtItsSpritesPlaceSizeTurnFlipAndTint) {
    // 100 x 50 pixels: a unit by half a unit.
    Ref<SpriteView> view = View(Picture("halves", {100, 50}), {0.0f, 0.0f});
    Step();
    EXPECT_TRUE(Near(At(-0.25f, 0.0f), kRed));
    EXPECT_TRUE(Near(At(0.25f, 0.0f), kBlue));
    EXPECT_TRUE(Near(At(0.6f, 0.0f), kSky)) << "nothing past its width";
    EXPECT_TRUE(Near(At(0.0f, 0.35f), kSky)) << "nothing past its height";

    view->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Step();
    EXPECT_TRUE(Near(At(0.0f, -0.25f), kRed)) << "turned a quarter counter-clockwise: its left at the bottom";
    EXPECT_TRUE(Near(At(0.0f, 0.25f), kBlue));
    EXPECT_TRUE(Near(At(0.35f, 0.0f), kSky));

    view->GetTransform().SetRotation(Quaternion::Identity());
    view->SetFlipX(true);
    view->SetColor(Color{0.5f, 1.0f, 1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Near(At(0.25f, 0.0f), Color32{128, 0, 0, 255}, 4)) << "mirrored, tinted";
    EXPECT_TRUE(Near(At(-0.25f, 0.0f), kBlue));

    view->SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
    Step();
    EXPECT_TRUE(Near(At(-0.25f, 0.0f), Color32{13, 26, 166, 255}, 4)) << "blue half over the sky";
}

TEST_F(ArtPresenterTest, SlicedImagesKeepTheirCornersAndStretchedOnesDoNot) {
    Ref<Canvas> canvas = UiBuilder::CreateCanvas({});
    Sprite frame{.name = "frame", .sizePixels = {20, 20}, .atlas = {}};
    frame.texture = "Art/frame.svg";
    frame.border = {4, 4, 4, 4};
    const SpriteRef sprite = std::make_shared<const Sprite>(frame);
    // Centred at (100, 100) and (100, 300), 120 x 60 pixels.
    Ref<Image> sliced = UiBuilder::CreateImage("sliced", canvas->GetRectTransform(),
                                               RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {120, 60}}, Color::White());
    sliced->SetSprite(sprite);
    sliced->SetType(ImageType::Sliced);
    Ref<Image> stretched = UiBuilder::CreateImage("stretched", canvas->GetRectTransform(),
                                                  RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 300}, {120, 60}}, Color::White());
    stretched->SetSprite(sprite);
    Step();
    // Left edge at x 40: the sliced border is 4 pixels, the stretched one 24 wide and 12 high.
    EXPECT_TRUE(Near(Presenter::PixelAt(42, 100), kRed));
    EXPECT_TRUE(Near(Presenter::PixelAt(47, 100), kBlue));
    EXPECT_TRUE(Near(Presenter::PixelAt(100, 128), kRed));
    EXPECT_TRUE(Near(Presenter::PixelAt(100, 123), kBlue));
    EXPECT_TRUE(Near(Presenter::PixelAt(60, 300), kRed));
    EXPECT_TRUE(Near(Presenter::PixelAt(100, 325), kRed));
    EXPECT_TRUE(Near(Presenter::PixelAt(100, 300), kBlue));
}

TEST_F(ArtPresenterTest, TheLevelIsWrittenOverTheBoardsArtAndNotOverAScreensPreview) {
    const SpriteRef ball = Picture("disc", {100, 100}, "8");
    (void)View(ball, {0.0f, 1.0f});
    Ref<Canvas> canvas = UiBuilder::CreateCanvas({});
    Ref<Image> preview = UiBuilder::CreateImage("preview", canvas->GetRectTransform(),
                                                RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100}}, Color::White());
    preview->SetSprite(ball);
    Step();
    // The disc is black; the label's white strokes show over the board's ball only.
    EXPECT_GT(WhiteAround(100, 300, 20), 30);
    EXPECT_EQ(WhiteAround(100, 100, 20), 0);
    EXPECT_TRUE(Near(Presenter::PixelAt(100 + 40, 300), Color32{0, 0, 0, 255})) << "the art around the label";
}

TEST_F(ArtPresenterTest, APictureChangingSizeEveryFrameCoversItsSizeInEveryFrame) {
    Ref<SpriteView> view = View(Picture("disc", {100, 100}), {0.0f, 0.0f});
    // A pop-in: from a fifth to twice its size, a new size every frame, then at rest.
    for (int frame = 0; frame <= 30; ++frame) {
        const float scale = 0.2f + 1.8f * std::min(1.0f, static_cast<float>(frame) / 24.0f);
        view->GetTransform().SetLocalScale(Vector3::One() * scale);
        Step();
        const float r = 0.5f * scale;
        EXPECT_TRUE(Near(At(0.8f * r, 0.0f), Color32{0, 0, 0, 255}, 8)) << "frame " << frame << " inside";
        EXPECT_TRUE(Near(At(0.0f, -0.8f * r), Color32{0, 0, 0, 255}, 8)) << "frame " << frame << " inside";
        EXPECT_TRUE(Near(At(0.0f, 1.25f * r), kSky)) << "frame " << frame << " outside";
    }
}

TEST_F(ArtPresenterTest, WhatChangesInAStillFrameIsDrawnAgain) {
    // A backdrop drawn first and a ball over it; after a few still frames, the ball moves, then the
    // backdrop changes colour, then the ball goes: each change shows at once.
    Ref<SpriteView> backdrop = View(Picture("halves", {200, 400}), {0.0f, 0.0f});
    Ref<SpriteView> ball = View(Picture("disc", {40, 40}), {-0.5f, 1.0f});
    Ref<Canvas> canvas = UiBuilder::CreateCanvas({});
    Ref<Text> score = UiBuilder::CreateText("Score", canvas->GetRectTransform(), "1",
                                            RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, {150, 350}, {80, 60}});
    score->SetFontSize(48);
    score->SetColor(Color::White());
    Step(5);
    const Color32 black{0, 0, 0, 255};
    EXPECT_TRUE(Near(At(-0.5f, 1.0f), black));

    ball->GetTransform().SetPosition({-0.5f, -1.0f, 0.0f});
    Step();
    EXPECT_TRUE(Near(At(-0.5f, 1.0f), kRed)) << "where the ball was";
    EXPECT_TRUE(Near(At(-0.5f, -1.0f), black));
    Step(4);
    EXPECT_TRUE(Near(At(-0.5f, 1.0f), kRed));
    EXPECT_TRUE(Near(At(-0.5f, -1.0f), black));

    backdrop->SetColor(Color{0.0f, 1.0f, 1.0f, 1.0f});
    Step();
    EXPECT_TRUE(Near(At(-0.5f, 1.0f), black)) << "red tinted with no red";
    EXPECT_TRUE(Near(At(0.5f, 1.0f), kBlue));

    const int before = WhiteAround(150, 350, 30);
    score->SetText("188");
    Step();
    EXPECT_GT(WhiteAround(150, 350, 30), before) << "the label's new text";

    backdrop->SetColor(Color::White());
    Step(3);
    ball->Owner().SetActive(false);
    Step();
    EXPECT_TRUE(Near(At(-0.5f, -1.0f), kRed)) << "the ball is gone";
}

TEST_F(ArtPresenterTest, DisplayLabelsDrawAndSymbolsTheDisplayFontLacksFallBackToTheBodyFont) {
    Ref<Canvas> canvas = UiBuilder::CreateCanvas({});
    int row = 0;
    for (const char* text : {"42", "\xE2\x9C\x95"}) {  // a number, and a cross the display font has no glyph of
        Ref<Text> label = UiBuilder::CreateText("Label", canvas->GetRectTransform(), text,
                                                RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, {100.0f, 100.0f + 150.0f * static_cast<float>(row)}, {160, 120}});
        label->SetFontSize(80);
        label->SetColor(Color::White());
        label->SetFontName("display");
        ++row;
    }
    Step();
    EXPECT_GT(WhiteAround(100, 100, 50), 200);
    EXPECT_GT(WhiteAround(100, 250, 50), 200);
}

}  // namespace
}  // namespace engine::test

// The presenter's picture against what the engine holds: a 200 x 400 screen over a camera that shows
// 2 x 4 world units (100 pixels per unit, the world origin at the screen's centre), drawn offscreen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/present/OffscreenFixture.h"

namespace engine::test {
namespace {

// Places shapes by world position and reads the result by pixel. The sprites Shape builds name no
// texture, so their placeholder is what shows; a test that swaps in an image has to set the
// texture on a copy. Tests step after each change to the scene and before they read pixels.
class PresenterTest : public OffscreenTest {
protected:

    // A sprite renderer at world (x, y) of `size` world units with a placeholder look.
    Ref<SpriteView> Shape(const char* name, Vector2 at, Vector2 size, Color color,
                              PlaceholderShape shape = PlaceholderShape::Rectangle, std::string caption = {}) {
        // World units times the 100 pixels per unit of this stage: a size of 1 x 0.5 becomes 100 x
        // 50 pixels.
        Sprite sprite{.name = name, .sizePixels = size * 100.0f, .atlas = {}};
        sprite.placeholder = {shape, color, std::move(caption), Color::Black()};
        Ref<SceneObject> object = SceneObject::Create(name);
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        return object->AddComponent<SpriteView>(std::make_shared<const Sprite>(sprite));
    }

    // Rows count from the bottom, like world y: world (0.5, 1.0) is pixel (100 + 50, 200 + 100) =
    // (150, 300).
    Color32 Pixel(int x, int y) const { return Presenter::PixelAt(x, y); }
    // Pixels in [x0, x1) x [y0, y1) for which `test` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Color32)>& test) const {
        // The upper bounds are exclusive, so Count(60, 160, 140, 240, ...) looks at 80 x 80
        // pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
        return n;
    }
};

// The background is (26, 51, 77) in bytes, and its blue of 77 keeps it from counting as dark.
bool Dark(Color32 c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}

TEST_F(PresenterTest, PlaceholdersSitWhereTheirTransformsSayInTheirColour) {
    (void)Shape("box", {0.5f, 1.0f}, {1.0f, 0.5f}, Color::Red());
    (void)Shape("disc", {-0.5f, -1.0f}, {1.0f, 1.0f}, Color::Green(), PlaceholderShape::Disc);
    Step();
    EXPECT_TRUE(Near(Pixel(150, 300), Expected(Color::Red())));     // the box's centre
    // The box covers x 100 to 200 and y 275 to 325, so this probe is 2 pixels from its right edge
    // and 1 from its bottom.
    EXPECT_TRUE(Near(Pixel(198, 276), Expected(Color::Red())));     // inside its bottom-right corner
    EXPECT_TRUE(Near(Pixel(150, 330), Expected(kBackground)));      // above it
    EXPECT_TRUE(Near(Pixel(50, 100), Expected(Color::Green())));    // the disc's centre
    EXPECT_TRUE(Near(Pixel(95, 100), Expected(Color::Green())));    // near its rim
    // The probe is 43 pixels right of and above the centre (50, 100): inside the 100-pixel square,
    // but about 61 pixels away where the radius is 50.
    EXPECT_TRUE(Near(Pixel(93, 143), Expected(kBackground)));       // its square's corner is not the disc
}

TEST_F(PresenterTest, TintAlphaScaleAndRotationComeFromTheRenderer) {
    Ref<SpriteView> tinted = Shape("tinted", {-0.5f, 1.0f}, {0.6f, 0.6f}, Color::White());
    tinted->SetColor({1.0f, 1.0f, 0.0f, 0.5f});
    Ref<SpriteView> bar = Shape("bar", {0.0f, -1.0f}, {1.6f, 0.2f}, Color::Blue());
    bar->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    bar->GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});
    Step();
    // A white placeholder takes the tint as it is, and half alpha mixes it with the background:
    // about (140, 153, 38) in bytes.
    EXPECT_TRUE(Near(Pixel(50, 300), Expected(Color::LerpUnclamped(kBackground, Color{1.0f, 1.0f, 0.0f, 1.0f}, 0.5f))));
    // 1.6 x 0.5 = 0.8 units long, turned upright: 40 pixels above and below its centre.
    EXPECT_TRUE(Near(Pixel(100, 100 + 35), Expected(Color::Blue())));
    EXPECT_TRUE(Near(Pixel(100, 100 - 35), Expected(Color::Blue())));
    // Just past the end at 40 pixels, so a bar that ignored its scale, 80 pixels to each side,
    // would show here.
    EXPECT_TRUE(Near(Pixel(100, 100 + 45), Expected(kBackground)));
    // A bar left unturned would cover this pixel; the upright one is only 10 pixels to each side
    // of its centre line.
    EXPECT_TRUE(Near(Pixel(100 + 35, 100), Expected(kBackground)));
}

TEST_F(PresenterTest, LaterInTheDrawListIsOnTop) {
    Ref<SpriteView> red = Shape("red", {0.0f, 0.0f}, {1.0f, 1.0f}, Color::Red());
    Ref<SpriteView> blue = Shape("blue", {0.0f, 0.0f}, {1.0f, 1.0f}, Color::Blue());
    // Both shapes cover the same pixels, so the colour at the centre tells which was drawn last.
    // Red wins here although blue was created after it, and raising blue to 2 below turns the
    // result round in the next frame.
    red->SetSortingOrder(1);
    Step();
    EXPECT_TRUE(Near(Pixel(100, 200), Expected(Color::Red())));
    blue->SetSortingOrder(2);
    Step();
    EXPECT_TRUE(Near(Pixel(100, 200), Expected(Color::Blue())));
}

TEST_F(PresenterTest, CamerasClearTheirRectangleAndDrawOnlyTheLayersTheyCull) {
    Ref<SpriteView> hidden = Shape("hidden", {0.0f, 0.0f}, {1.0f, 1.0f}, Color::Red());
    hidden->Owner().SetLayer(5);
    // All layers but 5, the one the red shape was just put on.
    camera_->SetCullingMask(~(1u << 5));
    // The upper half of the screen, rows 200 to 400. The camera still looks at the world origin,
    // so its centre is now at pixel (100, 300), which is where the red shape would show if its
    // layer were not culled.
    camera_->SetViewportRect({0.0f, 0.5f, 1.0f, 0.5f});
    Step();
    EXPECT_TRUE(Near(Pixel(100, 300), Expected(kBackground)));
    EXPECT_TRUE(Near(Pixel(100, 100), Expected(Color::Black())));  // outside every camera
}

TEST_F(PresenterTest, CaptionsAreWrittenOnTheirShape) {
    (void)Shape("ball", {0.0f, 0.0f}, {1.6f, 1.6f}, Color::White(), PlaceholderShape::Disc, "8");
    Step();
    // The window is centred on the disc, whose radius is 80 pixels. Its corners are about 57
    // pixels from the centre, so the whole window lies on white and dark pixels in it can only
    // come from the caption.
    const int dark = Count(60, 160, 140, 240, Dark);
    EXPECT_GT(dark, 100);                       // the glyph's strokes
    EXPECT_LT(dark, 80 * 80 / 2);               // on a white disc
    EXPECT_TRUE(Near(Pixel(100, 200 + 70), Expected(Color::White())));
}

TEST_F(PresenterTest, ASpriteWithAnImageDrawsItAndAnUnreadableOneFallsBackToItsPlaceholder) {
    std::filesystem::create_directories(config_.resourcesRoot / "Art");
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(green, nullptr);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(green, (config_.resourcesRoot / "Art/green.png").c_str()), 0);
    SDL_FreeSurface(green);

    Ref<SpriteView> art = Shape("art", {-0.5f, 0.0f}, {0.8f, 0.8f}, Color::Red());
    // The view shares its sprite as const, so the texture is set on a copy which then replaces it.
    // The copy keeps the red placeholder: green on screen proves that the image was drawn, and red
    // that the fallback was.
    Sprite withImage = *art->GetSprite();
    withImage.texture = "Art/green.png";
    art->SetSprite(std::make_shared<const Sprite>(withImage));
    Ref<SpriteView> missing = Shape("missing", {0.5f, 0.0f}, {0.8f, 0.8f}, Color::Red());
    Sprite withoutImage = *missing->GetSprite();
    withoutImage.texture = "Art/none.png";
    missing->SetSprite(std::make_shared<const Sprite>(withoutImage));

    // Starts before the first frame that draws these sprites, so that an error logged while
    // loading is counted.
    LogCapture log;
    Step(3);
    EXPECT_TRUE(Near(Pixel(50, 200), Expected(Color::Green())));
    EXPECT_TRUE(Near(Pixel(150, 200), Expected(Color::Red())));
    EXPECT_EQ(log.CountKind(LogKind::Error), 1u);  // once, not every frame
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "Art/none.png"));
}

TEST_F(PresenterTest, SpriteMasksClipInsideOrOutside) {
    Ref<SpriteView> inside = Shape("inside", {0.0f, 1.0f}, {1.6f, 0.4f}, Color::Red());
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Ref<SpriteView> outside = Shape("outside", {0.0f, -1.0f}, {1.6f, 0.4f}, Color::Blue());
    outside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    // One mask over the left half of the screen, from top to bottom.
    Ref<SceneObject> maskObject = SceneObject::Create("mask");
    // The mask is 100 x 400 pixels, centred at pixel x 50, and so covers columns 0 to 100. Both
    // bars run from column 20 to 180, which puts the probes at 50 and 150 inside each bar, one on
    // either side of the mask's edge.
    maskObject->GetTransform().SetPosition({-0.5f, 0.0f, 0.0f});
    (void)maskObject->AddComponent<SpriteMask>(MakeSprite("mask", {100.0f, 400.0f}));
    Step();
    EXPECT_TRUE(Near(Pixel(50, 300), Expected(Color::Red())));
    EXPECT_TRUE(Near(Pixel(150, 300), Expected(kBackground)));
    EXPECT_TRUE(Near(Pixel(50, 100), Expected(kBackground)));
    EXPECT_TRUE(Near(Pixel(150, 100), Expected(Color::Blue())));
}

TEST_F(PresenterTest, LinesParticlesAndWorldTextAreDrawn) {
    Ref<SceneObject> lineObject = SceneObject::Create("line");
    Ref<LineRenderer> line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{-0.8f, 1.5f, 0.0f}, {0.8f, 1.5f, 0.0f}});
    // A width of 0.1 units is 10 pixels: the line fills rows 345 to 355, so row 350 is on it and
    // row 360 is off it.
    line->Style() = {0.1f, 0.1f, Color::Green(), Color::Green()};

    ParticleSystemSettings burst;
    burst.startSpeed = 0.0f;
    burst.startSize = 0.4f;
    burst.startColor = Color::Red();
    // With no steady emission the burst at time 0 gives the only particle. It has no speed and
    // lives for 100 seconds, so after the three frames it is still at (150, 200), 40 pixels wide.
    burst.rateOverTime = 0.0f;
    burst.bursts = {{0.0f, 1}};
    burst.startLifetime = 100.0f;
    Ref<SceneObject> particles = SceneObject::Create("particles");
    particles->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    (void)particles->AddComponent<ParticleSystem>(burst);
    (void)particles->AddComponent<ParticleSystemRenderer>();

    Ref<SceneObject> textObject = SceneObject::Create("text");
    textObject->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    Ref<TextRenderer> text = textObject->AddComponent<TextRenderer>("HH");
    text->SetFontSize(5.0f);  // half a unit per line: 50 pixels
    text->SetColor(Color::White());
    Step(3);
    EXPECT_TRUE(Near(Pixel(100, 350), Expected(Color::Green())));
    EXPECT_TRUE(Near(Pixel(100, 360), Expected(kBackground)));
    EXPECT_TRUE(Near(Pixel(150, 200), Expected(Color::Red())));
    const auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(Count(50, 70, 150, 130, white), 200);
    // The text is centred at row 100 with a line of 50 pixels, so none of its ink may reach the
    // rows below 60.
    EXPECT_EQ(Count(0, 0, 200, 60, white), 0);
}

// Adds a canvas to the stage once the screen has its size and the presenter has started. Tests
// place their elements under Root, mostly through At, so that interface positions read as the same
// pixels that Pixel takes.
class PresenterUiTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        canvas_ = UiBuilder::CreateCanvas({});
    }
    RectTransform& Root() { return canvas_->GetRectTransform(); }
    // A rectangle of `size` pixels centred at screen point `center`.
    static RectDef At(Vector2 center, Vector2 size) {
        // Both anchors sit at the parent's bottom-left corner and the pivot in the middle, so the
        // position is the centre in pixels and the size does not depend on the parent's.
        return RectDef{{0, 0}, {0, 0}, {0.5f, 0.5f}, center, size};
    }
    Ref<Canvas> canvas_;
};

TEST_F(PresenterUiTest, ImagesDrawOverTheWorldWithTheirCanvasGroupsAlphaAndInsideTheirMasks) {
    (void)Shape("world", {0.0f, 0.0f}, {2.0f, 4.0f}, Color::Red());
    (void)UiBuilder::CreateImage("panel", Root(), At({50, 300}, {60, 60}), Color::Blue());
    Ref<RectTransform> faded = UiBuilder::CreateRect("faded", Root(), At({150, 300}, {60, 60}));
    // The alpha is set on the parent's group and the image below it is opaque blue, so a half
    // blend over the red world can only come from the group.
    faded->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    (void)UiBuilder::CreateImage("half", *faded, RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                 Color::Blue());
    // The window covers x 50 to 150 and y 80 to 120. Its white child is 180 x 20, x 10 to 190 and
    // y 90 to 110, so it sticks out on both sides: column 140 is in both, column 160 only in the
    // child, and row 115 only in the window.
    Ref<Image> window = UiBuilder::CreateImage("window", Root(), At({100, 100}, {100, 40}), Color::Green());
    (void)window->Owner().AddComponent<RectMask>();
    (void)UiBuilder::CreateImage("wide", *window->GetRectTransform(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 20}}, Color::White());
    Step();
    EXPECT_TRUE(Near(Pixel(50, 300), Expected(Color::Blue())));
    EXPECT_TRUE(Near(Pixel(150, 300), Expected(Color::LerpUnclamped(Color::Red(), Color::Blue(), 0.5f))));
    EXPECT_TRUE(Near(Pixel(100, 100), Expected(Color::White())));  // the child inside the mask
    EXPECT_TRUE(Near(Pixel(140, 100), Expected(Color::White())));
    EXPECT_TRUE(Near(Pixel(160, 100), Expected(Color::Red())));    // the child outside it: not drawn
    EXPECT_TRUE(Near(Pixel(100, 115), Expected(Color::Green())));
}

TEST_F(PresenterUiTest, LabelsUseTheirSizeColourAndAlignment) {
    const auto yellow = [](Color32 c) { return c.r > 180 && c.g > 180 && c.b < 80; };
    Ref<Text> left = UiBuilder::CreateText("left", Root(), "123", At({100, 300}, {180, 60}));
    left->SetFontSize(40.0f);
    left->SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    left->SetAlignment(TextAnchor::MiddleLeft);
    Ref<Text> right = UiBuilder::CreateText("right", Root(), "<color=red>123</color>", At({100, 100}, {180, 60}));
    right->SetFontSize(40.0f);
    right->SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    right->SetAlignment(TextAnchor::MiddleRight);
    Step();
    // "123" at 40 pixels is about 76 pixels wide: it fills one end of its 180-pixel rectangle.
    EXPECT_GT(Count(10, 270, 100, 330, yellow), 150);
    EXPECT_EQ(Count(110, 270, 190, 330, yellow), 0);
    // Blue is left out on purpose of the test; yellow text fails it by its green, and the
    // background by its red of 26.
    const auto red = [](Color32 c) { return c.r > 180 && c.g < 80; };
    EXPECT_EQ(Count(10, 70, 100, 130, yellow), 0);
    EXPECT_EQ(Count(110, 70, 190, 130, yellow), 0);
    EXPECT_GT(Count(110, 70, 190, 130, red), 150);  // in its tag's colour
    // Were the tags laid out as characters, the right-aligned string would be far longer and reach
    // into these columns.
    EXPECT_EQ(Count(0, 0, 110, 400, red), 0);       // the tags are not text: "123" alone at the right

    const int before = Count(10, 270, 100, 330, yellow);
    left->SetFontSize(20.0f);
    Step();
    // Half the font size leaves roughly a quarter of the ink, well under the half asked for here.
    EXPECT_LT(Count(10, 270, 100, 330, yellow), before / 2);
}

TEST_F(PresenterUiTest, AnAutoSizedOneLineLabelShrinksToStayInsideItsRectangle) {
    // Looser than a test for full yellow, so that the blended strokes of small digits count:
    // yellow at half cover is about (140, 153, 38). The background still fails on red and green.
    const auto yellow = [](Color32 c) { return c.r > 120 && c.g > 120 && c.b < 90; };
    Ref<Text> label = UiBuilder::CreateText("counter", Root(), "99999999", At({100, 200}, {90, 50}));
    label->SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    label->SetAlignment(TextAnchor::MiddleRight);
    label->SetAutoSize(true);
    label->SetFontSizeMax(48.0f);
    label->SetFontSizeMin(6.0f);
    label->SetWordWrap(false);
    // Fifteen widths from 61 to 131, each set on the same label, so the font size has to be fitted
    // anew whenever the rectangle changes.
    for (float width = 61.0f; width <= 131.0f; width += 5.0f) {
        label->GetRectTransform()->SetSizeDelta({width, 50.0f});
        Step();
        // Rounded outwards, as odd widths put the edges between pixels: 61 gives 69.5 and 130.5,
        // so left is 69 and right 131. The checks below leave one more column free on each side
        // for soft edges, and look for stray ink in columns 0 to 67 and from 132 on.
        const int left = static_cast<int>(std::floor(100.0f - width * 0.5f));
        const int right = static_cast<int>(std::ceil(100.0f + width * 0.5f));
        EXPECT_GT(Count(left, 175, right, 225, yellow), 50) << "width " << width;
        EXPECT_EQ(Count(0, 150, left - 1, 250, yellow), 0) << "width " << width << ": it runs out on the left";
        EXPECT_EQ(Count(right + 1, 150, 200, 250, yellow), 0) << "width " << width;
    }
}

// The pixels of a label against the background, within a band of rows.
struct Ink {
    // The bounds start inside out, so the first Add replaces all four. Added coordinates are not
    // negative, which is why a right edge still below zero means that nothing was added.
    int left = 1 << 30;
    int right = -1;
    int bottom = 1 << 30;
    int top = -1;
    void Add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    bool Empty() const { return right < 0; }
};

TEST_F(PresenterUiTest, ColourTagsDrawInTheirColoursOverTheLayoutOfThePlainText) {
    const Color32 background = Expected(kBackground);
    // Sums the differences of the three channels. Full white is 611 away from the background, so a
    // pixel counts as ink from about a tenth of cover.
    const auto inked = [&](Color32 c) {
        return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 60;
    };
    // A pixel of ink is of the colour whose blend with the background points its way.
    const std::vector<Color32> colours{{0x3A, 0xC8, 0x21, 255}, {0xE4, 0x8E, 0x31, 255}, {255, 255, 255, 255}};
    // Works on direction and not on distance, because a soft edge is a mix of text and background:
    // its offset from the background gets shorter with less cover but keeps pointing the same way.
    // White at half cover is offset by about (115, 102, 89), parallel to the full (229, 204, 178),
    // while by plain distance it could land nearer to another colour.
    const auto closest = [&](Color32 c) {
        const auto from = [&](Color32 p) {
            return std::array<double, 3>{static_cast<double>(p.r - background.r), static_cast<double>(p.g - background.g),
                                         static_cast<double>(p.b - background.b)};
        };
        const std::array<double, 3> d = from(c);
        size_t best = 0;
        // Below any cosine, so the first colour is taken before the others are compared.
        double bestCos = -2.0;
        for (size_t k = 0; k < colours.size(); ++k) {
            const std::array<double, 3> e = from(colours[k]);
            // The tiny term in the divisor keeps a pixel equal to the background from dividing by
            // zero.
            const double cosine = (d[0] * e[0] + d[1] * e[1] + d[2] * e[2]) /
                                  (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) *
                                   std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]) + 1e-9);
            if (cosine > bestCos) {
                bestCos = cosine;
                best = k;
            }
        }
        return best;
    };
    // The numbers are positions in colours: 0 and 1 are the two tag colours of the rich label and
    // 2 is the label's own white. Reordering that list means changing these three tests too.
    const auto green = [&](Color32 c) { return inked(c) && closest(c) == 0; };
    const auto orange = [&](Color32 c) { return inked(c) && closest(c) == 1; };
    const auto white = [&](Color32 c) { return inked(c) && closest(c) == 2; };
    // Rows are kept relative to y0 and columns as they are. The labels share their centre column
    // but not their centre row, so bands that start equally far below their labels give blocks
    // that can be compared directly.
    const auto inkOf = [&](int y0, int y1, const std::function<bool(Color32)>& test) {
        Ink ink;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x)
                if (test(Pixel(x, y))) ink.Add(x, y - y0);
        return ink;
    };
    const auto expectSameBlock = [](const Ink& a, const Ink& b) {
        // Faint edge pixels may count in one colour and not another; a moved line would be far off.
        EXPECT_NEAR(a.left, b.left, 1);
        EXPECT_NEAR(a.right, b.right, 1);
        EXPECT_NEAR(a.bottom, b.bottom, 1);
        EXPECT_NEAR(a.top, b.top, 1);
    };

    // The width also selects the checks: above 150 the label is expected on one line, otherwise on
    // two. A new case has to keep to that.
    struct Case {
        const char* name;
        TextAnchor alignment;
        float width;
        float fontSize;
    };
    // One line, then wrapped: the two words on two lines, "APPLE " above (aligned with its space).
    const std::vector<Case> cases{{"one line, centred", TextAnchor::MiddleCenter, 190.0f, 16.0f},
                                  {"one line, right", TextAnchor::MiddleRight, 190.0f, 16.0f},
                                  {"wrapped, centred", TextAnchor::MiddleCenter, 150.0f, 24.0f},
                                  {"wrapped, left", TextAnchor::MiddleLeft, 150.0f, 24.0f},
                                  {"wrapped, right", TextAnchor::MiddleRight, 150.0f, 24.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A colour change inside the first word, as well as at the space.
        Ref<Text> rich = UiBuilder::CreateText(
            "rich", Root(), "<color=#3AC821>APP</color>LE <color=#E48E31>UNLOCKED</color>",
            At({100, 300}, {c.width, 120}));
        Ref<Text> plain = UiBuilder::CreateText("plain", Root(), "APPLE UNLOCKED", At({100, 100}, {c.width, 120}));
        // The three labels stand in separate bands of rows: plain in 40 to 160, this one in 180 to
        // 220, rich in 240 to 360. Each can thus be measured alone in a single frame.
        Ref<Text> prefix = UiBuilder::CreateText("prefix", Root(), "APP", At({100, 200}, {c.width, 40}));
        for (Text* label : {rich.Get(), plain.Get(), prefix.Get()}) {
            label->SetFontSize(c.fontSize);
            label->SetColor(Color::White());
            label->SetAlignment(c.alignment);
        }
        Step();
        const Ink richInk = inkOf(240, 360, inked);
        const Ink plainInk = inkOf(40, 160, inked);
        // Without this, two blank labels would compare as equal blocks.
        ASSERT_FALSE(plainInk.Empty());
        expectSameBlock(richInk, plainInk);

        const Ink app = inkOf(240, 360, green);
        const Ink le = inkOf(240, 360, white);
        const Ink unlocked = inkOf(240, 360, orange);
        ASSERT_FALSE(app.Empty());
        ASSERT_FALSE(le.Empty());
        ASSERT_FALSE(unlocked.Empty());
        // The colour changes where the characters do: "APP" in green is as wide as "APP" alone.
        const Ink appAlone = inkOf(180, 220, inked);
        EXPECT_NEAR(app.right - app.left, appAlone.right - appAlone.left, 1);
        // The colour changes in the middle of a word, so the white letters have to start after the
        // green ones end, not over them.
        EXPECT_LT(app.right, le.left);
        if (c.width > 150.0f) {
            EXPECT_LT(le.right, unlocked.left);  // side by side
            EXPECT_NEAR(app.left, richInk.left, 1);
            EXPECT_NEAR(unlocked.right, richInk.right, 1);
        } else {
            // Rows grow upwards, so a top smaller than the other's bottom means lying wholly below
            // it.
            EXPECT_LT(unlocked.top, app.bottom);  // "UNLOCKED" on the line below
            // Each line sits at its side of the block as the plain text's lines do.
            const Ink plainTop = inkOf(40 + le.bottom, 40 + le.top + 1, inked);
            const Ink plainBottom = inkOf(40 + unlocked.bottom, 40 + unlocked.top + 1, inked);
            EXPECT_NEAR(app.left, plainTop.left, 1);
            EXPECT_NEAR(le.right, plainTop.right, 1);
            EXPECT_NEAR(unlocked.left, plainBottom.left, 1);
            EXPECT_NEAR(unlocked.right, plainBottom.right, 1);
        }
        // The next case draws into the same bands, so ink left over from these labels would spoil
        // its measurements.
        for (Text* label : {rich.Get(), plain.Get(), prefix.Get()}) DestroyImmediate(&label->Owner());
        Step();
    }
}

TEST_F(PresenterUiTest, TheLabelsAlphaScalesEveryRunsAlpha) {
    // Half the label's alpha over a run at half alpha: a quarter of red over the background.
    Ref<Text> label = UiBuilder::CreateText("faded", Root(), "<color=#FF000080>HHH</color>", At({100, 200}, {190, 80}));
    label->SetFontSize(60.0f);
    label->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    label->SetAlignment(TextAnchor::MiddleCenter);
    Step();
    // The search starts from the background, so a label that is not drawn leaves it unchanged and
    // fails the comparison: red 26 where about 83 is expected. The reddest pixel is taken because
    // it lies fully inside a stroke, while pixels at the edges are fainter.
    Color32 reddest = Expected(kBackground);
    for (int y = 160; y < 240; ++y)
        for (int x = 10; x < 190; ++x)
            if (Pixel(x, y).r > reddest.r) reddest = Pixel(x, y);
    // The tag's alpha of 0x80 is 128 / 255, about 0.5, and times the label's 0.5 gives the 0.25 of
    // this blend.
    EXPECT_TRUE(Near(reddest, Expected(Color::LerpUnclamped(kBackground, Color::Red(), 0.25f)), 4));
}

TEST_F(PresenterUiTest, AResizedScreenResizesThePictureAndRefitsScaledCanvases) {
    Ref<Canvas> scaled = UiBuilder::CreateCanvas(
        {.name = "Scaled", .sortingOrder = 1, .scaleWithScreen = true, .referenceResolution = {200, 400}});
    // A 40 x 40 corner badge at the top-right of the screen.
    (void)UiBuilder::CreateImage("badge", scaled->GetRectTransform(),
                                 RectDef{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40}}, Color::Green());
    Step();
    // At the reference size the scale is 1, so the badge covers x 160 to 200 and y 360 to 400.
    EXPECT_TRUE(Near(Pixel(180, 380), Expected(Color::Green())));
    EXPECT_TRUE(Near(Pixel(150, 350), Expected(kBackground)));

    // Twice the reference size in both directions. The badge should now cover x 320 to 400 and y
    // 720 to 800; an unscaled one would start at 360 and 760 and leave the probe at (330, 730) on
    // the background.
    Screen::SetSize(400, 800);
    Step();
    EXPECT_EQ(Presenter::Width(), 400);
    EXPECT_EQ(Presenter::Height(), 800);
    EXPECT_TRUE(Near(Pixel(330, 730), Expected(Color::Green())));  // twice the size at the new corner
    EXPECT_TRUE(Near(Pixel(310, 710), Expected(kBackground)));
    EXPECT_TRUE(Near(Pixel(200, 400), Expected(kBackground)));
}

TEST_F(PresenterTest, ThePictureIsWrittenAsAPng) {
    (void)Shape("box", {0.5f, 1.0f}, {1.0f, 0.5f}, Color::Red());
    Step();
    std::filesystem::create_directories(dataDir_);
    const std::filesystem::path file = dataDir_ / "shot.png";
    ASSERT_TRUE(Presenter::SavePng(file));
    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr);
    // Brings whatever format the file was loaded in to 4 bytes per pixel, which the offset of 150
    // * 4 below relies on.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 200);
    EXPECT_EQ(pixels->h, 400);
    Uint32 value = 0;
    // Rows are stepped by pitch, the surface's own length of a row in bytes, which may be more
    // than width times 4.
    std::memcpy(&value, static_cast<const uint8_t*>(pixels->pixels) + 100 * pixels->pitch + 150 * 4, sizeof value);
    Color32 c;
    // Reads the surface's format, so it has to come before the surface is freed.
    SDL_GetRGBA(value, pixels->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(pixels);
    // The file's rows run from the top and Pixel's from the bottom: 399 - 100 = 299, inside the
    // box's rows 275 to 325.
    EXPECT_TRUE(Near(c, Expected(Color::Red())));  // row 100 from the top is y 299

    LogCapture log;
    // The folder is not created first, so the write has to fail, with both a false result and a
    // logged error.
    EXPECT_FALSE(Presenter::SavePng(dataDir_ / "no such folder" / "shot.png"));
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "cannot write"));
}

}  // namespace
}  // namespace engine::test

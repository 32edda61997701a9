// Vector pictures as librsvg reads and draws them, and sprites finding their art by their path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/render/VectorArt.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// 20 x 10: the left half red, the right half blue.
constexpr const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-slice="2 3 4 5">)"
    R"(<rect width="10" height="10" fill="#FF0000"/><rect x="10" width="10" height="10" fill="#0000FF"/></svg>)";

struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Image Draw(const VectorPicture& picture, VectorPlacement placement) {
    Image image{placement.width, placement.height, {}};
    image.pixels.assign(static_cast<size_t>(image.width * image.height), 0xDEADBEEFu);
    EXPECT_TRUE(picture.Draw(placement, image.pixels.data(), image.width * 4));
    return image;
}

VectorPlacement Over(int width, int height) {
    VectorPlacement p;
    p.width = width;
    p.height = height;
    p.pictureWidth = static_cast<float>(width);
    p.pictureHeight = static_cast<float>(height);
    return p;
}

TEST(VectorArtTest, APictureReadsItsSizeAndSlicesAndRefusesWhatItCannotDraw) {
    std::string error;
    const auto picture = VectorPicture::FromText(kHalves, &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->Size(), (Vector2{20.0f, 10.0f}));
    EXPECT_EQ(picture->Border(), (SliceBorder{2.0f, 3.0f, 4.0f, 5.0f}));

    const auto boxed = VectorPicture::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 12" data-slice="6"><rect width="30" height="12"/></svg>)");
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->Size(), (Vector2{30.0f, 12.0f})) << "the view box gives the size";
    EXPECT_EQ(boxed->Border(), (SliceBorder{6.0f, 6.0f, 6.0f, 6.0f}));

    for (const char* bad : {"", "not a picture", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)",
                            R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect wid)"}) {
        error.clear();
        EXPECT_EQ(VectorPicture::FromText(bad, &error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(VectorPicture::Open("/nonexistent/picture.svg", &error), nullptr);
    EXPECT_NE(error.find("no file"), std::string::npos) << error;
}

TEST(VectorArtTest, APictureIsDrawnAtItsSizeTurnedMirroredAndTinted) {
    const auto picture = VectorPicture::FromText(kHalves);
    ASSERT_NE(picture, nullptr);
    // Straight alpha in ARGB: opaque red at the left, blue at the right.
    const Image plain = Draw(*picture, Over(40, 20));
    EXPECT_EQ(plain.At(5, 10), 0xFFFF0000u);
    EXPECT_EQ(plain.At(35, 10), 0xFF0000FFu);

    // Turned a quarter counter-clockwise, the picture stands 20 x 40 with red at the bottom.
    VectorPlacement turned = Over(20, 40);
    turned.pictureWidth = 40.0f;
    turned.pictureHeight = 20.0f;
    turned.degrees = 90.0f;
    const Image up = Draw(*picture, turned);
    EXPECT_EQ(up.At(10, 35), 0xFFFF0000u);
    EXPECT_EQ(up.At(10, 5), 0xFF0000FFu);
    EXPECT_EQ(VectorPicture::TurnedBounds(40.0f, 20.0f, 90.0f), (std::pair<int, int>{20, 40}));
    EXPECT_EQ(VectorPicture::TurnedBounds(10.0f, 10.0f, 45.0f), (std::pair<int, int>{15, 15}));

    VectorPlacement mirrored = Over(40, 20);
    mirrored.flipX = true;
    mirrored.tint = Color{0.5f, 1.0f, 1.0f, 1.0f};
    const Image flipped = Draw(*picture, mirrored);
    EXPECT_EQ(flipped.At(35, 10), 0xFF7F0000u) << "red moved right, at half its red";
    EXPECT_EQ(flipped.At(5, 10), 0xFF0000FFu);
}

TEST(VectorArtTest, AHalfClearPictureKeepsItsColourAndSlicesKeepTheirBorders) {
    const auto faint = VectorPicture::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="#40C080" fill-opacity="0.5"/></svg>)");
    ASSERT_NE(faint, nullptr);
    const uint32_t p = Draw(*faint, Over(4, 4)).At(2, 2);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x40, 2) << "straight alpha: not darkened by its alpha";
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0xC0, 2);

    // A frame: 4 units of red round a blue middle. Sliced at 2 pixels a unit over 100 x 60 pixels, the
    // red is 8 pixels wide whatever the stretch; plainly stretched, it would be 20 and 12.
    const auto frame = VectorPicture::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" data-slice="4">)"
        R"(<rect width="20" height="20" fill="#FF0000"/><rect x="4" y="4" width="12" height="12" fill="#0000FF"/></svg>)");
    ASSERT_NE(frame, nullptr);
    VectorPlacement sliced = Over(100, 60);
    sliced.border = frame->Border();
    sliced.borderScale = 2.0f;
    const Image image = Draw(*frame, sliced);
    EXPECT_EQ(image.At(6, 30), 0xFFFF0000u);
    EXPECT_EQ(image.At(10, 30), 0xFF0000FFu);
    EXPECT_EQ(image.At(50, 6), 0xFFFF0000u);
    EXPECT_EQ(image.At(50, 10), 0xFF0000FFu);
    EXPECT_EQ(image.At(93, 55), 0xFFFF0000u);

    // An opaque panel sliced at a scale whose borders end mid-pixel (0.5625 a unit: 2.25 pixels) stays
    // opaque where its cells meet, with no faint seam along their edges.
    const auto panel = VectorPicture::FromText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" data-slice="4">)"
        R"(<rect width="20" height="20" fill="#FFFFFF"/></svg>)");
    ASSERT_NE(panel, nullptr);
    VectorPlacement small = Over(37, 23);
    small.border = panel->Border();
    small.borderScale = 0.5625f;
    const Image seams = Draw(*panel, small);
    for (int y = 0; y < seams.height; ++y)
        for (int x = 0; x < seams.width; ++x)
            ASSERT_EQ(seams.At(x, y) >> 24, 0xFFu) << "a seam at " << x << ", " << y;
}

class SpriteArtTest : public EngineTest {
protected:
    void Art(const std::string& path, const char* svg) {
        const std::filesystem::path file = config_.resourcesRoot / "Art" / (path + ".svg");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << svg;
    }
};

TEST_F(SpriteArtTest, SpritesFindTheirArtByTheirPath) {
    Art("Ball/Fruit/3", kHalves);
    // A registered sprite without an image takes the art at its path, and keeps its own look.
    Sprite ball{.name = "", .sizePixels = {200, 200}, .atlas = {}};
    ball.label.text = "3";
    Sprites::Register("Ball/Fruit/3", ball);
    Sprites::Register("Ball/Fruit/4", ball);
    EXPECT_EQ(Sprites::Load("Ball/Fruit/3")->texture, "Art/Ball/Fruit/3.svg");
    EXPECT_EQ(Sprites::Load("Ball/Fruit/3")->sizePixels, (Vector2{200, 200}));
    EXPECT_EQ(Sprites::Load("Ball/Fruit/3")->label.text, "3");
    EXPECT_EQ(Sprites::Load("Ball/Fruit/4")->texture, "") << "no art: the placeholder";
    // One registered with an image file keeps it.
    Art("Ball/Logo", kHalves);
    Sprite logo{.name = "logo", .atlas = {}};
    logo.texture = "Art/logo.png";
    Sprites::Register("Ball/Logo", logo);
    EXPECT_EQ(Sprites::Load("Ball/Logo")->texture, "Art/logo.png");

    // Art nobody registered loads as a sprite of the picture's size and slices; Find does not look.
    Art("UI/Shape/Panel", kHalves);
    EXPECT_EQ(Sprites::Find("UI/Shape/Panel"), nullptr);
    const SpriteRef panel = Sprites::Load("UI/Shape/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->texture, "Art/UI/Shape/Panel.svg");
    EXPECT_EQ(panel->sizePixels, (Vector2{20, 10}));
    EXPECT_EQ(panel->border, (SliceBorder{2, 3, 4, 5}));
    EXPECT_EQ(panel->name, "Panel");
    EXPECT_EQ(Sprites::Load("UI/Shape/Panel"), panel) << "the same sprite on every load";
    EXPECT_EQ(Sprites::Find("UI/Shape/Panel"), panel);

    // No art, a picture that does not read, a path that leaves the folder: none.
    Art("UI/Shape/Broken", "<svg");
    EXPECT_EQ(Sprites::Load("UI/Shape/Missing"), nullptr);
    EXPECT_EQ(Sprites::Load("UI/Shape/Broken"), nullptr);
    EXPECT_EQ(ArtFileFor("../Art/UI/Shape/Panel"), "");
}

}  // namespace
}  // namespace engine::test

// The block-puzzle scene's sprite sets, template registry, background and decorations, on the engine's
// manual clock, with the shipped designer data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "meta/common/MetaAsset.h"
#include "meta/shop/ShopData.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/BgGroupEff.h"
#include "modes/blocks/scene/BreakBackgroundManager.h"
#include "modes/blocks/scene/BreakBlockConfigData.h"
#include "modes/blocks/scene/BreakDecorations.h"
#include "modes/blocks/scene/BreakSprites.h"
#include "modes/blocks/scene/MaterPool.h"
#include "modes/blocks/scene/MeteorGroup.h"
#include "modes/blocks/scene/MeteorGroup3.h"
#include "modes/blocks/scene/MoonGroup.h"
#include "modes/blocks/scene/TopMask.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

// Builds the block scene's visual parts on a canvas and follows them on a clock that moves only
// through Step and Seconds. Components are added to images, given their references by hand, and
// started by the next Step; after that the tests read positions, colours and child counts at
// chosen times. Where motion depends on random numbers, Script supplies them in order and records
// the range asked for in each draw. The other tests use the shipped data, or
// BreakDecorations::Build to set up the whole group at once.
class DecorationsTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
        ResetEngine();
        // A fixed seed makes the draws the same on each run in the tests that do not script them.
        Other::Tools::SeedRandom(11);
        engine::Scenes::Register({"Blocks Decorations", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Blocks Decorations"));
        Step();
        canvas_ = engine::UiBuilder::CreateCanvas({});
        Step();
    }
    engine::RectTransform& Screen() { return *canvas_->Owner().GetComponent<engine::RectTransform>(); }
    engine::Ref<engine::Image> NewImage(const char* name, engine::Vector2 size = {100, 100}) {
        engine::RectDef def;
        def.size = size;
        return engine::UiBuilder::CreateImage(name, Screen(), def);
    }
    // Seconds of game time in frames of 0.1 s.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 10.0)), 0.1); }

    engine::Ref<engine::Canvas> canvas_;
    // As a member it exists before SetUp runs, so it also covers what is logged while the scene
    // and the canvas are made.
    engine::LogCapture log_;
};

TEST_F(DecorationsTest, BlockSpritesFallBackToTheFirstColourAndTheFirstLength) {
    BreakBlockConfigContent content;
    content.blockGroups = {{{"Break/Block/blue_1", "Break/Block/blue_2"}}, {{"Break/Block/green_1"}}};
    const BreakBlockConfigData config(content);
    struct Case {
        int color, length;
        const char* sprite;
    };
    // Colour and length fall back separately. Colour 5 becomes group 0 but keeps length 1, giving
    // blue_2; colour 1 with length 3 stays green and takes its first sprite. Negative indexes
    // count as out of range too, so -1/-1 gives blue_1.
    for (const Case c : {Case{0, 1, "Break/Block/blue_2"}, Case{1, 0, "Break/Block/green_1"},
                         Case{5, 1, "Break/Block/blue_2"}, Case{1, 3, "Break/Block/green_1"},
                         Case{-1, -1, "Break/Block/blue_1"}}) {
        const engine::SpriteRef sprite = config.GetBlockIcon(c.color, c.length);
        ASSERT_NE(sprite, nullptr) << c.color << "/" << c.length;
        EXPECT_EQ(sprite, BreakSprites::Load(c.sprite)) << c.color << "/" << c.length;
    }
    // With no groups there is nothing to fall back to, so the result is null. A config made in
    // code can be empty like this, while one read from JSON is refused, as the next checks show.
    EXPECT_EQ(BreakBlockConfigData().GetBlockIcon(0, 0), nullptr);

    std::string error;
    EXPECT_EQ(Meta::MetaAssetFromJson<BreakBlockConfigData>("{\"blockGroups\":[]}", &error), nullptr);
    EXPECT_EQ(error, "blockGroups: no group");
    EXPECT_EQ(Meta::MetaAssetFromJson<BreakBlockConfigData>(
                  "{\"blockGroups\":[{\"blockSpriteFrameColor\":[]}]}", &error),
              nullptr);
    // The message carries the index of the faulty group, so a designer can find it in the data.
    EXPECT_EQ(error, "blockGroups[0]: no sprite");
}

TEST_F(DecorationsTest, TheShippedSpritesAndBlockSetsLoad) {
    const engine::Ref<BreakBlockConfigData> config = BreakBlockConfigData::Load();
    ASSERT_NE(config, nullptr) << log_.Dump();
    ASSERT_EQ(config->blockGroups.size(), 5u) << "one group per colour";
    for (int color = 0; color < 5; ++color) {
        for (int length = 0; length < 4; ++length) {
            const engine::SpriteRef sprite = config->GetBlockIcon(color, length);
            ASSERT_NE(sprite, nullptr) << color << "/" << length;
            // The length index starts at 0 for a block of one cell. At 116 pixels a cell, the
            // widths are 116, 232, 348 and 464.
            EXPECT_EQ(sprite->sizePixels, (engine::Vector2{116.0f * static_cast<float>(length + 1), 116.0f}))
                << sprite->name;
        }
    }
    for (const auto& row : BreakSpriteTable::Rows()) {
        EXPECT_NE(BreakSprites::Load(row->path), nullptr) << row->path;
    }
    for (const char* path :
         {BreakDecorations::kSeasonalSprite, BreakDecorations::kSnowSprite, BreakDecorations::kMoonSprite,
          BreakDecorations::kMeteorSprite, BreakDecorations::kMeteorStreakSprite,
          BreakDecorations::kTopMaskSprite, BreakDecorations::kLightSprite}) {
        EXPECT_NE(BreakSprites::Load(path), nullptr) << path;
    }
    // A path that names no sprite gives null quietly; the check after it needs the error count to
    // be still zero.
    EXPECT_EQ(BreakSprites::Load("Break/Decor/none"), nullptr);
    EXPECT_EQ(log_.CountKind(engine::LogKind::Error), 0u) << log_.Dump();
}

TEST_F(DecorationsTest, TheTemplateRegistryIsTheScenesLivingOne) {
    // The registry is reached through the living component, so it is null before one is added and
    // again once its object is gone.
    EXPECT_EQ(MaterPool::Instace(), nullptr);
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("MaterPool");
    engine::Ref<MaterPool> pool = holder->AddComponent<MaterPool>();
    EXPECT_EQ(MaterPool::Instace(), pool.Get());
    pool->BlockItem = engine::SceneObject::CreateTemplate("BlockItem");
    EXPECT_EQ(MaterPool::Instace()->BlockItem, pool->BlockItem);
    // Destroyed at once and not at the end of the frame, because the next line already expects the
    // pointer to be cleared.
    engine::DestroyImmediate(holder);
    EXPECT_EQ(MaterPool::Instace(), nullptr);
}

TEST_F(DecorationsTest, TheSeasonalSceneReplacesTheShopBackgroundAtChoiceFive) {
    const engine::Ref<ShopData> shop = ShopData::Load();
    ASSERT_NE(shop, nullptr);
    // The choice is an index into this list, so choice 5 needs at least six items for the sprite
    // comparison below.
    ASSERT_GT(shop->Background.Items.size(), 5u);
    struct Case {
        int choice;
        bool seasonal;
    };
    for (const Case c : {Case{4, false}, Case{5, true}, Case{0, false}}) {
        // Build reads the choice while it creates the background, so it has to be stored first.
        // Going from 5 to 0 also shows that a later build returns to the shop picture.
        PrefData::SetCurrentBackground(c.choice);
        const BreakDecorations built = BreakDecorations::Build(Screen());
        BreakBackgroundManager& background = *built.background;
        EXPECT_EQ(background.xmasBackground->ActiveSelf(), c.seasonal) << c.choice;
        EXPECT_EQ(background.scrollImage->Owner().ActiveSelf(), !c.seasonal) << c.choice;
        // This holds for the seasonal choice too: the shop image is hidden but still carries the
        // sprite of the current choice.
        EXPECT_EQ(background.scrollImage->GetSprite(), shop->GetCurrentBackground()) << c.choice;
        background.HideSnowEffect(true);
        EXPECT_FALSE(background.snowEffect->ActiveSelf());
        background.HideSnowEffect(false);
        EXPECT_TRUE(background.snowEffect->ActiveSelf());
    }
    // A change of choice shows at the next enable.
    const BreakDecorations built = BreakDecorations::Build(Screen());
    PrefData::SetCurrentBackground(5);
    // The loop left choice 0, so this background was built without the seasonal scene. Storing 5
    // does not reach it by itself; switching the component off and on makes it read the choice
    // again.
    built.background->SetEnabled(false);
    built.background->SetEnabled(true);
    EXPECT_TRUE(built.background->xmasBackground->ActiveSelf());
}

TEST_F(DecorationsTest, MeteorsDriftFromTheGroupRectangleAndChainForever) {
    engine::RectDef def;
    def.size = {301.0f, 500.0f};
    engine::Ref<engine::RectTransform> group = engine::UiBuilder::CreateRect("MeteorGroup", Screen(), def);
    engine::Ref<engine::Image> meteor = engine::UiBuilder::CreateImage("meteor", *group);
    engine::Ref<UI::MeteorGroup> meteors = group->Owner().AddComponent<UI::MeteorGroup>();
    meteors->meteorTemplate = engine::Ref<engine::SceneObject>(&meteor->Owner());
    // size 75, place (10, -20), 35 s, no extra; then the next meteor: size 100, place (0, 0), 50 s, extra
    // (9): size 50, place (1, 1), 20 s.
    const auto draws = Script({75, 10, -20, 35, 3, 100, 0, 0, 50, 9, 50, 1, 1, 20});
    // The numbers must be scripted before this frame, because the component starts here and draws
    // for its first meteor.
    Step();
    // Half of the 301 units is 150.5, and the fraction is cut off on both sides, giving -150 to
    // 150. The height of 500 gives exactly -250 to 250.
    EXPECT_EQ(meteors->StartX(), -150);
    EXPECT_EQ(meteors->EndX(), 150);
    EXPECT_EQ(meteors->StartY(), -250);
    EXPECT_EQ(meteors->EndY(), 250);
    // A chained meteor takes five draws: size, x, y, seconds, and the roll for an extra one. The
    // roll of 3 brings no extra and the later 9 does. An extra meteor takes four draws and makes
    // no roll, so the script holds 5 + 5 + 4 = 14 numbers.
    EXPECT_EQ(draws->asked,
              (std::vector<std::pair<int, int>>{{75, 100}, {-150, 150}, {-250, 250}, {35, 50}, {0, 10}}));
    EXPECT_EQ(meteors->Pool().FreeCount(), 1) << "the template and one copy, one of them out";
    EXPECT_FALSE(meteor->Owner().ActiveSelf()) << "the template itself is hidden in the pool";

    const float w = Models::BreakModeConstant::Get().ScreenWidth;
    // The hidden template is not a child of the group, so the first child is the meteor in flight.
    engine::Transform* flying = group->GetTransform().Child(0);
    ASSERT_NE(flying, nullptr);
    EXPECT_FLOAT_EQ(flying->LocalScale().x, 1.5f);
    Seconds(17.5);
    EXPECT_NEAR(flying->LocalPosition().x, 10.0f + w, 1.0f) << "halfway along its 35 s";
    EXPECT_NEAR(flying->LocalPosition().y, -20.0f - w, 1.0f);
    // The total is now 35.5 s, just past the 35 s flight.
    Seconds(18.0);
    EXPECT_EQ(draws->Left(), 0u) << "at its end the next meteor and an extra one started";
    EXPECT_EQ(group->GetTransform().ChildCount(), 2);
    EXPECT_EQ(meteors->Pool().FreeCount(), 0) << "the extra one was a new copy";
    // At 56.5 s the extra meteor, which left at about 35 s and flies for 20 s, is done. The
    // chained one flies for 50 s, until about 85 s, so it is the child that remains. An extra
    // meteor starts no successor.
    Seconds(21.0);
    EXPECT_EQ(group->GetTransform().ChildCount(), 1) << "the extra one went back to the pool";
    EXPECT_EQ(meteors->Pool().FreeCount(), 1);
}

TEST_F(DecorationsTest, TheSingleMeteorCrossesDiagonallyThenStartsAgain) {
    engine::Ref<engine::Image> image = NewImage("meteorEff");
    engine::Ref<UI::MeteorGroup3> streak = image->Owner().AddComponent<UI::MeteorGroup3>();
    streak->meteorEff = image;
    // scale 25 → 0.4, alpha 35 (from 20..50), from above, x 0, speed 200.
    const auto draws = Script({25, 35, 1, 0, 200});
    // The first frame draws all five numbers and places the image. The drawn x of 0 shows up as a
    // position of 100.
    Step();
    EXPECT_EQ(draws->asked,
              (std::vector<std::pair<int, int>>{{1, 100}, {20, 50}, {1, 2}, {-270, 540}, {100, 300}}));
    const engine::Transform& t = image->GetTransform();
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.4f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.35f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 1060.0f);
    // d = 100 + 540 + 100 = 740 units at 200 a second: 3.7 s to (-640, 320).
    Seconds(1.8);
    EXPECT_NEAR(t.LocalPosition().x, -260.0f, 0.5f);
    EXPECT_NEAR(t.LocalPosition().y, 700.0f, 0.5f);
    // 3.8 s in total, a little past the 3.7 s of the run. It starts again by itself with five new
    // draws, which makes ten.
    Seconds(2.0);
    EXPECT_EQ(draws->asked.size(), 10u) << "the next run drew its own numbers";
}

TEST_F(DecorationsTest, TheMoonTurnsByTheSceneVersionsPace) {
    struct Case {
        const char* version;
        float degreesAfter10s;
    };
    // The paces are 9 degrees a second for version "3" and 1.5 for "2", both in the negative
    // direction.
    for (const Case c : {Case{"3", -90.0f}, Case{"2", -15.0f}}) {
        // Set before the component is added and started, so that the moon turns at this version's
        // pace.
        Models::BreakModeConstant::Get().SceneVersion = c.version;
        engine::Ref<engine::Image> moonImage = NewImage("moon");
        engine::Ref<UI::MoonGroup> moon = moonImage->Owner().AddComponent<UI::MoonGroup>();
        moon->moon = engine::Ref<engine::SceneObject>(&moonImage->Owner());
        Step();
        Seconds(10.0);
        float z = moonImage->GetTransform().LocalEulerAngles().z;
        // Euler angles are read back from 0 to 360, so a turn of -90 comes as 270. Bring it into
        // the range around zero before comparing.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_NEAR(z, c.degreesAfter10s, 0.6f) << c.version;
    }
}

TEST_F(DecorationsTest, LightSweepsAreSkippedWhileHiddenOrJustShownNotPostponed) {
    engine::Ref<engine::Image> light = NewImage("lightEff");
    engine::Ref<UI::TopMask> mask = light->Owner().AddComponent<UI::TopMask>();
    mask->lightEff = light;
    engine::Transform& t = light->GetTransform();
    // The sweep takes its path from where the light stands, x 200 to x -200, so the position is
    // set before StartShow.
    t.SetPosition({200.0f, 50.0f, 0.0f});
    mask->StartShow();
    Seconds(1.0);
    EXPECT_NEAR(light->GetColor().a, UI::TopMask::kLightAlpha, 0.01f);
    Seconds(2.5);
    EXPECT_NEAR(t.Position().x, -200.0f, 0.01f) << "the sweep ends at the mirror of its start";
    EXPECT_NEAR(light->GetColor().a, 0.0f, 0.01f);

    Seconds(13.5);  // 17 s: shown again 3 s before the next sweep
    mask->ShowLight();
    Seconds(4.0);  // 21 s
    EXPECT_NEAR(t.Position().x, -200.0f, 0.01f) << "the sweep at 20 s fell in the wait: skipped";
    Seconds(20.0);  // 41 s
    // One second into the sweep the light is still on its way from 200. Sweeps come every 20 s
    // counted from StartShow, and the skipped one did not shift that count.
    EXPECT_GT(t.Position().x, -190.0f) << "the sweep at 40 s runs";

    mask->HideLight();
    EXPECT_FALSE(light->Owner().ActiveSelf());
    EXPECT_TRUE(mask->IsHiding());
}

TEST_F(DecorationsTest, DisablingTheMaskEndsTheSchedule) {
    engine::Ref<engine::Image> light = NewImage("lightEff");
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("TopMask");
    engine::Ref<UI::TopMask> mask = holder->AddComponent<UI::TopMask>();
    mask->lightEff = light;
    light->GetTransform().SetPosition({200.0f, 50.0f, 0.0f});
    mask->StartShow();
    // The sweep made at the start is over within 3.5 s, so the light already rests at -200 when
    // the mask is disabled.
    Seconds(5.0);
    mask->SetEnabled(false);
    Seconds(30.0);
    EXPECT_NEAR(light->GetTransform().Position().x, -200.0f, 0.01f) << "no sweep after the schedule ended";
}

TEST_F(DecorationsTest, LevelBackgroundsCycleThroughTheirPictures) {
    engine::Ref<engine::Image> bg = NewImage("bg");
    engine::Ref<engine::Image> moonImage = NewImage("moon");
    engine::Ref<UI::BgGroupEff> eff = bg->Owner().AddComponent<UI::BgGroupEff>();
    eff->bg = bg;
    eff->moon = moonImage;
    const auto sprite = [](const char* name) { return engine::MakeSprite(name); };
    eff->bgSprites = {sprite("bg0"), sprite("bg1"), sprite("bg2")};
    eff->moonSprites = {sprite("m0"), sprite("m1")};
    struct Case {
        int level;
        const char* bgName;
        const char* moonName;
    };
    // The pictures repeat with the length of each list, so the two cycles run apart: level 4 gives
    // 4 mod 3 = 1 and 4 mod 2 = 0. Level -1 wraps to the last picture of both lists, whereas a
    // plain % in C++ would give -1, an index outside the list.
    for (const Case c :
         {Case{0, "bg0", "m0"}, Case{4, "bg1", "m0"}, Case{5, "bg2", "m1"}, Case{-1, "bg2", "m1"}}) {
        eff->UpdateEffByLevel(c.level);
        EXPECT_EQ(bg->GetSprite()->name, c.bgName) << c.level;
        EXPECT_EQ(moonImage->GetSprite()->name, c.moonName) << c.level;
    }
}

TEST_F(DecorationsTest, TheBuiltDecorationsRunThroughAMeteorChainWithoutAnError) {
    const BreakDecorations built = BreakDecorations::Build(Screen());
    // The light schedule runs only once it is started. Its sweeps at 0, 20 and 40 s then fall
    // within the time below, together with the meteors and the moon.
    built.topMask->StartShow();
    Step();
    // Read after one frame, so the comparison below measures turning over time and not the start
    // position being set.
    const engine::Vector3 moonTurn = built.moon->moon->GetTransform().LocalEulerAngles();
    Seconds(55.0);  // past the longest meteor (50 s), so its chain went on at least once
    EXPECT_NE(built.moon->moon->GetTransform().LocalEulerAngles(), moonTurn);
    EXPECT_GE(built.meteors->Owner().GetTransform().ChildCount(), 1) << "a meteor is always on its way";
    EXPECT_EQ(log_.CountKind(engine::LogKind::Error), 0u) << log_.Dump();
    EXPECT_EQ(log_.CountKind(engine::LogKind::Exception), 0u) << log_.Dump();
}

}  // namespace
}  // namespace BreakMode::test

// The effect controller: the start animation's tiles and their timing, the clear burst, the combo banner
// and the score pop-up, and an effect whose template is missing.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/blocks/effects/BurstParticles.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Models::BreakModeConstant;

class EffectsTest : public BreakSceneTest {
protected:
    void EnterPlaying() {
        Saved({{
            "..bb..c.",
            "ddddeee.",
        }});
        Enter();
    }
    // The live copies of `name` under the effect layer `layer`.
    static std::vector<engine::SceneObject*> Live(const engine::SceneObject& layer, std::string_view name) {
        std::vector<engine::SceneObject*> found;
        for (int i = 0; i < layer.GetTransform().ChildCount(); ++i) {
            engine::SceneObject& child = layer.GetTransform().Child(i)->Owner();
            if (child.Name() == name && child.ActiveSelf()) found.push_back(&child);
        }
        return found;
    }
    static float AlphaOf(const engine::SceneObject& tile) { return tile.GetComponent<engine::CanvasGroup>()->Alpha(); }
};

// 80 tiles fade in by diagonal from both corners (the upper right first, the middle last); the action
// runs once, 1.3 s after the call, and the tiles go with it.
TEST_F(EffectsTest, TheStartAnimationFadesItsTilesInByDiagonalAndEndsOnceAt1_3Seconds) {
    EnterPlaying();
    int calls = 0;
    const double t0 = Now();
    std::optional<double> endedAt;
    Effects().ShowStartAnim([&] {
        ++calls;
        endedAt = Now() - t0;
    });
    const engine::SceneObject& layer = *Effects().effGroup2;
    ASSERT_EQ(layer.GetTransform().ChildCount(), 80);
    // Created diagonal 0 first: the lower-left tile, then (column 0, row 1)...; diagonal 16 (the upper right)
    // is the 37th; diagonal 8 comes last.
    const engine::SceneObject& lowerLeft = layer.GetTransform().Child(0)->Owner();
    const engine::SceneObject& upperRight = layer.GetTransform().Child(36)->Owner();
    const engine::SceneObject& middle = layer.GetTransform().Child(72)->Owner();
    EXPECT_FLOAT_EQ(lowerLeft.GetTransform().LocalPosition().x, -464.0f);
    EXPECT_FLOAT_EQ(lowerLeft.GetTransform().LocalPosition().y, -580.0f);
    EXPECT_FLOAT_EQ(upperRight.GetTransform().LocalPosition().x, -464.0f + 7 * 116.0f);
    EXPECT_FLOAT_EQ(upperRight.GetTransform().LocalPosition().y, -580.0f + 9 * 116.0f);
    EXPECT_FLOAT_EQ(middle.GetTransform().LocalPosition().x, -464.0f);
    EXPECT_FLOAT_EQ(middle.GetTransform().LocalPosition().y, -580.0f + 8 * 116.0f);
    Seconds(0.05);
    EXPECT_GT(AlphaOf(upperRight), 0.0f) << "no delay for the upper right";
    EXPECT_EQ(AlphaOf(lowerLeft), 0.0f) << "the lower left waits 0.08 s";
    Seconds(0.55);
    EXPECT_GT(AlphaOf(lowerLeft), 0.0f);
    EXPECT_EQ(AlphaOf(middle), 0.0f) << "the middle waits 0.64 s";
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Until([&] { return calls > 0; }, 1.0));
    EXPECT_NEAR(*endedAt, 1.3, kDisplayFrame);
    Seconds(0.1);
    EXPECT_EQ(Effects().LiveStartTiles(), 0);
    EXPECT_EQ(layer.GetTransform().ChildCount(), 0);
    Seconds(2.0);
    EXPECT_EQ(calls, 1);
    // Again in the same scene: 80 new tiles, none left after.
    Effects().ShowStartAnim({});
    EXPECT_EQ(Effects().LiveStartTiles(), 80);
    Seconds(1.4);
    EXPECT_EQ(Effects().LiveStartTiles(), 0);
}

// A burst per cell of the block, 0.12 s after the call, at the cell's centre, in the block's colour; the
// copies go back to their pool after 5 s.
TEST_F(EffectsTest, TheClearBurstComesPerCellAfterItsDelayAndGoesBackAfterFiveSeconds) {
    EnterPlaying();
    UI::BlockItem* e = View(4);  // three cells, at columns 4 to 6 of row 0
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetLength(), 3);
    const engine::SceneObject& layer = *Effects().effGroup;
    Effects().ShowClearBlockEff(e, true);
    Seconds(0.11);
    EXPECT_TRUE(Live(layer, "ClearBlockEff(Clone)").empty());
    Seconds(0.02);
    const std::vector<engine::SceneObject*> bursts = Live(layer, "ClearBlockEff(Clone)");
    ASSERT_EQ(bursts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::Vector3 at = bursts[static_cast<size_t>(i)]->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, -464.0f + (4.0f + static_cast<float>(i) + 0.5f) * 116.0f);
        EXPECT_FLOAT_EQ(at.y, -580.0f + 58.0f);
    }
    const auto* star = bursts[0]->GetTransform().Find("xx")->Owner().GetComponent<UI::BurstParticles>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->sprite, Effects().clearBlockEffSpriteFramesStar[static_cast<size_t>(e->GetColor() - 1)]);
    EXPECT_GT(star->LiveParticles(), 0);
    Seconds(4.95);  // 5.08 s after the call, 4.96 s after the bursts came
    EXPECT_EQ(Live(layer, "ClearBlockEff(Clone)").size(), 3u);
    Seconds(0.06);
    EXPECT_TRUE(Live(layer, "ClearBlockEff(Clone)").empty()) << "back in the pool 5 s after they came";
}

// The banner praises the combo by its count, with its digits; the pop-up lays the score's digits out in
// cells of 94 x 110, its glow 100 wider and 130 taller, and shows after 0.6 s.
TEST_F(EffectsTest, TheComboBannerAndTheScorePopUpShowWhatTheyAreGiven) {
    EnterPlaying();
    const struct {
        int combo;
        const char* word;
        const char* sound;
    } praise[] = {{1, "GOOD!", "effectGood"},       {2, "GREAT!", "effectGreat"}, {3, "EXCELLENT!", "effectExcellent"},
                  {4, "AMAZING!", "effectAmazing"}, {5, "PERFECT!", "effectPerfect"}, {12, "PERFECT!", "effectPerfect"}};
    const engine::SceneObject& layer = *Effects().effGroup;
    for (const auto& p : praise) {
        SCOPED_TRACE(p.combo);
        engine::AudioSystem::Get().ClearRecords();
        Effects().ShowComboEff(p.combo);
        EXPECT_TRUE(Played(p.sound).has_value());
        const std::vector<engine::SceneObject*> banners = Live(layer, "ComboEff(Clone)");
        ASSERT_FALSE(banners.empty());
        engine::SceneObject& banner = *banners.back();
        EXPECT_EQ(banner.GetTransform().Find("text/praise")->Owner().GetComponent<engine::Text>()->GetText(), p.word);
        const engine::Image* units = banner.GetTransform().Find("text/num2")->Owner().GetComponent<engine::Image>();
        EXPECT_EQ(units->GetSprite(), Effects().comboEffFrame3[static_cast<size_t>(p.combo % 10)]);
        EXPECT_EQ(banner.GetTransform().Find("text/num1")->Owner().ActiveSelf(), p.combo >= 10);
        Seconds(1.2);
        EXPECT_TRUE(Live(layer, "ComboEff(Clone)").empty()) << "gone when it has shown";
    }

    Effects().ShowScoreEff(1250, 2);
    const std::vector<engine::SceneObject*> popUps = Live(layer, "ScoreEff(Clone)");
    ASSERT_EQ(popUps.size(), 1u);
    engine::SceneObject& popUp = *popUps.front();
    Seconds(0.55);
    EXPECT_LT(popUp.GetTransform().LocalScale().x, 0.01f) << "it waits 0.6 s";
    Seconds(0.35);
    EXPECT_GT(popUp.GetTransform().LocalScale().x, 0.9f);
    const engine::Transform& row = *popUp.GetTransform().Find("text/numGroup");
    std::vector<engine::SpriteRef> shown;
    std::vector<float> xs;
    for (int i = 0; i < row.ChildCount(); ++i)
        if (row.Child(i)->Owner().ActiveSelf()) {
            shown.push_back(row.Child(i)->Owner().GetComponent<engine::Image>()->GetSprite());
            xs.push_back(row.Child(i)->LocalPosition().x);
        }
    const std::vector<engine::SpriteRef>& d = Effects().scoreEffSpriteFrames;
    EXPECT_EQ(shown, (std::vector<engine::SpriteRef>{d[1], d[2], d[5], d[0], d[10], d[4]})) << "1250 x4";
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], 94.0f);
    EXPECT_FLOAT_EQ(xs.front() + xs.back(), 0.0f) << "centred";
    const engine::RectTransform* light = popUp.GetTransform().Find("text/light")->Owner().GetComponent<engine::RectTransform>();
    EXPECT_EQ(light->SizeDelta(), (engine::Vector2{6 * 94.0f + 100.0f, 110.0f + 130.0f}));
}

// Without templates (a scene that gives the controller none) the effects give up with one line each,
// and the board plays on.
TEST_F(EffectsTest, AnEffectWithoutItsTemplateGivesUpWithOneLogLine) {
    engine::Scenes::Register({"Bare", -1, [](engine::Scene) {}});
    ASSERT_TRUE(engine::Scenes::Load("Bare"));
    Step();
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("GamePlayDialog");
    engine::Ref<UI::EffectController> effects = holder->AddComponent<UI::EffectController>();
    effects->effGroup = engine::SceneObject::Create("effGroup", holder.Get());
    errorsExpected_ = true;
    log_.Clear();
    for (int i = 0; i < 3; ++i) {
        effects->ShowComboEff(2);
        effects->ShowScoreEff(40, 0);
        effects->ShowClearBlockEff(nullptr, true);
        Step(5, kDisplayFrame);
    }
    EXPECT_EQ(log_.CountKind(engine::LogKind::Error), 3) << log_.Dump();
    EXPECT_NE(log_.Dump().find("no template for the clear burst"), std::string::npos);
    EXPECT_NE(log_.Dump().find("no template for the combo banner"), std::string::npos);
    EXPECT_NE(log_.Dump().find("no template for the score pop-up"), std::string::npos);
    EXPECT_EQ(effects->RunningRoutineCount(), 0u) << "nothing waits for a template";
    int done = 0;
    effects->ShowSecondChanceClearHangEff([&done] { ++done; }, 3);
    Seconds(1.19, kDisplayFrame / 10.0);
    EXPECT_EQ(done, 0);
    Seconds(0.02, kDisplayFrame / 10.0);
    EXPECT_EQ(done, 1) << "the light bar's callback comes 1.2 s after the call";
}

}  // namespace
}  // namespace BreakMode::test

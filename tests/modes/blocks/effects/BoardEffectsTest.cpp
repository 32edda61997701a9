// The board's effects on the manual clock: the gold cover's dress, the gold lightning and its struck
// blocks, the bronze lines, ice, the row light bar, the level-up banner, the danger frame, the hint and
// the refusal shake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Models::BreakModeConstant;
using Models::Special;

class BoardEffectsTest : public BreakSceneTest {
protected:
    // Row 0: d (cells 0-3), e (4-6, special when asked); c above d at cell 8, b at 16; a frozen F at 9-10.
    void EnterWith(Special e) {
        Saved({{
                  "b.......",
                  "cFF.....",
                  "ddddeee.",
              }},
              0, true, {{4, e}});
        Enter();
    }
    static engine::SceneObject* ChildOf(const engine::SceneObject& o, std::string_view path) {
        engine::Transform* t = o.GetTransform().Find(path);
        return t != nullptr ? &t->Owner() : nullptr;
    }
    static engine::SceneObject* Direct(const UI::BlockItem& view, std::string_view name) {
        for (int i = 0; i < view.GetTransform().ChildCount(); ++i)
            if (view.GetTransform().Child(i)->Owner().Name() == name) return &view.GetTransform().Child(i)->Owner();
        return nullptr;
    }
    static int LiveUnder(const engine::SceneObject& layer, std::string_view name) {
        int n = 0;
        for (int i = 0; i < layer.GetTransform().ChildCount(); ++i) {
            const engine::SceneObject& child = layer.GetTransform().Child(i)->Owner();
            n += child.Name() == name && child.ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    static engine::Vector3 Corner(int cell) {
        const Models::BreakModeValues& k = BreakModeConstant::Get();
        return {static_cast<float>(k.BlockGroupEdgeLeft + cell % 8 * k.BlockWidth),
                static_cast<float>(k.BlockGroupEdgeBottom + cell / 8 * k.BlockHeight), 0.0f};
    }
};

// A gold block of length 3 with cells of 116: its sprite and inner light by length, the sparkle strip,
// light and rim sized to the block, and the dress (light and rim) shown 0.2 s after the cover.
TEST_F(BoardEffectsTest, TheGoldCoverIsSizedToItsBlockAndDressedAfterAFifthOfASecond) {
    EnterWith(Special::Gold);
    UI::BlockItem* gold = View(4);
    ASSERT_NE(gold, nullptr);
    Effects().RemoveSpecialEff(gold);
    ASSERT_EQ(Direct(*gold, "SpecialEffGold(Clone)"), nullptr);
    Effects().AddSpecialEff(gold, 3, true);
    engine::SceneObject* cover = Direct(*gold, "SpecialEffGold(Clone)");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetComponent<engine::Image>()->GetSprite(), Effects().specialEffGoldSpriteFrames[2]);
    const engine::Vector3 huangjin = ChildOf(*cover, "huangjin")->GetTransform().LocalScale();
    EXPECT_NEAR(huangjin.x, 71.17f, 0.01f);
    EXPECT_NEAR(huangjin.y, 96.67f, 0.01f);
    engine::SceneObject* eff = ChildOf(*cover, "eff");
    engine::SceneObject* frame = ChildOf(*cover, "frame");
    EXPECT_EQ(eff->GetComponent<engine::Image>()->GetSprite(), Effects()._specialEffGoldMaterials[2]);
    EXPECT_NEAR(eff->GetComponent<engine::RectTransform>()->SizeDelta().x, 323.83f, 0.01f);
    EXPECT_NEAR(eff->GetComponent<engine::RectTransform>()->SizeDelta().y, 91.83f, 0.01f);
    EXPECT_NEAR(frame->GetComponent<engine::RectTransform>()->SizeDelta().x, 386.67f, 0.01f);
    EXPECT_FALSE(eff->ActiveSelf());
    EXPECT_FALSE(frame->ActiveSelf());
    Seconds(0.19);
    EXPECT_FALSE(frame->ActiveSelf()) << "not before 0.2 s";
    Seconds(0.02);
    EXPECT_TRUE(eff->ActiveSelf());
    EXPECT_TRUE(frame->ActiveSelf());
    Step(1, kFine);
    EXPECT_EQ(cover->GetComponent<engine::Animator>()->CurrentStateName(0), "SpecialEffGold");
    // A bronze cover's sparkle strip by length: 20 for one cell.
    UI::BlockItem* one = View(16);
    Effects().AddSpecialEff(one, 2, false);
    engine::SceneObject* bronze = Direct(*one, "SpecialEffBronze(Clone)");
    ASSERT_NE(bronze, nullptr);
    EXPECT_NEAR(ChildOf(*bronze, "par/mask")->GetTransform().LocalScale().x, 20.0f, 1e-4f);
    Effects().RemoveSpecialEff(one);
    EXPECT_EQ(Direct(*one, "SpecialEffBronze(Clone)"), nullptr);
}

// Three struck blocks: a lightning each, shown 0.1 s apart; each struck block's discharge a third of a
// second after its strike, the block enlarged and shaking; the gold block's own discharge gone at
// 0.75 + 0.1 x 3 s; the leftovers removed at once.
TEST_F(BoardEffectsTest, GoldLightningStrikesOneBlockEveryTenthOfASecond) {
    EnterWith(Special::Gold);
    UI::BlockItem* gold = View(4);
    ASSERT_NE(gold, nullptr);
    const engine::SceneObject& layer = *Effects().effGroup;
    Effects().ShowClearSpecialEffGold(4, {0, 8, 16});
    ASSERT_EQ(Effects().LeftoverCount(), 3);
    std::vector<engine::SceneObject*> bolts;
    for (int i = 0; i < layer.GetTransform().ChildCount(); ++i)
        if (layer.GetTransform().Child(i)->Owner().Name() == "ClearSpecialEffGoldLine(Clone)")
            bolts.push_back(&layer.GetTransform().Child(i)->Owner());
    ASSERT_EQ(bolts.size(), 3u);
    // The block at cell 0 is to the left of the gold block and lower down the screen's x: the bolt turns
    // past the vertical; all three reach their block.
    for (engine::SceneObject* bolt : bolts) EXPECT_FALSE(bolt->ActiveSelf());
    const struct {
        double at;
        int shown;
    } strikes[] = {{0.005, 1}, {0.095, 1}, {0.105, 2}, {0.195, 2}, {0.205, 3}};
    double now = 0.0;
    for (const auto& s : strikes) {
        Seconds(s.at - now);
        now = s.at;
        int shown = 0;
        for (engine::SceneObject* bolt : bolts) shown += bolt->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, s.shown) << "at " << s.at;
    }
    UI::BlockItem* first = View(0);
    EXPECT_EQ(Direct(*first, "ClearSpecialEffGold(Clone)"), nullptr);
    Seconds(1.0 / 3.0 - now + 0.01);
    EXPECT_NE(Direct(*first, "ClearSpecialEffGold(Clone)"), nullptr) << "a third of a second after the strike";
    EXPECT_EQ(Effects().LeftoverCount(), 4);
    Seconds(0.3);
    EXPECT_NEAR(first->GetTransform().LocalScale().x, 1.05f, 1e-4f);
    EXPECT_NE(Direct(*gold, "ClearSpecialEffGold(Clone)"), nullptr);
    Seconds(1.05 - 0.645 - 0.02);
    EXPECT_NE(Direct(*gold, "ClearSpecialEffGold(Clone)"), nullptr);
    Seconds(0.04);
    EXPECT_EQ(Direct(*gold, "ClearSpecialEffGold(Clone)"), nullptr) << "the gold block's discharge ends at 1.05 s";
    Effects().RemoveClearSpecialEffGoldFaDianEff();
    Step(1, kFine);
    EXPECT_EQ(Effects().LeftoverCount(), 0);
    EXPECT_EQ(LiveUnder(layer, "ClearSpecialEffGoldLine(Clone)"), 0);
}

// The angle of a bolt: straight up turns its line 90 degrees, straight right 0, straight left 180; a bolt
// longer than the line stretches its thickness with it.
TEST_F(BoardEffectsTest, ALightningPointsAtItsBlockAndStretchesToIt) {
    Saved({{
        ".......d",
        ".......d",
        ".......d",
        ".......d",
        "...c...d",
        "ee.g..bb",
    }},
          0, true, {{3, Special::Gold}});
    Enter();
    ASSERT_NE(View(3), nullptr);
    const struct {
        int cell;
        float rotation;
        float sx;
    } cases[] = {{11, 90.0f, 116.0f / 540.0f},
                 {6, 0.0f, 3.5f * 116.0f / 540.0f},
                 {0, 180.0f, 2.5f * 116.0f / 540.0f},
                 {47, 90.0f - 38.66f, 742.76f / 540.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        Effects().RemoveClearSpecialEffGoldFaDianEff();
        Effects().ShowClearSpecialEffGold(3, {c.cell});
        const engine::SceneObject& layer = *Effects().effGroup;
        engine::SceneObject* bolt = nullptr;
        for (int i = 0; i < layer.GetTransform().ChildCount(); ++i)
            if (layer.GetTransform().Child(i)->Owner().Name() == "ClearSpecialEffGoldLine(Clone)")
                bolt = &layer.GetTransform().Child(i)->Owner();
        ASSERT_NE(bolt, nullptr);
        const engine::Transform& line = ChildOf(*bolt, "lineEff")->GetTransform();
        const float z = std::fmod(line.LocalEulerAngles().z + 360.0f, 360.0f);
        EXPECT_NEAR(z, c.rotation, 0.05f);
        EXPECT_NEAR(line.LocalScale().x, c.sx, 1e-3f);
        EXPECT_NEAR(line.LocalScale().y, c.sx > 1.0f ? c.sx * 0.8f : 0.8f, 1e-3f);
        Step(1, kFine);
    }
    Effects().RemoveClearSpecialEffGoldFaDianEff();
}

// A frozen block struck by gold loses a layer and stays: once the turn has scored, it stops shaking, on
// its cell, at scale 1, and stays there.
TEST_F(BoardEffectsTest, AFrozenBlockStruckByGoldStopsShakingOnItsCell) {
    EnterWith(Special::Gold);
    UI::BlockItem* frozen = View(9);
    ASSERT_NE(frozen, nullptr);
    ASSERT_TRUE(frozen->HaveIce());
    Effects().ShowClearSpecialEffGold(4, {9});
    Seconds(0.6);
    engine::Transform& t = frozen->GetTransform();
    EXPECT_NEAR(t.LocalScale().x, 1.05f, 1e-4f);
    bool moved = false;
    for (int i = 0; i < 30 && !moved; ++i) {
        Step(1, kFine * 5);
        moved = t.LocalPosition().x != Corner(9).x || t.LocalPosition().y != Corner(9).y;
    }
    EXPECT_TRUE(moved) << "it shakes";
    Effects().RemoveClearSpecialEffGoldFaDianEff();
    EXPECT_EQ(t.LocalPosition(), Corner(9));
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    Seconds(1.0);
    EXPECT_EQ(t.LocalPosition(), Corner(9)) << "no shake left running";
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

// A bronze line flies to the block it splits in 0.1 s, flashes it, counts the split and goes back to its
// pool: 100 clears, half a second apart, one or two lines each, never need more than four lines.
TEST_F(BoardEffectsTest, BronzeLinesGoBackToTheirPoolOverAHundredClears) {
    EnterWith(Special::Bronze);
    const engine::SceneObject& layer = *Effects().effGroup;
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    const int before = status.SpecialBlueSelectShake;
    Effects().ShowClearSpecialEffBronze(4, {{0, 2}});
    ASSERT_EQ(LiveUnder(layer, "ClearSpecialEffBronzeLine(Clone)"), 1);
    const engine::SceneObject* line = nullptr;
    for (int i = 0; i < layer.GetTransform().ChildCount(); ++i)
        if (layer.GetTransform().Child(i)->Owner().Name() == "ClearSpecialEffBronzeLine(Clone)") line = &layer.GetTransform().Child(i)->Owner();
    Seconds(0.11);
    EXPECT_EQ(line->GetTransform().LocalPosition().x, Corner(2).x);
    EXPECT_EQ(line->GetTransform().LocalPosition().y, Corner(2).y + 58.0f);
    EXPECT_EQ(status.SpecialBlueSelectShake, before + 1);
    EXPECT_NE(Direct(*View(0), "ClearSpecialEdgeEff(Clone)"), nullptr) << "the split block flashes";
    Seconds(0.5);
    EXPECT_EQ(LiveUnder(layer, "ClearSpecialEffBronzeLine(Clone)"), 0);
    EXPECT_EQ(Effects().BronzeLinesFree(), 1);
    for (int i = 0; i < 99; ++i) {
        Effects().ShowClearSpecialEffBronze(4, i % 2 == 0 ? std::vector<std::array<int, 2>>{{0, 2}, {0, 1}}
                                                           : std::vector<std::array<int, 2>>{{0, 2}});
        Seconds(0.5, kDisplayFrame);
    }
    Seconds(0.6, kDisplayFrame);
    EXPECT_EQ(LiveUnder(layer, "ClearSpecialEffBronzeLine(Clone)"), 0);
    EXPECT_GE(Effects().BronzeLinesFree(), 2);
    EXPECT_LE(Effects().BronzeLinesFree(), 4);
    EXPECT_EQ(status.SpecialBlueSelectShake, before + 1 + 50 * 2 + 49);
    // A record whose cells are both empty shows nothing.
    Effects().ShowClearSpecialEffBronze(4, {{5, 7}});
    EXPECT_EQ(LiveUnder(layer, "ClearSpecialEffBronzeLine(Clone)"), 0);
}

// Ice: a cover by length, opaque a third of the way into its fade; a layer that breaks stops the block's
// move on its cell at once and its shards fly 0.12 s later, one burst a cell.
TEST_F(BoardEffectsTest, IceCoversFadeInAndBreakingIceSnapsTheBlockBeforeItsShards) {
    EnterWith(Special::Gold);
    UI::BlockItem* frozen = View(9);
    ASSERT_NE(frozen, nullptr);
    engine::SceneObject* cover = Direct(*frozen, "IceEff(Clone)");
    ASSERT_NE(cover, nullptr) << "the board covers a frozen block";
    EXPECT_EQ(cover->GetComponent<engine::Image>()->GetSprite(), Effects().iceEffFrame[1]);
    Effects().RemoveIceEff(frozen);
    Effects().AddIceEff(frozen, true);
    cover = Direct(*frozen, "IceEff(Clone)");
    ASSERT_NE(cover, nullptr);
    Seconds(0.07);
    EXPECT_FLOAT_EQ(cover->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_NE(Direct(*frozen, "ToIceEff_1(Clone)"), nullptr) << "the freezing flash of a two-cell block";

    engine::Transform& t = frozen->GetTransform();
    (void)engine::Tweens::LocalMoveY(t, t.LocalPosition().y - 300.0f, 1.0f);
    (void)engine::Tweens::Scale(t, 1.3f, 1.0f);
    Seconds(0.2);
    ASSERT_NE(t.LocalPosition().y, Corner(9).y);
    const engine::SceneObject& layer = *Effects().effGroup;
    const int before = LiveUnder(layer, "ClearBlockEff(Clone)");
    Effects().ShowClearIceEff(frozen);
    EXPECT_EQ(t.LocalPosition(), Corner(9));
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    Seconds(0.11);
    EXPECT_EQ(LiveUnder(layer, "ClearBlockEff(Clone)"), before);
    EXPECT_EQ(t.LocalPosition(), Corner(9)) << "the move does not go on";
    Seconds(0.02);
    EXPECT_EQ(LiveUnder(layer, "ClearBlockEff(Clone)"), before + 2);
    Seconds(1.0);
    EXPECT_EQ(LiveUnder(layer, "ClearBlockEff(Clone)"), before) << "shards back after 1 s";

    // The queued row: no cover shown, nothing to take away; shown without its flash, then away.
    engine::SceneObject* ready = Effects().readyGroup.Get();
    Effects().RemoveReadyBgIceEff(ready, true);
    EXPECT_EQ(LiveUnder(*ready, "ClearBlockEff(Clone)"), 0);
    engine::AudioSystem::Get().ClearRecords();
    Effects().AddReadyBgIceEff(ready, false);
    EXPECT_FALSE(Played("frozen").has_value());
    EXPECT_EQ(LiveUnder(*ready, "ReadyBgIceEff(Clone)"), 1);
    Seconds(0.3);
    Effects().RemoveReadyBgIceEff(ready, true);
    Seconds(0.31);
    EXPECT_EQ(LiveUnder(*ready, "ReadyBgIceEff(Clone)"), 0);
}

// The light over a row, or over the band of revive rows: its place and size, its callback 1.2 s after
// the call while it is at full light, gone at 1.5 s.
TEST_F(BoardEffectsTest, TheRowLightBarCallsBackAtFullLightAndIsGoneAtOneAndAHalfSeconds) {
    EnterWith(Special::Gold);
    const engine::SceneObject& layer = *Effects().effGroup;
    const struct {
        int hang;
        float y;
        float height;
    } bars[] = {{0, -522.0f, 196.0f}, {100, 0.0f, 544.0f}, {9, 522.0f, 196.0f}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.hang);
        int calls = 0;
        Effects().ShowSecondChanceClearHangEff([&calls] { ++calls; }, b.hang);
        engine::SceneObject* bar = nullptr;
        for (int i = 0; i < layer.GetTransform().ChildCount(); ++i)
            if (layer.GetTransform().Child(i)->Owner().Name() == "ClearHangLightEff(Clone)") bar = &layer.GetTransform().Child(i)->Owner();
        ASSERT_NE(bar, nullptr);
        const engine::Ref<engine::SceneObject> ref(bar);
        EXPECT_FLOAT_EQ(bar->GetTransform().LocalPosition().y, b.y);
        EXPECT_EQ(bar->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{1008.0f, b.height}));
        Seconds(1.19);
        EXPECT_EQ(calls, 0);
        EXPECT_FLOAT_EQ(bar->GetComponent<engine::Image>()->GetColor().a, 1.0f);
        Seconds(0.02);
        EXPECT_EQ(calls, 1);
        Seconds(0.27);
        EXPECT_NE(ref, nullptr);
        Seconds(0.03);
        EXPECT_EQ(ref, nullptr) << "gone at 1.5 s";
        EXPECT_EQ(calls, 1);
    }
    // Without a callback it still comes and goes.
    Effects().ShowSecondChanceClearHangEff({}, 4);
    Seconds(1.6);
    EXPECT_EQ(LiveUnder(layer, "ClearHangLightEff(Clone)"), 0);
}

// The level banner shows the level in digits (one digit alone, two digits with the tens first), its
// sound at 0.4 s, and hides at 2.9 s; a later level shows it again.
TEST_F(BoardEffectsTest, TheLevelUpBannerShowsItsLevelAndHidesAt2_9Seconds) {
    EnterWith(Special::Gold);
    ASSERT_EQ(BreakModeConstant::Get().LevelUpEffVersion, "3");
    const struct {
        int level;
        int tens;  // -1: one digit
        int units;
    } levels[] = {{7, -1, 7}, {10, 1, 0}, {12, 1, 2}, {9, -1, 9}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        engine::AudioSystem::Get().ClearRecords();
        const double t0 = Now();
        Effects().ShowLevelUpEff(l.level);
        engine::SceneObject* banner = Effects().LevelUpBanner();
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->ActiveSelf());
        EXPECT_EQ(banner->GetTransform().LocalPosition().y, 450.0f);
        const std::vector<engine::SpriteRef>& d = Effects().levelUpEffNumFrames;
        const engine::Image* num = ChildOf(*banner, "eff/num")->GetComponent<engine::Image>();
        engine::SceneObject* num1 = ChildOf(*banner, "eff/num1");
        if (l.tens < 0) {
            EXPECT_EQ(num->GetSprite(), d[static_cast<size_t>(l.units)]);
            EXPECT_FALSE(num1->ActiveSelf());
        } else {
            EXPECT_EQ(num->GetSprite(), d[static_cast<size_t>(l.tens)]);
            EXPECT_TRUE(num1->ActiveSelf());
            EXPECT_EQ(num1->GetComponent<engine::Image>()->GetSprite(), d[static_cast<size_t>(l.units)]);
        }
        Step(1, kFine);
        EXPECT_EQ(banner->GetComponent<engine::Animator>()->CurrentStateName(0), "levelUp");
        Seconds(2.88);
        EXPECT_TRUE(banner->ActiveSelf());
        ASSERT_TRUE(Played("newBest", t0).has_value());
        EXPECT_NEAR(*Played("newBest", t0) - t0, 0.4, kDisplayFrame);
        Seconds(0.03);
        EXPECT_FALSE(banner->ActiveSelf()) << "hidden at 2.9 s";
    }
}

// The danger frame fades in over 1 s, then pulses without end, also while the game's time stands still;
// removing it stops the pulse, and a later danger fades it in again.
TEST_F(BoardEffectsTest, TheDangerFrameFadesInThenPulsesOnUnscaledTime) {
    EnterWith(Special::Gold);
    Effects().ShowDeadWarning();
    ASSERT_TRUE(Effects().IsShowingDeadWarning());
    engine::SceneObject* frame = Effects().DeadWarningFrame();
    const engine::Image* image = frame->GetComponent<engine::Image>();
    EXPECT_EQ(frame->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{965.0f, 1197.0f}));
    Seconds(0.5);
    EXPECT_GT(image->GetColor().a, 0.2f);
    EXPECT_LT(image->GetColor().a, 0.95f);
    Seconds(0.52);
    EXPECT_GT(image->GetColor().a, 0.98f);
    engine::Time::SetScale(0.0f);
    Seconds(1.0);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.03f) << "pulsing with the game's time at 0";
    Seconds(1.0);
    EXPECT_NEAR(image->GetColor().a, 1.0f, 0.03f);
    engine::Time::SetScale(1.0f);
    Effects().ShowDeadWarning();  // while it shows: no restart
    Seconds(0.25);
    EXPECT_LT(image->GetColor().a, 0.99f);
    Effects().RemoveDeadWarning();
    EXPECT_FALSE(Effects().IsShowingDeadWarning());
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId("deadWarning")));
    Effects().ShowDeadWarning();
    EXPECT_EQ(image->GetColor().a, 0.0f);
    Effects().RemoveDeadWarning();
    Seconds(1.1);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId("deadWarning"))) << "a removal during the fade stops it";
}

// A hint two columns to the left: the arrow mirrored on the block, the outline two cells over, the block
// nudged 20 units left and back three times and resting; hiding it puts the block exactly on its column.
TEST_F(BoardEffectsTest, TheHintNudgesItsBlockAndHidingItSnapsTheBlockBack) {
    EnterWith(Special::Gold);
    UI::BlockItem* c = View(8);
    ASSERT_NE(c, nullptr);
    const float x0 = c->GetTransform().LocalPosition().x;
    Effects().ShowClearTip(c, {-2, 0, 8});
    ASSERT_TRUE(Effects().IsShowingClearTip());
    engine::SceneObject* arrow = Effects().ClearTipArrow();
    EXPECT_EQ(arrow->GetTransform().Parent(), &c->GetTransform());
    EXPECT_EQ(arrow->GetTransform().LocalScale().x, -1.0f);
    EXPECT_EQ(arrow->GetComponent<engine::Image>()->GetSprite(), Effects().clearTipEffFrame[static_cast<size_t>(c->GetColor())]);
    float lowest = x0;
    for (int i = 0; i < 120; ++i) {
        Step(1, kFine * 2);
        lowest = std::min(lowest, c->GetTransform().LocalPosition().x);
    }
    EXPECT_NEAR(lowest, x0 - 20.0f, 0.5f);
    engine::Time::SetScale(0.0f);
    Seconds(0.1);
    engine::Time::SetScale(1.0f);
    Effects().HideClearTip();
    EXPECT_FALSE(Effects().IsShowingClearTip());
    EXPECT_EQ(c->GetTransform().LocalPosition().x, x0);
    EXPECT_EQ(arrow->GetTransform().Parent(), nullptr);
    Seconds(0.5);
    EXPECT_EQ(c->GetTransform().LocalPosition().x, x0) << "the nudge is over";
}

// The refusal shake runs 0.24 s; a press while it runs does not start it again, one after it does.
TEST_F(BoardEffectsTest, TheRefusalShakeRunsOncePerQuarterSecond) {
    EnterWith(Special::Gold);
    UI::BlockItem* b = View(16);
    engine::Transform& t = b->GetTransform();
    const float x0 = t.LocalPosition().x;
    const engine::TweenId id("itemShake16");
    Effects().ShowBlockShakeEff(b);
    Seconds(0.04);
    EXPECT_NEAR(t.LocalPosition().x, x0 - 5.0f, 0.5f);
    Seconds(0.06);
    Effects().ShowBlockShakeEff(b);  // at 0.1 s: ignored
    Seconds(0.13);
    EXPECT_TRUE(engine::Tweens::IsTweening(id));
    Seconds(0.02);
    EXPECT_FALSE(engine::Tweens::IsTweening(id)) << "ended at 0.24 s, not restarted at 0.1 s";
    EXPECT_EQ(t.LocalPosition().x, x0);
    Effects().ShowBlockShakeEff(b);
    EXPECT_TRUE(engine::Tweens::IsTweening(id)) << "a press after it shakes again";
    Seconds(0.25);
    EXPECT_EQ(t.LocalPosition().x, x0);
}

}  // namespace
}  // namespace BreakMode::test

// The block view's drag: clamped to the free cells of its row, landing on the nearest cell, its
// highlights, and a drag that ends while input is locked leaving the game playable.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

constexpr float kW = 116.0f;
constexpr float kLeft = -464.0f;

class DragTest : public BreakSceneTest {
protected:
    // b (two cells at columns 2 and 3 of row 1, head cell 10) may slide from column 0 to column 4, where
    // c stops it; the row below holds it up wherever it lands. Two rows: the board's target at no score.
    void EnterWithSlider() {
        Saved({{
            "..bb..c.",
            "ddddeee.",
        }});
        Enter();
    }
    static float X(const UI::BlockItem& view) { return view.GetTransform().LocalPosition().x; }
    static float ColumnLightX() { return Board().blockBgLightEff->GetTransform().LocalPosition().x; }
};

TEST_F(DragTest, TheBlockFollowsTheFingerWithinItsRowAndLandsOnTheNearestCell) {
    struct Case {
        float cells;      // the finger's displacement, in cells
        float shownCell;  // where the block stands while dragged (head column, fractional)
        int landed;       // head column after the release
    };
    const Case cases[] = {
        {1.5f, 3.5f, 4},   {1.49f, 3.49f, 3}, {-1.5f, 0.5f, 0}, {10.0f, 4.0f, 4},
        {-10.0f, 0.0f, 0}, {0.4f, 2.4f, 2},   {-0.5f, 1.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        ResetEngine();
        engine::Screen::SetSize(1080, 1920);
        engine::AudioSystem::Get().SetRecording(true);
        EnterWithSlider();
        UI::BlockItem* b = View(10);
        ASSERT_NE(b, nullptr);
        b->OnPointerDown();
        b->OnBeginDrag({});
        EXPECT_TRUE(Player::Get().IsBlockMoving);
        b->OnDrag({c.cells * kW, 37.0f});
        EXPECT_NEAR(X(*b), kLeft + c.shownCell * kW, 0.01f) << "it follows the finger only sideways, clamped";
        EXPECT_NEAR(b->GetTransform().LocalPosition().y, -580.0f + kW, 0.01f);
        EXPECT_EQ(b->DeltaX(), c.landed - 2);
        EXPECT_NEAR(ColumnLightX(), kLeft + static_cast<float>(c.landed) * kW, 0.01f) << "the light marks the landing";
        EXPECT_TRUE(Board().blockBgTip->ActiveSelf()) << "the ghost stays at the start";
        EXPECT_TRUE(Board().blockLightTip->ActiveSelf());
        b->OnEndDrag();
        b->OnPointerUp();
        EXPECT_FALSE(Player::Get().IsBlockMoving);
        EXPECT_FALSE(Board().blockBgTip->ActiveSelf());
        EXPECT_FALSE(Board().blockBgLightEff->ActiveSelf());
        EXPECT_FALSE(Board().blockLightTip->ActiveSelf());
        EXPECT_NEAR(X(*b), kLeft + static_cast<float>(c.landed) * kW, 0.01f) << "snapped to its cell";
        EXPECT_EQ(b->GetPosIndex() % Models::kLie, c.landed) << "the model moved it there";
        EXPECT_EQ(Played("userMove").has_value(), c.landed != 2) << "only a slide of a cell or more is a turn";
        EXPECT_EQ(Player::Get().UserCanMove, c.landed == 2);
    }
}

TEST_F(DragTest, ABlockHemmedInStaysAndStartsNoTurn) {
    Saved({{
        "aabbbcc.",
        "ddddeee.",
    }});
    Enter();
    UI::BlockItem* b = View(10);
    ASSERT_NE(b, nullptr);
    b->OnPointerDown();
    b->OnBeginDrag({});
    b->OnDrag({2.0f * kW, 0.0f});
    EXPECT_NEAR(X(*b), kLeft + 2.0f * kW, 0.01f);
    b->OnEndDrag();
    EXPECT_EQ(b->DeltaX(), 0);
    EXPECT_FALSE(Played("userMove").has_value());
    EXPECT_TRUE(Player::Get().UserCanMove);
}

// Input is locked while a finger drags a block (a booster changes the board and will settle it): the
// release starts no turn and snaps the block back, and once the board is settled the next press moves a
// block.
TEST_F(DragTest, ADragReleasedWhileInputIsLockedLeavesTheGamePlayable) {
    EnterWithSlider();
    const engine::Vector2 from = PixelOf(10);
    engine::InputInjector::TouchDown(0, from);
    Step(1, kDisplayFrame);
    engine::InputInjector::TouchMove(0, {from.x + 2.0f * kW * ScreenScale(), from.y});
    Step(1, kDisplayFrame);
    UI::BlockItem* b = View(10);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Player::Get().IsBlockMoving) << "the finger drags b";
    ASSERT_TRUE(b->IsDragging());
    Player::Get().UserCanMove = false;
    engine::InputInjector::TouchUp(0);
    Step(2, kDisplayFrame);
    EXPECT_FALSE(Player::Get().IsBlockMoving);
    EXPECT_FALSE(b->IsDragging());
    EXPECT_NEAR(X(*b), kLeft + 2.0f * kW, 0.01f) << "back on its cell";
    EXPECT_FALSE(Board().blockBgTip->ActiveSelf());
    EXPECT_FALSE(Board().blockLightTip->ActiveSelf());
    EXPECT_FALSE(Played("userMove").has_value());
    EXPECT_EQ(b->GetPosIndex() % Models::kLie, 2) << "the model did not move it";
    Board().Settle();
    Settled();
    const engine::Ref<UI::BlockItem> moved(View(b->GetPosIndex()));
    Drag(moved->GetPosIndex(), 1.0f);

    EXPECT_TRUE(Played("userMove").has_value()) << "the next press moves the block";
    Settled();
    EXPECT_EQ(moved->GetPosIndex() % Models::kLie, 3);
}

// Presses while input is locked or another drag runs start nothing; an element above a block view that
// takes touches hides it from the finger.
TEST_F(DragTest, PressesThatMayNotMoveABlockPickNone) {
    EnterWithSlider();
    Player::Get().UserCanMove = false;
    Drag(10, 2.0f);
    EXPECT_FALSE(Player::Get().IsBlockMoving);
    EXPECT_TRUE(Blocks::HaveBlock(10));
    Player::Get().UserCanMove = true;

    engine::CanvasDef def;
    def.sortingOrder = 10;
    engine::Ref<engine::Canvas> cover = engine::UiBuilder::CreateCanvas(def);
    engine::RectDef rect;
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.size = {0.0f, 0.0f};
    (void)engine::UiBuilder::CreateImage("Cover", cover->GetRectTransform(), rect, engine::Color{0, 0, 0, 0.5f});
    Step(1, kDisplayFrame);
    Drag(10, 2.0f);
    EXPECT_FALSE(Played("userMove").has_value());
    EXPECT_TRUE(Blocks::HaveBlock(10));
}

}  // namespace
}  // namespace BreakMode::test

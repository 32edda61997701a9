// The board view: views that mirror the model, the queued rows and their preview, the coin rule and its
// payout, the idle hint's 420 frames, a move that finds no view, and the board's place on the screen.
#include <gtest/gtest.h>

#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "modes/blocks/board/ReadyGroup.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

class BoardViewTest : public BreakSceneTest {};

TEST_F(BoardViewTest, ViewsStandWhereTheModelsBlocksAre) {
    Saved({{
        "..bb..c.",
        "ddddeee.",
    }});
    Enter();
    int views = 0;
    for (int cell = 0; cell < Models::kCells; ++cell) {
        const UI::BlockItem* view = View(cell);
        const Models::BlockRef record = Blocks::GetBlockDataByIndex(cell);
        const bool block = record != nullptr && record->Length > 0;
        ASSERT_EQ(view != nullptr, block) << "cell " << cell;
        if (!block) continue;
        ++views;
        EXPECT_EQ(view->GetData(), record) << "the view holds the model's own record";
        const engine::Vector3 corner = Blocks::GetLocalPosByPosIndex(cell);
        EXPECT_NEAR(view->GetTransform().LocalPosition().x, corner.x, 0.01f);
        EXPECT_NEAR(view->GetTransform().LocalPosition().y, corner.y, 0.01f);
        EXPECT_FLOAT_EQ(view->Size().x, 116.0f * static_cast<float>(record->Length));
        EXPECT_EQ(view->GetSprite(), view->blockSpriteFrameColor[static_cast<size_t>(record->Color - 1)]
                                                                [static_cast<size_t>(record->Length - 1)]);
    }
    EXPECT_EQ(views, 4);
    // Lower rows draw above higher ones: the views were made from the top row down.
    EXPECT_GT(View(0)->GetTransform().SiblingIndex(), View(10)->GetTransform().SiblingIndex());
}

// On every screen shape the booster bar stands above the banner and the board with its queued
// row fits between the bar and the score panel; its touches still land on its cells.
TEST_F(BoardViewTest, TheBoardAndItsBoostersStayClearOfTheBannerAndTheScore) {
    for (const auto& [w, h] :
         {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1080, 2400}, std::pair{1920, 1080}}) {
        const std::string screen = std::to_string(w) + "x" + std::to_string(h);
        engine::Screen::SetSize(w, h);
        Saved({{"eeee....", "dddd.c..", "aaaabbb."}});
        Enter();
        const engine::SceneObject& board = Board().Owner();
        const engine::Transform& hud = *board.GetTransform().Parent()->Find("HUD");
        const auto edges = [](const engine::Transform& t) {
            const auto c = t.Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
            return std::pair{c[0].y, c[1].y};  // bottom, top
        };
        const engine::Transform& canvas = *board.GetTransform().Parent();
        const auto root = edges(canvas);
        const float unit = (root.second - root.first) / canvas.Owner().GetComponent<engine::RectTransform>()->Height();
        const auto bar = edges(*hud.Find("BoosterBar"));
        const auto score = edges(*hud.Find("ScorePanel"));
        const auto grid = edges(board.GetTransform());
        const auto queue = edges(*board.GetTransform().Find("readyGroup/Back"));
        // Banners are 150 pixels high on a 1080-pixel-wide screen, in proportion on others.
        const float banner = 150.0f * static_cast<float>(w) / 1080.0f;
        EXPECT_GE(bar.first - root.first, banner - 0.5f) << screen << ": the bar sits on the banner";
        EXPECT_GE(queue.first, bar.second) << screen << ": the queued row covers the boosters";
        EXPECT_LE(grid.second, score.first + 0.5f) << screen << ": the board covers the score";
        EXPECT_LE(ScreenScale(), unit + 1e-4f) << screen << ": the board is never drawn larger than laid out";
        const Models::BlockRef c = Blocks::GetBlockDataByIndex(13);
        ASSERT_NE(c, nullptr) << screen;
        Drag(13, 1.0f);  // c one column right
        Settled();
        EXPECT_EQ(c->Pos % Models::kLie, 6) << screen << ": the drag missed its block";
    }
}

// A resume queues three rows; every rise takes the first and queues another; the preview shows the
// first, one image per block, at its column.
TEST_F(BoardViewTest, TheQueueKeepsItsLengthAndThePreviewShowsItsFirstRow) {
    Saved({{
        "..bb..c.",
        "ddddeee.",
    }});
    Enter();
    ASSERT_EQ(Board().ReadyBlocksData().size(), 3u);
    const auto check = [] {
        const Models::BlockRow& first = Board().ReadyBlocksData().front();
        const UI::ReadyGroup& preview = *Board().readyGroup;
        for (size_t slot = 0; slot < preview.first.size(); ++slot) {
            const engine::Image& image = *preview.first[slot];
            ASSERT_EQ(image.Owner().ActiveSelf(), slot < first.size()) << "slot " << slot;
            if (slot >= first.size()) continue;
            const Models::BlockData& block = *first[slot];
            EXPECT_FLOAT_EQ(image.GetTransform().LocalPosition().x,
                            static_cast<float>(block.Pos * 116 + block.Length * 116 / 2 - 465));
            EXPECT_FLOAT_EQ(image.GetTransform().LocalPosition().y, -18.0f);
        }
    };
    check();
    const Models::BlockRow next = Board().ReadyBlocksData()[1];
    Board().AddBlockItems();
    EXPECT_EQ(Board().ReadyBlocksData().size(), 3u);
    EXPECT_TRUE(Board().ReadyBlocksData().front() == next ||
                Board().ReadyBlocksData()[1] == next) << "the next row moved up (or a helping row went first)";
    check();
}

// Every fifth row raised since the scene opened may carry a coin (20 in 100), never another row; a coin
// view pays 20 coins once, whenever it leaves the board.
TEST_F(BoardViewTest, EveryFifthRaisedRowMayCarryACoinThatPaysWhenItLeaves) {
    Saved({{"dddd...."}});
    Enter();
    const int before = Board().NumberMove();
    const int cash = PrefData::Cash();
    int coins = 0;
    for (int rise = 0; rise < 200; ++rise) {
        Blocks::ResetData();
        Board().RemoveAllBlockItems();
        Board().AddBlockItems();
        const int raised = Board().NumberMove();
        int onRow = 0;
        for (int cell = 0; cell < Models::kLie; ++cell)
            if (const UI::BlockItem* view = View(cell); view != nullptr && view->IsBlockCoin()) ++onRow;
        if (raised % 5 != 0) {
            ASSERT_EQ(onRow, 0) << "row " << raised;
        } else {
            ASSERT_LE(onRow, 1) << "row " << raised;
        }
        coins += onRow;
    }
    EXPECT_EQ(Board().NumberMove(), before + 200);
    EXPECT_GT(coins, 0);
    EXPECT_LT(coins, 40) << "a chance of 20 in 100, not every time";
    Board().RemoveAllBlockItems();
    EXPECT_EQ(PrefData::Cash(), cash + 20 * coins) << "each coin paid once as its view left";
}

// The hint shows on an idle, unlocked board after 420 frames, whatever their length; a board without a
// clearing move shows none, and its count starts again.
TEST_F(BoardViewTest, TheHintWaits420FramesOfAnIdleBoard) {
    Saved({{
        "c.......",
        "ddddeee.",
    }});
    Enter();
    ASSERT_TRUE(Blocks::GetClearTip().has_value()) << "c slides over the gap";
    Board().ResetClearTipTime();
    const int hints = BreakModeConstant::Get().GameStatusData.GuideTime;
    Step(419, 1.0 / 30.0);
    EXPECT_FALSE(Effects().IsShowingClearTip());
    Step(1, 1.0 / 30.0);
    EXPECT_TRUE(Effects().IsShowingClearTip());
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.GuideTime, hints + 1);
    Step(100, 1.0 / 30.0);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.GuideTime, hints + 1) << "one hint while it shows";
    // A touch of the board hides it and counts again.
    UI::BlockItem* c = View(8);
    ASSERT_NE(c, nullptr);
    c->OnBeginDrag({});
    c->OnEndDrag();
    EXPECT_FALSE(Effects().IsShowingClearTip());
    EXPECT_FLOAT_EQ(Board().ClearTipTime(), 0.0f);
}

TEST_F(BoardViewTest, WithoutAClearingMoveNoHintShows) {
    Saved({{
        "aaaa....",
        "ddddeee.",
    }});
    Enter();
    ASSERT_FALSE(Blocks::GetClearTip().has_value());
    Board().ResetClearTipTime();
    Step(420, 1.0 / 60.0);
    EXPECT_FALSE(Effects().IsShowingClearTip());
    EXPECT_LT(Board().ClearTipTime(), 0.1f) << "the count started again";
}

// A move whose cell holds no view: the views follow the model again and the board settles without it.
TEST_F(BoardViewTest, AMoveWithoutAViewRebuildsTheViewsAndIsNotApplied) {
    Saved({{
        "..bb..c.",
        "ddddeee.",
    }});
    Enter();
    const std::string before = Models::BoardText::Write(Blocks::GetBlocksData());
    Board().MoveEnd(Models::MoveData{1, 0, 11}, "", false, true);
    Settled();
    EXPECT_EQ(Models::BoardText::Write(Blocks::GetBlocksData()), before);
    EXPECT_EQ(BreakModeConstant::Get().GameStatusData.SlideNumber, 0);
    EXPECT_FALSE(Played("userMove").has_value());
    EXPECT_NE(View(10), nullptr);
}

}  // namespace
}  // namespace BreakMode::test

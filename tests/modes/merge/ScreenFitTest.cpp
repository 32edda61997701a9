// What the merge game's screens draw at the largest numbers a player reaches, compared picture to
// picture: each counter (coins, scores, leaderboard ranks and points) keeps to its box on one line, and
// clear of the icon beside it, at 99,999,999.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/physics/BoxShape.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/leaderboard/LeaderBoardUI.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/GameUI.h"
#include "tests/modes/merge/MergeFixture.h"
#include "tests/ui/ScreenPicture.h"

namespace merge::test {
namespace {

// Fills the real screens with eight-digit numbers and judges them by the pixels drawn, not by
// layout values. The fixture starts offscreen drawing at a small size; a test then stores the
// numbers, opens a panel, waits out its animation and passes each label to ExpectFits. The floor
// test uses the same before-and-after comparison on whole rows of buttons. A change shows in a
// picture only after a frame has been drawn, so Frame() or Seconds() stands between each change
// and the picture that follows it.
constexpr int kLargest = 99'999'999;

class ScreenFitTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        engine::Screen::SetSize(540, 960);  // a phone's shape at half the pixels
        // No picture can be taken without the offscreen presenter. A fatal failure in SetUp also
        // keeps the test's body from running.
        ASSERT_TRUE(engine::Presenter::StartOffscreen());
        Frame(2);
    }

    // Gives null for a missing panel, path or text component, which ExpectFits reports under the
    // label's name.
    static engine::Text* Label(const UIBase* panel, const char* path) {
        const engine::Transform* node = panel != nullptr ? panel->GetTransform().Find(path) : nullptr;
        return node != nullptr ? node->Owner().GetComponent<engine::Text>() : nullptr;
    }
    // Null is also how ExpectFits is told that there is no neighbour to check, so the path has to
    // match the scene for the overlap check to run.
    static const engine::RectTransform* Rect(const UIBase* panel, const char* path) {
        const engine::Transform* node = panel != nullptr ? panel->GetTransform().Find(path) : nullptr;
        return node != nullptr ? node->Owner().GetComponent<engine::RectTransform>() : nullptr;
    }

    // The label drawn with what it shows, against the same screen with the label empty: the pixels that
    // changed lie inside its box, on one line of its size, and clear of `beside`.
    void ExpectFits(const char* what, engine::Text* label, const engine::RectTransform* beside = nullptr) {
        // A fatal assertion leaves only this helper, so the calling test goes on to its other
        // labels.
        ASSERT_NE(label, nullptr) << what;
        const std::string text = label->GetText();
        ASSERT_FALSE(text.empty()) << what;
        // The label is blanked, not hidden, and its text put back afterwards, so the two pictures
        // differ by its glyphs alone.
        label->SetText("");
        Frame();
        const ui::test::ScreenPicture empty = ui::test::ScreenPicture::Take();
        label->SetText(text);
        Frame();
        const ui::test::ScreenPicture shown = ui::test::ScreenPicture::Take();
        const engine::RectTransform& rect = *label->Owner().GetComponent<engine::RectTransform>();
        const ui::test::PixelRect box = ui::test::OnScreen(rect);
        const ui::test::PixelRect drawn = shown.ChangedFrom(empty, 30);
        // An empty rectangle would meet the checks below without showing anything, so a label that
        // draws nothing has to fail here.
        ASSERT_FALSE(drawn.Empty()) << what << " draws nothing";
        // Two pixels of slack are allowed on each side of the box.
        EXPECT_TRUE(box.Grown(2).Contains(drawn)) << what << " \"" << text << "\" draws " << drawn << " past its box " << box;
        // Screen pixels per layout unit. Pixel edges are inclusive, hence the + 1: a box from 10
        // to 117 is 108 pixels wide, and with a layout width of 216 the scale is 0.5.
        const float scale = static_cast<float>(box.right - box.left + 1) / rect.Width();
        // Screen y grows upward, so top minus bottom is the drawn height. At font size 40 and
        // scale 0.5 the limit is 28 pixels: room for one line of 20, not for two.
        EXPECT_LT(static_cast<float>(drawn.top - drawn.bottom), 1.4f * label->FontSize() * scale)
            << what << " \"" << text << "\" takes more than one line";
        if (beside != nullptr) {
            const ui::test::PixelRect icon = ui::test::OnScreen(*beside);
            EXPECT_FALSE(icon.Overlaps(drawn)) << what << " \"" << text << "\" " << drawn << " runs over its icon " << icon;
        }
    }
};

TEST_F(ScreenFitTest, CoinCountersAndScoresKeepToTheirBoxesAtNinetyNineMillion) {
    PrefData::SetCash(kLargest);
    PrefData::SetBestScore(kLargest);
    Hud().OpenHomePanel();
    Seconds(0.6);
    const UIBase* home = Hud().Home.Get();
    ASSERT_NE(home, nullptr);
    // A shortened number would fit its box easily, so the full eight digits are confirmed before
    // the fit is measured.
    EXPECT_EQ(Label(home, "Coins/Amount")->GetText(), std::to_string(kLargest)) << "the balance in decimal";
    ExpectFits("the home's coins", Label(home, "Coins/Amount"), Rect(home, "Coins/CoinIcon"));
    ExpectFits("the home's best score", Label(home, "ScoreBoard/BestScore"));

    Play();
    Seconds(0.6);
    const GameUI* game = Hud().Game.Get();
    // The score goes straight to the game's UI, without being earned on the board. Its neighbour
    // in the check below is the whole coin counter, not an icon.
    Hud().Game->UpdatePoint(kLargest);
    ExpectFits("the game's score", Label(game, "Header/Score"), Rect(game, "Header/Coins"));
    ExpectFits("the game's coins", Label(game, "Header/Coins/Amount"), Rect(game, "Header/Coins/CoinIcon"));

    Hud().OpenShopPanel();
    Seconds(0.6);
    ExpectFits("the shop's coins", Label(Hud().Shop.Get(), "Header/Coins/Amount"), Rect(Hud().Shop.Get(), "Header/Coins/CoinIcon"));
    Hud().OpenHomePanel();
    Hud().OpenSkinPanel();
    Seconds(0.6);
    ExpectFits("the skins' coins", Label(Hud().Skin.Get(), "Content/Coins/Amount"),
               Rect(Hud().Skin.Get(), "Content/Coins/CoinIcon"));
}

TEST_F(ScreenFitTest, TheHomesButtonsLeaveTheFloorBandAsItIsOnAPhoneAndInALandscapeWindow) {
    PrefData::SetMissionUnlocked(true);  // the lowest rows: the mission bar shown
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        engine::Screen::SetSize(w, h);
        // Loading the scene again after the resize builds the home panel and the floor for the new
        // shape.
        ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
        Seconds(0.8);
        HomePanel& home = *Hud().Home;
        const ui::test::ScreenPicture shown = ui::test::ScreenPicture::Take();
        std::vector<engine::SceneObject*> rows;
        for (const char* path : {"BtnPlay", "BtnNewPlay", "BtnSetting", "BtnDaily", "BtnSkin", "BtnLuckyWheel", "ScoreBoard", "Leaderboard"})
            rows.push_back(&home.GetTransform().Find(path)->Owner());
        // All rows are hidden together, so one comparison covers them all: whatever changes
        // between the two pictures was drawn by a row.
        for (engine::SceneObject* row : rows) row->SetActive(false);
        Frame();
        const ui::test::ScreenPicture without = ui::test::ScreenPicture::Take();
        for (engine::SceneObject* row : rows) row->SetActive(true);
        const engine::SceneObject& floor = *BackgroundOf().bottom;
        // The floor's position is its centre, so half its height is added to reach the upper edge:
        // a centre at -4 with a height of 2 gives -3.
        const float top = floor.GetTransform().Position().y + floor.GetComponent<engine::BoxShape>()->Size().y * 0.5f;
        const int floorTop = static_cast<int>(ui::test::OnScreen(engine::Vector3{0.0f, top, 0.0f}).y);
        const ui::test::PixelRect band{0, 0, w - 1, floorTop};
        // Only the band from the screen's bottom row up to the floor's top is compared, as the
        // pixels above it are bound to change when the buttons vanish.
        const ui::test::PixelRect changed = shown.ChangedFrom(without, band, 20);
        EXPECT_TRUE(changed.Empty()) << w << "x" << h << ": the buttons draw " << changed << " on the floor band below "
                                     << floorTop;
    }
}

TEST_F(ScreenFitTest, TheResultPopupsScoreBestAndCoinsKeepToTheirBoxes) {
    PrefData::SetCash(kLargest);
    Play();
    // Set before the points are added, so the jump to 99,999,999 finds its 99,999 whole thousands
    // already rewarded and no gift popup comes ahead of the result.
    PrefData::SetRewardIngameShowed(kLargest / 1000);  // every thousand's gift taken
    PrefData::AddPoint(kLargest, {0.0f, 0.0f});
    Manager().EndGame();
    // Stops at the first frame with the popup opening, and after 600 frames at the latest, so a
    // popup that never comes cannot hang the test. IsAlive is tested first because the reference
    // may be empty.
    for (int i = 0; i < 60 * 10 && !(Hud().Result.IsAlive() && Hud().Result->Opening); ++i) Frame();
    Seconds(0.6);
    const UIBase* result = Hud().Result.Get();
    ExpectFits("the result's score", Label(result, "Content/Score"));
    ExpectFits("the result's best score", Label(result, "Content/BestScore"));
    ExpectFits("the result's coins", Label(result, "Content/Coins/Amount"), Rect(result, "Content/Coins/CoinIcon"));
}

TEST_F(ScreenFitTest, LeaderboardRanksAndPointsKeepToOneLineInTheirBoxes) {
    Hud().OpenLeaderboard();
    auto* board = dynamic_cast<LeaderBoardUI*>(Hud().Leaderboard.Get());
    ASSERT_NE(board, nullptr);
    // The board fills its rows first and the texts are overwritten afterwards; the other way
    // round, its own entries would replace the long ones.
    board->ForceUpdate();
    Seconds(0.6);
    for (const engine::Ref<LeaderBoardItemView>& row : board->items) {
        row->txtRank->SetText("10999");
        row->txtScore->SetText(std::to_string(kLargest));
    }
    // The five-digit ranks are written by hand, so the widths measured do not depend on where the
    // board places anyone.
    board->myRank->txtRank->SetText("11000");
    board->myRank->txtScore->SetText(std::to_string(kLargest));
    Frame();
    // Every row gets the long texts, but only the first is measured, along with the player's own
    // row.
    ExpectFits("a row's rank", board->items.front()->txtRank.Get(), board->items.front()->icon->GetComponent<engine::RectTransform>());
    ExpectFits("a row's points", board->items.front()->txtScore.Get());
    ExpectFits("the player's rank", board->myRank->txtRank.Get(), board->myRank->icon->GetComponent<engine::RectTransform>());
    ExpectFits("the player's points", board->myRank->txtScore.Get());
}

}  // namespace
}  // namespace merge::test

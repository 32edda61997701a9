// The feat toasts (inert in every shipped scene version, one after another when switched on), the
// game-over script with the mascot group and statistics, and the offer bubble and gold countdown badge
// that the shipped switches keep off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/effects/AchievementTips.h"
#include "modes/blocks/effects/GameOverDialogA.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/effects/MascotFigure.h"
#include "modes/blocks/effects/SpecialEffGoldCountDown.h"
#include "modes/blocks/model/Achievement.h"
#include "modes/blocks/scene/MaterPool.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"

namespace BreakMode::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using Manager::ManagerDialog;
using Models::BreakModeConstant;
using Models::Player;

// Every test here calls Enter() first. Tips() and Script() dereference what they find without a
// check, so Tips() needs the entered scene and Script() needs an earlier OpenGameOver().
class FeatsTest : public BreakSceneTest {
protected:
    // A template of the scene's views ("Break Views/Templates/<name>").
    static Ref<SceneObject> ViewTemplate(std::string_view name) {
        // A missing pool or path gives an empty handle instead of a crash, so a test that
        // dereferences the template has to assert on it first.
        const MaterPool* pool = MaterPool::Instace();
        if (pool == nullptr) return {};
        engine::Transform* t = pool->Owner().GetTransform().Find("Break Views/Templates/" + std::string(name));
        return t != nullptr ? Ref<SceneObject>(&t->Owner()) : Ref<SceneObject>{};
    }
    static UI::AchievementTips& Tips() { return *BreakModeConstant::Get().AchievementScript; }
    // A null board, or one without a "title" child, gives an empty string. The toast loop below
    // counts on that to skip frames in which no board shows.
    static std::string Title(const SceneObject* board) {
        const engine::Transform* t = board != nullptr ? board->GetTransform().Find("title") : nullptr;
        return t != nullptr ? t->Owner().GetComponent<engine::Text>()->GetText() : std::string();
    }
    // Opens the game-over script as the registry would; the time its set-up ran.
    double OpenGameOver() {
        // The template has to be registered under the name before CreateDialog can open it by that
        // name. The single fine step lets the set-up run, and the return value takes that step off
        // again, so the waits measured from it include the first frame.
        ManagerDialog::AddDialog(UI::GameOverDialogA::kDialogName, ViewTemplate("GameOverDialogA"));
        dialog_ = ManagerDialog::CreateDialog(UI::GameOverDialogA::kDialogName);
        EXPECT_NE(dialog_, nullptr);
        Step(1, kFine);
        return Now() - kFine;
    }
    UI::GameOverDialogA& Script() const { return *dialog_->GetComponent<UI::GameOverDialogA>(); }
    // Seconds until the play-again button shows, from `t0`.
    std::optional<double> ButtonAfter(double t0, double seconds = 3.0) {
        // A timeout comes back as nullopt rather than as a large number, so callers can tell
        // "never showed" from "showed late".
        if (!Until([this] { return Script().btnAgain->ActiveSelf(); }, seconds)) return std::nullopt;
        return Now() - t0;
    }
    // The dialog opened last. A second OpenGameOver() replaces it, and references taken from
    // Script() before that belong to the old dialog.
    Ref<SceneObject> dialog_;
};

// Version "3" keeps the switch off; version "2" switches it on but gives the pool no template: neither
// queues a feat. Only a build that turns both on shows toasts.
TEST_F(FeatsTest, NoShippedSceneVersionShowsAToast) {
    Enter();
    EXPECT_FALSE(BreakModeConstant::Get().AchievementSwitch);
    UI::AchievementTips::Request("COMBO TIMES", 2);
    EXPECT_TRUE(Tips().Queue().empty());

    BreakModeConstant::Get().AchievementSwitch = true;
    // The test after this one builds its toasts the same way but leaves the scene version alone,
    // and there they show. So it is the version "2" that keeps the queue empty here, not the
    // switch or the way the object is built.
    BreakModeConstant::Get().SceneVersion = "2";
    Ref<SceneObject> other = SceneObject::Create("Tips");
    Ref<UI::AchievementTips> tips = other->AddComponent<UI::AchievementTips>();
    tips->tipBoard = ViewTemplate("TipBoard");
    Step(1, kFine);
    tips->AddAchievementTip("COMBO TIMES", 4);
    EXPECT_TRUE(tips->Queue().empty());
    EXPECT_EQ(tips->ShowingBoard(), nullptr);
}

TEST_F(FeatsTest, FeatsReachedTogetherShowOneAfterAnotherForTwoAndAHalfSecondsEach) {
    Enter();
    // Switched on before the component is added, and the component then gets one frame before the
    // first tip, so its start-up already sees the switch on.
    BreakModeConstant::Get().AchievementSwitch = true;
    Ref<SceneObject> host = SceneObject::Create("Tips");
    Ref<UI::AchievementTips> tips = host->AddComponent<UI::AchievementTips>();
    tips->tipBoard = ViewTemplate("TipBoard");
    Step(1, kFine);
    const double t0 = Now();
    tips->AddAchievementTip("COMBO TIMES", 4);
    tips->AddAchievementTip("KEEP SCORING", 5);
    tips->AddAchievementTip("SKILLFUL MOVES", 10);
    // Read in the same frame as the three calls: the feat whose turn comes first still counts as
    // queued.
    ASSERT_EQ(tips->Queue().size(), 3u);
    std::vector<std::pair<std::string, double>> shown;
    // The loop normally ends when the last toast does, at about 7.5 s. The 9 s limit stops a queue
    // that hangs, and the end-time check below then fails.
    for (int i = 0; i < static_cast<int>(9.0 / kFine) && tips->IsShowingTip(); ++i) {
        const std::string title = Title(tips->ShowingBoard());
        // Logs a title when it differs from the last one logged, so a toast that stays up for many
        // frames gives one entry. This needs neighbouring feats to have different titles; two
        // equal ones in a row would merge.
        if (!title.empty() && (shown.empty() || shown.back().first != title)) shown.emplace_back(title, Now() - t0);
        Step(1, kFine);
    }
    ASSERT_EQ(shown.size(), 3u);
    const char* titles[] = {"COMBO TIMES", "KEEP SCORING", "SKILLFUL MOVES"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].first, titles[i]);
        // The expected starts are 0, 2.5 and 5.0 s, with three fine frames allowed for the
        // hand-over between toasts.
        EXPECT_NEAR(shown[i].second, 2.5 * static_cast<double>(i), 3 * kFine) << titles[i];
    }
    EXPECT_NEAR(Now() - t0, 7.5, 3 * kFine) << "the last toast ends 2.5 s after it starts";
    EXPECT_TRUE(tips->Queue().empty());
    EXPECT_EQ(TimesPlayed("ok"), 3);
}

// With the statistics switched off, the button follows the stars: 0.5 s after their end (0.51, 0.81 or
// 1.11 s for one, two or three stars); the set-up ends the saved game.
TEST_F(FeatsTest, WithoutStatisticsTheButtonFollowsTheStars) {
    // Gives the player a saved game, so that the HaveData check after the first opening has
    // something to see removed.
    Saved({{"aa......"}}, 10);
    Enter();
    struct Case {
        int score;
        int stars;
        double button;
    };
    // The scores sit on both sides of the three-star limit: 11999 earns two stars, 12000 three.
    // The button time is (stars - 1) x 0.3 + 0.01 for the stars plus 0.5, so three stars give 0.6
    // + 0.01 + 0.5 = 1.11 s.
    for (const Case& c : {Case{0, 1, 0.51}, Case{11999, 2, 0.81}, Case{12000, 3, 1.11}}) {
        Player::SetCurScore(c.score);
        EXPECT_EQ(Player::ScoreToStar(c.score), c.stars);
        const double t0 = OpenGameOver();
        EXPECT_FALSE(Manager::ManagerLocalData::HaveData(Manager::ManagerLocalData::BLOCKS_DATA));
        EXPECT_FALSE(Script().btnAgain->ActiveSelf());
        const std::optional<double> button = ButtonAfter(t0);
        ASSERT_TRUE(button.has_value()) << c.score;
        EXPECT_NEAR(*button, c.button, 3 * kFine) << c.score;
        EXPECT_TRUE(Script().Boards().empty());
        // The next round opens a dialog of the same name, so the old one is destroyed and given a
        // frame to go.
        ManagerDialog::DestroyDialog(UI::GameOverDialogA::kDialogName);
        Step(1, kFine);
    }
    EXPECT_EQ(Player::GetBestScore(), 12000);
}

// With every table empty the boards show the titles and counters and no figure, and the button waits for
// the later of the stars (0.51 s + ...) and 1.1 s; a figure above 0 gets its highlight and delays the
// button to 1.6 s. "again" starts a new game.
TEST_F(FeatsTest, TheStatisticsBoardsShowTheCountersAndTheirFigures) {
    Enter();
    BreakModeConstant::Get().AchievementSwitch = true;
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    // Five different values, so a board that reads the wrong counter shows a wrong number below.
    status.RemoveNumber = 12;
    status.RemoveFrozen = 3;
    status.ComboNumber = 7;
    status.StepScore = 5;
    status.clearTypeC = 2;
    Player::SetCurScore(500);
    double t0 = OpenGameOver();
    ASSERT_EQ(Script().Boards().size(), 5u);
    std::optional<double> button = ButtonAfter(t0);
    ASSERT_TRUE(button.has_value());
    // 11999 points earn two stars, so 500 points would free the button at 0.81 s or sooner by the
    // stars alone. The 1.1 s of the boards is the later time and decides.
    EXPECT_NEAR(*button, 1.1, 3 * kFine);
    const char* titles[] = {"LINES CLEARED", "FROZEN CLEARED", "COMBO TIMES", "KEEP SCORING", "SKILLFUL MOVES"};
    const char* counts[] = {"12", "3", "7", "5", "2"};
    for (size_t i = 0; i < 5; ++i) {
        const SceneObject& board = *Script().Boards()[i];
        EXPECT_EQ(Title(&board), titles[i]);
        EXPECT_EQ(board.GetTransform().Find("num")->Owner().GetComponent<engine::Text>()->GetText(), counts[i]);
        EXPECT_FALSE(board.GetTransform().Find("percent")->Owner().ActiveSelf()) << titles[i];
        // The first board is the one without its line: i = 0 expects it hidden, 1 to 4 expect it
        // shown.
        EXPECT_EQ(board.GetTransform().Find("line")->Owner().ActiveSelf(), i != 0);
        // The boards must have come to rest at x = 0 by the time the button can be pressed.
        EXPECT_NEAR(board.GetTransform().LocalPosition().x, 0.0f, 1e-3);
    }
    ManagerDialog::DestroyDialog(UI::GameOverDialogA::kDialogName);
    Step(1, kFine);

    // One row in the combo table is enough for the counter of 7 to get a figure, the row's last
    // value, 40. The table for board 0 stays empty, so that board must still hide its percent.
    Models::Achievement::ComboNumberConfig()->data = {{1, 5, 40}};
    t0 = OpenGameOver();
    button = ButtonAfter(t0);
    ASSERT_TRUE(button.has_value());
    EXPECT_NEAR(*button, 1.6, 3 * kFine);
    // Index 2 is the combo board, in the order of the titles above. Script() now means the second
    // dialog.
    const SceneObject& combo = *Script().Boards()[2];
    EXPECT_TRUE(combo.GetTransform().Find("percent")->Owner().ActiveSelf());
    EXPECT_EQ(combo.GetTransform().Find("percent")->Owner().GetComponent<engine::Text>()->GetText(), "40");
    EXPECT_FALSE(Script().Boards()[0]->GetTransform().Find("percent")->Owner().ActiveSelf());

    Script().OnBtnClk("again");
    // The dialog is looked up one frame after the click, which gives its removal time to take
    // effect.
    Step(1, kFine);
    EXPECT_EQ(ManagerDialog::IsExistDialog(UI::GameOverDialogA::kDialogName), nullptr);
    EXPECT_EQ(Player::GetCurScore(), 0);
    // The new game resets the current score to 0 but must leave the best score of 500 standing.
    EXPECT_EQ(Player::GetBestScore(), 500);
    EXPECT_EQ(TimesPlayed("sound_ButtonDown"), 1);
}

// The scene's mascot: idle at the start, a dance at the turn's clear, idle again the dance's length later.
TEST_F(FeatsTest, TheScenesMascotDancesAtAClearAndIdlesAgain) {
    // The last string is row 0, and a cell's index is row x 8 + column. The "c" in row 1, column 5
    // is therefore 8 + 5 = 13, and index 15 is column 7 of the same row, above the one free cell
    // of the bottom row.
    Saved({{
        "eeee....",
        "dddd.c..",
        "aaaabbb.",
    }});
    Enter();
    MascotController* mascot = MascotController::TryInstance();
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(mascot->currentAnimState, MascotAnimState::Idle);
    UI::BlockItem* c = View(13);
    ASSERT_NE(c, nullptr);
    // The view is put at its target first, as a finished drag would leave it, and MoveEnd is then
    // told of the move: 2 columns from index 13. The block can drop into column 7 of row 0 and
    // complete that row, which sets off the dance.
    c->GetTransform().SetLocalPosition(Models::Blocks::GetLocalPosByPosIndex(15));
    Board().MoveEnd(Models::MoveData{2, 0, 13}, "", false, true);
    ASSERT_TRUE(Until([mascot] { return mascot->currentAnimState == MascotAnimState::Dance; }, 2.0));
    const double danced = Now();
    ASSERT_TRUE(Until([mascot] { return mascot->currentAnimState == MascotAnimState::Idle; }, 3.0));
    // The expected length is asked of the mascot rather than written here, so the test holds if
    // the animation's length changes.
    EXPECT_NEAR(Now() - danced, mascot->GetAnimationDuration("Dance"), 2 * kFine);
    const UI::MascotFigure* figure = mascot->GetComponent<UI::MascotFigure>();
    ASSERT_NE(figure, nullptr);
    // Checks the drawn figure as well as the controller's state, as the two could drift apart.
    EXPECT_EQ(figure->Pose(), "Idle");
}

// The offer bubble: one object, on one block at a time, kept for the next use when removed.
TEST_F(FeatsTest, TheOfferBubbleStaysOnOneBlockAndIsKeptWhenRemoved) {
    Saved({{"aaa.bb.."}});
    Enter();
    UI::BlockItem* first = nullptr;
    UI::BlockItem* second = nullptr;
    for (const Ref<UI::BlockItem>& item : Board().GetBlockItems()) {
        // The list can hold empty handles, so they are skipped. The order of the blocks isn't
        // assumed either: the positions below use the length of whichever block came first.
        if (item == nullptr) continue;
        (first == nullptr ? first : second) = item.Get();
        if (second != nullptr) break;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Effects().IsB421EffShowing());
    // Removing a bubble that was not added yet must do no harm to the add that follows.
    Effects().RemoveB421Eff();
    Effects().AddB421Eff(first);
    ASSERT_TRUE(Effects().IsB421EffShowing());
    engine::Transform* bubble = first->GetTransform().Find("B421(Clone)");
    ASSERT_NE(bubble, nullptr);
    const float w = static_cast<float>(BreakModeConstant::Get().BlockWidth);
    const float h = static_cast<float>(BreakModeConstant::Get().BlockHeight);
    // The bubble sits at the middle of the block, measured from the block's left end: a block of
    // three cells puts it at 1.5 x w.
    EXPECT_FLOAT_EQ(bubble->LocalPosition().x, static_cast<float>(first->GetLength()) * 0.5f * w);
    EXPECT_FLOAT_EQ(bubble->LocalPosition().y, h * 0.5f);
    Effects().AddB421Eff(second);
    EXPECT_EQ(bubble->Parent(), &first->GetTransform()) << "asking again while it shows changes nothing";
    // The check is one-sided, so it depends on this moment: 0.15 s into the wiggle the bubble has
    // to be to the right of its resting place.
    Seconds(0.15);
    EXPECT_GT(bubble->LocalPosition().x, static_cast<float>(first->GetLength()) * 0.5f * w) << "it wiggles";
    Effects().RemoveB421Eff();
    EXPECT_FALSE(Effects().IsB421EffShowing());
    EXPECT_EQ(first->GetTransform().Find("B421(Clone)"), nullptr);
    Effects().AddB421Eff(second);
    // The pointer taken from the first block is compared, which shows that the object was moved
    // and not created again.
    EXPECT_EQ(second->GetTransform().Find("B421(Clone)"), bubble) << "the same object again";
}

// The gold countdown badge: 15 for 1.2 s, then a second each down to 0, gone 16.2 s after it started.
TEST_F(FeatsTest, TheGoldCountdownBadgeCountsFifteenSecondsAndRemovesItself) {
    Enter();
    const Ref<SceneObject> source = ViewTemplate("GoldCountDown");
    ASSERT_NE(source, nullptr);
    // The test runs on a copy because the badge removes itself at the end and would take the
    // template with it.
    Ref<SceneObject> badge = SceneObject::Clone(*source, engine::CloneOptions::Under(Effects().effGroup, false));
    badge->SetActive(true);
    UI::SpecialEffGoldCountDown& countdown = *badge->GetComponent<UI::SpecialEffGoldCountDown>();
    const auto digit = [](const Ref<engine::Image>& image) {
        return image->GetSprite() != nullptr ? image->GetSprite()->name : std::string();
    };
    countdown.StartCountDown();
    const double t0 = Now();
    EXPECT_TRUE(countdown.num1->Owner().ActiveSelf());
    // 15 is split into its digits: num1 shows frame 15 / 10 = 1 and num2 frame 15 % 10 = 5. With
    // two digits num2 stands at x = 18; once the tens digit is hidden it moves to 0.
    EXPECT_EQ(digit(countdown.num1), countdown.numSpriteFrames[1]->name);
    EXPECT_EQ(digit(countdown.num2), countdown.numSpriteFrames[5]->name);
    EXPECT_FLOAT_EQ(countdown.num2->GetTransform().LocalPosition().x, 18.0f);
    ASSERT_TRUE(Until([&] { return countdown._remainingTime == 14; }, 2.0));
    EXPECT_NEAR(Now() - t0, 1.2, 2 * kFine);
    ASSERT_TRUE(Until([&] { return countdown._remainingTime == 9; }, 6.0));
    // 14 came at 1.2 s and five more steps of a second lead to 9, so 1.2 + 5 = 6.2 s. This is the
    // first value with one digit.
    EXPECT_NEAR(Now() - t0, 6.2, 3 * kFine);
    EXPECT_FALSE(countdown.num1->Owner().ActiveSelf());
    EXPECT_EQ(digit(countdown.num2), countdown.numSpriteFrames[9]->name);
    EXPECT_FLOAT_EQ(countdown.num2->GetTransform().LocalPosition().x, 0.0f);
    // The handle compares equal to null once the badge is destroyed, and `countdown` must not be
    // used after that. 0 is reached at 1.2 + 14 = 15.2 s and stays for one more second, which
    // gives 16.2 s.
    ASSERT_TRUE(Until([&] { return badge == nullptr; }, 11.0));
    EXPECT_NEAR(Now() - t0, 16.2, 4 * kFine);
}

}  // namespace
}  // namespace BreakMode::test

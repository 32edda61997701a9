// The mode's tutorial steps, each on its campaign level in the whole puzzle scene: input blocked until the
// level is played and half a second more, the new-element popup, the booster button highlighted with its
// count topped up to 3, the guided hammer hit on piece 31 and the guided upgrade of a level-6 ball, the
// completion saved; a target the board lacks, logged and the step completed without its guided part.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/Text.h"
#include "modes/pegfall/tutorials/PopupNewElementManager.h"
#include "modes/pegfall/tutorials/TutorialMotors.h"
#include "tests/modes/pegfall/boosters/BoosterFixture.h"
#include "ui/tutorial/TutorialDI.h"
#include "ui/tutorial/TutorialHighlighter.h"
#include "ui/tutorial/TutorialMotorManager.h"
#include "ui/tutorial/TutorialPointer.h"

namespace Pegfall::test {
namespace {

using Nimbo::TutorialSystem::TutorialDI;
using Nimbo::TutorialSystem::TutorialHighlighter;
using Nimbo::TutorialSystem::TutorialMotorManager;
using Nimbo::TutorialSystem::TutorialPointer;

// The shipped steps' levels (resources/Pegfall/Tutorials.json, Boosters.json).
constexpr int kHammerLevel = 3;
constexpr int kBarrelLevel = 4;
constexpr int kUpgradeLevel = 5;
constexpr int kBiggestLevel = 7;

class TutorialTest : public BoosterTest {
protected:
    // The scene of `file` as the campaign's `level`, played for the first time; stepped until the level is
    // played (the step's opening has begun).
    void Enter(const std::string& file, int level) { PlayScene(file, level, level - 1); }

    static TutorialHighlighter& Highlighter() { return *TutorialHighlighter::Instance(); }
    static Shared::PopupNewElementManager* Popup() { return Shared::PopupNewElementManager::GetWindow(); }
    static bool PopupOpen() {
        const Shared::PopupNewElementManager* popup = Popup();
        return popup != nullptr && popup->window->IsOpeningOrOpened();
    }
    static size_t Hands() { return TutorialPointer::Instance()->listPointer.size(); }
    static bool Completed(const char* id) { return TutorialDI::IsTutorialCompleted("pegfall", id); }
    void PlayTheHammerStep(int owned, int shown);
    // A tap on the highlighted copy of the booster button.
    static void PressHighlighted() {
        engine::RectTransform* copy = Highlighter().CurrentHighlightObjectClone();
        ASSERT_NE(copy, nullptr) << "a button is highlighted";
        copy->GetComponent<engine::Button>()->OnClick().Invoke();
    }
};

// The hammer's step on its level, entered with `owned` hammers: the count shown is `shown`.
void TutorialTest::PlayTheHammerStep(int owned, int shown) {
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, owned);
    Enter("tutorial-hammer.json", kHammerLevel);
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), shown) << "topped up to 3, never lowered";
    EXPECT_EQ(ButtonOf(BoosterType::Hammer).textAmount->GetText(), std::to_string(shown));

    // Every touch is blocked until half a second after the level is played.
    EXPECT_TRUE(Highlighter().IsBlockingUserAction());
    Seconds(0.4);
    EXPECT_TRUE(Highlighter().IsBlockingUserAction());
    EXPECT_FALSE(PopupOpen());
    Seconds(0.2);
    EXPECT_FALSE(Highlighter().IsBlockingUserAction());
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->textElementName->GetText(), "Hammer");
    ASSERT_NE(Popup()->currentIcon, nullptr);
    Seconds(0.5);
    EXPECT_TRUE(Highlighter().IsBusy()) << "the button highlighted";
    EXPECT_EQ(Hands(), 1u);

    PressHighlighted();
    Frame(2);
    BoosterHammerManager& hammer = Hammer();
    EXPECT_EQ(hammer.StateName(), "prepare") << "the press used the booster";
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), shown - 1);
    EXPECT_TRUE(Popup()->window->IsClosingOrClosed());
    Piece& marked = PieceNumbered(TutorialSystem::TutorialMotor_Booster_Hammer::kTargetNftId);
    EXPECT_TRUE(Highlighter().IsHighlighted(marked.Owner()));
    EXPECT_FALSE(hammer.buttonCancelUse->Owner().ActiveSelf()) << "no way out of the guided hit";
    EXPECT_EQ(Hands(), 1u) << "a hand on the piece";
    EXPECT_FALSE(Completed("booster_hammer"));

    Seconds(0.3);  // the highlight's dimming fades out
    Tap(PieceNumbered(30));
    EXPECT_EQ(hammer.StateName(), "prepare") << "another piece is ignored";
    Tap(marked);
    Frame();
    EXPECT_EQ(hammer.TargetPiece(), &marked);
    EXPECT_TRUE(Completed("booster_hammer"));
    EXPECT_FALSE(Highlighter().IsHighlighted(marked.Owner()));
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
    Seconds(1.0);
    EXPECT_EQ(marked.Health, 1) << "hit";
    EXPECT_EQ(Hands(), 0u);
    EXPECT_FALSE(hammer.CheckTargetPiece) << "the restriction goes with the step";
}

TEST_F(TutorialTest, TheHammerStepTopsUpHighlightsAndGuidesOntoItsPieceOnce) {
    PlayTheHammerStep(0, 3);
    // The level again: nothing shows, nothing is blocked or topped up.
    (void)PrefData::SetBoosterAmount(BoosterType::Hammer, 0);
    Enter("tutorial-hammer.json", kHammerLevel);
    Seconds(1.0);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(Highlighter().IsBlockingUserAction());
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), 0);
}

TEST_F(TutorialTest, TheHammerStepNeverLowersACount) {
    PlayTheHammerStep(5, 5);
}

TEST_F(TutorialTest, TheUpgradeStepGuidesOntoALevelSixBallItCanTake) {
    (void)PrefData::SetBoosterAmount(BoosterType::LevelUp, 0);
    Enter("tutorial-upgrade.json", kUpgradeLevel);
    Seconds(1.2);
    ASSERT_TRUE(Highlighter().IsBusy());
    PressHighlighted();
    Frame(2);
    BoosterLevelUpManager& upgrade = Upgrade();
    ASSERT_EQ(upgrade.StateName(), "prepare");
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::LevelUp), 2);
    Piece& covered = PieceNumbered(1);   // level 6 under ice: the upgrade never takes it
    Piece& target = PieceNumbered(3);    // the first level-6 ball it can take
    EXPECT_FALSE(Highlighter().IsHighlighted(covered.Owner()));
    EXPECT_TRUE(Highlighter().IsHighlighted(target.Owner()));
    Seconds(0.3);
    Tap(PieceNumbered(2));
    EXPECT_EQ(upgrade.StateName(), "prepare") << "another ball is ignored";
    levelUpEvents.clear();
    Tap(target);
    Seconds(1.2);
    EXPECT_TRUE(Completed("booster_levelup"));
    ASSERT_EQ(levelUpEvents.size(), 1u);
    EXPECT_EQ(levelUpEvents[0].BallPiece->Level, 7);
}

TEST_F(TutorialTest, AMissingTargetCompletesTheStepWithoutItsGuidedPart) {
    // The fixture board has no piece 31 and no ball of level 6.
    struct Case {
        const char* id;
        BoosterType booster;
        int level;
        const char* error;
        int tapped;  // a piece the free aim then takes
    };
    const Case cases[] = {
        {"booster_hammer", BoosterType::Hammer, kHammerLevel,
         "Tutorial pegfall - booster_hammer: the level has no piece 31 on the board; the step completes without the "
         "guided hit",
         1},
        {"booster_levelup", BoosterType::LevelUp, kUpgradeLevel,
         "Tutorial pegfall - booster_levelup: the board has no ball of level 6; the step completes without the guided "
         "upgrade",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        (void)PrefData::SetBoosterAmount(c.booster, 1);
        Enter("boosters.json", c.level);
        Seconds(1.2);
        PressHighlighted();
        Frame(2);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.error)) << log.Dump();
        EXPECT_TRUE(Completed(c.id));
        EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
        EXPECT_FALSE(Highlighter().IsBlockingUserAction());
        EXPECT_FALSE(Highlighter().IsBusy());
        BoosterManagerUseFsmGraph& aiming = c.booster == BoosterType::Hammer
                                                ? static_cast<BoosterManagerUseFsmGraph&>(Hammer())
                                                : static_cast<BoosterManagerUseFsmGraph&>(Upgrade());
        const engine::Button* cancel =
            c.booster == BoosterType::Hammer ? Hammer().buttonCancelUse.Get() : Upgrade().buttonCancelUse.Get();
        EXPECT_EQ(aiming.StateName(), "prepare") << "the aim stays the player's";
        EXPECT_TRUE(cancel->Owner().ActiveInHierarchy());
        EXPECT_FALSE(Hammer().CheckTargetPiece);
        EXPECT_FALSE(Upgrade().CheckTargetBallPiece);
        Seconds(0.5);  // the popup, over the board, fades out
        Tap(PieceNumbered(c.tapped));
        EXPECT_EQ(aiming.StateName(), "use") << "any target will do";
        Seconds(1.5);
        EXPECT_TRUE(aiming.IsIdle());
    }
}

// The shipped campaign levels on which the guided steps run hold their targets: each step runs whole,
// without the missing-target path.
TEST_F(TutorialTest, TheShippedLevelsCarryTheGuidedTargets) {
    struct Case {
        const char* id;
        BoosterType booster;
        int level;
    };
    const Case cases[] = {{"booster_hammer", BoosterType::Hammer, kHammerLevel},
                          {"booster_levelup", BoosterType::LevelUp, kUpgradeLevel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::ifstream in(std::string(NIMBO_TEST_RESOURCES_DIR) + "/Database/Campaign Level/Level Data/Level " +
                         std::to_string(c.level) + ".json");
        std::stringstream text;
        text << in.rdbuf();
        PlaySceneOf(text.str(), c.level, c.level - 1);
        EXPECT_EQ(ButtonOf(c.booster).unlockAtCampaignLevel, c.level);
        Seconds(1.2);
        PressHighlighted();
        Frame(2);
        EXPECT_TRUE(c.booster == BoosterType::Hammer ? static_cast<bool>(Hammer().CheckTargetPiece)
                                                     : static_cast<bool>(Upgrade().CheckTargetBallPiece))
            << "the aim restricted to the target";
        EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "the step completes without")) << log.Dump();
        EXPECT_FALSE(Completed(c.id)) << "waits for the guided tap";
    }
}

TEST_F(TutorialTest, ANewElementStepShowsItsPopupUntilClosed) {
    Enter("boosters.json", kBarrelLevel);
    EXPECT_TRUE(Highlighter().IsBlockingUserAction());
    Seconds(0.6);
    ASSERT_TRUE(PopupOpen());
    EXPECT_FALSE(Highlighter().IsBlockingUserAction());
    EXPECT_EQ(Popup()->textElementName->GetText(), "Barrel");
    EXPECT_FALSE(Highlighter().IsBusy()) << "nothing to press but the popup's own button";
    Seconds(1.0);
    EXPECT_FALSE(Completed("element_barrel"));
    Popup()->buttonClose->OnClick().Invoke();
    Frame();
    EXPECT_TRUE(Completed("element_barrel"));
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
}

TEST_F(TutorialTest, APlainBoosterStepEndsWithThePress) {
    (void)PrefData::SetBoosterAmount(BoosterType::BiggestPop, 0);
    Enter("boosters.json", kBiggestLevel);
    Seconds(1.2);
    EXPECT_EQ(Popup()->textElementName->GetText(), "Biggest Ball");
    ASSERT_TRUE(Highlighter().IsBusy());
    PressHighlighted();
    Frame();
    EXPECT_TRUE(Biggest().IsActing()) << "the press used it";
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::BiggestPop), 2);
    Frame();
    EXPECT_TRUE(Completed("booster_biggest"));
    EXPECT_FALSE(PopupOpen());
}

TEST_F(TutorialTest, ALevelLeftMidStepFreesTheHighlighter) {
    Enter("tutorial-hammer.json", kHammerLevel);
    Seconds(1.2);
    ASSERT_TRUE(Highlighter().IsBusy());
    engine::Scenes::Register({"Elsewhere", -1, [](engine::Scene) {}});
    ASSERT_TRUE(engine::Scenes::Load("Elsewhere"));
    Frame(2);
    EXPECT_FALSE(Highlighter().IsBusy());
    EXPECT_FALSE(Highlighter().IsBlockingUserAction());
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
    EXPECT_FALSE(Completed("booster_hammer")) << "for another visit";
}

}  // namespace
}  // namespace Pegfall::test

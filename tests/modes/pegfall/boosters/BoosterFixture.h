#pragma once
// Fixture of the boosters and tutorials: the whole puzzle scene (play screen, popups, booster bar,
// tutorial steps) built from a fixture level on the manual clock, with the campaign's progress set first,
// the game's ads answering as the test says, touches on the board at a piece, and the booster buttons and
// boosters found in the scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "framework/common/Seam.h"
#include "meta/campaign/CampaignModeDI.h"
#include "meta/common/GameAds.h"
#include "modes/pegfall/boosters/BoosterManager.h"
#include "modes/pegfall/boosters/ButtonUseBooster.h"
#include "modes/pegfall/boosters/PopupBuyBoosterWhilePlayingManager.h"
#include "modes/pegfall/flow/PegfallModeManager.h"
#include "modes/pegfall/scene/PegfallScene.h"
#include "tests/modes/pegfall/PegfallFixture.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace Pegfall::test {

// Rewarded ads answered with `answer`, or held until Answer() when `hold`; every show recorded.
struct AnsweringAds final : GameAds {
    std::vector<std::string> rewarded;
    Result answer = Result::Finished;
    bool hold = false;
    std::vector<Done> pending;

    void ShowRewarded(std::string_view where, std::string_view reason, Done done) override {
        rewarded.push_back(std::string(where) + "/" + std::string(reason));
        if (hold) {
            pending.push_back(std::move(done));
        } else {
            done(answer);
        }
    }
    void Answer(Result result) {
        if (pending.empty()) return;
        Done done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
};

class BoosterTest : public PegfallTest {
protected:
    void SetUp() override {
        PegfallTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        ads = std::make_shared<AnsweringAds>();
        Nimbo::Seam<GameAds>::Install(ads);
    }

    // The scene of the fixture level `file` as the campaign's level `selected`, `completed` levels done
    // (by default every button unlocked and a level without a tutorial step), stepped until it is played.
    void PlayScene(const std::string& file, int selected = 2, int completed = 7) {
        PlaySceneOf(FixtureText(file), selected, completed);
    }
    // The same with the level's text.
    void PlaySceneOf(const std::string& levelText, int selected, int completed) {
        (void)CampaignModeSystem::CampaignModeDI::SetLevelCompleted(completed);
        CampaignModeSystem::CampaignModeDI::SetLevelSelected(selected);
        played = LevelDataParser::Parse(levelText);
        ASSERT_NE(played, nullptr) << levelText.substr(0, 80);
        PuzzleScene::SetLevelToPlay(played);
        engine::Scenes::Register({std::string(PuzzleScene::kSceneName), -1, &PegfallScene::Build});
        ASSERT_TRUE(engine::Scenes::Load(PuzzleScene::kSceneName));
        Frame();
        RecordEvents();
        ASSERT_TRUE(Until([] { return PegfallGamePlay::Current() != nullptr && PegfallGamePlay::Current()->IsInPlayingState(); }))
            << log.Dump();
    }
    // Steps until `done` holds, at most `seconds`; whether it held.
    bool Until(const std::function<bool()>& done, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    template <class T>
    static T* Find() {
        return engine::Scenes::FindComponent<T>(true);
    }
    static BoosterHammerManager& Hammer() { return *Find<BoosterHammerManager>(); }
    static BoosterLevelUpManager& Upgrade() { return *Find<BoosterLevelUpManager>(); }
    static BoosterBiggestManager& Biggest() { return *Find<BoosterBiggestManager>(); }
    static BoosterReRollManager& ReRoll() { return *Find<BoosterReRollManager>(); }
    static ButtonUseBooster& ButtonOf(BoosterType type) {
        for (ButtonUseBooster* button : engine::Scenes::FindComponents<ButtonUseBooster>(true))
            if (button->boosterType == type) return *button;
        ADD_FAILURE() << "no button for " << BoosterTypeName(type);
        return *engine::Scenes::FindComponent<ButtonUseBooster>(true);
    }
    // A press on the booster button, as a tap on it gives.
    static void Press(BoosterType type) { ButtonOf(type).Button()->OnClick().Invoke(); }
    static PopupBuyBoosterWhilePlayingManager* PurchaseWindow() {
        const Nimbo::WindowSystem::Window* window =
            Nimbo::WindowSystem::WindowManager::GetRegisteredWindow(PopupBuyBoosterWhilePlayingManager::kWindowPath);
        return window != nullptr ? window->GetComponent<PopupBuyBoosterWhilePlayingManager>() : nullptr;
    }
    static bool IsPurchaseWindowOpen() {
        const PopupBuyBoosterWhilePlayingManager* popup = PurchaseWindow();
        return popup != nullptr && popup->window->IsOpeningOrOpened();
    }

    // A tap at the world point `at`: pressed for one frame, then let go.
    void TapWorld(engine::Vector3 at) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(at);
        engine::InputInjector::TouchDown(0, {screen.x, screen.y});
        Frame();
        engine::InputInjector::TouchUp(0);
        Frame();
    }
    void Tap(const Piece& piece) { TapWorld(piece.GetTransform().Position()); }
    static Piece& PieceNumbered(int nftId) {
        Piece* piece = GamePlay().pieceManager->FindPieceByNftId(nftId);
        EXPECT_NE(piece, nullptr) << nftId;
        return *piece;
    }
    static float TimeScale() { return engine::Time::Scale(); }

    std::shared_ptr<AnsweringAds> ads;
};

}  // namespace Pegfall::test

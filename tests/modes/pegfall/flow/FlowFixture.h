#pragma once
// Fixture of the drop-ball level flow: the app booted as the host boots it (the boot scene, the merge
// scene and the drop-ball scene registered through the shell's composition root) on the manual clock at
// 60 frames a second, over the shipped campaign; ads that never fill from the networks, behind a recording
// GameAds that passes each show on to the game's own ads (FrameworkGameAds) and then answers as the test
// says; the cloud analytics calls recorded. Enter() presses the mode tab's play button and steps until
// the level is being played.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/prefs/CoinBalance.h"
#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "modes/pegfall/shooter/PieceShooter.h"
#include "ui/progress/MultiplierClock.h"
#include "framework/common/Seam.h"
#include "meta/campaign/CampaignModeDI.h"
#include "meta/common/FrameworkGameAds.h"
#include "meta/common/GameAds.h"
#include "modes/merge/panels/ModePuzzlePanel.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "modes/merge/scenes/MergeScenes.h"
#include "modes/pegfall/flow/PegfallModeManager.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/popups/ResultPopups.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PegfallScene.h"
#include "shell/AppStart.h"
#include "shell/SceneLoader.h"
#include "tests/modes/merge/AppSdkSettings.h"
#include "tests/sdk/CallRecorder.h"
#include "tests/services/GameDataFixture.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/TimeScaleController.h"

namespace Pegfall::test {

inline constexpr double kFlowFrame = 1.0 / 60.0;

// Every show the game asked for ("interstitial <where>/<reason>", "rewarded <where>/<reason>"), passed on
// to the game's own ads, then answered with `answer` (or held until Answer()).
struct TaggedAds final : GameAds {
    std::vector<std::string> shows;
    Result answer = Result::Finished;
    bool hold = false;
    std::vector<Done> pending;
    FrameworkGameAds real;

    void ShowInterstitial(float delaySeconds, Done done) override {
        shows.push_back("interstitial");
        real.ShowInterstitial(delaySeconds, [](Result) {});
        Reply(std::move(done));
    }
    void ShowTaggedInterstitial(std::string_view where, std::string_view reason, Done done) override {
        shows.push_back("interstitial " + std::string(where) + "/" + std::string(reason));
        real.ShowTaggedInterstitial(where, reason, [](Result) {});
        Reply(std::move(done));
    }
    void ShowRewarded(std::string_view where, std::string_view reason, Done done) override {
        shows.push_back("rewarded " + std::string(where) + "/" + std::string(reason));
        real.ShowRewarded(where, reason, [](Result) {});
        Reply(std::move(done));
    }
    void ShowCollapsibleBanner() override { real.ShowCollapsibleBanner(); }
    void HideAllCollapsibleBanner() override { real.HideAllCollapsibleBanner(); }
    void Answer(Result result) {
        if (pending.empty()) return;
        Done done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }

private:
    void Reply(Done done) {
        if (hold) {
            pending.push_back(std::move(done));
        } else {
            done(answer);
        }
    }
};

class FlowTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        merge::test::WriteAppSdkSettings(config_.dataPath);
        engine::App::SetDisplayRefreshRate(60);
        ads = std::make_shared<TaggedAds>();
        Nimbo::Seam<GameAds>::Install(ads);
        AppStart::Prepare({&MergeScenes::Register, &PegfallScene::Register});
        AppStart::LoadBoot();
        ASSERT_TRUE(Until([] { return MergeScenario::IsBoardUp(); }, 120.0)) << "the merge scene is up";
    }

    void Frame(int frames = 1) { E().StepFrames(frames, kFlowFrame); }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Steps until `done` holds, at most `seconds` of frames; whether it held.
    bool Until(const std::function<bool()>& done, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static PegfallModeManager* Manager() { return PegfallModeManager::Instance(); }
    static PegfallGamePlay* Play() { return PegfallGamePlay::TryInstance(); }
    static std::string State() { return Play() != nullptr ? Play()->StateName() : ""; }
    static bool InState(const char* state) { return State() == state; }
    static bool InMergeScene() { return engine::Scenes::Active().Name() == MergeScenes::kGameScene; }

    // The mode tab's play button, then the level's load until it is played.
    void Enter() {
        ModePuzzlePanel* panel = engine::Scenes::FindComponent<ModePuzzlePanel>(true);
        ASSERT_NE(panel, nullptr);
        panel->btnPlay->InvokeOnClick();
        ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kPlaying); })) << State();
    }
    // The level's remaining pieces of `kind` broken one damage at a time, as a level-up burst breaks them.
    static void Break(PieceId kind) {
        for (int round = 0; round < 10; ++round)
            for (const engine::Ref<Piece>& piece : Play()->pieceManager->GetAllPieceAlive())
                if (piece->Kind == kind) piece->TakeDamage(DamageMessage::CreateLevelUp());
    }
    // The level's moves used up, as shots use them (the last one now).
    static void UseAllMoves() {
        Play()->MinusMove(Play()->RemainingMoves);
        Play()->shooter->LastTimeShoot = engine::Time::Now();
    }
    static void Press(const engine::Ref<ButtonBase>& button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << button->Owner().Name() << " is shown";
        button->InvokeOnClick();
    }
    // The cloud analytics events sent, by name.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const sdk::Call& call : calls.Of("cloud.analytics", "LogEvent")) names.push_back(call.Text());
        return names;
    }
    bool Sent(const std::string& event) const {
        const std::string text = "LogEvent(name: \"" + event + "\")";
        for (const std::string& sent : Events())
            if (sent == text) return true;
        return false;
    }
    size_t ShowsOf(const std::string& show) const {
        size_t n = 0;
        for (const std::string& s : ads->shows) n += s == show ? 1u : 0u;
        return n;
    }

    std::shared_ptr<TaggedAds> ads;
    sdk::test::CallRecorder calls;
    engine::LogCapture log;
};

}  // namespace Pegfall::test

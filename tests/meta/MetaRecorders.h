#pragma once
// Recording doubles of what the meta panels ask of the scene: the ads (GameAds: each show answers
// `answer` at once, or waits for Answer()) and the HUD link (SceneLink: every request recorded, the
// game's playing flag under the test's hand), with ball pictures of one sprite (BallPictures).
// Install() puts one in for the run.
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "meta/common/BallPictures.h"
#include "meta/common/SceneLink.h"
#include "meta/missions/MissionData.h"
#include "tests/services/Recorders.h"

namespace meta::test {

// The ads the merge scene asked for; each show answers `answer` at once (or waits for Answer()).
struct RecordingAds : GameAds {
    std::vector<std::string> shows;  // "interstitial", "rewarded <where>/<reason>"
    int mrecShown = 0;
    int mrecHidden = 0;
    int bannerShown = 0;
    int bannerHidden = 0;
    bool answerAtOnce = true;
    Result answer = Result::Finished;
    std::vector<Done> pending;

    void ShowInterstitial(float delaySeconds, Done done) override {
        shows.push_back(delaySeconds > 0.0f ? "interstitial " + std::to_string(delaySeconds) : "interstitial");
        Reply(std::move(done));
    }
    void ShowRewarded(std::string_view where, std::string_view reason, Done done) override {
        shows.push_back("rewarded " + std::string(where) + "/" + std::string(reason));
        Reply(std::move(done));
    }
    void ShowMRec() override { ++mrecShown; }
    void HideAllMRec() override { ++mrecHidden; }
    void ShowCollapsibleBanner() override { ++bannerShown; }
    void HideAllCollapsibleBanner() override { ++bannerHidden; }
    // Answers the oldest pending show.
    void Answer(Result result) {
        if (pending.empty()) return;
        Done done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
    static std::shared_ptr<RecordingAds> Install() {
        return services::test::InstallDouble<RecordingAds, GameAds>();
    }

private:
    void Reply(Done done) {
        if (answerAtOnce) {
            done(answer);
        } else {
            pending.push_back(std::move(done));
        }
    }
};

// The merge scene's side of the meta panels: requests as words ("store", "more coins", "mission list",
// "mission reward <index>", "reward <n> x<multi>", "black frame on/off", "exit game"), the input block
// and the lock-back flag kept as the HUD keeps them.
struct RecordingHudLink : SceneLink {
    std::vector<std::string> requests;
    std::vector<ItemClaim> lastRewards;
    bool blocked = false;  // the last Ignore
    bool lockBack = false;
    bool playing = false;
    engine::SpriteRef ball = std::make_shared<const engine::Sprite>(engine::Sprite{.name = "ball", .sizePixels = {100, 100}, .atlas = {}});

    void Ignore(bool status) override { blocked = status; }
    void SetLockBack(bool status) override { lockBack = status; }
    void OpenRewardPopup(const std::vector<ItemClaim>& rewards, int multi) override {
        lastRewards = rewards;
        requests.push_back("reward " + std::to_string(rewards.size()) + " x" + std::to_string(multi));
    }
    void OpenMissionUI() override { requests.push_back("mission list"); }
    void OpenMissionRewardPopup(const MissionItemData& model) override {
        requests.push_back("mission reward " + std::to_string(model.Index));
    }
    void TurnBlackFrame(bool status) override { requests.push_back(status ? "black frame on" : "black frame off"); }
    void OpenMoreCoinPopup() override { requests.push_back("more coins"); }
    void OpenStore() override { requests.push_back("store"); }
    bool IsPlaying() const override { return playing; }
    void SetPlaying(bool value) override { playing = value; }
    void ExitGame() override { requests.push_back("exit game"); }

    // Installs the link and, with the same ball, the ball pictures.
    static std::shared_ptr<RecordingHudLink> Install() {
        auto link = services::test::InstallDouble<RecordingHudLink, SceneLink>();
        Nimbo::Seam<BallPictures>::Install(std::make_shared<OneBallPictures>(link->ball));
        return link;
    }

private:
    // Every ball is `ball`, named "Ball<level>".
    struct OneBallPictures final : BallPictures {
        explicit OneBallPictures(engine::SpriteRef sprite) : ball(std::move(sprite)) {}
        engine::SpriteRef BallIcon(int) const override { return ball; }
        engine::SpriteRef StyleIcon(int, int) const override { return ball; }
        std::string BallName(int level) const override { return "Ball" + std::to_string(level); }
        engine::SpriteRef RandomBallIcon() const override { return ball; }
        engine::SpriteRef ball;
    };
};

}  // namespace meta::test

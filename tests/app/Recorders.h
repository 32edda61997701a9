/*
 * Stands in for the board's three display seams and shows nothing: each override only appends its
 * arguments to a public list or raises a counter. A test calls the static Install of the double it
 * needs, lets the board run, then reads the lists through the returned shared pointer. Each list
 * keeps call order, but nothing records the order between different lists or doubles.
 */
#pragma once
// Recording doubles of the merge board's seams (HUD panels, floating texts, effects): what the board
// asked to show. Install() puts one in place for the current run and returns it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/hud/HudPanels.h"
#include "app/visuals/BoardEffects.h"
#include "app/visuals/BoardTexts.h"
#include "tests/services/Recorders.h"

namespace app::test {

// Each accepted request as text: "result", "rewardIngame 2", "newBall 7", "home", "game".
struct RecordingPanels : HudPanels {
    // All panels share one list, so the order in which different popups were asked for can be
    // checked too.
    std::vector<std::string> requests;
    void OpenResultPopup() override { requests.emplace_back("result"); }
    void OpenRewardIngame(int index) override { requests.push_back("rewardIngame " + std::to_string(index)); }
    void OpenNewBallPopup(int level) override { requests.push_back("newBall " + std::to_string(level)); }
    void OpenHomePanel() override { requests.emplace_back("home"); }
    void OpenGamePopup() override { requests.emplace_back("game"); }
    static std::shared_ptr<RecordingPanels> Install() {
        return services::test::InstallDouble<RecordingPanels, HudPanels>();
    }
};

struct RecordingTexts : BoardTexts {
    struct HitText {
        std::string text;
        engine::Vector2 position;
    };
    // Hit texts and combo images are kept apart, so their order relative to each other is not
    // recorded.
    std::vector<HitText> hitTexts;
    std::vector<int> comboImages;
    void ShowHitText(std::string_view text, engine::Vector2 position) override {
        // The text is copied into a string because the view may point at characters that are gone
        // by the time a test reads it.
        hitTexts.push_back({std::string(text), position});
    }
    void ShowComboImage(int count) override { comboImages.push_back(count); }
    static std::shared_ptr<RecordingTexts> Install() {
        return services::test::InstallDouble<RecordingTexts, BoardTexts>();
    }
};

struct RecordingEffects : BoardEffects {
    struct CoinEffect {
        int value = 0;
        engine::Vector2 position;
    };
    std::vector<engine::Vector2> hitEffects;
    std::vector<engine::Vector2> tapEffects;
    std::vector<CoinEffect> coinEffects;
    // This request carries no arguments, so a count holds all there is to check.
    int newBallEffects = 0;
    void SpawnHitEffect(engine::Vector2 position) override { hitEffects.push_back(position); }
    void SpawnTapEffect(engine::Vector2 position) override { tapEffects.push_back(position); }
    void SpawnEffectCoin(int value, engine::Vector2 position) override { coinEffects.push_back({value, position}); }
    void PlayNewBallEffect() override { ++newBallEffects; }
    static std::shared_ptr<RecordingEffects> Install() {
        return services::test::InstallDouble<RecordingEffects, BoardEffects>();
    }
};

}  // namespace app::test

#pragma once
// ScoreGroup: the score panel of the block-puzzle HUD: the current score (in the normal panel, or in the
// new-best panel once the game has set a new best of at least 100), the best score, the level label
// ("Lv. " and the level in two digits) and the level's progress (a bar and "value/target" within the
// level). The board refreshes it after every scoring step with effects (the numbers roll over 0.5 s of
// unscaled time, a level gained rolls the bar to full first) and at a game's start or resume without.
//
// A refresh also moves the player's level with the score, opens a booster's introduction at the refresh
// that finds level 3 (clear) or 5 (split) while that booster is still locked, and, with effects, sets the
// level milestones 2 to 6 and 8 once. At the top level the target is 0: the bar stands full and the text
// reads "0/0". In scene version "3" a started bar is never drawn narrower than 10 units. Main thread only.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace BreakMode::UI {

class ScoreGroup final : public engine::Component {
public:
    static constexpr int kNewBestMinimum = 100;
    static constexpr float kBarMinimumWidth = 10.0f;
    static constexpr float kRollSeconds = 0.5f;

    engine::Ref<engine::SceneObject> groupNormal;
    engine::Ref<engine::SceneObject> groupNewBest;
    engine::Ref<engine::Text> textNormal;
    engine::Ref<engine::Text> textNewBest;
    engine::Ref<engine::Text> textBest;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::RectTransform> barProgress;

    void ResetScoreUi();
    void UpdateScoreUi(bool showEff);
    void CheckBarProgress();
    // The best score's roll calls it on each step; nothing to move in this panel.
    void UpdateFlagPos() {}

    int OldLevel() const { return _oldLevel; }
    int BarProgressHeight() const { return _barProgressHeight; }
    // The progress the text shows ("value/target"), as numbers.
    int ProgressShown() const { return progressShown_; }
    int ProgressDenominator() const { return progressDenominator_; }

protected:
    void OnStart() override;

private:
    // The bar and text at `step` of `denominator` (a denominator of 0 or less: full, "0/0").
    void ShowProgress(int step, int denominator);
    void UpdateProgress(bool showEff, int cur);
    // Rolls the progress text from what it shows to `to` over `seconds` (unscaled) against `denominator`,
    // then runs `then`.
    void RollProgress(int to, int denominator, float seconds, std::function<void()> then);
    void Celebrate();

    int _oldLevel = 1;
    int _barProgressHeight = 22;
    int progressShown_ = 0;
    int progressDenominator_ = 0;
    int rollGeneration_ = 0;
};

}  // namespace BreakMode::UI

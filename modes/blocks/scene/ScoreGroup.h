#pragma once
// ScoreGroup: the score panel of the block-puzzle HUD: the current score, the best score and the level
// label ("Lv. " and the level in two digits). The board refreshes it after every scoring step (with
// effects) and at a game's start or resume (without); a refresh also marks a new best once the score
// passes the stored best and reaches 100, and moves the player's level with the score. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace BreakMode::UI {

class ScoreGroup final : public engine::Component {
public:
    static constexpr int kNewBestMinimum = 100;

    engine::Ref<engine::Text> textNormal;
    engine::Ref<engine::Text> textBest;
    engine::Ref<engine::Text> textLevel;

    void ResetScoreUi();
    void UpdateScoreUi(bool showEff);
    int OldLevel() const { return _oldLevel; }

private:
    int _oldLevel = 1;
};

}  // namespace BreakMode::UI

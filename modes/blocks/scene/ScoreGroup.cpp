/*
 * Writes the score, best and level labels and keeps the player's level in step with the score. A
 * reset puts the labels and the remembered level back to their start values. Later refreshes
 * rewrite the level label only when the level climbs above the remembered one.
 */
#include "modes/blocks/scene/ScoreGroup.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"

namespace BreakMode::UI {

namespace {

using Models::Player;

// 7 gives "07", 12 gives "12".
std::string TwoDigits(int level) {
    return (level < 10 ? "0" : "") + std::to_string(level);
}

void Show(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

void ScoreGroup::ResetScoreUi() {
    Show(textNormal, 0);
    Show(textBest, 0);
    if (engine::Text* level = textLevel.Get()) level->SetText(Models::BreakModeConstant::Get().LevelText + "01");
    _oldLevel = 1;
    Player::Get().CurrentLevel = 1;
}

void ScoreGroup::UpdateScoreUi(bool /*showEff*/) {
    const int cur = Player::GetCurScore();
    const int best = Player::GetBestScore();
    // With a stored best of 40, a score of 60 marks nothing and 100 does, unless the status is
    // already set.
    if (cur > best && !Player::IsNewBestStatus() && cur >= kNewBestMinimum) Player::NewBestStatus();
    Show(textNormal, cur);
    Show(textBest, std::max(best, cur));
    const int level = Models::Blocks::UpdateLevelByScore(cur);
    Player::Get().CurrentLevel = level;
    if (level > _oldLevel) {
        if (engine::Text* label = textLevel.Get())
            label->SetText(Models::BreakModeConstant::Get().LevelText + TwoDigits(level));
        _oldLevel = level;
        Models::BreakModeConstant::Get().GameStatusData.CurrentLevel = level;
    }
}

}  // namespace BreakMode::UI

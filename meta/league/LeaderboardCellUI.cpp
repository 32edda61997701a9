/*
 * Keeps the widgets of one ranking row in step with its data fields. UpdateUI reads rank,
 * progressData, trophyIcon and rewardRow, so these have to be set before it is called. SetRank and
 * SetTextTrophyAmount change a single number without a full refresh, and DoRank drives SetRank
 * from a tween. Widget references that resolve to null are skipped.
 */
#include "meta/league/LeaderboardCellUI.h"

#include <string>

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/league/TrophyLeagueTables.h"

namespace TrophyLeagueSystem {

// Leaves out rewardRow, progressData and pool, so a copy starts without a reward, with default
// racer data and tied to no pool; until pool is set, DestroySelf destroys it.
LeaderboardCellUI::LeaderboardCellUI(const LeaderboardCellUI& other)
    : engine::Component(other),
      textRank(other.textRank),
      textName(other.textName),
      rewardPanel(other.rewardPanel),
      imageTrophyIcon(other.imageTrophyIcon),
      textTrophyAmount(other.textTrophyAmount),
      coinReward(other.coinReward),
      textCoinAmount(other.textCoinAmount),
      boosterReward(other.boosterReward),
      textBoosterAmount(other.textBoosterAmount),
      rank(other.rank),
      trophyIcon(other.trophyIcon) {}

// The copied references still name the source row's widgets; mapping them points the copy at its
// own. A new widget reference has to be added both here and in the copy constructor.
void LeaderboardCellUI::OnCloned(const engine::CloneMap& map) {
    textRank = map.Map(textRank);
    textName = map.Map(textName);
    rewardPanel = map.Map(rewardPanel);
    imageTrophyIcon = map.Map(imageTrophyIcon);
    textTrophyAmount = map.Map(textTrophyAmount);
    coinReward = map.Map(coinReward);
    textCoinAmount = map.Map(textCoinAmount);
    boosterReward = map.Map(boosterReward);
    textBoosterAmount = map.Map(textBoosterAmount);
}

void LeaderboardCellUI::UpdateUI() {
    SetRank(rank);
    if (engine::Text* name = textName.Get()) name->SetText(progressData.racerName);
    if (engine::Image* icon = imageTrophyIcon.Get()) icon->SetSprite(trophyIcon);
    SetTextTrophyAmount(progressData.trophy);

    const int32_t coins = rewardRow ? rewardRow->coinRewardAmount : 0;
    const int32_t boosters = rewardRow ? rewardRow->boosterRewardAmount : 0;
    if (engine::SceneObject* coin = coinReward.Get()) coin->SetActive(coins > 0);
    if (coins > 0)
        if (engine::Text* text = textCoinAmount.Get()) text->SetText(std::to_string(coins));
    if (engine::SceneObject* booster = boosterReward.Get()) booster->SetActive(boosters > 0);
    if (boosters > 0)
        if (engine::Text* text = textBoosterAmount.Get()) text->SetText(std::to_string(boosters));
    if (engine::RectTransform* panel = rewardPanel.Get()) {
        // Coins 50 and boosters 0 give 205; coins 50 and boosters 1 give 294.
        const float width = coins > 0 && boosters > 0 ? kRewardPanelWidthBoth : kRewardPanelWidthOne;
        panel->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
    }
}

void LeaderboardCellUI::DestroySelf() {
    // The pool is held weakly, so a row may outlive it; the lock keeps it alive through the checks
    // and PutIn.
    const std::shared_ptr<Nimbo::PoolSystem::Pool<LeaderboardCellUI>> from = pool.lock();
    if (from && !from->IsDisposed() && from->Contains(engine::Ref<LeaderboardCellUI>(this))) {
        from->PutIn(engine::Ref<LeaderboardCellUI>(this));
        return;
    }
    engine::Destroy(&Owner());
}

engine::Image* LeaderboardCellUI::ImageTrophyIcon() const {
    return imageTrophyIcon.Get();
}

void LeaderboardCellUI::SetRank(int32_t newRank) {
    rank = newRank;
    if (engine::Text* text = textRank.Get()) text->SetText(std::to_string(newRank));
}

void LeaderboardCellUI::SetTextTrophyAmount(int32_t trophyAmount) {
    if (engine::Text* text = textTrophyAmount.Get()) text->SetText(std::to_string(trophyAmount));
}

engine::Tween LeaderboardCellUI::DoRank(int32_t endRank, float duration) {
    return engine::Tweens::To(*this, &LeaderboardCellUI::Rank, &LeaderboardCellUI::SetRank, endRank, duration)
        .SetIgnoreTimeScale();
}

}  // namespace TrophyLeagueSystem

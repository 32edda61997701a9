#pragma once
// LeaderboardCellUI: one row of the trophy league's ranking list: rank, name, trophy icon and count, and
// the reward of the rank (a coin part and a booster part, each shown only when the reward row pays it; the
// reward panel is 294 wide with both parts and 205 with one or none). Rows come from the list's pools
// (TrophyLeagueLeaderboard) and go back there; a row the list cannot put back is destroyed. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/pool/Pool.h"
#include "meta/league/RankGroup.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace TrophyLeagueSystem {

struct TrophyLeagueRewardRow;

class LeaderboardCellUI : public engine::Component {
public:
    static constexpr float kRewardPanelWidthBoth = 294.0f;
    static constexpr float kRewardPanelWidthOne = 205.0f;

    LeaderboardCellUI() = default;
    LeaderboardCellUI(const LeaderboardCellUI& other);

    engine::Ref<engine::Text> textRank;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::RectTransform> rewardPanel;
    engine::Ref<engine::Image> imageTrophyIcon;
    engine::Ref<engine::Text> textTrophyAmount;
    engine::Ref<engine::SceneObject> coinReward;
    engine::Ref<engine::Text> textCoinAmount;
    engine::Ref<engine::SceneObject> boosterReward;
    engine::Ref<engine::Text> textBoosterAmount;
    // None for a racer beyond the group's reward rows: no reward is shown.
    std::shared_ptr<TrophyLeagueRewardRow> rewardRow;
    int32_t rank = 1;
    // The pool the row came from (none: it is destroyed when the list lets it go).
    std::weak_ptr<Nimbo::PoolSystem::Pool<LeaderboardCellUI>> pool;
    RacingProgressData progressData;
    engine::SpriteRef trophyIcon;

    // Rank, name, trophy icon and count, and the reward parts and panel width, from the fields.
    virtual void UpdateUI();
    // Back into its pool (left active), else destroyed.
    void DestroySelf();
    void SetRank(int32_t newRank);
    int32_t Rank() const { return rank; }
    // Only the trophy text; progressData is not touched.
    void SetTextTrophyAmount(int32_t trophyAmount);
    // Counts the rank from its value to `endRank` over `duration` seconds (unscaled), each whole number on
    // the way set with SetRank.
    engine::Tween DoRank(int32_t endRank, float duration);
    engine::Image* ImageTrophyIcon() const;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace TrophyLeagueSystem

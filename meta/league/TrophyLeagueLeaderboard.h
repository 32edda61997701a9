#pragma once
// TrophyLeagueLeaderboard: the league's ranking list, one row per racer of the player's group (best first)
// in three zones by the rank's group move: moving up, staying, moving down. The racing and result windows
// hold one, as does the drop-ball mode's win window.
//
// Rows come from four pools of the Nimbo pool manager keyed by the row templates themselves (made when the
// list is created; lists that share templates share pools); a row put back stays active, and a rebuild
// switches off only the rows it did not take out again.
//
// UpdateUI rebuilds every row from the league state (standings up to now, the player group's reward rows
// in table order: the i-th racer gets the i-th reward row; a racer beyond the reward rows, logged as "List
// Progress Data không bằng List Reward Data -> check lại", shows no reward in the no-change zone). Between
// rebuilds the rows stay as they are.
//
// DoReOrderCellUIPlayer lifts the player's row to the place its trophies earn (after a caller raised the
// row's progressData.trophy): the layouts are switched off, the row grows to 1.25 (0.25 s, out-back),
// after 0.15 s of real time moves to its place (0.35 s, linear; the list keeps it centred, its rank counts
// down), the rows it passes slide one place down (0.25 s; rank + 1 at once), it shrinks back (0.25 s,
// in-back), rows that changed zone are swapped for rows of their new zone, and the layouts come back on.
// A move down is not animated ("Chưa hỗ trợ giảm rank"). One re-order at a time: a new one stops the old.
// Tweens run on the unscaled clock, as the windows do. The digit-1 key starts a re-order (debug).
// Main thread only.
#include <memory>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/pool/Pool.h"
#include "meta/league/LeaderboardCellUI.h"
#include "meta/league/RankGroup.h"

namespace engine {
class ContentSizeFitter;
class RectTransform;
class ScrollRect;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace TrophyLeagueSystem {

class TrophyLeagueLeaderboard : public engine::Component {
public:
    using CellPool = Nimbo::PoolSystem::Pool<LeaderboardCellUI>;
    using CellPoolPtr = std::shared_ptr<CellPool>;

    static constexpr float kScrollSeconds = 0.35f;
    static constexpr float kGrowScale = 1.25f;
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kPauseRealSeconds = 0.15f;
    static constexpr float kMoveSeconds = 0.35f;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr int kOnTopSiblingIndex = 999;

    TrophyLeagueLeaderboard() = default;
    TrophyLeagueLeaderboard(const TrophyLeagueLeaderboard& other);

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::ContentSizeFitter> contentSizeFitter;
    std::vector<engine::Ref<engine::VerticalLayoutGroup>> listVerticalLayoutGroup;
    engine::Ref<engine::RectTransform> cellUiContainer_RankUp;
    engine::Ref<engine::RectTransform> cellUiContainer_NoChanges;
    engine::Ref<engine::RectTransform> cellUiContainer_RankDown;
    engine::Ref<LeaderboardCellUI> cellUiTemplate_RankUp;
    engine::Ref<LeaderboardCellUI> cellUiTemplate_NoChanges;
    engine::Ref<LeaderboardCellUI> cellUiTemplate_RankDown;
    engine::Ref<LeaderboardCellUI> cellUiTemplate_Player;
    CellPoolPtr cellUi_RankUp_Pool;
    CellPoolPtr cellUi_NoChanges_Pool;
    CellPoolPtr cellUi_RankDown_Pool;
    CellPoolPtr cellUi_Player_Pool;
    // In rank order (index 0 = rank 1).
    std::vector<engine::Ref<LeaderboardCellUI>> listCellUI;
    engine::RoutineHandle crReOrderCellUiPlayer;

    void UpdateUI();
    // At once, the player's row centred.
    void ScrollToPlayer();
    // The same as a 0.35 s scroll kept within the list's range; an inactive tween without a player row.
    engine::Tween DoScrollToPlayer();
    void SetActiveScrollDrag(bool allowDrag);
    // The first row whose racer is the player, or null.
    LeaderboardCellUI* GetCellUiPlayer() const;
    void DoReOrderCellUIPlayer();
    bool IsReOrderingCellUiPlay() const { return crReOrderCellUiPlayer.IsRunning(); }

    // ---- parts of the above ----
    void SetActiveLayouts(bool enable);
    // Sibling positions 0, 1, 2 … per container in rank order; a row under another parent is logged
    // ("Not code for container: <name>") and keeps its place.
    void SetListCellSiblingIndex();
    // The container and pool of a row (the player's pool for the player, inside the zone's container).
    std::pair<engine::RectTransform*, CellPoolPtr> ChooseCellUiContainerAndTemplate(RacerType racerType,
                                                                                     int32_t rankUp) const;
    LeaderboardCellUI* SpawnCellUI(const CellPoolPtr& pool, engine::RectTransform& container, int32_t rank,
                                   const RacingProgressData& progressData,
                                   std::shared_ptr<TrophyLeagueRewardRow> rewardRow, engine::SpriteRef trophyIcon);
    // A fresh row of the right zone in place of `row` in `list` (same index, anchors, size and place); `row`
    // goes back to its pool, switched off.
    void ReplaceCellUI(std::vector<engine::Ref<LeaderboardCellUI>>& list, LeaderboardCellUI& row);
    void ClearListCellUI();
    void DeactiveAllCellUiNotUsingInPool();
    void ForceRebuildLayoutImmediate();
    engine::Vector3 GetLocalPosInContent(const LeaderboardCellUI& row) const;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine ReOrderCellUiPlayer();
    engine::RectTransform* Content() const;
};

}  // namespace TrophyLeagueSystem

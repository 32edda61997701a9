/*
 * Shows the current league's standings as rows in three zones (rank up, no change, rank down) and
 * plays the player's climb to a better place. UpdateUI pairs the i-th standing with the i-th
 * reward row of the player's group, whose rankUp picks the zone and the pool, and keeps the
 * spawned rows in listCellUI in rank order. OnCreate has to make the pools first, since a row
 * without a pool is skipped. The climb works from the trophies held in the rows, not from the
 * saved league, and switches the layouts off while it moves rows by hand. It puts the new order
 * into listCellUI only at its end.
 */
#include "meta/league/TrophyLeagueLeaderboard.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/extensions/ScrollViewExtension.h"
#include "framework/pool/PoolManager.h"
#include "meta/items/GameItemTable.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueTables.h"

namespace TrophyLeagueSystem {

namespace {

using engine::Ref;
using CellRef = Ref<LeaderboardCellUI>;

// Switches the list's layouts back on however the re-order ends (done, refused, stopped or destroyed).
struct LayoutsBackOn {
    // A Ref and not a plain pointer, because the list can be destroyed before the routine's frame
    // is; the destructor then finds null and does nothing.
    Ref<TrophyLeagueLeaderboard> list;
    ~LayoutsBackOn() {
        if (TrophyLeagueLeaderboard* l = list.Get()) l->SetActiveLayouts(true);
    }
};

// Takes the rows by value, so the caller's order is untouched. The sort is stable: a player who
// only draws level with a bot above stays below it. The references are used without a null test,
// so the rows must be alive.
std::vector<CellRef> SortedByTrophies(std::vector<CellRef> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const CellRef& a, const CellRef& b) {
        return a->progressData.trophy > b->progressData.trophy;
    });
    return rows;
}

// Compares by identity and gives a 0-based index, one less than the rank; -1 when the row is not
// in the list.
int IndexOf(const std::vector<CellRef>& rows, const LeaderboardCellUI* row) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Get() == row) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Copies the scene references only. The pools, the rows and the running climb stay with the
// source, so a clone does not share another list's rows; its own OnCreate and UpdateUI fill it.
TrophyLeagueLeaderboard::TrophyLeagueLeaderboard(const TrophyLeagueLeaderboard& other)
    : engine::Component(other),
      scrollRect(other.scrollRect),
      contentSizeFitter(other.contentSizeFitter),
      listVerticalLayoutGroup(other.listVerticalLayoutGroup),
      cellUiContainer_RankUp(other.cellUiContainer_RankUp),
      cellUiContainer_NoChanges(other.cellUiContainer_NoChanges),
      cellUiContainer_RankDown(other.cellUiContainer_RankDown),
      cellUiTemplate_RankUp(other.cellUiTemplate_RankUp),
      cellUiTemplate_NoChanges(other.cellUiTemplate_NoChanges),
      cellUiTemplate_RankDown(other.cellUiTemplate_RankDown),
      cellUiTemplate_Player(other.cellUiTemplate_Player) {}

// The copied references still point at the source's objects until they go through the map. A new
// reference field needs a line both here and in the copy constructor.
void TrophyLeagueLeaderboard::OnCloned(const engine::CloneMap& map) {
    scrollRect = map.Map(scrollRect);
    contentSizeFitter = map.Map(contentSizeFitter);
    for (Ref<engine::VerticalLayoutGroup>& group : listVerticalLayoutGroup) group = map.Map(group);
    cellUiContainer_RankUp = map.Map(cellUiContainer_RankUp);
    cellUiContainer_NoChanges = map.Map(cellUiContainer_NoChanges);
    cellUiContainer_RankDown = map.Map(cellUiContainer_RankDown);
    cellUiTemplate_RankUp = map.Map(cellUiTemplate_RankUp);
    cellUiTemplate_NoChanges = map.Map(cellUiTemplate_NoChanges);
    cellUiTemplate_RankDown = map.Map(cellUiTemplate_RankDown);
    cellUiTemplate_Player = map.Map(cellUiTemplate_Player);
}

void TrophyLeagueLeaderboard::OnCreate() {
    using Nimbo::PoolSystem::PoolManager;
    const auto pool = [](const CellRef& model) -> CellPoolPtr {
        // A missing template costs only its own rows: the pool stays null, and UpdateUI and
        // ReplaceCellUI test for that.
        if (model == nullptr) {
            engine::Log::Error("Trophy League Leaderboard: a row template is missing");
            return nullptr;
        }
        CellPoolPtr made = PoolManager::GetOrCreatePool<LeaderboardCellUI>(model);
        // Rows put back stay active, so a rebuild that takes the same rows out again does not
        // switch them off and on. In exchange, whoever puts rows back must switch off the
        // leftovers: UpdateUI with its sweep, ReplaceCellUI by hand.
        made->SetDefaultDeactiveWhenPutIn(false);
        return made;
    };
    cellUi_RankUp_Pool = pool(cellUiTemplate_RankUp);
    cellUi_NoChanges_Pool = pool(cellUiTemplate_NoChanges);
    cellUi_RankDown_Pool = pool(cellUiTemplate_RankDown);
    cellUi_Player_Pool = pool(cellUiTemplate_Player);
}

void TrophyLeagueLeaderboard::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) DoReOrderCellUIPlayer();
}

// Null when the scroll rect or its content is missing, so callers test the result before they use
// it.
engine::RectTransform* TrophyLeagueLeaderboard::Content() const {
    const engine::ScrollRect* scroll = scrollRect.Get();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

// ---- building ----

void TrophyLeagueLeaderboard::UpdateUI() {
    // The old rows go first, before new ones are taken from the same pools.
    ClearListCellUI();
    const std::vector<RacingProgressData> standings = TrophyLeagueDI::GenerateListRacingProgressData();
    const TrophyLeagueRewardTable::RowList rewards =
        TrophyLeagueRewardTable::RewardRowsOf(TrophyLeagueDI::PlayerRankGroup());
    // A mismatch is logged, not fatal. With 20 standings and 18 reward rows, the indices 18 and 19
    // get no reward, count as rankUp 0 and land in the no-change zone; surplus reward rows are not
    // shown.
    if (standings.size() != rewards.size())
        engine::Log::Error("List Progress Data không bằng List Reward Data -> check lại", this);
    const engine::SpriteRef icon = GameItemSystem::GameItemTable::GetIcon(TrophyLeagueDI::trophy_item_id);
    // The standings come sorted, highest trophies first, so the index gives the rank: index 0 is
    // rank 1.
    for (size_t i = 0; i < standings.size(); ++i) {
        std::shared_ptr<TrophyLeagueRewardRow> reward = i < rewards.size() ? rewards[i] : nullptr;
        const auto [container, pool] =
            ChooseCellUiContainerAndTemplate(standings[i].racerType, reward ? reward->rankUp : 0);
        if (container == nullptr || pool == nullptr) continue;
        if (LeaderboardCellUI* row =
                SpawnCellUI(pool, *container, static_cast<int32_t>(i) + 1, standings[i], std::move(reward), icon))
            listCellUI.emplace_back(row);
    }
    // The order matters: the sweep must follow the last GetOut, or it would switch off rows about
    // to be reused, and the layout is rebuilt last, when the sibling order and the active rows are
    // settled.
    SetListCellSiblingIndex();
    DeactiveAllCellUiNotUsingInPool();
    ForceRebuildLayoutImmediate();
}

// The sign of rankUp picks the zone and its template. The player keeps a template of their own in
// whichever zone they stand: with rankUp 1 the player's row comes from the player pool but goes
// into the rank-up container. Either part of the result can be null.
std::pair<engine::RectTransform*, TrophyLeagueLeaderboard::CellPoolPtr>
TrophyLeagueLeaderboard::ChooseCellUiContainerAndTemplate(RacerType racerType, int32_t rankUp) const {
    engine::RectTransform* container = cellUiContainer_NoChanges.Get();
    CellPoolPtr pool = cellUi_NoChanges_Pool;
    if (rankUp > 0) {
        container = cellUiContainer_RankUp.Get();
        pool = cellUi_RankUp_Pool;
    } else if (rankUp < 0) {
        container = cellUiContainer_RankDown.Get();
        pool = cellUi_RankDown_Pool;
    }
    if (racerType == RacerType::Player) pool = cellUi_Player_Pool;
    return {container, pool};
}

// Takes a row from the pool and fills its fields before the cell's UpdateUI, which runs last so
// that it sees the new values and not those of the row's previous use. Returns null when the pool
// gives no row.
LeaderboardCellUI* TrophyLeagueLeaderboard::SpawnCellUI(const CellPoolPtr& pool, engine::RectTransform& container,
                                                        int32_t rank, const RacingProgressData& progressData,
                                                        std::shared_ptr<TrophyLeagueRewardRow> rewardRow,
                                                        engine::SpriteRef trophyIcon) {
    const CellRef row = pool->GetOut();
    LeaderboardCellUI* cell = row.Get();
    if (cell == nullptr) return nullptr;
    cell->GetTransform().SetParent(&container.GetTransform(), false);
    cell->pool = pool;
    // A reused row may still be enlarged from a climb that was stopped midway.
    cell->GetTransform().SetLocalScale(engine::Vector3::One());
    cell->rank = rank;
    cell->progressData = progressData;
    cell->rewardRow = std::move(rewardRow);
    cell->trophyIcon = std::move(trophyIcon);
    cell->UpdateUI();
    return cell;
}

// Swaps a row that changed zone for a fresh one from the pool of its new zone, at the same index
// of `list`. The zone and the reward are looked up by row.rank, so the rank must already be the
// new one. If no fresh row can be had, the old one stays in place.
void TrophyLeagueLeaderboard::ReplaceCellUI(std::vector<CellRef>& list, LeaderboardCellUI& row) {
    const int index = IndexOf(list, &row);
    if (index < 0) return;
    const TrophyLeagueRewardTable::RowList rewards =
        TrophyLeagueRewardTable::RewardRowsOf(TrophyLeagueDI::PlayerRankGroup());
    // Ranks count from 1: rank 4 reads rewards[3]. Rank 0 would wrap to a huge index, so the next
    // line tests for rank >= 1 before it reads.
    const auto at = static_cast<size_t>(row.rank - 1);
    std::shared_ptr<TrophyLeagueRewardRow> reward = row.rank >= 1 && at < rewards.size() ? rewards[at] : nullptr;
    const auto [container, pool] =
        ChooseCellUiContainerAndTemplate(row.progressData.racerType, reward ? reward->rankUp : 0);
    if (container == nullptr || pool == nullptr) return;

    const engine::RectTransform* oldRect = row.GetComponent<engine::RectTransform>();
    // Carries over to the fresh row only if the old one already hangs in the container chosen
    // above; the climb moves rows to their new parent before it calls this.
    const engine::Vector3 localPosition = row.GetTransform().LocalPosition();
    LeaderboardCellUI* fresh = SpawnCellUI(pool, *container, row.rank, row.progressData, std::move(reward), row.trophyIcon);
    if (fresh == nullptr) return;
    if (engine::RectTransform* rect = fresh->GetComponent<engine::RectTransform>(); rect != nullptr && oldRect != nullptr) {
        rect->SetAnchors(oldRect->AnchorMin(), oldRect->AnchorMax());
        rect->SetSizeDelta(oldRect->SizeDelta());
    }
    // Set after the anchors and the size, since changing those can shift the rect.
    fresh->GetTransform().SetLocalPosition(localPosition);
    list[static_cast<size_t>(index)] = fresh;
    row.DestroySelf();
    // The pools do not deactivate what is put back, and no sweep follows here, so the old row
    // would stay visible on top of the fresh one.
    row.Owner().SetActive(false);
}

void TrophyLeagueLeaderboard::ClearListCellUI() {
    for (const CellRef& row : listCellUI)
        if (LeaderboardCellUI* cell = row.Get()) cell->DestroySelf();
    listCellUI.clear();
}

void TrophyLeagueLeaderboard::DeactiveAllCellUiNotUsingInPool() {
    for (const CellPoolPtr& pool : {cellUi_RankUp_Pool, cellUi_NoChanges_Pool, cellUi_RankDown_Pool, cellUi_Player_Pool})
        if (pool != nullptr) pool->DeactiveAllNotUsing();
}

// Sibling indices count from 0 within each container, hence three counters. If ranks 1 to 3 are in
// the rank-up zone they get 0, 1 and 2, and rank 4, the first of the no-change zone, gets 0 again.
// A row under any other parent is logged and keeps its index.
void TrophyLeagueLeaderboard::SetListCellSiblingIndex() {
    int up = 0;
    int same = 0;
    int down = 0;
    for (const CellRef& row : listCellUI) {
        LeaderboardCellUI* cell = row.Get();
        if (cell == nullptr) continue;
        engine::Transform& t = cell->GetTransform();
        const engine::Transform* parent = t.Parent();
        const auto is = [parent](const Ref<engine::RectTransform>& container) {
            return container != nullptr && parent == &container->GetTransform();
        };
        if (is(cellUiContainer_RankUp)) {
            t.SetSiblingIndex(up++);
        } else if (is(cellUiContainer_NoChanges)) {
            t.SetSiblingIndex(same++);
        } else if (is(cellUiContainer_RankDown)) {
            t.SetSiblingIndex(down++);
        } else {
            engine::Log::Error("Not code for container: " + (parent != nullptr ? parent->Owner().Name() : std::string("none")),
                               this);
        }
    }
}

void TrophyLeagueLeaderboard::ForceRebuildLayoutImmediate() {
    if (engine::RectTransform* content = Content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// With the layouts on, the groups would set the rows back to their computed places while the
// climb's tweens move them.
void TrophyLeagueLeaderboard::SetActiveLayouts(bool enable) {
    if (engine::ContentSizeFitter* fitter = contentSizeFitter.Get()) fitter->SetEnabled(enable);
    for (const Ref<engine::VerticalLayoutGroup>& group : listVerticalLayoutGroup)
        if (engine::VerticalLayoutGroup* g = group.Get()) g->SetEnabled(enable);
}

// Rows in different containers have unrelated local positions; this brings a row into the space of
// the content, the player's parent during the move. Without a content it falls back to the plain
// local position.
engine::Vector3 TrophyLeagueLeaderboard::GetLocalPosInContent(const LeaderboardCellUI& row) const {
    const engine::RectTransform* content = Content();
    if (content == nullptr) return row.GetTransform().LocalPosition();
    return ScrollViewExtension::Transform_TargetInAnySpaceInsideContent_To_LocalPointInContentSpace(
        content->GetTransform(), row.GetTransform());
}

// ---- scrolling ----

void TrophyLeagueLeaderboard::ScrollToPlayer() {
    engine::ScrollRect* scroll = scrollRect.Get();
    const LeaderboardCellUI* player = GetCellUiPlayer();
    if (scroll == nullptr || player == nullptr || Content() == nullptr) return;
    // Runs on every update of the climb's move tween, so a scrolling failure is logged here and
    // does not break the move.
    try {
        ScrollViewExtension::ScrollVerticalTo(*scroll, player->GetTransform());
    } catch (...) {
        engine::Log::Exception(std::current_exception(), this);
    }
}

// Returns an empty tween when the list, the content or the player's row is missing, or when the
// scroll throws, so callers must be ready for one. The tween ignores the time scale and so also
// runs while the game is paused.
engine::Tween TrophyLeagueLeaderboard::DoScrollToPlayer() {
    engine::ScrollRect* scroll = scrollRect.Get();
    const LeaderboardCellUI* player = GetCellUiPlayer();
    if (scroll == nullptr || player == nullptr || Content() == nullptr) return {};
    try {
        return ScrollViewExtension::DoScrollVerticalTo(*scroll, player->GetTransform(), kScrollSeconds, false)
            .SetIgnoreTimeScale();
    } catch (...) {
        engine::Log::Exception(std::current_exception(), this);
        return {};
    }
}

void TrophyLeagueLeaderboard::SetActiveScrollDrag(bool allowDrag) {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVertical(allowDrag);
}

// Null before the first UpdateUI and whenever the player's row was not spawned; rows that have
// died are passed over.
LeaderboardCellUI* TrophyLeagueLeaderboard::GetCellUiPlayer() const {
    for (const CellRef& row : listCellUI)
        if (LeaderboardCellUI* cell = row.Get(); cell != nullptr && cell->progressData.racerType == RacerType::Player)
            return cell;
    return nullptr;
}

// ---- the player's climb ----

void TrophyLeagueLeaderboard::DoReOrderCellUIPlayer() {
    // Two climbs at once would move the same rows against each other, so a running one is stopped
    // first. On an inactive object nothing starts and the handle stays empty.
    if (crReOrderCellUiPlayer.IsRunning()) StopRoutine(crReOrderCellUiPlayer);
    crReOrderCellUiPlayer = {};
    if (!Owner().ActiveInHierarchy()) return;
    crReOrderCellUiPlayer = StartRoutine(ReOrderCellUiPlayer(), "ReOrderCellUiPlayer");
}

// Lifts the player's row out of its zone, grows it, moves it to the target while the view follows,
// slides the passed rows down one place, shrinks it again and then replaces the rows that changed
// zone. For a climb from rank 6 to rank 3, oldIndex is 5 and newIndex is 2.
engine::Routine TrophyLeagueLeaderboard::ReOrderCellUiPlayer() {
    SetActiveLayouts(false);
    const LayoutsBackOn backOn{this};

    const int oldIndex = IndexOf(listCellUI, GetCellUiPlayer());
    if (oldIndex < 0) co_return;
    // Right after UpdateUI this gives the same order, as the standings were sorted alike; there is
    // a climb only once the trophies in the rows have changed.
    std::vector<CellRef> newList = SortedByTrophies(listCellUI);
    const int newIndex = IndexOf(newList, listCellUI[static_cast<size_t>(oldIndex)].Get());
    if (newIndex == oldIndex) co_return;
    if (newIndex > oldIndex) {
        engine::Log::Error("Chưa hỗ trợ giảm rank", this);
        co_return;
    }
    engine::RectTransform* content = Content();
    if (content == nullptr) co_return;

    // The old place and the target are read before the player's row changes parent, which would
    // alter its local position.
    const CellRef player = listCellUI[static_cast<size_t>(oldIndex)];
    engine::Transform* const oldContainer = player->GetTransform().Parent();
    const engine::Vector3 oldLocal = player->GetTransform().LocalPosition();
    const CellRef displaced = listCellUI[static_cast<size_t>(newIndex)];
    engine::Transform* const targetContainer = displaced->GetTransform().Parent();
    const engine::Vector3 targetPoint = GetLocalPosInContent(*displaced);

    // Keeping the world position makes the change of parent invisible. Under the content, and late
    // among its siblings, the row is drawn over the zones it crosses.
    player->GetTransform().SetParent(&content->GetTransform(), true);
    player->GetTransform().SetSiblingIndex(kOnTopSiblingIndex);
    {
        const engine::Tween grow =
            engine::Tweens::Scale(player->GetTransform(), kGrowScale, kGrowSeconds).SetEase(engine::Ease::OutBack).SetIgnoreTimeScale();
        co_await grow.WaitForCompletion();
    }
    co_await engine::WaitRealSeconds{kPauseRealSeconds};
    // The row can be destroyed during any of the waits, so it is tested again before it is used.
    if (player == nullptr) co_return;

    {
        // The tween can outlive the list; through the Ref its callback then does nothing.
        const Ref<TrophyLeagueLeaderboard> self(this);
        const engine::Tween move = engine::Tweens::LocalMove(player->GetTransform(), targetPoint, kMoveSeconds)
                                       .SetEase(engine::Ease::Linear)
                                       .SetIgnoreTimeScale()
                                       .OnUpdate([self] {
                                           if (TrophyLeagueLeaderboard* list = self.Get()) list->ScrollToPlayer();
                                       });
        (void)player->DoRank(static_cast<int32_t>(newIndex) + 1, kMoveSeconds);
        co_await move.WaitForCompletion();
    }
    if (player == nullptr) co_return;

    // Each passed row takes the place of the row below it; the last one the player's old place. Every
    // target is read before anything moves.
    struct Slide {
        CellRef row;
        engine::Transform* parent = nullptr;
        engine::Vector3 local;
    };
    std::vector<Slide> slides;
    for (int i = newIndex; i < oldIndex; ++i) {
        const CellRef& row = listCellUI[static_cast<size_t>(i)];
        // The row just above the player's old place cannot read its target from the row below,
        // because that is the player, who has already left. With newIndex 2 and oldIndex 5, row 2
        // takes the place of row 3, row 3 that of row 4, and row 4 the player's old one.
        if (i == oldIndex - 1) {
            slides.push_back({row, oldContainer, oldLocal});
        } else {
            const CellRef& below = listCellUI[static_cast<size_t>(i) + 1];
            slides.push_back({row, below->GetTransform().Parent(), below->GetTransform().LocalPosition()});
        }
    }
    // Rows that change zone need another template. They are only noted here, since replacing one
    // now would take it away from its running slide.
    std::vector<CellRef> noted;
    std::vector<engine::Tween> slideTweens;
    for (const Slide& slide : slides) {
        LeaderboardCellUI* row = slide.row.Get();
        if (row == nullptr) continue;
        if (row->GetTransform().Parent() != slide.parent) {
            noted.push_back(slide.row);
            // slide.local is measured in the new parent's space, so the parent must change before
            // the tween starts; the kept world position avoids a jump.
            row->GetTransform().SetParent(slide.parent, true);
        }
        row->SetRank(row->rank + 1);
        slideTweens.push_back(
            engine::Tweens::LocalMove(row->GetTransform(), slide.local, kSlideSeconds).SetIgnoreTimeScale());
    }
    // The player's template is the same in every zone, so what this replacement brings is the
    // reward row of the new rank.
    if (targetContainer != oldContainer) noted.push_back(player);
    player->GetTransform().SetParent(targetContainer, true);
    {
        const engine::Tween shrink =
            engine::Tweens::Scale(player->GetTransform(), 1.0f, kGrowSeconds).SetEase(engine::Ease::InBack).SetIgnoreTimeScale();
        co_await shrink.WaitForCompletion();
    }
    // The slides were started before the shrink and run alongside it; the replacements below must
    // wait for both.
    for (const engine::Tween& slide : slideTweens) co_await slide.WaitForCompletion();

    for (const CellRef& row : noted)
        if (LeaderboardCellUI* cell = row.Get()) ReplaceCellUI(newList, *cell);
    // Until here listCellUI has kept the old order, so a climb stopped earlier leaves it
    // unchanged.
    listCellUI = std::move(newList);
    // Changing parents left the sibling order unsettled. It must be right before the routine ends,
    // because the guard then switches the layouts on and they place the rows by sibling order.
    SetListCellSiblingIndex();
}

}  // namespace TrophyLeagueSystem

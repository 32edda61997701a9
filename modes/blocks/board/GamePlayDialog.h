#pragma once
// GamePlayDialog: the block-puzzle board's controller, on the scene object "GamePlayDialog"
// (BreakModeConstant::Get().GamePlayScript). It keeps one view (BlockItem) per block of the model
// (Models::Blocks) and the queue of rows that rise next, resolves each turn, and frames the game: start,
// resume, restart and the hand-off of a full board.
//
// Board view: views by head cell (GetBlockItems), created from the model's records (CreateBlocks, the top
// row first so lower rows draw above), gliding down for a fall (0.16 s) and up for a rise (0.2 s), fading
// out when their row clears (0.3 s). The queue holds 2 or 3 rows; its first is previewed (ReadyGroup).
// Every fifth row raised since the scene opened gets a coin on one block with a chance of 20 in 100; the
// view pays 20 coins through the delayed cash (PrefData::AddCashDelay) whenever it leaves the board. An
// idle, unlocked board shows the hint after 420 frames (Blocks::GetClearTip).
//
// A turn: MoveEnd with the drag's move {columns, 0, head cell} applies it, lets blocks fall, clears full
// rows and goes on in timed steps (scaled game time, Other::Delay on this component) until the board is
// stable: fall 0.17 s, then the clear step, scoring 0.25 s later (more with specials, the tutorial's light
// bar), the chain re-entry 0.02 s after scoring, the owed row risen at the first stable entry (0.23 s),
// refill rows while the board holds fewer rows than the score allows, then the end of the turn (combo and
// streak statistics, level-up, new ice) and the turn-end step, which unlocks input and saves the board,
// the game's record and the preference store. A settle (Settle: MoveEnd without a move) resolves a board
// changed outside a move. A stable board of ten rows stores itself and hands over (ShowSecondChanceDialog
// or ShowGameOverEff); input stays locked.
//
// Scoring of one step: the sum over the cleared rows (lowest first, r = 0, 1, ...) of the row's blocks'
// length x unit score x 2^r (specials x2, stones x4), plus the special-cleared blocks without the power,
// the whole times 2 per frozen block hit. The unit score follows the score display, refreshed 0.5 s after
// each scoring step.
//
// What the layers around it are asked for (the HUD's score panel, the mascot, the toasts, the dialogs and
// every effect) goes through their scene components, each absent-safe. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/tween/Ease.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/scene/ObjectPool.h"

namespace BreakMode::UI {

class BlockItem;
class EffectController;
class ReadyGroup;
class ScoreGroup;

class GamePlayDialog final : public engine::Component {
public:
    static constexpr const char* kObjectName = "GamePlayDialog";
    static constexpr int kCoinPayout = 20;
    static constexpr int kCoinRowInterval = 5;
    static constexpr int kCoinChance = 20;  // in 100
    static constexpr int kPoolMadeAhead = 20;
    static constexpr engine::Ease kEaseEff = engine::Ease::OutSine;

    // ---- scene data ----
    engine::Ref<engine::SceneObject> blockGroup;
    engine::Ref<ReadyGroup> readyGroup;
    engine::Ref<engine::SceneObject> blockBgLightEff;
    engine::Ref<engine::SceneObject> blockBgTip;
    engine::Ref<engine::SceneObject> blockLightTip;
    engine::Ref<ScoreGroup> scoreGroup;
    engine::Ref<engine::SceneObject> bgGroup;

    // ---- turn resolution ----
    // A move call {columns, 0, head cell}; a settle (no move); the gold re-run (the snapshot, true).
    void MoveEnd(std::optional<Models::MoveData> moveData, std::string previousBlocks, bool specialGoldSuccess,
                 bool autoClear);
    // MoveEnd without a move: resolves a board changed outside a move.
    void Settle();
    void UpdateScoreUi(bool showEff);
    int GetUnitBlockScore() const { return _unitBlockScore; }
    void AddClearType(std::string_view clearType, int combo);
    void CheckMascotScare();
    void CheckDeadWarning();

    // ---- board view ----
    BlockItem* CreateBlockItem(const Models::BlockRef& record, bool specialGoldSuccess);
    void CreateBlocks(const Models::BlocksArray& board, bool specialGoldSuccess);
    void RemoveBlockItemByIndex(int cell, bool showAnim);
    void RemoveAllBlockItems();
    void RemoveBlockItemOtherEff(BlockItem& view);
    void DownBlockItemsAnim(const std::vector<Models::FallData>& falls);
    void UpBlockItemsAnim();
    void AddBlockItems();
    void AddReadyBlockItems();
    bool ReadyGroupHaveBlockSpecialType(int specialType, int count) const;
    BlockItem* GetBlockItemByPosIndex(int cell) const;
    const std::array<engine::Ref<BlockItem>, Models::kCells>& GetBlockItems() const { return _itemList; }
    void CreateBlockBgLightEff();
    void ResetClearTipTime();
    void CheckClearTip();
    const std::vector<Models::BlockRow>& ReadyBlocksData() const { return _readyBlocksData; }

    // ---- the game's frame ----
    bool LoadRes();
    bool LoadResAsync_BlockItem();
    void ResetData();
    void RestartGame(bool isRestart);
    void ClearBlocksData();
    void ShowSettingsDialog();
    // Home to the merge scene's mode tab; refused (false) while a turn resolves, so the score stored in a
    // turn never leaves without its board.
    bool GoHome();

    // ---- a full board ----
    void ShowSecondChanceDialog();
    void ShowGameOverEff();
    void ShowGameOverDialog(bool showAd);
    void ReallyShowGameOverDialog();

    // ---- state the next steps, the HUD and the tests read ----
    int ClearCombo() const { return _clearCombo; }
    int ClearComboSound() const { return _clearComboSound; }
    int StepScore() const { return _stepScore; }
    bool IsUserMoveOwed() const { return _userMove; }
    int NumberMove() const { return numberMove; }
    bool IsRestartPending() const { return _isRestart; }
    float ClearTipTime() const { return _clearTipTime; }
    // Whether a timed step of a turn is still to run.
    bool IsResolving() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    struct Entry;
    struct ClearStep;

    void After(float seconds, std::function<void()> action);
    void RunStart();
    void ClearStepAfterFall(const std::shared_ptr<Entry>& entry);
    void SpecialEffectStep(const std::shared_ptr<ClearStep>& step);
    void SplitRefresh(const std::shared_ptr<ClearStep>& step);
    void ScoringStep(const std::shared_ptr<Entry>& entry, const std::shared_ptr<ClearStep>& step);
    void StableBoard();
    void EndOfTurn();
    void TurnEndStep();
    void ShowComboTips();
    // Counts the no-new-rows time of a gold clear down, a second of game time at a time.
    void UpdateSpecialGoldNoNewBlocksTime();
    engine::SceneObject* ReadyGroupObject() const;
    int ScoreOf(const BlockItem& view) const;
    void RebuildViews(bool specialGoldSuccess);
    void StartNewGame();
    void ResumeGame();
    EffectController* Effects() const;

    std::array<engine::Ref<BlockItem>, Models::kCells> _itemList{};
    std::vector<Models::BlockRow> _readyBlocksData;
    std::unique_ptr<Other::ObjectPool> _blockItemsPool;
    bool _userMove = false;
    int _userMoveLevel = 100;
    int _unitBlockScore = 1;
    int _clearCombo = -1;
    int _clearComboSound = -1;
    int _stepScore = 0;
    engine::Ref<BlockItem> _movedBlockItem;
    bool _downBlockItemNull = false;
    int _specialGoldEffNoNewBlocksTime = 0;
    int _spComboNum = 0;
    int numberMove = 0;
    float _clearTipTime = 0.0f;
    engine::Ref<BlockItem> _specialGoldItem;
    bool _isRestart = false;
    int pendingSteps_ = 0;
    std::shared_ptr<void> queuedRows_;
};

}  // namespace BreakMode::UI

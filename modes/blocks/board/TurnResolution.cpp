// The turn resolution of GamePlayDialog: MoveEnd and its timed steps, from a player's slide (or a settle)
// to a stable board, scored, refilled, saved and unlocked.
#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/AchievementTips.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/Delay.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/ScoreGroup.h"

namespace BreakMode::UI {

using Manager::ManagerAudio;
using Manager::ManagerLocalData;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

namespace {

constexpr int kBronze = static_cast<int>(Models::Special::Bronze);
constexpr int kGold = static_cast<int>(Models::Special::Gold);
constexpr int kRainbow = static_cast<int>(Models::Special::Rainbow);
constexpr float kFallToClear = 0.01f;
constexpr float kNothingClearedWait = 0.1f;
constexpr float kGuideBarDelay = 0.2f;
constexpr float kGuideClearExtra = 0.4f;
// Cap and lead place SplitRefresh ahead of scoring: with scoring due at 1.2 s it runs at 0.8 s,
// with scoring due at 0.7 s it runs at 0.4 s.
constexpr float kSplitRefreshCap = 0.8f;
constexpr float kSplitRefreshLead = 0.3f;
constexpr float kSplitPieceHidden = 0.5f;
constexpr float kBronzeExtra = 0.2f;
constexpr float kGoldReRunExtraV2 = 0.5f;
constexpr float kRefillWait = 0.23f;
constexpr float kLevelUpDelay = 0.1f;
constexpr float kTipDelay = 0.2f;
constexpr float kStoneWait = 0.21f;
// From this chain index on, each clear plays the same last sound.
constexpr int kMaxChainSound = 5;
constexpr float kEdgeDelay = 0.02f;
constexpr float kEdgeFade = 0.2f;
constexpr float kEdgeOpacityGuide = 0.5f;
constexpr float kEdgeOpacityClear = 70.0f / 255.0f;

// The version picks the timing and the place where split bronze pieces get their views: "3" does
// it in SplitRefresh, "2" in ScoringStep. Any other value does neither.
bool Version(std::string_view version) {
    return BreakModeConstant::Get().SceneVersion == version;
}

int CurrentScore() {
    return Player::GetCurScore();
}

}  // namespace

// What one MoveEnd pass hands to its timed steps. They run after MoveEnd has returned, so the
// entry is shared rather than kept on the stack.
struct GamePlayDialog::Entry {
    // Board text to restore first. Non-empty marks the second run of a clear that held a gold
    // block.
    std::string previousBlocks;
    bool specialGoldSuccess = false;
    bool canClear = false;
    std::vector<int> clearHang;
    std::vector<Models::BlockRef> clearSpecialBlocks;
};

// What the special blocks of one clear did. ClearStepAfterFall fills it; SpecialEffectStep,
// SplitRefresh and ScoringStep read it later, each at its own delay.
struct GamePlayDialog::ClearStep {
    std::vector<int> clearSpecialEdgeBlocks;
    std::vector<int> clearSpecialEdgeBlocksBronze;
    Models::BlockRow newBlocks;
    // Keyed by the cell of the bronze block that caused the splits.
    std::map<int, std::vector<std::array<int, 2>>> specialEdgeBronzeToNew;
    bool isSpecialGold = false;
    engine::Ref<BlockItem> specialGoldItem;
    std::vector<int> clearSpecialEdgeBlocksGold;
    std::vector<int> specialGoldEffSplitBlocks;
    Models::BlockRow specialGoldEffSplitBlocksNew;
    // Set only for the Split43 effect, so having a value is itself the sign that the split has to
    // be shown.
    std::optional<std::vector<std::vector<int>>> specialGoldEffSplitEdgeToNew;
};

// Runs an action later and counts it until then. The count drops before the action runs, so an
// action that schedules the next step raises it again itself, and one that schedules nothing
// leaves the board idle.
void GamePlayDialog::After(float seconds, std::function<void()> action) {
    ++pendingSteps_;
    (void)StartRoutine(Other::Delay::Run(
                           [this, action = std::move(action)] {
                               --pendingSteps_;
                               action();
                           },
                           seconds),
                       "Turn");
}

// True while anything started through After is waiting. That includes score display updates, tips
// and the gold countdown, so it can be true while the player may already move.
bool GamePlayDialog::IsResolving() const {
    return pendingSteps_ > 0;
}

// One more pass without a move. Passes follow one another until nothing falls and nothing clears,
// and then StableBoard decides what comes next.
void GamePlayDialog::Settle() {
    MoveEnd(std::nullopt, "", false, true);
}

void GamePlayDialog::RebuildViews(bool specialGoldSuccess) {
    RemoveAllBlockItems();
    CreateBlocks(Blocks::GetBlocksData(), specialGoldSuccess);
}

// Start of every pass, in three forms: a player's move, a settle without one, and the gold re-run
// with a board to restore. The model is changed at once, while the views catch up in timed steps.
// A pass that moves or clears something goes on in ClearStepAfterFall; a quiet one goes to
// StableBoard.
void GamePlayDialog::MoveEnd(std::optional<Models::MoveData> moveData, std::string previousBlocks,
                             bool specialGoldSuccess, bool autoClear) {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    Manager::GameStatus& status = k.GameStatusData;
    // An empty board counts as an all-clear only when the row target for the score is above two.
    if (Blocks::GetHangNum() < 1 && Blocks::GetMaxHangNumByScore(CurrentScore()) > 2) ++status.AllClearCount;
    ResetClearTipTime();
    // Locks input for the whole chain of passes. TurnEndStep unlocks it; the full-board path in
    // StableBoard returns with the lock still on.
    Player::Get().UserCanMove = false;
    // The marks last for one pass. A later settle drops them, so only the clear that directly
    // follows the slide is credited to the moved block.
    if (BlockItem* moved = _movedBlockItem.Get()) {
        moved->IsMovedBlockItem = false;
        moved->OriHang = 0;
        moved->WillBeHangRemove = false;
    }
    _movedBlockItem = nullptr;

    if (moveData) {
        const Models::MoveData move = *moveData;
        BlockItem* view = GetBlockItemByPosIndex(move[2]);
        // move[2] is the block's cell and move[0] its signed shift: cell 18 with a shift of -2
        // goes to cell 16.
        const int target = move[2] + move[0];
        if (view == nullptr || !Models::IsOnBoard(target)) {
            engine::Log::Warning("GamePlayDialog: a move found no view at its cell; the views follow the board again");
            RebuildViews(false);
            Settle();
            return;
        }
        _movedBlockItem = engine::Ref<BlockItem>(view);
        view->IsMovedBlockItem = true;
        // The row before any fall. ScoringStep subtracts it from the row at the clear to see how
        // far the block dropped.
        view->OriHang = Models::GetHangByPos(move[2]);
        ManagerAudio::PlaySound("userMove");
        if (!Blocks::MoveBlock(move)) {
            // The model refused it (logged there): the views follow the model, and no row is owed.
            _movedBlockItem = nullptr;
            RebuildViews(false);
            Settle();
            return;
        }
        // The slide now owes the board a new row, which StableBoard adds once everything has
        // settled.
        _userMove = true;
        // The view table has to follow the model's move, or later lookups by cell would find no
        // view at the target.
        _itemList[static_cast<size_t>(target)] = _itemList[static_cast<size_t>(move[2])];
        _itemList[static_cast<size_t>(move[2])] = nullptr;
        ++status.SlideNumber;
        if (Player::IsSecondChanceUsed()) ++status.ContinueSlide;
        Blocks::UpdateLengthRate(status.SlideNumber);
        // The level before this turn's points. EndOfTurn compares with it to decide on the
        // level-up effect.
        _userMoveLevel = Blocks::CurLevel();
    }

    auto entry = std::make_shared<Entry>();
    entry->previousBlocks = std::move(previousBlocks);
    entry->specialGoldSuccess = specialGoldSuccess;
    // Restores the board from its text. On gold success the gold block stays and the score is
    // noted; otherwise it becomes a common block. If the text can't be read, the model keeps its
    // present board. The views are rebuilt in each case, because they may no longer match the
    // model.
    if (!entry->previousBlocks.empty()) {
        std::string error;
        if (std::optional<Models::BlocksArray> board = Models::BoardText::Read(entry->previousBlocks, &error)) {
            Blocks::SetBlocksData(std::move(*board));
            if (specialGoldSuccess) {
                status.ScoreWhenSpecialGoldClear = CurrentScore();
            } else {
                (void)Blocks::ChangeGoldToCommon();
            }
        } else {
            engine::Log::Error("GamePlayDialog: the board before the gold clear is damaged (" + error + ")");
        }
        RebuildViews(specialGoldSuccess);
    }

    std::vector<Models::FallData> falls;
    if (autoClear) {
        falls = Blocks::DownBlocks();
        // Taken between the fall and the clear. A re-run from this text starts with the blocks
        // already dropped and the full rows still in place, so it finds the same clear again.
        if (k.SpecialGoldSwitch) k.PreviousBlocks = Models::BoardText::Write(Blocks::GetBlocksData());
        entry->canClear = Blocks::ClearBlocks(entry->clearHang, entry->clearSpecialBlocks);
    }
    // A clear without any fall waits for the fall time too, so both cases share one timing.
    if (!falls.empty() || entry->canClear) {
        DownBlockItemsAnim(falls);
        After(k.DownAnimTime + kFallToClear, [this, entry] { ClearStepAfterFall(entry); });
        return;
    }
    StableBoard();
}

// Works out what the cleared rows' special blocks do to the model, then schedules the effects, the
// early split refresh and the scoring. No view is removed here, so the later steps can still find
// the views to animate and score.
void GamePlayDialog::ClearStepAfterFall(const std::shared_ptr<Entry>& entry) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    // Blocks fell but no row was full, so a new pass checks the board again.
    if (!entry->canClear) {
        After(kNothingClearedWait, [this] { Settle(); });
        return;
    }
    const int rows = static_cast<int>(entry->clearHang.size());
    status.RemoveNumber += rows;
    if (Player::IsSecondChanceUsed()) status.ContinueRemove += rows;

    auto step = std::make_shared<ClearStep>();
    for (const Models::BlockRef& record : entry->clearSpecialBlocks) {
        if (record == nullptr) continue;
        if (record->Special == kBronze) {
            Models::BlockRow pieces;
            std::vector<std::array<int, 2>> splits;
            const std::vector<int> cells = Blocks::SplitSpecialEdgeBlocks(*record, pieces, splits);
            step->clearSpecialEdgeBlocksBronze.insert(step->clearSpecialEdgeBlocksBronze.end(), cells.begin(),
                                                      cells.end());
            step->newBlocks.insert(step->newBlocks.end(), pieces.begin(), pieces.end());
            step->specialEdgeBronzeToNew[record->Pos] = std::move(splits);
        } else if (record->Special == kGold) {
            step->isSpecialGold = true;
            step->specialGoldItem = engine::Ref<BlockItem>(GetBlockItemByPosIndex(record->Pos));
        } else if (record->Special == kRainbow) {
            // Follows chains of rainbow blocks. The list grows while it is walked, so the loop
            // uses an index; a range loop would break when push_back reallocates. If A hits
            // rainbow B and B hits rainbow C, C's cell is appended and visited in turn. The
            // duplicate check keeps two rainbows that hit each other from extending the list
            // forever.
            std::vector<int> hit = Blocks::ClearSpecialEdgeBlocks(*record);
            for (size_t i = 0; i < hit.size(); ++i) {
                const Models::BlockRef other = Blocks::GetBlockDataByIndex(hit[i]);
                if (other == nullptr || other->Special != kRainbow || other == record) continue;
                for (const int more : Blocks::ClearSpecialEdgeBlocks(*other))
                    if (std::find(hit.begin(), hit.end(), more) == hit.end()) hit.push_back(more);
            }
            step->clearSpecialEdgeBlocks.insert(step->clearSpecialEdgeBlocks.end(), hit.begin(), hit.end());
        }
    }

    // A clear holding a gold block is resolved again from the board before it, with the gold effect.
    if (entry->previousBlocks.empty() && step->isSpecialGold) {
        // The restored text also takes back the splits and hits just made in the model. The text
        // is passed by value, so the new pass can overwrite k.PreviousBlocks while using its own
        // copy. Its non-empty text keeps the condition above false the second time.
        MoveEnd(std::nullopt, k.PreviousBlocks, true, true);
        return;
    }

    EffectController* effects = Effects();
    // c is the delay until ScoringStep, d the extra delay of the special effects. Whatever must be
    // seen before the views go has to be added to c.
    float c = k.ClearWaitTime;
    float d = 0.0f;
    if (!entry->previousBlocks.empty() && step->isSpecialGold && entry->specialGoldSuccess) {
        ++status.SpecialGoldShake;
        switch (static_cast<Models::SpecialGoldEffType>(Blocks::GetSpecialGoldEffType())) {
            case Models::SpecialGoldEffType::NoNewBlocks:
                // Starts a spell without new rows, counted in seconds. StableBoard holds rows back
                // while it is above zero, and TurnEndStep starts its countdown.
                _specialGoldEffNoNewBlocksTime = k.SpecialGoldEffNoNewBlocksTime;
                break;
            case Models::SpecialGoldEffType::Split43: {
                std::vector<std::vector<int>> edgeToNew;
                Blocks::SplitB421(step->specialGoldEffSplitBlocks, step->specialGoldEffSplitBlocksNew, edgeToNew);
                step->specialGoldEffSplitEdgeToNew = std::move(edgeToNew);
                break;
            }
            case Models::SpecialGoldEffType::Color:
                // Without a result the list stays empty, and the timing and effects below treat it
                // as no gold cells.
                if (std::optional<std::vector<int>> cells = Blocks::ClearColorBlocks())
                    step->clearSpecialEdgeBlocksGold = std::move(*cells);
                break;
        }
        if (BlockItem* gold = step->specialGoldItem.Get(); gold != nullptr && effects != nullptr)
            effects->ShowClearSpecialEdgeEff(gold, kEdgeDelay, kEdgeOpacityGuide, kEdgeFade);
        if (Version("2")) {
            c += kGoldReRunExtraV2;
            d = kGoldReRunExtraV2;
        }
    }
    if (!entry->clearSpecialBlocks.empty()) {
        const bool gold = !step->clearSpecialEdgeBlocksGold.empty();
        const bool bronze = !step->clearSpecialEdgeBlocksBronze.empty();
        const float goldPart =
            gold ? k.SpecialGoldClearTime +
                       k.SpecialGoldClearIntervalTime * static_cast<float>(step->clearSpecialEdgeBlocksGold.size())
                 : 0.0f;
        // Gold takes precedence over bronze: bronzePart is zero when gold cells exist, so max
        // picks the one that is present. With four gold cells, goldPart is the base time plus four
        // intervals.
        if (Version("3")) {
            const float bronzePart = !gold && bronze ? k.SpecialClearTime + kBronzeExtra : 0.0f;
            c += std::max(goldPart, bronzePart);
        } else if (Version("2")) {
            c += gold ? goldPart : (bronze ? k.SpecialClearTime - 0.5f : 0.0f);
        }
        // The effects start once ClearWaitTime has passed. SpecialClearTime is then added to c,
        // which leaves them room before scoring removes the views.
        After(d + k.ClearWaitTime, [this, step] { SpecialEffectStep(step); });
        c += k.SpecialClearTime;
    }

    const std::vector<int> clearedRows = entry->clearHang;
    if (Player::IsInGuide()) {
        // The rows are captured by value because the step runs after this method has ended. The
        // time added to c below puts scoring after the guide's row effect.
        After(kGuideBarDelay, [this, clearedRows] {
            Manager::GameStatus& s = BreakModeConstant::Get().GameStatusData;
            EffectController* fx = Effects();
            for (const int row : clearedRows) {
                if (fx != nullptr) fx->ShowSecondChanceClearHangEff({}, row);
                for (int column = 0; column < Models::kLie; ++column)
                    if (BlockItem* view = GetBlockItemByPosIndex(row * Models::kLie + column); view && fx)
                        fx->ShowClearSpecialEdgeEff(view, kEdgeDelay, kEdgeOpacityGuide, kEdgeFade);
                ++s.RemoveShake;
            }
            if (clearedRows.size() > 1) ++s.ComboShake;
        });
        c += k.SecondChanceClearEffTime + kGuideClearExtra;
    } else if (Version("3")) {
        for (const int row : clearedRows) {
            for (int column = 0; column < Models::kLie; ++column)
                if (BlockItem* view = GetBlockItemByPosIndex(row * Models::kLie + column); view && effects)
                    effects->ShowClearSpecialEdgeEff(view, kEdgeDelay, kEdgeOpacityClear, kEdgeFade);
            ++status.RemoveShake;
        }
        if (clearedRows.size() > 1) ++status.ComboShake;
    }
    // Both branches give a time before c, so the split pieces have their views when ScoringStep
    // reads the board.
    if (Version("3")) After(c > kSplitRefreshCap ? kSplitRefreshCap : c - kSplitRefreshLead, [this, step] { SplitRefresh(step); });
    After(c, [this, entry, step] { ScoringStep(entry, step); });
}

// Plays the special effects without changing the board. Without an effect controller only the
// sound plays, and the bronze and gold counters stay as they are.
void GamePlayDialog::SpecialEffectStep(const std::shared_ptr<ClearStep>& step) {
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    EffectController* effects = Effects();
    ManagerAudio::PlaySound("thunder");
    if (effects == nullptr) return;
    for (const int cell : step->clearSpecialEdgeBlocks) {
        BlockItem* view = GetBlockItemByPosIndex(cell);
        // A listed cell may hold no view, as when its block was already removed, and is passed
        // over.
        if (view == nullptr) continue;
        if (view->GetSpecial() == kRainbow) {
            effects->ShowClearSpecialEff(view);
        } else {
            effects->ShowClearSpecialEdgeEff(view, kEdgeDelay, kEdgeOpacityGuide, kEdgeFade);
        }
    }
    for (const auto& [cell, splits] : step->specialEdgeBronzeToNew) {
        ++status.SpecialBronze;
        effects->ShowClearSpecialEffBronze(cell, splits);
    }
    // The gold effects need the block's view. If it has gone since the clear began, they are
    // skipped and not counted.
    BlockItem* gold = step->specialGoldItem.Get();
    if (gold != nullptr && _specialGoldEffNoNewBlocksTime > 0) {
        ++status.SpecialGold;
        effects->ShowClearSpecialEffGoldOnly(gold);
    }
    if (step->specialGoldEffSplitEdgeToNew && gold != nullptr) {
        ++status.SpecialGold;
        effects->ShowClearSpecialEffGoldSplit(gold->GetPosIndex(), *step->specialGoldEffSplitEdgeToNew);
    }
    if (!step->clearSpecialEdgeBlocksGold.empty() && gold != nullptr) {
        ++status.SpecialGold;
        effects->ShowClearSpecialEffGold(gold->GetPosIndex(), step->clearSpecialEdgeBlocksGold);
    }
}

// Swaps the views of blocks split by bronze for views of their pieces. Cells on the gold list keep
// their old view, because ScoringStep still has to score and remove it.
void GamePlayDialog::SplitRefresh(const std::shared_ptr<ClearStep>& step) {
    if (step->clearSpecialEdgeBlocksBronze.empty()) return;
    const std::vector<int>& gold = step->clearSpecialEdgeBlocksGold;
    for (const int cell : step->clearSpecialEdgeBlocksBronze)
        if (std::find(gold.begin(), gold.end(), cell) == gold.end()) RemoveBlockItemByIndex(cell, false);
    for (const Models::BlockRef& piece : step->newBlocks) {
        // A piece can be gone from the model by now, and a view made for it would stand for no
        // block.
        if (piece == nullptr || !Blocks::HaveBlock(piece->Pos)) continue;
        // Empties the cell first, so the piece's view does not join an old one there.
        RemoveBlockItemByIndex(piece->Pos, false);
        BlockItem* view = CreateBlockItem(piece, false);
        if (view == nullptr) continue;
        // The piece stays hidden for half a second while the split effect plays. The reference is
        // needed because its view may leave the board in that time.
        view->Owner().SetActive(false);
        const engine::Ref<BlockItem> ref(view);
        After(kSplitPieceHidden, [this, ref] {
            BlockItem* hidden = ref.Get();
            // Only a piece still on the board comes back; one that left it meanwhile stays in the pool.
            if (hidden != nullptr && GetBlockItemByPosIndex(hidden->GetPosIndex()) == hidden) hidden->Owner().SetActive(true);
        });
    }
}

// Length times the unit score, times the special factor. With a unit of 10, a block of length 3
// gives 30, and a factor of 2 makes it 60.
int GamePlayDialog::ScoreOf(const BlockItem& view) const {
    int points = view.GetLength() * _unitBlockScore;
    if (view.IsSpecial()) points *= Blocks::GetSpecialScoreTimesBySpecialType(view.GetSpecial());
    return points;
}

// Turns the clear into points and removes the views. Full rows come first, then split pieces, then
// cells hit by rainbow or gold blocks. Each score is read from its view, so it has to be taken
// before clearView lets that view go. The step ends by scheduling the next settle, which can bring
// a further clear in the same turn.
void GamePlayDialog::ScoringStep(const std::shared_ptr<Entry>& entry, const std::shared_ptr<ClearStep>& step) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    EffectController* effects = Effects();
    int score = 0;
    int iceHits = 0;
    int rowIndex = 0;
    // A cleared view: a frozen block that just lost its layer stays; any other goes with its burst.
    const auto clearView = [&](int cell, BlockItem& view) {
        // The block is still frozen in the model's terms, so its view must stay. Its points count
        // even so, as the callers add them before this.
        if (Blocks::IsIce(cell)) {
            if (effects != nullptr) {
                effects->ShowClearIceEff(&view);
                effects->RemoveIceEff(&view);
            }
            ++iceHits;
            return;
        }
        if (effects != nullptr) effects->ShowClearBlockEff(&view, true);
        RemoveBlockItemByIndex(cell, true);
    };
    for (const int row : entry->clearHang) {
        if (effects != nullptr && k.LevelUpOtherEffSwitch) effects->ShowClearToLevelEff(row);
        bool movedRowCleared = false;
        bool fellOne = false;
        bool fellTwo = false;
        for (int column = 0; column < Models::kLie; ++column) {
            const int cell = row * Models::kLie + column;
            BlockItem* view = GetBlockItemByPosIndex(cell);
            if (view == nullptr) continue;
            if (view->IsMovedBlockItem) {
                // Rows count upwards, so a drop is negative: from row 4 to row 2 gives -2, type
                // A2. Zero means the block was cleared in the row it was slid in; whether that
                // counts as type B depends on the other blocks of the row.
                const int fallen = Models::GetHangByPos(view->GetPosIndex()) - view->OriHang;
                if (fallen == -1) {
                    AddClearType("A1", 0);
                } else if (fallen <= -2) {
                    AddClearType("A2", 0);
                } else if (fallen == 0) {
                    movedRowCleared = true;
                }
                view->IsMovedBlockItem = false;
                view->OriHang = 0;
                // Read further down, where the C count needs to know whether the moved block went
                // with a full row.
                view->WillBeHangRemove = true;
            } else if (view->LastDownOffsetY == -1) {
                fellOne = true;
            } else if (view->LastDownOffsetY < -1) {
                fellTwo = true;
            }
            // Each further row of the same clear is worth twice the one before. Three rows of 80
            // points give 80 + 160 + 320 = 560.
            score += ScoreOf(*view) * (1 << rowIndex);
            clearView(cell, *view);
        }
        // The moved block filled its own row, and at least one other block dropped into that row.
        // Both types can be counted for one row.
        if (movedRowCleared) {
            if (fellOne) AddClearType("B1", 0);
            if (fellTwo) AddClearType("B2", 0);
        }
        ++rowIndex;
        // Starts each turn at -1, so one cleared row makes 0 and a combo begins with the second
        // row of the turn, in this clear or a later one.
        ++_clearCombo;
    }
    if (Version("2")) {
        for (const int cell : step->clearSpecialEdgeBlocksBronze) RemoveBlockItemByIndex(cell, false);
        for (const Models::BlockRef& piece : step->newBlocks) {
            if (piece == nullptr) continue;
            RemoveBlockItemByIndex(piece->Pos, false);
            (void)CreateBlockItem(piece, false);
        }
    }
    // These views are replaced without points; both lists are empty unless the gold effect was a
    // split.
    for (const int cell : step->specialGoldEffSplitBlocks) RemoveBlockItemByIndex(cell, false);
    for (const Models::BlockRef& piece : step->specialGoldEffSplitBlocksNew) (void)CreateBlockItem(piece, false);
    // Hit cells score without the row factor. A view that already went with its row is no longer
    // found, so it isn't scored again.
    for (const std::vector<int>* list : {&step->clearSpecialEdgeBlocks, &step->clearSpecialEdgeBlocksGold}) {
        for (const int cell : *list) {
            BlockItem* view = GetBlockItemByPosIndex(cell);
            if (view == nullptr) continue;
            score += ScoreOf(*view);
            clearView(cell, *view);
        }
    }
    if (effects != nullptr) effects->RemoveClearSpecialEffGoldFaDianEff();

    // Counts clears rather than rows. From -1 the first clear of a turn gives 0 and plays
    // "clear_1", the fifth plays "clear_5", and later ones repeat "clear_6".
    ++_clearComboSound;
    ManagerAudio::PlaySound(_clearComboSound < kMaxChainSound ? "clear_" + std::to_string(_clearComboSound + 1)
                                                              : std::string("clear_6"));
    if (score > 0) {
        MascotController::Request(MascotAnimState::Dance);
        if (_clearCombo > 0) {
            if (effects != nullptr) effects->ShowComboEff(_clearCombo);
            ShowComboTips();
        }
        // Gets the points before the ice factor, with the number of ice hits beside them.
        if (effects != nullptr) effects->ShowScoreEff(score, iceHits);
    }
    if (iceHits > 0) {
        // Each ice hit doubles the points: 100 with two hits becomes 400. The cap of 30 keeps the
        // shift within the range of int.
        score *= 1 << std::min(iceHits, 30);
        status.RemoveFrozen += iceHits;
    }
    Player::SetCurScore(CurrentScore() + score);
    // The score is stored at once but shown later. The same call renews the unit score, so clears
    // before it still use the old unit.
    After(k.ScoreUpdateDelayTime, [this] { UpdateScoreUi(true); });
    if (BlockItem* moved = _movedBlockItem.Get()) {
        // Type C counts rows cleared beyond the moved block's own. One row without the block adds
        // 1, one row with it adds nothing; two rows make the combo 1 and add 1 with the block
        // among them, 2 without.
        if (_clearCombo == 0) {
            if (!moved->WillBeHangRemove) AddClearType("C", 1);
        } else if (_clearCombo > 0) {
            AddClearType("C", moved->WillBeHangRemove ? _clearCombo : _clearCombo + 1);
        }
    }
    const bool specials =
        !step->clearSpecialEdgeBlocks.empty() || !step->clearSpecialEdgeBlocksBronze.empty() || step->isSpecialGold;
    After(k.DownEndWaitTime + (specials ? k.SpecialEdgeClearTime : 0.0f), [this] { Settle(); });
}

// Shows the combo tips for 2, 4 and 7. A higher tip marks the lower ones as shown, so they don't
// follow later. The combo is tested once all rows of a clear are counted, so a jump from 1 to 3
// brings no tip for 2.
void GamePlayDialog::ShowComboTips() {
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    bool due = false;
    if (_clearCombo == 2 && !status.Combo2Tip && !Player::IsInGuide()) {
        status.Combo2Tip = true;
        due = true;
    } else if (_clearCombo == 4 && !status.Combo4Tip) {
        status.Combo2Tip = status.Combo4Tip = true;
        due = true;
    } else if (_clearCombo == 7 && !status.Combo7Tip) {
        status.Combo2Tip = status.Combo4Tip = status.Combo7Tip = true;
        due = true;
    }
    if (due) AchievementTips::Request("COMBO TIMES", _clearCombo);
}

// Decides what follows when nothing falls or clears. The order matters: a full board ends the game
// or offers a revive, then the row owed for the slide is added, then the board is refilled up to
// its target, and only then does the turn end.
void GamePlayDialog::StableBoard() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    Manager::GameStatus& status = k.GameStatusData;
    // True when every one of the kHang rows is in use, leaving no room for another.
    if (Blocks::GetHangNum() > Models::kHang - 1) {
        Blocks::SaveBlocksData();
        const bool offered = CurrentScore() >= k.SecondChanceScore;
        // Recorded from the score alone, even when the second chance is switched off and the game
        // ends.
        if (offered) status.continueShould = true;
        if (offered && k.SecondChanceEnabled) {
            status.videoReady = true;
            ShowSecondChanceDialog();
        } else {
            ShowGameOverEff();
        }
        Player::SaveGameStatusData();
        return;
    }
    if (_specialGoldEffNoNewBlocksTime > 0) _userMove = false;
    // A stable board with at least one row uses up a step and cancels the owed row. An empty board
    // uses none. The last step also takes the ice off the ready group.
    if (status.DWAD_REMAINING_STEP > 0 && Blocks::GetHangNum() > 0) {
        --status.DWAD_REMAINING_STEP;
        _userMove = false;
        if (status.DWAD_REMAINING_STEP == 0)
            if (EffectController* effects = Effects()) effects->RemoveReadyBgIceEff(ReadyGroupObject(), true);
    }
    if (_userMove) {
        // Cleared before the row is added, so the settle that follows does not add a second one
        // for the same slide.
        _userMove = false;
        AddBlockItems();
        After(k.UpAnimTime + k.UpEndWaitTime, [this] { Settle(); });
        return;
    }
    bool refill = true;
    if (_specialGoldEffNoNewBlocksTime > 0) {
        // With at most one row left, the spell without new rows ends early, so the player has
        // blocks to play with.
        if (Blocks::GetHangNum() <= 1) {
            _specialGoldEffNoNewBlocksTime = 0;
        } else {
            refill = false;
        }
    }
    // Adds one row per pass. With two rows and a target of four, two refills follow, each settled
    // before the next is considered.
    if (refill && status.DWAD_REMAINING_STEP < 1 &&
        Blocks::GetHangNum() < Blocks::GetMaxHangNumByScore(CurrentScore())) {
        AddBlockItems();
        After(kRefillWait, [this] { Settle(); });
    } else {
        EndOfTurn();
    }
    // Reached only after a refill or a turn end; the full-board and owed-row paths return earlier.
    CheckMascotScare();
    CheckDeadWarning();
}

// Closes the books on the turn, then freezes or turns blocks to stone. TurnEndStep waits for those
// effects, so input stays locked until they are over.
void GamePlayDialog::EndOfTurn() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    Manager::GameStatus& status = k.GameStatusData;
    EffectController* effects = Effects();
    if (_clearCombo > 0) {
        status.ComboNumber += _clearCombo;
        status.HighComboNumber = std::max(status.HighComboNumber, _clearCombo);
        // Above 2 means at least four rows cleared in this turn.
        if (_clearCombo > 2 && effects != nullptr) effects->ShowManEffByName("xingfen");
    }
    // A turn without a cleared row ends the streak of scoring turns. Tips come only when the
    // streak beats the stored best: with a best of 5, a second streak reaching 5 shows nothing.
    if (_clearCombo < 0) {
        _stepScore = 0;
    } else {
        ++_stepScore;
        if (_stepScore > status.StepScore) {
            status.StepScore = _stepScore;
            if (_stepScore == 5 || _stepScore == 8 || _stepScore == 10)
                AchievementTips::Request("KEEP SCORING", _stepScore);
        }
    }
    const int level = Blocks::UpdateLevelByScore(CurrentScore());
    if (level > _userMoveLevel) {
        _userMoveLevel = Blocks::CurLevel();
        After(kLevelUpDelay, [this] {
            if (EffectController* fx = Effects()) fx->ShowLevelUpEff(Blocks::CurLevel());
        });
    }
    float wait = 0.0f;
    // A turn gets ice or stone, not both: stone is asked for only when no block froze.
    const std::optional<std::vector<int>> ice = Blocks::GetIceBlocks();
    if (ice && !ice->empty()) {
        if (effects != nullptr) effects->ShowWindEff();
        ManagerAudio::PlaySound("frozen");
        engine::Ref<BlockItem> target;
        for (const int cell : *ice) {
            BlockItem* view = GetBlockItemByPosIndex(cell);
            if (view == nullptr) continue;
            if (effects != nullptr) effects->AddIceEff(view, true);
            // Ends up as the last frozen view found, which is the one the tip points at.
            target = engine::Ref<BlockItem>(view);
        }
        wait = k.IceTime + 0.01f;
        if (Player::ShouldShowIceTip()) {
            After(kTipDelay, [this, target] {
                Player::SetAlreadyShowIceTip();
                if (EffectController* fx = Effects()) fx->ShowIceTipEff(target.Get());
            });
            // Moves the turn's end back by the tip's delay, so the player can't slide before the
            // tip appears.
            wait += kTipDelay;
        }
    } else if (const std::optional<int> stone = Blocks::GetStoneBlocks()) {
        ManagerAudio::PlaySound("toStone");
        BlockItem* view = GetBlockItemByPosIndex(*stone);
        if (view != nullptr && effects != nullptr) effects->AddSpecialEffStone(view);
        wait = kStoneWait;
        if (Player::ShouldShowStoneTip()) {
            const engine::Ref<BlockItem> target(view);
            After(kTipDelay, [this, target] {
                Player::SetAlreadyStoneTip();
                if (EffectController* fx = Effects()) fx->ShowStoneTipEff(target.Get());
            });
            wait += kTipDelay;
        }
    }
    After(wait, [this] { TurnEndStep(); });
}

// Gives control back to the player and saves. The chain counters are reset before the unlock, so
// the next slide starts a fresh combo.
void GamePlayDialog::TurnEndStep() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    EffectController* effects = Effects();
    if (Player::IsInGuide()) {
        if (effects != nullptr) effects->ShowGuideStepEff();
        Player::GuideEnd();
        // Asked again because GuideEnd may just have finished the guide. The stored flag keeps its
        // end from being recorded twice.
        if (!Player::IsInGuide()) {
            if (effects != nullptr) effects->RemoveGuideStepEff(true);
            if (!k.AFData.guide_end) {
                k.AFData.guide_end = true;
                ManagerLocalData::SetTableData(ManagerLocalData::AF, k.AFData);
            }
        }
    }
    _clearCombo = -1;
    _clearComboSound = -1;
    Player::Get().UserCanMove = true;
    Player::SaveGameStatusData();
    Blocks::SaveBlocksData();
    (void)ManagerLocalData::SaveData();
    // The views no longer match the model, so they are rebuilt and the board is resolved again.
    // Settle locks input at once, and clearing the flag first keeps the next turn end from
    // repeating this.
    if (_downBlockItemNull) {
        _downBlockItemNull = false;
        RebuildViews(false);
        Settle();
    }
    // The full value marks a countdown that has not ticked yet. Once it has, a turn ending in the
    // middle of it starts no second one.
    if (_specialGoldEffNoNewBlocksTime == k.SpecialGoldEffNoNewBlocksTime && _specialGoldEffNoNewBlocksTime > 0)
        UpdateSpecialGoldNoNewBlocksTime();
    if (effects != nullptr) effects->RemoveClearSpecialEffGoldFaDianEff();
}

// Ticks once a second by scheduling itself. From 3 it shows 2, 1 and 0 and then stops.
void GamePlayDialog::UpdateSpecialGoldNoNewBlocksTime() {
    if (_specialGoldEffNoNewBlocksTime <= 0) return;
    After(1.0f, [this] {
        // StableBoard can set the time to zero during the wait, and the countdown must not go
        // below that.
        if (_specialGoldEffNoNewBlocksTime <= 0) return;
        --_specialGoldEffNoNewBlocksTime;
        if (EffectController* fx = Effects()) fx->ShowReadyCountDownEff(_specialGoldEffNoNewBlocksTime);
        UpdateSpecialGoldNoNewBlocksTime();
    });
}

void GamePlayDialog::UpdateScoreUi(bool showEff) {
    if (ScoreGroup* score = scoreGroup.Get()) score->UpdateScoreUi(showEff);
    // Renewed even without a score display, since ScoreOf depends on it.
    _unitBlockScore = Blocks::GetUnitBlockScoreByCurScore(CurrentScore());
}

// Counts how a clear came about; `combo` matters only for type C, and an unknown type is ignored.
// The C tips need an exact total, so going from 4 to 6 shows none for 5.
void GamePlayDialog::AddClearType(std::string_view clearType, int combo) {
    Manager::GameStatus& status = BreakModeConstant::Get().GameStatusData;
    if (clearType == "A1") {
        ++status.clearTypeA;
    } else if (clearType == "A2") {
        ++status.clearTypeA2;
    } else if (clearType == "B1") {
        ++status.clearTypeB;
    } else if (clearType == "B2") {
        ++status.clearTypeB2;
    } else if (clearType == "C") {
        status.clearTypeC += combo;
        if (status.clearTypeC == 5 || status.clearTypeC == 10 || status.clearTypeC == 20)
            AchievementTips::Request("SKILLFUL MOVES", status.clearTypeC);
    }
}

void GamePlayDialog::CheckMascotScare() {
    if (Blocks::IsScare()) MascotController::Request(MascotAnimState::Scare);
}

// Shows the warning when danger begins and removes it when danger ends, leaving it alone in
// between.
void GamePlayDialog::CheckDeadWarning() {
    EffectController* effects = Effects();
    if (effects == nullptr) return;
    if (!Blocks::IsDangerous()) {
        // Asked before the removal below; a board that was in danger and recovered counts once.
        if (effects->IsShowingDeadWarning()) ++BreakModeConstant::Get().GameStatusData.DieToLifeCount;
        effects->RemoveDeadWarning();
        effects->RemoveB421Eff();
    } else if (!effects->IsShowingDeadWarning()) {
        effects->ShowDeadWarning();
    }
}

}  // namespace BreakMode::UI

// The board view of GamePlayDialog: the block views that mirror the model, the queued rows and their
// preview, the coin rule and the idle hint.
#include <algorithm>

#include "data/prefs/PrefData.h"
#include "engine/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/Seam.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ReadyGroup.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/model/QueuedRows.h"
#include "modes/blocks/scene/BreakBlockConfigData.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::UI {

namespace {

using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

// Added to the view's local x to give the point handed to AddCashDelay, so a coin block at local x
// 200 passes 300.
constexpr float kCoinFlightOffsetX = 100.0f;
// Both names are matched against the view's children in RemoveBlockItemOtherEff; if an effect's
// object carried another name, its removal would be skipped without any sign.
constexpr const char* kIceEffChild = "IceEff(Clone)";
constexpr const char* kB421EffChild = "B421(Clone)";

bool HasChild(const BlockItem& view, const char* name) {
    return view.GetTransform().Find(name) != nullptr;
}

}  // namespace

EffectController* GamePlayDialog::Effects() const {
    return BreakModeConstant::Get().EffCtrlScript.Get();
}

// Takes a view from the pool, puts it at the record's cell and enters it in _itemList. A null
// record, a cell off the board or a missing group gives null and leaves the list as it was. The
// slot is overwritten without recycling what it held, so the cell must be empty beforehand.
BlockItem* GamePlayDialog::CreateBlockItem(const Models::BlockRef& record, bool specialGoldSuccess) {
    if (record == nullptr || !_blockItemsPool) return nullptr;
    const int cell = record->Pos;
    if (!Models::IsOnBoard(cell)) return nullptr;
    const engine::Ref<engine::SceneObject> object = _blockItemsPool->Get();
    engine::SceneObject* o = object.Get();
    engine::SceneObject* group = blockGroup.Get();
    BlockItem* view = o != nullptr ? o->GetComponent<BlockItem>() : nullptr;
    if (view == nullptr || group == nullptr) return nullptr;
    (void)engine::Tweens::Kill(engine::TweenTarget(o->GetTransform()));
    o->GetTransform().SetParent(&group->GetTransform(), false);
    // A pooled view keeps the scale, place and rotation of its last use, so all three are set
    // anew. The position comes after the parent because it is local to the group.
    o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    o->GetTransform().SetLocalPosition(Blocks::GetLocalPosByPosIndex(cell));
    o->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    view->UpdateUi(record, blockBgLightEff, blockBgTip, blockLightTip);
    // The fade in RemoveBlockItemByIndex leaves a view at alpha 0 when it goes back to the pool;
    // without this reset the reused block would be invisible.
    if (engine::CanvasGroup* canvasGroup = o->GetComponent<engine::CanvasGroup>()) {
        (void)engine::Tweens::Kill(engine::TweenTarget(canvasGroup));
        canvasGroup->SetAlpha(1.0f);
    }
    if (EffectController* effects = Effects()) {
        if (view->IsSpecial()) effects->AddSpecialEff(view, view->GetSpecial(), specialGoldSuccess);
        if (Blocks::HaveIce(cell)) effects->AddIceEff(view, false);
    }
    _itemList[static_cast<size_t>(cell)] = engine::Ref<BlockItem>(view);
    return view;
}

// Builds views for the records with a non-zero length, from the highest cell down. It does not
// clear old views first, so the board must already be empty of them.
void GamePlayDialog::CreateBlocks(const Models::BlocksArray& board, bool specialGoldSuccess) {
    for (int cell = Models::kCells - 1; cell >= 0; --cell) {
        const Models::BlockRef& record = board[static_cast<size_t>(cell)];
        if (record != nullptr && record->Length != 0) (void)CreateBlockItem(record, specialGoldSuccess);
    }
}

// Takes down the view only; the model's cell is the caller's business. With showAnim the view
// fades before it is recycled, otherwise it is recycled at once. An empty cell is ignored, so a
// second call for the same cell does nothing.
void GamePlayDialog::RemoveBlockItemByIndex(int cell, bool showAnim) {
    if (!Models::IsOnBoard(cell)) return;
    const engine::Ref<BlockItem> ref = _itemList[static_cast<size_t>(cell)];
    BlockItem* view = ref.Get();
    if (view == nullptr) return;
    // The slot is freed before the fade starts, so a new or moving view can take the cell while
    // the old one is still fading.
    _itemList[static_cast<size_t>(cell)] = nullptr;
    // The flag is dropped before the payout, so the coin is paid once and the view does not carry
    // it into its next use from the pool.
    if (view->IsBlockCoin()) {
        view->SetIsBlockCoin(false);
        const engine::Vector3 at = view->GetTransform().LocalPosition() + engine::Vector3{kCoinFlightOffsetX, 0.0f, 0.0f};
        const BreakModeHUD* hud = BreakModeHUD::TryInstance();
        PrefData::AddCashDelay(kCoinPayout, at, hud != nullptr ? hud->coinIcon : engine::Ref<engine::SceneObject>{});
    }
    const engine::Ref<engine::SceneObject> object(&view->Owner());
    engine::CanvasGroup* canvasGroup = view->GetComponent<engine::CanvasGroup>();
    // The fade outlives this call, so its callback holds handles instead of raw pointers and
    // checks the board and the view again at the end. Effects stay on the block until then.
    if (showAnim && canvasGroup != nullptr) {
        (void)engine::Tweens::To(*canvasGroup, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                                 BreakModeConstant::Get().BlockRemoveTime)
            .OnComplete([self = engine::Ref<GamePlayDialog>(this), ref, object] {
                GamePlayDialog* board = self.Get();
                if (board == nullptr) return;
                if (BlockItem* faded = ref.Get()) board->RemoveBlockItemOtherEff(*faded);
                if (board->_blockItemsPool) board->_blockItemsPool->Put(object);
            });
        return;
    }
    RemoveBlockItemOtherEff(*view);
    if (_blockItemsPool) _blockItemsPool->Put(object);
}

// The hint is reset first, while the gold view it may refer to is still on the board. The gray
// effect is taken off before the removal because that call empties the slot and may recycle the
// view.
void GamePlayDialog::RemoveAllBlockItems() {
    ResetClearTipTime();
    EffectController* effects = Effects();
    for (int cell = 0; cell < Models::kCells; ++cell) {
        BlockItem* view = _itemList[static_cast<size_t>(cell)].Get();
        if (view == nullptr) continue;
        if (effects != nullptr) effects->RemoveBlockItemGrayEff(view);
        RemoveBlockItemByIndex(cell, false);
    }
}

// The special effect is judged by the record, but ice and B421 by the child object actually
// hanging on the view, so the answer does not depend on what the model now says about the cell.
void GamePlayDialog::RemoveBlockItemOtherEff(BlockItem& view) {
    EffectController* effects = Effects();
    if (effects == nullptr) return;
    if (view.IsSpecial()) effects->RemoveSpecialEff(&view);
    if (HasChild(view, kIceEffChild)) effects->RemoveIceEff(&view);
    if (HasChild(view, kB421EffChild)) effects->RemoveB421Eff();
}

// Each fall is {rows, source cell}. Cell numbers grow upward by kLie per row, so a downward fall
// has negative rows: -2 from cell 3 * kLie + 1 lands on kLie + 1 and lowers y by two BlockHeight.
// The list must be ordered so that a target slot is vacated before another view lands on it, or
// the view there drops out of _itemList.
void GamePlayDialog::DownBlockItemsAnim(const std::vector<Models::FallData>& falls) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    for (const Models::FallData& fall : falls) {
        const int rows = fall[0];
        const int source = fall[1];
        const int target = source + rows * Models::kLie;
        BlockItem* view = Models::IsOnBoard(source) ? _itemList[static_cast<size_t>(source)].Get() : nullptr;
        if (view == nullptr || !Models::IsOnBoard(target)) {
            // View and model disagree here: the flag records it, this fall is skipped and the rest
            // still run.
            _downBlockItemNull = true;
            continue;
        }
        _itemList[static_cast<size_t>(target)] = _itemList[static_cast<size_t>(source)];
        _itemList[static_cast<size_t>(source)] = nullptr;
        engine::Transform& transform = view->GetTransform();
        // The goal is measured from where the view stands now, not from its target cell, so a
        // vertical move still in progress would make it stop off its row.
        const float y = transform.LocalPosition().y + static_cast<float>(rows * k.BlockHeight);
        (void)engine::Tweens::LocalMoveY(transform, y, k.DownAnimTime).SetEase(kEaseEff);
        view->LastDownOffsetY = rows;
    }
}

// Walks from the top cell down so that the slot one row above has already been vacated; going
// upward would overwrite the next row's views before they were moved.
void GamePlayDialog::UpBlockItemsAnim() {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    for (int cell = Models::kCells - 1; cell >= 0; --cell) {
        BlockItem* view = _itemList[static_cast<size_t>(cell)].Get();
        if (view == nullptr) continue;
        const int target = cell + Models::kLie;
        if (target < Models::kCells) _itemList[static_cast<size_t>(target)] = _itemList[static_cast<size_t>(cell)];
        _itemList[static_cast<size_t>(cell)] = nullptr;
        engine::Transform& transform = view->GetTransform();
        (void)engine::Tweens::LocalMoveY(transform, transform.LocalPosition().y + static_cast<float>(k.BlockHeight),
                                         k.UpAnimTime)
            .SetEase(kEaseEff);
        view->LastDownOffsetY = 0;
    }
    Manager::ManagerAudio::PlaySound("blockUp");
}

// Plays the front row of the queue into the bottom of the board, then refills the queue. One row
// is erased and one is added, so the queue keeps its length from call to call, or ends with one
// row if it began empty.
void GamePlayDialog::AddBlockItems() {
    if (_readyBlocksData.empty()) AddReadyBlockItems();
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    ++numberMove;
    bool withCoin = false;
    // Only a row whose number is a multiple of kCoinRowInterval rolls for a coin. The roll runs
    // from 0 to 99, so a chance of 30 would win on 0 to 29.
    if (numberMove % kCoinRowInterval == 0) withCoin = engine::Random::Range(0, 100) < kCoinChance;
    const Models::BlockRow row = _readyBlocksData.front();
    // The max keeps the range valid for an empty row; the pick is then 0 and the loop below has
    // nothing to give it to.
    const int pick = engine::Random::Range(0, std::max(1, static_cast<int>(row.size())));
    // The old views must move up before the new ones are created: CreateBlockItem writes into
    // _itemList, and a later shift would carry the new row up as well.
    if (Blocks::UpBlocks()) UpBlockItemsAnim();
    if (Blocks::AddBlocks(row)) {
        for (size_t i = 0; i < row.size(); ++i) {
            BlockItem* view = CreateBlockItem(row[i], false);
            if (view == nullptr) continue;
            engine::Transform& transform = view->GetTransform();
            const engine::Vector3 p = transform.LocalPosition();
            // The new row starts one block height under the bottom edge and rises with the same
            // time and ease as the older rows, so the whole board moves as one. With an edge at 0
            // and a height of 100 it goes from -100 to 0.
            transform.SetLocalPosition({p.x, static_cast<float>(k.BlockGroupEdgeBottom - k.BlockHeight), p.z});
            (void)engine::Tweens::LocalMoveY(transform, static_cast<float>(k.BlockGroupEdgeBottom), k.UpAnimTime)
                .SetEase(kEaseEff);
            view->LastDownOffsetY = 0;
            if (withCoin && static_cast<int>(i) == pick) view->SetIsBlockCoin(true);
        }
    }
    _readyBlocksData.erase(_readyBlocksData.begin());
    AddReadyBlockItems();
}

// Adds one row to the queue. _spComboNum counts the helping rows still owed: while it is above
// zero each call spends one, and only at zero, outside the guide, is CheckSpecialProtect asked
// again.
void GamePlayDialog::AddReadyBlockItems() {
    int n = _spComboNum;
    if (!Player::IsInGuide() && n <= 0) {
        n = Blocks::CheckSpecialProtect();
        _spComboNum = n;
        // With at least two rows of room below the limit for the score, the protection shrinks to
        // an even chance of a single helping row. For a limit of 6, a board of 4 rows flips the
        // coin, while one of 5 keeps the full number.
        if (n > 0 && Blocks::GetHangNum() <= Blocks::GetMaxHangNumByScore(Player::GetCurScore()) - 2) {
            n = Other::Tools::GetNumFromRange(0, 100) >= 50 ? 1 : 0;
            _spComboNum = n;
        }
    }
    if (n <= 0) {
        _readyBlocksData.push_back(Blocks::GetNextBlocksData());
    } else {
        // A helping row goes to the front so that it is the next one played; the rows already
        // waiting move back by one. An ordinary row joins at the end.
        _readyBlocksData.insert(_readyBlocksData.begin(), Blocks::GetNextBlocksDataCanClear());
        --_spComboNum;
    }
    if (ReadyGroup* preview = readyGroup.Get()) preview->UpdateReadyGroup(_readyBlocksData.front());
}

// Counts over all the queued rows together and stops at the match that reaches count. A count of
// zero or less still needs one match to give true.
bool GamePlayDialog::ReadyGroupHaveBlockSpecialType(int specialType, int count) const {
    if (_readyBlocksData.empty()) return false;
    int found = 0;
    for (const Models::BlockRow& row : _readyBlocksData)
        for (const Models::BlockRef& block : row)
            if (block != nullptr && block->Special == specialType && ++found >= count) return true;
    return false;
}

BlockItem* GamePlayDialog::GetBlockItemByPosIndex(int cell) const {
    return Models::IsOnBoard(cell) ? _itemList[static_cast<size_t>(cell)].Get() : nullptr;
}

// Creates nothing: it brings the existing highlight objects to unit x and y scale and hides them.
// blockLightTip is left untouched unless SceneVersion is "3".
void GamePlayDialog::CreateBlockBgLightEff() {
    const bool outline = BreakModeConstant::Get().SceneVersion == "3";
    for (const engine::Ref<engine::SceneObject>* highlight : {&blockBgTip, &blockBgLightEff, &blockLightTip}) {
        engine::SceneObject* o = highlight->Get();
        if (o == nullptr || (highlight == &blockLightTip && !outline)) continue;
        const engine::Vector3 scale = o->GetTransform().LocalScale();
        o->GetTransform().SetLocalScale({1.0f, 1.0f, scale.z});
        o->SetActive(false);
    }
}

void GamePlayDialog::ResetClearTipTime() {
    EffectController* effects = Effects();
    if (effects != nullptr) effects->HideClearTip();
    _clearTipTime = 0.0f;
    // The remembered view may meanwhile show another block, so its record is checked for gold
    // again before the effect is switched back.
    if (BlockItem* gold = _specialGoldItem.Get();
        gold != nullptr && gold->GetSpecial() == static_cast<int>(Models::Special::Gold) && effects != nullptr)
        effects->ShowSpecialGoldOtherEff(gold, "daiji");
    _specialGoldItem = nullptr;
}

void GamePlayDialog::CheckClearTip() {
    if (Player::IsInGuide()) return;
    EffectController* effects = Effects();
    const Models::PlayerValues& player = Player::Get();
    // The hint waits until the idle time is reached, no hint is showing, input is open and no
    // block is being dragged.
    if (_clearTipTime < BreakModeConstant::Get().ClearTipTimeMax || (effects != nullptr && effects->IsShowingClearTip()) ||
        !player.UserCanMove || player.IsBlockMoving)
        return;
    const std::optional<Models::MoveData> tip = Blocks::GetClearTip();
    // Restarting the timer spaces out the searches; otherwise a board without a hint would be
    // searched again on every call.
    if (!tip) {
        ResetClearTipTime();
        return;
    }
    BlockItem* view = GetBlockItemByPosIndex((*tip)[2]);
    if (effects != nullptr) effects->ShowClearTip(view, *tip);
    ++BreakModeConstant::Get().GameStatusData.GuideTime;
    const int gold = Blocks::CheckGoldWillClear(*tip);
    if (BlockItem* goldView = GetBlockItemByPosIndex(gold);
        gold != -1 && goldView != nullptr && goldView->GetSpecial() == static_cast<int>(Models::Special::Gold)) {
        if (effects != nullptr) effects->ShowSpecialGoldOtherEff(goldView, "tishi");
        // Kept so that ResetClearTipTime can put this block's effect back from "tishi" to "daiji"
        // when the hint ends.
        _specialGoldItem = engine::Ref<BlockItem>(goldView);
    }
    if (effects != nullptr) effects->ShowManEffByName("kun");
}

void ReadyGroup::UpdateReadyGroup(const Models::BlockRow& row) {
    if (!BreakBoosterController::Initialized()) return;
    const engine::Ref<BreakBlockConfigData> config = BreakBlockConfigData::Load();
    const int width = BreakModeConstant::Get().BlockWidth;
    for (size_t a = 0; a < first.size(); ++a) {
        engine::Image* image = first[a].Get();
        if (image == nullptr) continue;
        const bool shown = a < row.size() && row[a] != nullptr;
        image->Owner().SetActive(shown);
        // A disabled image still has its object switched on, but keeps its sprite and place.
        if (!shown || !image->Enabled()) continue;
        const Models::BlockData& block = *row[a];
        // Colour and length count from 1 while the icon table counts from 0: colour 1 with length
        // 2 reads entry (0, 1).
        if (config != nullptr) image->SetSprite(config->GetBlockIcon(block.Color - 1, block.Length - 1));
        // The size comes from the sprite, so this must follow the sprite change.
        image->SetNativeSize();
        // The x of the block's centre, with Pos used directly as a column, so queued records must
        // still have first-row positions. With a width of 100, a block of length 2 at Pos 3 gives
        // 300 + 100 - 465 = -65.
        const int x = block.Pos * width + (block.Length * width) / 2 - 465;
        image->GetTransform().SetLocalPosition({static_cast<float>(x), static_cast<float>(kItemOffsetY), 0.0f});
    }
}

}  // namespace BreakMode::UI

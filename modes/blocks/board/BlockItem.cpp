/*
 * Shows one block of the board and turns a horizontal drag into a move of whole columns. A view is
 * cloned from BuildTemplate's object and bound to its record by UpdateUi, which also hands it the
 * highlight objects. OnBeginDrag fixes the start position and the reachable range, OnDrag keeps
 * the block inside it and counts columns in _deltaX, and OnEndDrag snaps the block and passes a
 * non-zero move to GamePlayDialog. The shared player flags UserCanMove and IsBlockMoving gate
 * these steps, while _tmpEdgePos marks the view whose drag is under way.
 */
#include "modes/blocks/board/BlockItem.h"

#include <utility>

#include "engine/CloneMap.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakBlockConfigData.h"
#include "modes/blocks/scene/BreakSprites.h"
#include "modes/blocks/scene/Tools.h"
#include "modes/blocks/scene/TouchManager.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;
using Models::Player;

constexpr int kStone = static_cast<int>(Models::Special::Stone);
constexpr float kCoinSize = 64.0f;
constexpr const char* kCoinSprite = "Break/Block/coin";

// What the app had before the block scene turned multi-touch off (none: not turned off in this run).
struct MultiTouch {
    std::optional<bool> previous;
};

MultiTouch& TouchSetting() {
    static Nimbo::PerRun<MultiTouch> setting;
    return setting.Get();
}

GamePlayDialog* Board() {
    return BreakModeConstant::Get().GamePlayScript.Get();
}

void ResetHint() {
    if (GamePlayDialog* board = Board()) board->ResetClearTipTime();
}

// Answers a press or drag on a stone block with a shake, since stones can't be dragged.
void ShakeRefusal(BlockItem& view) {
    if (EffectController* effects = BreakModeConstant::Get().EffCtrlScript.Get()) effects->ShowBlockShakeEff(&view);
}

engine::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Image* ImageOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// Copies the look and the marks but not the record, the highlight objects or the drag state, so a
// clone must go through UpdateUi before use. The copied child Refs still point at the source's
// children until OnCloned maps them to the clone's own.
BlockItem::BlockItem(const BlockItem& other)
    : engine::Component(other),
      blockImgNode(other.blockImgNode),
      coin(other.coin),
      blockSpriteFrameColor(other.blockSpriteFrameColor),
      IsMovedBlockItem(other.IsMovedBlockItem),
      WillBeHangRemove(other.WillBeHangRemove),
      OriHang(other.OriHang),
      LastDownOffsetY(other.LastDownOffsetY),
      _tmpSprite(other._tmpSprite) {}

void BlockItem::OnCloned(const engine::CloneMap& map) {
    blockImgNode = map.Map(blockImgNode);
    coin = map.Map(coin);
}

// Builds the object that block views are cloned from. A null config leaves the sprite table
// unfilled.
engine::Ref<engine::SceneObject> BlockItem::BuildTemplate(engine::RectTransform& parent,
                                                          const BreakBlockConfigData* config) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    engine::RectDef def;
    // With the pivot at the lower left corner, the local position is the block's left edge, which
    // is what the column arithmetic of the drag relies on.
    def.pivot = {0.0f, 0.0f};
    def.size = {static_cast<float>(k.BlockWidth), static_cast<float>(k.BlockHeight)};
    // The view's own graphic takes the touches; its pictures above it let them through.
    engine::Ref<engine::Image> root = engine::UiBuilder::CreateImage("BlockItem", parent, def, engine::Color{1, 1, 1, 0});
    engine::SceneObject& object = root->Owner();
    (void)object.AddComponent<engine::CanvasGroup>();

    engine::RectDef stretched;
    // Stretched anchors with zero extra size make the picture follow the root, so UpdateUi resizes
    // the root alone.
    stretched.anchorMin = {0.0f, 0.0f};
    stretched.anchorMax = {1.0f, 1.0f};
    stretched.size = {0.0f, 0.0f};
    engine::RectTransform& rootRect = *root->GetRectTransform();
    engine::Ref<engine::Image> img = engine::UiBuilder::CreateImage(kImgName, rootRect, stretched);
    img->SetRaycastTarget(false);

    engine::RectDef coinDef;
    coinDef.size = {kCoinSize, kCoinSize};
    engine::Ref<engine::Image> coinImage = engine::UiBuilder::CreateImage(
        kCoinName, rootRect, coinDef, engine::Color::White(), BreakSprites::Load(kCoinSprite));
    coinImage->SetRaycastTarget(false);
    coinImage->Owner().SetActive(false);

    engine::Ref<BlockItem> item = object.AddComponent<BlockItem>();
    item->blockImgNode = img;
    item->coin = engine::Ref<engine::SceneObject>(&coinImage->Owner());
    // The table is indexed from 0 by color and length, while records count both from 1; UpdateUi
    // subtracts the difference.
    if (config != nullptr) {
        for (int color = 0; color < Models::kColorCount; ++color)
            for (int length = 0; length < Models::kMaxBlockLength; ++length)
                item->blockSpriteFrameColor[static_cast<size_t>(color)][static_cast<size_t>(length)] =
                    config->GetBlockIcon(color, length);
    }
    // The template stays inactive, so it is neither drawn nor touched itself.
    object.SetActive(false);
    return engine::Ref<engine::SceneObject>(&object);
}

void BlockItem::RestoreMultiTouch() {
    MultiTouch& setting = TouchSetting();
    // Without a saved value there is nothing to undo. Clearing it afterwards lets a later OnStart
    // save the setting afresh.
    if (!setting.previous) return;
    engine::Input::SetMultiTouchEnabled(*setting.previous);
    setting.previous.reset();
}

void BlockItem::OnStart() {
    MultiTouch& setting = TouchSetting();
    // The first view to start saves the app's value. Later ones must not save again, or they would
    // record the `false` set here and the restore would keep multi-touch off.
    if (setting.previous) return;
    setting.previous = engine::Input::MultiTouchEnabled();
    engine::Input::SetMultiTouchEnabled(false);
}

void BlockItem::UpdateUi(Models::BlockRef record, engine::Ref<engine::SceneObject> bgLightEff,
                         engine::Ref<engine::SceneObject> bgTip, engine::Ref<engine::SceneObject> lightTip) {
    const engine::Ref<Pryne::Touchable> touchable = Pryne::Touchable::GetTouchable(Owner());
    // The touch object gets the record before the next line moves it away; after that `record` is
    // no longer usable.
    if (Pryne::Touchable* t = touchable.Get()) t->objectID = record;
    _data = std::move(record);
    _blockBgLightEff = std::move(bgLightEff);
    _blockBgTip = std::move(bgTip);
    _blockLightTip = std::move(lightTip);
    const int color = GetColor();
    const int length = GetLength();
    // Color 3 with length 2 reads entry [2][1]. Values outside the table keep the previous sprite
    // instead of indexing past its end.
    if (color >= 1 && color <= Models::kColorCount && length >= 1 && length <= Models::kMaxBlockLength)
        _tmpSprite = blockSpriteFrameColor[static_cast<size_t>(color - 1)][static_cast<size_t>(length - 1)];
    if (engine::Image* img = blockImgNode.Get()) img->SetSprite(_tmpSprite);
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta(Size());
    // Clears a coin left from the record shown before, so a coin has to be set after UpdateUi, not
    // ahead of it.
    SetIsBlockCoin(false);
}

void BlockItem::SetIsBlockCoin(bool isCoin) {
    isBlockCoin = isCoin;
    if (engine::SceneObject* c = coin.Get()) c->SetActive(isCoin);
}

bool BlockItem::HaveIce() const {
    // An unbound view has no position to look up and answers false.
    return _data != nullptr && Models::Blocks::HaveIce(_data->Pos);
}

bool BlockItem::IsIce() const {
    return _data != nullptr && Models::Blocks::IsIce(_data->Pos);
}

bool BlockItem::IsStone() const {
    return GetSpecial() == kStone;
}

engine::Vector2 BlockItem::LocalXY() const {
    const engine::Vector3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

engine::Vector2 BlockItem::Size() const {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // A block is one row high and as many cells wide as its length.
    return {static_cast<float>(k.BlockWidth * GetLength()), static_cast<float>(k.BlockHeight)};
}

void BlockItem::SetLocalXY(engine::Vector2 position) {
    // The depth is read back and kept, so moving a block on the board doesn't change its z.
    const engine::Vector3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

void BlockItem::SnapTo(float x) {
    SetLocalXY({x, LocalXY().y});
}

void BlockItem::OnPointerDown() {
    // Tested before the stone check, so a stone doesn't shake while input is locked.
    if (!Player::Get().UserCanMove) return;
    if (IsStone()) {
        ShakeRefusal(*this);
        return;
    }
    if (Player::Get().IsBlockMoving || BreakModeConstant::Get().SceneVersion != "3") return;
    engine::SceneObject* tip = _blockLightTip.Get();
    if (tip == nullptr) return;
    // The press highlight copies this block's sprite, size and local position before it is shown,
    // as it may still carry another block's. The position matches only when both objects are
    // placed in the same parent space.
    if (engine::Image* image = ImageOf(_blockLightTip)) image->SetSprite(_tmpSprite);
    if (engine::RectTransform* rect = RectOf(_blockLightTip)) rect->SetSizeDelta(Size());
    const engine::Vector3 here = GetTransform().LocalPosition();
    tip->GetTransform().SetLocalPosition(here);
    tip->SetActive(true);
    tip->GetTransform().SetAsLastSibling();
}

void BlockItem::OnBeginDrag(engine::Vector2 /*point*/) {
    ResetHint();
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // Puts the block on its column before _originalPos is read, because the drag is measured from
    // there. With 8 columns, a left edge of 0 and a width of 90, index 19 is column 3, so x = 270.
    // It also happens when the drag is refused below.
    SnapTo(static_cast<float>(k.BlockGroupEdgeLeft + k.BlockWidth * (GetPosIndex() % Models::kLie)));
    if (!Player::Get().UserCanMove) return;
    if (IsStone()) {
        ShakeRefusal(*this);
        return;
    }
    if (Player::Get().IsBlockMoving || _data == nullptr) return;
    // One drag at a time: other views check this flag and refuse to begin until it is cleared.
    Player::Get().IsBlockMoving = true;
    _originalPos = LocalXY();
    const Models::EdgeIndex edges = Models::Blocks::GetEdgeIndex(*_data);
    // Lowest and highest x for the block's left edge, in the same coordinates as its position.
    // Holding a value also tells OnDrag and OnEndDrag that this view began the drag.
    _tmpEdgePos = std::array<int, 2>{k.BlockGroupEdgeLeft + edges[0] * k.BlockWidth,
                                     k.BlockGroupEdgeLeft + edges[1] * k.BlockWidth};
    _deltaX = 0;
    ShowBlockBgLightEff();
}

void BlockItem::OnDrag(engine::Vector2 displacement) {
    if (IsStone()) return;
    ResetHint();
    // The moving flag is shared by all views, so _tmpEdgePos is needed too: it is empty on a view
    // that didn't begin the drag.
    if (!Player::Get().UserCanMove || !Player::Get().IsBlockMoving || !_tmpEdgePos) return;
    const float left = static_cast<float>((*_tmpEdgePos)[0]);
    const float right = static_cast<float>((*_tmpEdgePos)[1]);
    // The displacement counts from the start of the drag, not from the last event, as it is added
    // to _originalPos. From x = 270 with a right limit of 360, a displacement of 140 gives 410,
    // held at 360; at width 90 that makes _deltaX 1.
    float x = _originalPos.x + displacement.x;
    if (x <= left) {
        x = left;
    } else if (x >= right) {
        x = right;
    }
    _dstPos = {x, _originalPos.y};
    SetLocalXY(_dstPos);
    const float width = static_cast<float>(BreakModeConstant::Get().BlockWidth);
    // Counted from the limited position, so the column count can't go beyond the reachable range.
    _deltaX = Other::Tools::ChinaRound((LocalXY().x - _originalPos.x) / width);
    ShowBlockBgLightEff();
}

void BlockItem::OnEndDrag() {
    if (IsStone()) return;
    ResetHint();
    Models::PlayerValues& player = Player::Get();
    if (!player.UserCanMove || !player.IsBlockMoving) {
        // A settle or a booster locked input while this view's drag ran: the drag ends here without a
        // turn, so the next press finds input free once the board is settled.
        if (_tmpEdgePos) {
            // Released only by the view that owns the drag; another view arriving here leaves the
            // flag alone.
            player.IsBlockMoving = false;
            HideBlockBgLightEff();
            SnapTo(_originalPos.x);
            _deltaX = 0;
            _tmpEdgePos.reset();
        }
        return;
    }
    player.IsBlockMoving = false;
    // Hidden before the outcome is decided, so the highlights go away for a completed move and a
    // refused one alike.
    HideBlockBgLightEff();
    if (Player::IsInGuide()) {
        if (const std::optional<Models::GuideStep> step = Player::GetGuideStepData(Player::GetGuideStep())) {
            const int from = (*step)[0];
            const int to = (*step)[1];
            // A guide step accepts one move: this start index and this column shift. With 8
            // columns, a step from 17 to 19 goes from column 1 to 3 and needs _deltaX 2.
            if (from == GetPosIndex() && (to % Models::kLie) - (from % Models::kLie) == _deltaX) {
                Player::CompleteGuide();
                if (EffectController* effects = BreakModeConstant::Get().EffCtrlScript.Get())
                    effects->RemoveGuideStepEff(false);
            } else {
                // A wrong guide move becomes a shift of 0, so the code below puts the block back
                // and makes no turn.
                _deltaX = 0;
            }
        }
    }
    if (!_tmpEdgePos) return;
    const float width = static_cast<float>(BreakModeConstant::Get().BlockWidth);
    // The block is aligned to its target column before the board handles the move. A shift of 0
    // returns it to the start and calls nothing.
    SnapTo(_originalPos.x + static_cast<float>(_deltaX) * width);
    if (_deltaX != 0) {
        if (GamePlayDialog* board = Board()) board->MoveEnd(Models::MoveData{_deltaX, 0, GetPosIndex()}, "", false, true);
    }
    _tmpEdgePos.reset();
}

void BlockItem::OnPointerUp() {
    // Covers a press that never became a drag, where OnEndDrag doesn't run to remove the highlight
    // set by OnPointerDown.
    if (BreakModeConstant::Get().SceneVersion == "3") HideBlockBgLightEff();
}

// Called at the start of a drag and again on each drag event. The first call, with both objects
// hidden, sizes and places them; later calls only move what follows the block. This relies on
// HideBlockBgLightEff after the previous drag, or the old block's sprite and size would remain.
void BlockItem::ShowBlockBgLightEff() {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    const float width = static_cast<float>(k.BlockWidth);
    const float height = static_cast<float>(k.BlockHeight);
    const float length = static_cast<float>(GetLength());
    engine::SceneObject* ghost = _blockBgTip.Get();
    engine::SceneObject* column = _blockBgLightEff.Get();
    const bool ghostShown = ghost != nullptr && ghost->ActiveSelf();
    const bool columnShown = column != nullptr && column->ActiveSelf();
    if (!ghostShown && !columnShown) {
        if (ghost != nullptr) {
            ghost->GetTransform().SetLocalPosition(
                {_originalPos.x + width * length * 0.5f, _originalPos.y + height * 0.5f, 0.0f});
            if (engine::Image* image = ImageOf(_blockBgTip)) image->SetSprite(_tmpSprite);
            if (engine::RectTransform* rect = RectOf(_blockBgTip)) rect->SetSizeDelta({width * length, height});
            ghost->SetActive(true);
        }
        if (column != nullptr) {
            if (engine::RectTransform* rect = RectOf(_blockBgLightEff))
                rect->SetSizeDelta({width * length, height * static_cast<float>(Models::kHang)});
            const engine::Vector3 p = column->GetTransform().LocalPosition();
            column->GetTransform().SetLocalPosition({_originalPos.x, p.y, p.z});
            column->SetActive(true);
        }
    }
    if (column != nullptr) {
        const engine::Vector3 p = column->GetTransform().LocalPosition();
        // Moves in whole columns, showing where the block would land, while the block itself
        // follows the finger freely.
        column->GetTransform().SetLocalPosition({_originalPos.x + static_cast<float>(_deltaX) * width, p.y, p.z});
    }
    if (k.SceneVersion == "3") {
        if (engine::SceneObject* tip = _blockLightTip.Get()) {
            // The press highlight follows the block's exact position, not the rounded column.
            tip->GetTransform().SetLocalPosition(GetTransform().LocalPosition());
            tip->GetTransform().SetAsLastSibling();
        }
    }
}

// Safe to repeat: hiding an object that is already hidden changes nothing, so both the end of the
// drag and the release of the pointer may call it.
void BlockItem::HideBlockBgLightEff() {
    if (engine::SceneObject* ghost = _blockBgTip.Get()) ghost->SetActive(false);
    if (engine::SceneObject* column = _blockBgLightEff.Get()) column->SetActive(false);
    if (BreakModeConstant::Get().SceneVersion == "3")
        if (engine::SceneObject* tip = _blockLightTip.Get()) tip->SetActive(false);
}

}  // namespace BreakMode::UI

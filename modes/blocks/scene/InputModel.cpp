/*
 * Routes finger events to one block view at a time. The start subscribes to three touch signals,
 * and each update runs the touch manager's loop. A press stores the view it picks in
 * _currentBlockItem; moves and releases go to that stored view, whatever lies under the finger by
 * then. A release does not clear it.
 */
#include "modes/blocks/scene/InputModel.h"

#include <any>

#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/TouchManager.h"

namespace BreakMode::Models {

UI::BlockItem* InputModel::CurrentBlockItem() const {
    return _currentBlockItem.Get();
}

void InputModel::OnStart() {
    // The handlers capture `this`, so the ids are kept for OnDestroy to take them off before the
    // component is gone.
    down_ = Pryne::TouchManager::OnTouchDown().Subscribe([this](Pryne::TouchFinger& f) { OnTouchDown(f); });
    move_ = Pryne::TouchManager::OnTouchMove().Subscribe([this](Pryne::TouchFinger& f) { OnTouchMove(f); });
    up_ = Pryne::TouchManager::OnTouchUp().Subscribe([this](Pryne::TouchFinger& f) { OnTouchUp(f); });
}

void InputModel::OnDestroy() {
    (void)Pryne::TouchManager::OnTouchDown().Unsubscribe(down_);
    (void)Pryne::TouchManager::OnTouchMove().Unsubscribe(move_);
    (void)Pryne::TouchManager::OnTouchUp().Unsubscribe(up_);
}

void InputModel::OnUpdate() {
    Pryne::TouchManager::InputManagerLoop();
}

void InputModel::OnTouchDown(Pryne::TouchFinger& finger) {
    const PlayerValues& player = Player::Get();
    Pryne::Touchable* touchable = finger.touchable.Get();
    if (!player.UserCanMove || player.IsBlockMoving || touchable == nullptr) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so a touchable
    // without a block record is ignored.
    const BlockRef* record = std::any_cast<BlockRef>(&touchable->objectID);
    if (record == nullptr || *record == nullptr) return;
    UI::GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get();
    UI::BlockItem* view = board != nullptr ? board->GetBlockItemByPosIndex((**record).Pos) : nullptr;
    // Stored before the null check, so a press on a block without a view drops the earlier pick.
    _currentBlockItem = engine::Ref<UI::BlockItem>(view);
    if (view == nullptr) return;
    view->OnPointerDown();
    view->OnBeginDrag(finger.touchPosition());
}

void InputModel::OnTouchMove(Pryne::TouchFinger& finger) {
    UI::BlockItem* view = _currentBlockItem.Get();
    if (finger.touchable == nullptr || view == nullptr) return;
    view->OnDrag(finger.startDragDelta());
}

void InputModel::OnTouchUp(Pryne::TouchFinger& finger) {
    UI::BlockItem* view = _currentBlockItem.Get();
    if (finger.touchable == nullptr || view == nullptr) return;
    view->OnEndDrag();
    view->OnPointerUp();
}

}  // namespace BreakMode::Models

/*
 * Queues titled messages and plays them one at a time on a pooled board that slides in from the
 * left, fills its bar, holds, then rises and fades. AddAchievementTip queues an entry and ShowTip
 * plays the front one; the end of its last tween drops that entry, returns the board and calls
 * ShowTip again. _isShowingTip keeps a second chain from starting while one runs.
 */
#include "modes/blocks/effects/AchievementTips.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/ViewKit.h"

namespace BreakMode::UI {

namespace {

using namespace Other::ViewKit;
constexpr float kOkVolume = 0.3f;

}  // namespace

void AchievementTips::OnStart() {
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    if (!k.AchievementSwitch) return;
    _tipBoardPool = std::make_unique<Other::ObjectPool>();
    if (k.SceneVersion != "1" && k.SceneVersion != "2" && tipBoard != nullptr) _tipBoardPool->CreateObject(tipBoard, 1, false);
    _tipDataList.clear();
}

void AchievementTips::AddAchievementTip(std::string_view title, int num) {
    if (Models::Blocks::IsTesting() || !Models::BreakModeConstant::Get().AchievementSwitch) return;
    // A request made before OnStart has built the pool is dropped, not kept for later.
    if (_tipBoardPool == nullptr || !_tipBoardPool->HaveObjectBase()) return;
    _tipDataList.push_back({std::string(title), std::to_string(num)});
    if (!_isShowingTip) ShowTip();
}

void AchievementTips::ShowTip() {
    _isShowingTip = true;
    if (_tipDataList.empty()) {
        _isShowingTip = false;
        return;
    }
    const engine::Ref<engine::SceneObject> board = _tipBoardPool->Get();
    engine::SceneObject* object = board.Get();
    // Without a board the flag is cleared but the entry stays queued, so the next request retries,
    // oldest first.
    if (object == nullptr) {
        _isShowingTip = false;
        return;
    }
    showing_ = board;
    const auto& [title, number] = _tipDataList.front();
    if (engine::Text* label = Child<engine::Text>(*object, "title")) label->SetText(title);
    if (engine::Text* label = Child<engine::Text>(*object, "num")) label->SetText(number);
    object->GetTransform().SetParent(&Owner().GetTransform(), false);
    engine::RectTransform* bar = Child<engine::RectTransform>(*object, "bg/ok");
    // Read before the bar is zeroed, as the fill tween needs it to restore the size. The next
    // showing reads it again from the board, so the fill must have ended by then.
    const engine::Vector2 full = bar != nullptr ? bar->SizeDelta() : engine::Vector2{};
    if (bar != nullptr) bar->SetSizeDelta({0.0f, 0.0f});
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    engine::CanvasGroup& group = GroupOf(*object);
    group.SetAlpha(1.0f);
    engine::Transform& t = object->GetTransform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    const float h = SizeOf(*object).y;
    // One screen width to the left. With BlockHeight 100 and a board 80 high, y is 500 - 40 = 460.
    t.SetLocalPosition({-k.ScreenWidth, 5.0f * static_cast<float>(k.BlockHeight) - h / 2.0f, 0.0f});
    const engine::Ref<engine::SceneObject> held = board;
    const engine::Ref<engine::RectTransform> barRef(bar);
    const engine::Ref<AchievementTips> self(this);
    engine::Tweens::LocalMoveX(t, 0.0f, kSlideIn).SetEase(engine::Ease::OutBack).OnComplete([self, held, barRef, full] {
        engine::SceneObject* shown = held.Get();
        if (self == nullptr || shown == nullptr) return;
        Manager::ManagerAudio::PlaySound("ok", kOkVolume);
        if (engine::RectTransform* okBar = barRef.Get()) {
            okBar->SetSizeDelta({0.0f, full.y});
            (void)SizeTo(*okBar, full, kBarFill);
        }
        (void)Fade(GroupOf(*shown), 0.0f, kFade).SetDelay(kHold);
        engine::Transform& moved = shown->GetTransform();
        // Waits the same kHold as the fade, so both start together; the end of this rise, not the
        // fade's, moves the queue on.
        engine::Tweens::LocalMoveY(moved, moved.LocalPosition().y + kRiseBy, kRise).SetDelay(kHold).OnComplete([self, held] {
            AchievementTips* tips = self.Get();
            if (tips == nullptr) return;
            if (!tips->_tipDataList.empty()) tips->_tipDataList.pop_front();
            tips->showing_ = nullptr;
            if (held != nullptr) tips->_tipBoardPool->Put(held);
            // Comes after Put so that the next toast can take the same board.
            tips->ShowTip();
        });
    });
}

}  // namespace BreakMode::UI

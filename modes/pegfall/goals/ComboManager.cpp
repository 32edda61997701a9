/*
 * Groups ball level-ups that come close together into one run and shows its size on a pooled
 * badge. The subscription made in OnStart writes only the counter and the time of the last
 * level-up; OnUpdate watches both and closes the run. ShowCombo then takes a cell, resets it and
 * hands it to ComboTimeline, which returns it to the idle list when the animation is over.
 */
#include "modes/pegfall/goals/ComboManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/rx/SubscribeExtension.h"
#include "modes/pegfall/pieces/GamePlayEvents.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace Pegfall {

using Nimbo::UI::LayoutBuilder;

void ComboCellUI_RichText::SetCombo(int value) {
    if (engine::Text* text = textComboValue.Get()) text->SetText(std::to_string(value));
}

void ComboManager::OnStart() {
    subscription_ = Nimbo::RxSystem::SubscribeExtension::SubscribeUntilDestroy(
        GamePlayEvents::OnBallLevelUpSubject(),
        [this](const OnBallLevelUpData&) {
            comboCount += 1;
            // Each level-up restarts the wait, so with the default 0.5 s, level-ups at 0.0, 0.4
            // and 0.8 s form one run of three that closes just after 1.3 s.
            lastTimeBallLevelUp = engine::Time::UnscaledNowAsDouble();
        },
        engine::Ref<engine::Object>(this));
}

void ComboManager::OnDestroy() {
    if (subscription_ != nullptr) subscription_->Dispose();
}

void ComboManager::OnUpdate() {
    if (comboCount <= 0 || engine::Time::UnscaledNowAsDouble() - lastTimeBallLevelUp <= timeKeepCombo) return;
    if (comboCount >= 2) (void)ShowCombo(comboCount);
    // Cleared for a run of one too, or a lone level-up would be carried into the next run.
    comboCount = 0;
}

engine::Ref<ComboCellUI> ComboManager::TakeCell() {
    // An idle cell may have been destroyed since it was put back; dead references are dropped
    // until a live one turns up.
    while (!idle_.empty()) {
        engine::Ref<ComboCellUI> cell = idle_.back();
        idle_.pop_back();
        if (cell.IsAlive()) return cell;
    }
    engine::RectTransform* container = comboCellUiContainer.Get();
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kCellLayout);
    if (container == nullptr || layout == nullptr) return {};
    const engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, *container);
    const engine::Ref<ComboCellUI_RichText> cell = root->Owner().AddComponent<ComboCellUI_RichText>();
    cell->textComboValue = LayoutBuilder::Find<engine::Text>(root->Owner(), "Value");
    cell->CanvasGroup = root->Owner().GetComponent<engine::CanvasGroup>();
    if (cell->CanvasGroup == nullptr) cell->CanvasGroup = root->Owner().AddComponent<engine::CanvasGroup>();
    return cell;
}

engine::RoutineHandle ComboManager::ShowCombo(int count) {
    engine::Log::Info("Show Combo");
    const engine::Ref<ComboCellUI> cell = TakeCell();
    if (cell == nullptr) return {};
    // A reused cell comes back inactive, raised and scaled to zero, so each is undone here before
    // the timeline starts; the timeline itself resets the alpha.
    cell->Owner().SetActive(true);
    if (const engine::RectTransform* spawn = comboCellUiSpawnPoint.Get()) cell->GetTransform().SetLocalPosition(spawn->GetTransform().LocalPosition());
    cell->SetCombo(count);
    cell->GetTransform().SetLocalScale(engine::Vector3::One());
    return StartRoutine(ComboTimeline(cell), "Combo");
}

engine::Routine ComboManager::ComboTimeline(engine::Ref<ComboCellUI> cell) {
    engine::Transform& transform = cell->GetTransform();
    engine::CanvasGroup* group = cell->CanvasGroup.Get();
    // The end point is taken from the current position, so ShowCombo must place the cell before
    // this routine starts.
    const engine::Tween rise = engine::Tweens::LocalMove(transform, transform.LocalPosition() + engine::Vector3{0.0f, kRise, 0.0f}, 1.0f)
                                   .SetEase(engine::Ease::OutQuint)
                                   .SetIgnoreTimeScale();
    if (group != nullptr) {
        group->SetAlpha(0.0f);
        (void)engine::Tweens::To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f, 0.5f).SetEase(engine::Ease::Linear).SetIgnoreTimeScale();
    }
    co_await rise.WaitForCompletion();
    // The cell can be destroyed during a wait; `transform` and `group` belong to it and must not
    // be touched before this check.
    if (!cell.IsAlive()) co_return;
    const engine::Tween shrink = engine::Tweens::Scale(transform, 0.0f, 0.5f).SetEase(engine::Ease::InBack).SetIgnoreTimeScale();
    // The fade takes 0.4 s and the shrink 0.5 s, so waiting for the shrink alone covers both.
    if (group != nullptr) (void)engine::Tweens::To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f, 0.4f).SetEase(engine::Ease::Linear).SetIgnoreTimeScale();
    co_await shrink.WaitForCompletion();
    if (!cell.IsAlive()) co_return;
    cell->Owner().SetActive(false);
    // Only a finished cell becomes idle, so a run that closes while another badge is still showing
    // gets a different cell.
    idle_.push_back(cell);
}

}  // namespace Pegfall

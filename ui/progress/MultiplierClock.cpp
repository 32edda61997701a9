/*
 * Moves a progress value to and fro between 0 and 1 and derives each cell's highlight from it. The
 * Progressor holds the position, while the clock keeps the direction and the running flag.
 * Enabling resets all three, the first frame draws every cell, and later frames redraw just the
 * cells whose state changes. The reward value is computed on request from the same position.
 */
#include "ui/progress/MultiplierClock.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Text.h"
#include "runtime/CompositeFormat.h"
#include "ui/progress/Progressor.h"

namespace Nimbo::UI::MultiplierClockSystem {

void MultiplierCellSimple::UpdateOnSetSelected(bool selected) {
    if (engine::SceneObject* normal = normalUI.Get()) normal->SetActive(!selected);
    if (engine::SceneObject* chosen = selectedUI.Get()) chosen->SetActive(selected);
}

void MultiplierCellSimple::UpdateOnSetMultiplierValue() {
    // The label found is kept, so the search is not repeated while that label exists.
    if (label == nullptr) label = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* text = label.Get()) text->SetText(runtime::Format(formatTextMultiValue, multiplierValue));
}

void MultiplierCellSimple::OnCloned(const engine::CloneMap& map) {
    label = map.Map(label);
    normalUI = map.Map(normalUI);
    selectedUI = map.Map(selectedUI);
}

void MultiplierClock::OnCloned(const engine::CloneMap& map) {
    progressor = map.Map(progressor);
    for (engine::Ref<MultiplierCell>& cell : listCell) cell = map.Map(cell);
}

void MultiplierClock::OnEnable() {
    sign_ = startSign;
    if (ProgressSystem::Progressor* p = progressor.Get()) p->SetProgress(startProgress);
    IsRunning = autoRunWhenActive;
}

void MultiplierClock::OnDisable() {
    IsRunning = false;
}

void MultiplierClock::OnStart() {
    for (const engine::Ref<MultiplierCell>& ref : listCell) {
        if (MultiplierCell* cell = ref.Get()) {
            cell->UpdateOnSetMultiplierValue();
            // Drawn directly because OnUpdate redraws on a change alone; a cell whose state is
            // already right would otherwise never get its first look.
            cell->UpdateOnSetSelected(cell->IsSelected);
        }
    }
}

void MultiplierClock::OnUpdate() {
    ProgressSystem::Progressor* p = progressor.Get();
    if (p == nullptr) return;
    if (IsRunning) {
        const float progress = p->Progress();
        // The turn is tested before the step and depends on the sign, so a needle leaving an end
        // does not turn back at once. At speed 1.5 and delta 0.02, 0.98 steps to 1.01 and is held
        // at 1; the next frame turns and steps to 0.97.
        if (sign_ > 0 && engine::math::Approximately(progress, 1.0f)) {
            sign_ = -1;
        } else if (sign_ < 0 && engine::math::Approximately(progress, 0.0f)) {
            sign_ = 1;
        }
        const float delta = ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
        p->SetProgress(progress + speed * static_cast<float>(sign_) * delta);
    }
    // Read again to get the clamped result of the step, or a position set from elsewhere while the
    // clock is stopped.
    const float progress = p->Progress();
    for (const engine::Ref<MultiplierCell>& ref : listCell) {
        MultiplierCell* cell = ref.Get();
        if (cell == nullptr) continue;
        // Selection accumulates: with cells starting at 0, 0.2 and 0.4, a progress of 0.5 selects
        // all three. toProgress plays no part here.
        const bool selected = progress >= cell->fromProgress;
        if (selected != cell->IsSelected) cell->SetSelected(selected);
    }
}

float MultiplierClock::GetCurrentMultiValue() const {
    const ProgressSystem::Progressor* p = progressor.Get();
    if (p == nullptr) return 0.0f;
    const float progress = p->Progress();
    for (const engine::Ref<MultiplierCell>& ref : listCell) {
        const MultiplierCell* cell = ref.Get();
        // Both ends are inclusive, so at a boundary shared by two cells the one earlier in the
        // list wins. A position in a gap between cells yields 0.
        if (cell != nullptr && cell->fromProgress <= progress && progress <= cell->toProgress) return cell->multiplierValue;
    }
    return 0.0f;
}

}  // namespace Nimbo::UI::MultiplierClockSystem

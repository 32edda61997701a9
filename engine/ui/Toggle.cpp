/*
 * Changes of state by code, click or group all go through Set, which stores the new value, lets
 * the group settle its other toggles, then updates the check graphic and raises the event.
 * Membership follows the enabled state: OnEnable and SetGroup join the group, OnDisable leaves it.
 * While the toggle or its group is inactive, Set skips the group's rules.
 */
#include "engine/ui/Toggle.h"

#include "engine/CloneMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    const bool before = isOn_;
    // Stored before the group is asked, because AnyTogglesOn reads it. Switching off the last
    // toggle that is on then finds none on, so it goes back on and, equal to before, raises no
    // event.
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle that is on stays on unless the group allows switching everything off.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ApplyGraphic();
    if (notify && isOn_ != before) onValueChanged_.Invoke(isOn_);
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group != nullptr && IsActiveAndEnabled()) {
        // Joins before notifying: the toggles being switched off must find this one on through
        // AnyTogglesOn, or the last of them would turn itself back on.
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ApplyGraphic();
}

void Toggle::OnPointerClick(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
    ApplyGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    group_ = map.Map(group_);
    graphic_ = map.Map(graphic_);
}

}  // namespace engine

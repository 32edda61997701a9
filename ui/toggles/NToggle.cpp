/*
 * Keeps one on/off state and passes a change to a list of targets, then to an event. Clicks and
 * the shorter setters all end in the three-argument SetIsOn, which stores the state first because
 * targets read it back from the toggle they are given. The button that received the click listener
 * is remembered apart from the public button field, so OnDestroy takes the listener off the right
 * one even if the field was changed meanwhile.
 */
#include "ui/toggles/NToggle.h"

#include <exception>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "ui/toggles/NToggleTarget.h"

namespace Nimbo::UI::ToggleSystem {

void NToggle::SetIsOn(bool value, bool fireEvent, bool updateAllTargetImmediate) {
    if (value == isOn) return;
    isOn = value;
    if (updateAllTargetImmediate) {
        UpdateAllTargetImmediate();
    } else {
        UpdateAllTarget();
    }
    if (fireEvent) onValueChanged.Invoke(isOn);
}

void NToggle::UpdateAllTarget() {
    // A copy: a target's update may change the list.
    const std::vector<engine::Ref<NToggleTarget>> targets = listToggleTarget;
    for (const engine::Ref<NToggleTarget>& ref : targets) {
        NToggleTarget* target = ref.Get();
        if (target == nullptr) continue;
        try {
            target->UpdateTarget(*this);
        } catch (...) {
            engine::Log::Exception(std::current_exception(), this);
        }
    }
}

void NToggle::UpdateAllTargetImmediate() {
    // The copy keeps the iteration valid if a target edits listToggleTarget; an entry added
    // meanwhile is not visited in this pass.
    const std::vector<engine::Ref<NToggleTarget>> targets = listToggleTarget;
    for (const engine::Ref<NToggleTarget>& ref : targets) {
        NToggleTarget* target = ref.Get();
        if (target == nullptr) continue;
        try {
            target->UpdateTargetImmediate(*this);
        } catch (...) {
            engine::Log::Exception(std::current_exception(), this);
        }
    }
}

void NToggle::Reset() {
    button = GetComponent<engine::Button>();
}

void NToggle::OnCreate() {
    clickListener_ = runtime::Callback<void()>(this, &NToggle::OnClickButton);
    if (engine::Button* b = button.Get()) {
        b->OnClick().AddListener(clickListener_);
        listenedButton_ = button;
    }
}

void NToggle::OnEnable() {
    UpdateAllTargetImmediate();
}

void NToggle::OnDestroy() {
    if (engine::Button* b = listenedButton_.Get()) b->OnClick().RemoveListener(clickListener_);
    listenedButton_ = {};
}

// Points the clone at its own button and targets. The copied listener is bound to the source
// toggle, so it is dropped, and OnCreate binds a new one.
void NToggle::OnCloned(const engine::CloneMap& map) {
    button = map.Map(button);
    for (engine::Ref<NToggleTarget>& target : listToggleTarget) target = map.Map(target);
    clickListener_ = {};
    listenedButton_ = {};
}

void NToggle::OnClickButton() {
    SetIsOn(!isOn, true, false);
}

}  // namespace Nimbo::UI::ToggleSystem

#pragma once
// NToggle: an on/off switch. A click on its button flips the state, the targets redraw (animated) and
// onValueChanged fires with the new state. Code sets the state with SetIsOn (the settings toggles set it
// from their saved setting when they become active: SetIsOn(v, false, true), no event, at once).
//
// Rules:
// - Setting the state it already has does nothing: no redraw, no event.
// - Targets redraw in list order; one target's exception is logged and the others still redraw.
// - Each time the toggle becomes active its targets redraw at once from the stored state (no event).
// - The click listener goes on `button` when the toggle is created and comes off when it is destroyed.
// Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "runtime/Callback.h"

namespace Nimbo::UI::ToggleSystem {

class NToggleTarget;

// The designer-bindable change event: persistent listeners first, then run-time ones (engine/ui/UiEvent.h).
using NToggleEditorEvent_Bool = engine::UiEvent<bool>;

class NToggle final : public engine::Component {
public:
    bool isOn = false;
    // The button whose click flips the state; Reset() takes the one on this object.
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<NToggleTarget>> listToggleTarget;
    NToggleEditorEvent_Bool onValueChanged;

    bool IsOn() const { return isOn; }
    // A new state: stored, targets redrawn animated (or at once with `updateAllTargetImmediate`), then
    // the event fired when `fireEvent`.
    void SetIsOn(bool value) { SetIsOn(value, true, false); }
    void SetIsOn(bool value, bool fireEvent) { SetIsOn(value, fireEvent, false); }
    void SetIsOn(bool value, bool fireEvent, bool updateAllTargetImmediate);
    // A new state, redrawn animated, no event.
    void SetIsOnSilent(bool value) { SetIsOn(value, false, false); }
    NToggleEditorEvent_Bool& OnValueChanged() { return onValueChanged; }

    void UpdateAllTarget();
    void UpdateAllTargetImmediate();

    // What adding the toggle in a scene builder sets up: `button` = the button on this object.
    void Reset();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void OnClickButton();

    // The listener this toggle put on `button` (empty until created).
    runtime::Callback<void()> clickListener_;
    engine::Ref<engine::Button> listenedButton_;
};

}  // namespace Nimbo::UI::ToggleSystem

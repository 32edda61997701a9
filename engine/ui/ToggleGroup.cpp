/*
 * Holds the toggles that have joined and switches the others off when one reports itself on.
 * Toggle::Set calls back into AnyTogglesOn and NotifyToggleOn while it runs. The loops therefore
 * walk a copy from Live(), so a listener that makes a toggle join or leave alters toggles_ and not
 * the list being walked.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : toggles_)
        if (Toggle* t = ref.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    const Ref<Toggle> ref(&toggle);
    // A toggle that registers again keeps its single entry.
    if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    const Ref<Toggle> ref(&toggle);
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), ref), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Live())
        if (t->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Live())
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : Live())
        if (t != &toggle) t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff_;
    // With switching off disallowed, Toggle::Set would turn the last toggle back on; the saved
    // setting returns after the loop.
    allowSwitchOff_ = true;
    for (Toggle* t : Live()) t->SetIsOn(false);
    allowSwitchOff_ = allow;
}

}  // namespace engine

#pragma once
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off (they report the
// change); with AllowSwitchOff off, the toggle that is on cannot be turned off by the player. Toggles
// join their group while they are active and enabled.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off (each reports the change), whatever AllowSwitchOff says.
    void SetAllTogglesOff();

    // Called by the toggles.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

private:
    std::vector<Toggle*> Live() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

#pragma once
// TabButtonChangeAnimation: at every transition push the button's animator cross-fades to the selected
// state when its tab is selected, else to the normal state, over transitionDuration seconds of fixed time.
#include <string>

#include "engine/Ref.h"
#include "engine/render/Animator.h"
#include "ui/tabs/TabButton.h"

namespace Nimbo::TabSystem {

class TabButtonChangeAnimation final : public TabButton {
public:
    // Reset() takes the animator on this object.
    engine::Ref<engine::Animator> animator;
    std::string normalStateName = "normal";
    std::string selectedStateName = "selected";
    float transitionDuration = 0.25f;

    void Reset() override;
    void OnTabViewTransition() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem

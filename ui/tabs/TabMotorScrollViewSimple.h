#pragma once
// TabMotorScrollViewSimple: a horizontal scroll view whose pages are the tabs follows the smooth index:
// at every transition push its horizontal normalized position becomes smooth / (tab count - 1) (the
// smooth index itself with at most one tab). A vertical-only view is left alone; one with both axes
// enabled logs "ScrollRect enable both horizontal and vertical, please enable only one" at each push.
// Main thread only.
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "ui/tabs/TabMotor.h"

namespace Nimbo::TabSystem {

inline constexpr const char* kScrollRectBothAxes =
    "ScrollRect enable both horizontal and vertical, please enable only one";

class TabMotorScrollViewSimple final : public TabMotor {
public:
    engine::Ref<engine::ScrollRect> scrollRect;

    void OnTabViewTransition() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem

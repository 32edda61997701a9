#pragma once
// TabContentOnOffCanvas: at every switch the page's canvas draws exactly when its tab is selected; the
// page stays in the hierarchy and only stops drawing (its canvas object is activated first if it is not).
// Transition pushes do nothing.
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "ui/tabs/TabContent.h"

namespace Nimbo::TabSystem {

class TabContentOnOffCanvas final : public TabContent {
public:
    // Reset() takes the canvas on this object.
    engine::Ref<engine::Canvas> canvas;

    void Reset() override;
    void OnTabViewSwitchTab() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem

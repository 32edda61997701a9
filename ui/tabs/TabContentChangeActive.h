#pragma once
// TabContentChangeActive: at every switch the page object is active exactly when its tab is selected.
#include "engine/Ref.h"
#include "ui/tabs/TabContent.h"

namespace Nimbo::TabSystem {

class TabContentChangeActive final : public TabContent {
public:
    void OnTabViewSwitchTab() override;
};

}  // namespace Nimbo::TabSystem

#pragma once
// TabContentUseWindow: at every switch the page's window opens (default open) when its tab is selected
// and closes (default close) when it is not. Transition pushes do nothing.
#include "engine/Ref.h"
#include "ui/tabs/TabContent.h"
#include "ui/window/Window.h"

namespace Nimbo::TabSystem {

class TabContentUseWindow final : public TabContent {
public:
    // Reset() takes the window on this object.
    engine::Ref<WindowSystem::Window> window;

    void Reset() override;
    void OnTabViewSwitchTab() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem

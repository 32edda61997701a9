/*
 * Passes each tab switch on to a window as an open or close call, and ignores the switch without a
 * window.
 */
#include "ui/tabs/TabContentUseWindow.h"

#include "engine/CloneMap.h"

namespace Nimbo::TabSystem {

void TabContentUseWindow::Reset() {
    TabContent::Reset();
    window = GetComponent<WindowSystem::Window>();
}

void TabContentUseWindow::OnTabViewSwitchTab() {
    WindowSystem::Window* w = window.Get();
    if (w == nullptr) return;
    // The window's present state is not checked: a switch from tab 0 to tab 1 also sends Close to
    // the window of tab 2.
    if (IsSelected()) {
        w->Open();
    } else {
        w->Close();
    }
}

void TabContentUseWindow::OnCloned(const engine::CloneMap& map) {
    TabContent::OnCloned(map);
    window = map.Map(window);
}

}  // namespace Nimbo::TabSystem

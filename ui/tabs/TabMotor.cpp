/*
 * Binds a decoration to its view, keeping the previous view for the OnTabViewChanged hook, and
 * guards its one-time set-up.
 */
#include "ui/tabs/TabMotor.h"

#include <stdexcept>

#include "engine/CloneMap.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

void TabMotor::InitIfNot() {
    if (isInitialized_) return;
    isInitialized_ = true;
    ExecuteInit();
}

void TabMotor::SetTabView(TabSystem::TabView* view) {
    if (view == nullptr) throw std::invalid_argument("TabView to setup is null");
    OldTabView = TabView;
    TabView = view;
    OnTabViewChanged();
}

void TabMotor::OnCloned(const engine::CloneMap& map) {
    OldTabView = map.Map(OldTabView);
    TabView = map.Map(TabView);
    // The flag was copied from the source; cleared, it lets the cloned view's InitIfNot run
    // ExecuteInit on this motor too.
    isInitialized_ = false;
}

}  // namespace Nimbo::TabSystem

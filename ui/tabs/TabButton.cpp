/*
 * Links a tab's UI button to its view: InitIfNot hooks the click, SetTabView supplies the view and
 * index, and OnClickButton hands that index back to the view. Selection is read from the view on
 * demand, not stored. Until a view is bound, clicks do nothing and IsSelected is false.
 */
#include "ui/tabs/TabButton.h"

#include <exception>
#include <stdexcept>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

bool TabButton::IsSelected() const {
    const TabSystem::TabView* view = TabView.Get();
    return view != nullptr && view->CurrentTabIndex() == TabIndex;
}

void TabButton::Reset() {
    button = GetComponent<engine::Button>();
}

void TabButton::InitIfNot() {
    if (isInitialized_) return;
    isInitialized_ = true;
    clickListener_ = runtime::Callback<void()>(this, &TabButton::OnClickButton);
    if (engine::Button* b = button.Get()) {
        b->OnClick().AddListener(clickListener_);
        // Kept apart from the public `button`, so OnDestroy unhooks the button that was really
        // listened to even if `button` is reassigned.
        listenedButton_ = button;
    }
    ExecuteInit();
}

void TabButton::SetTabView(TabSystem::TabView* view, int tabIndex) {
    if (view == nullptr) throw std::invalid_argument("TabView to setup is null");
    // Old values are saved before the hook runs: a first bind at 2 gives OldTabIndex -1 and
    // TabIndex 2.
    OldTabView = TabView;
    TabView = view;
    OldTabIndex = TabIndex;
    TabIndex = tabIndex;
    OnTabViewChanged();
}

void TabButton::SetTabIndex(int tabIndex) {
    OldTabIndex = TabIndex;
    TabIndex = tabIndex;
    OnTabIndexChanged();
}

void TabButton::OnClickButton() {
    TabSystem::TabView* view = TabView.Get();
    if (view == nullptr) return;
    try {
        view->InternalOpenTab(TabIndex, false, view->CalculateTransitionDuration(static_cast<float>(TabIndex)));
    } catch (...) {
        engine::Log::Exception(std::current_exception(), this);
    }
}

void TabButton::OnDestroy() {
    if (engine::Button* b = listenedButton_.Get()) b->OnClick().RemoveListener(clickListener_);
    listenedButton_ = {};
}

void TabButton::OnCloned(const engine::CloneMap& map) {
    button = map.Map(button);
    OldTabView = map.Map(OldTabView);
    TabView = map.Map(TabView);
    // The callback was made for the original's `this`, so the clone must run InitIfNot again to
    // hook its own.
    isInitialized_ = false;
    clickListener_ = {};
    listenedButton_ = {};
}

}  // namespace Nimbo::TabSystem

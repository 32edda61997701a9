/*
 * Keeps two indices and pushes their changes to the tabs' modules, then the motors, then the event
 * listeners. The current tab is a whole number that changes at once; the smooth index is a float
 * that a transition moves towards it. Openings by index, by path or by snap end in InternalOpenTab
 * or InternalOpenTabImmediate, which set the current tab and then start the DoSmoothTabIndex
 * routine or jump. OnCreate initialises and binds the modules already listed before it runs a
 * first action, and AddTab does the same for tabs that come later.
 */
#include "ui/tabs/TabView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/math/Scalar.h"
#include "runtime/CompositeFormat.h"
#include "ui/tabs/TabButton.h"
#include "ui/tabs/TabContent.h"
#include "ui/tabs/TabInteractive.h"
#include "ui/tabs/TabMotor.h"

namespace Nimbo::TabSystem {

namespace {

constexpr const char* kListTabEmpty = "List tab empty";
constexpr const char* kTabIndexOutOfRange = "Tab index out of range";

// The log context of a component seen through a const reference.
engine::Ref<engine::Object> Context(const engine::Object& object) {
    // Built from the id alone, so const methods such as GetTabData can name their view in a log.
    return engine::Ref<engine::Object>::FromIdUnchecked(object.Id());
}

// Runs `call` and logs what it throws, so one receiver cannot stop the others.
template <class F>
void Guarded(const engine::Component& context, F&& call) {
    try {
        call();
    } catch (...) {
        engine::Log::Exception(std::current_exception(), Context(context));
    }
}

// Empty text counts as blank, since all_of holds on an empty range. The cast is needed because
// isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

const char* ToString(TabViewTransitionType type) {
    switch (type) {
        case TabViewTransitionType::Duration:
            return "Duration";
        case TabViewTransitionType::Speed:
            return "Speed";
    }
    return "Unknown";
}

// ---- OnSwitchTabData

OnSwitchTabData::OnSwitchTabData(const TabView& view, int prevIndex, int currentIndex)
    : prevTabIndex(prevIndex), currentTabIndex(currentIndex) {
    const auto find = [&view](int index) -> TabDataPtr {
        // Covers the -1 that stands for no previous tab at the first switch: the data stays null
        // and the id is left as it was.
        if (index < 0 || index >= view.TabCount()) return nullptr;
        return view.listTabData[static_cast<size_t>(index)];
    };
    prevTabData = find(prevIndex);
    if (prevTabData) prevTabId = prevTabData->id;
    currentTabData = find(currentIndex);
    if (currentTabData) currentTabId = currentTabData->id;
}

// ---- life

void TabView::OnCreate() {
    // The order matters: a first action run from here pushes to the modules, which by then are
    // initialised and know their view and index.
    InitIfNot();
    SetTabViewForAllModule();
    CheckAndExecuteFirstAction(FirstAction::WhenType::Created);
}

void TabView::OnEnable() {
    if (isFirstEnable_) {
        isFirstEnable_ = false;
        CheckAndExecuteFirstAction(FirstAction::WhenType::FirstEnable);
    } else {
        // A later enable lands on the current tab without a transition: a smooth index left at 1.4
        // on the way to tab 2 becomes 2. If it is already there, no push is made.
        SetCurrentSmoothTabIndex(static_cast<float>(currentTabIndex_), true);
    }
}

void TabView::OnDisable() {
    // A forced opening cut short by the disable would otherwise leave the driver shut out.
    isBlockInteractive_ = false;
}

void TabView::OnStart() {
    CheckAndExecuteFirstAction(FirstAction::WhenType::FirstFrame);
}

void TabView::OnCloned(const engine::CloneMap& map) {
    // The list holds shared pointers, so the copied entries are still the source's tabs; each is
    // replaced by one of the clone's own.
    for (TabDataPtr& tab : listTabData)
        if (tab) tab = tab->CloneFor(map);
    for (engine::Ref<TabMotor>& motor : listTabMotor) motor = map.Map(motor);
    tabInteractive = map.Map(tabInteractive);
    isInitialized_ = false;
    currentTabIndex_ = 0;
    prevTabIndex_ = 0;
    // With both "ever changed" flags cleared, the clone's first index changes are accepted and
    // pushed even for tab 0, where its indices already stand.
    everChangedTabIndex_ = false;
    currentSmoothTabIndex_ = 0.0f;
    preSmoothTabIndex_ = 0.0f;
    everChangedSmoothTabIndex_ = false;
    isBlockInteractive_ = false;
    isFirstEnable_ = true;
    // The copied handle names the source's transition, so it is dropped without being stopped.
    tweenSmoothTabIndex_ = {};
}

void TabView::InitIfNot() {
    if (isInitialized_) return;
    // Set first, so an opening made from a module's ExecuteInit does not start the initialisation
    // again.
    isInitialized_ = true;
    // This loop and the motor loop run over copies, because an ExecuteInit may add or remove
    // entries, which would invalidate iterators into the live lists. A tab added meanwhile is
    // initialised by AddTab.
    for (const TabDataPtr& tab : std::vector<TabDataPtr>(listTabData))
        if (tab) InitModulesOf(*tab);
    if (TabInteractive* driver = tabInteractive.Get()) driver->InitIfNot();
    for (const engine::Ref<TabMotor>& ref : std::vector<engine::Ref<TabMotor>>(listTabMotor))
        if (TabMotor* motor = ref.Get()) motor->InitIfNot();
}

void TabView::InitModulesOf(TabData& tab) {
    if (TabButton* button = tab.GetTabButton()) button->InitIfNot();
    if (TabContent* content = tab.GetTabContent()) content->InitIfNot();
}

void TabView::BindModulesOf(TabData& tab, int index) {
    if (TabButton* button = tab.GetTabButton()) button->SetTabView(this, index);
    if (TabContent* content = tab.GetTabContent()) content->SetTabView(this, index);
}

void TabView::SetTabViewForAllModule() {
    // The copy also fixes the numbering: each module is given its tab's position at the start of
    // the binding.
    const std::vector<TabDataPtr> tabs = listTabData;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) BindModulesOf(*tabs[i], static_cast<int>(i));
    if (TabInteractive* driver = tabInteractive.Get()) driver->SetTabView(this);
    for (const engine::Ref<TabMotor>& ref : std::vector<engine::Ref<TabMotor>>(listTabMotor))
        if (TabMotor* motor = ref.Get()) motor->SetTabView(this);
}

bool TabView::IsTransitioning() const {
    return tweenSmoothTabIndex_.IsRunning();
}

// ---- the rules

bool TabView::SetCurrentTabIndex(int tabIndex, bool notifySwitchTab, bool notifyAllUpdateAccordingTabView) {
    if (tabIndex < 0 || tabIndex >= TabCount())
        throw std::out_of_range(engine::Concat({"Tab index out of range: ", std::to_string(tabIndex)}));
    // The first call passes even for tab 0, the value the field starts with, and reports -1 as the
    // previous index. After that, the same tab again returns false and pushes nothing.
    const bool first = !everChangedTabIndex_;
    if (first) {
        everChangedTabIndex_ = true;
    } else if (tabIndex == currentTabIndex_) {
        return false;
    }
    // Both fields are written before any push, so a receiver that reads the view finds the new
    // tab.
    prevTabIndex_ = currentTabIndex_;
    currentTabIndex_ = tabIndex;
    if (notifyAllUpdateAccordingTabView) NotifyTabViewTransition();
    if (notifySwitchTab) NotifySwitchTab(first ? -1 : prevTabIndex_, currentTabIndex_);
    return true;
}

bool TabView::SetCurrentSmoothTabIndex(float smoothTabIndex, bool notifyAllUpdateAccordingTabView) {
    // The first value is accepted even if it equals the starting 0, so receivers get one push to
    // place themselves by.
    if (!everChangedSmoothTabIndex_) {
        everChangedSmoothTabIndex_ = true;
    } else if (engine::math::Approximately(smoothTabIndex, currentSmoothTabIndex_)) {
        return false;
    }
    // A refused call returns before this, so the pair keeps describing the last accepted change.
    preSmoothTabIndex_ = currentSmoothTabIndex_;
    currentSmoothTabIndex_ = smoothTabIndex;
    if (notifyAllUpdateAccordingTabView) NotifyTabViewTransition();
    return true;
}

void TabView::NotifyTabViewTransition() {
    // The copy holds its tabs alive and keeps the loop valid if a receiver adds or removes tabs; a
    // tab removed meanwhile still gets this push.
    const std::vector<TabDataPtr> tabs = listTabData;
    for (const TabDataPtr& tab : tabs) {
        if (!tab) continue;
        if (TabButton* button = tab->GetTabButton()) Guarded(*this, [button] { button->OnTabViewTransition(); });
        if (TabContent* content = tab->GetTabContent())
            Guarded(*this, [content] { content->OnTabViewTransition(); });
    }
    // Each reference is resolved at its turn, so a motor destroyed by an earlier receiver is
    // skipped.
    for (const engine::Ref<TabMotor>& ref : std::vector<engine::Ref<TabMotor>>(listTabMotor))
        if (TabMotor* motor = ref.Get()) Guarded(*this, [motor] { motor->OnTabViewTransition(); });
    Guarded(*this, [this] { onTransition.Invoke(); });
}

// The two indices reach only the event listeners; the modules and motors are called without
// arguments and have to ask the view.
void TabView::NotifySwitchTab(int prevIndex, int currentIndex) {
    const std::vector<TabDataPtr> tabs = listTabData;
    for (const TabDataPtr& tab : tabs) {
        if (!tab) continue;
        if (TabButton* button = tab->GetTabButton()) Guarded(*this, [button] { button->OnTabViewSwitchTab(); });
        if (TabContent* content = tab->GetTabContent())
            Guarded(*this, [content] { content->OnTabViewSwitchTab(); });
    }
    for (const engine::Ref<TabMotor>& ref : std::vector<engine::Ref<TabMotor>>(listTabMotor))
        if (TabMotor* motor = ref.Get()) Guarded(*this, [motor] { motor->OnTabViewSwitchTab(); });
    Guarded(*this, [&] {
        // Made after the modules and motors have run and from the live list, so the tab data is
        // what stands at those indices by then.
        const OnSwitchTabData data(*this, prevIndex, currentIndex);
        onSwitchTab.Invoke(data);
    });
}

void TabView::StopCurrentTweenSmoothTabIndex() {
    if (!tweenSmoothTabIndex_.IsNull()) StopRoutine(tweenSmoothTabIndex_);
    tweenSmoothTabIndex_ = {};
    // The routine lifts the block in its last line, which a stopped routine does not reach, so it
    // is lifted here.
    isBlockInteractive_ = false;
}

float TabView::CalculateTransitionDuration(float endSmoothTabIndex) const {
    switch (transitionType) {
        case TabViewTransitionType::Speed:
            // The time grows with the distance: from 0.5 to tab 3 at a speed of 5 takes 2.5 / 5 =
            // 0.5 s. The Duration type takes the same time for any distance.
            return std::fabs(currentSmoothTabIndex_ - endSmoothTabIndex) / transitionSpeed;
        case TabViewTransitionType::Duration:
            return transitionDuration;
    }
    engine::Log::Error(engine::Concat({"Not code for transition type: ", ToString(transitionType)}), Context(*this));
    return transitionDuration;
}

// ---- opening

void TabView::OpenTab(int tabIndex) {
    // The index is not checked yet; a bad one gives a duration that goes unused, because
    // InternalOpenTab then logs or throws.
    InternalOpenTab(tabIndex, false, CalculateTransitionDuration(static_cast<float>(tabIndex)));
}
void TabView::OpenTab(int tabIndex, float duration) {
    InternalOpenTab(tabIndex, false, duration);
}
void TabView::OpenTabForce(int tabIndex) {
    InternalOpenTab(tabIndex, true, CalculateTransitionDuration(static_cast<float>(tabIndex)));
}
void TabView::OpenTabForce(int tabIndex, float duration) {
    InternalOpenTab(tabIndex, true, duration);
}
void TabView::OpenTabImmediate(int tabIndex) {
    InternalOpenTabImmediate(tabIndex);
}
void TabView::OpenTab(std::string_view tabPath) {
    OpenTabPath(tabPath, PathOpening::Animated);
}
void TabView::OpenTabImmediate(std::string_view tabPath) {
    OpenTabPath(tabPath, PathOpening::Immediate);
}
void TabView::OpenTabForce(std::string_view tabPath) {
    OpenTabPath(tabPath, PathOpening::Forced);
}

void TabView::SnapTab() {
    if (TabCount() == 0) {
        engine::Log::Error(kListTabEmpty, this);
        return;
    }
    // The target is the tab nearest the smooth index, not the current tab: 1.7 snaps to tab 2 in
    // 0.3 / snapSpeed seconds, whatever the transition type. The clamp brings an overshoot such as
    // -0.6 back to tab 0.
    const int target =
        engine::math::Clamp(static_cast<int>(std::nearbyint(currentSmoothTabIndex_)), 0, TabCount() - 1);
    InternalOpenTab(target, false, std::fabs(static_cast<float>(target) - currentSmoothTabIndex_) / snapSpeed);
}

// Differs from SnapTab in that the driver is blocked while the transition runs.
void TabView::SnapTabForce() {
    if (TabCount() == 0) {
        engine::Log::Error(kListTabEmpty, this);
        return;
    }
    const int target =
        engine::math::Clamp(static_cast<int>(std::nearbyint(currentSmoothTabIndex_)), 0, TabCount() - 1);
    InternalOpenTab(target, true, std::fabs(static_cast<float>(target) - currentSmoothTabIndex_) / snapSpeed);
}

void TabView::InternalOpenTabImmediate(int tabIndex) {
    // An opening may arrive before OnCreate has run.
    InitIfNot();
    if (TabCount() == 0) {
        engine::Log::Error(kListTabEmpty, this);
        return;
    }
    if (tabIndex < 0 || tabIndex >= TabCount()) throw std::out_of_range(kTabIndexOutOfRange);
    // An opening that passes the checks uses up the first action, so a configured one that is
    // still waiting does not replace it later.
    firstAction.isPerformed = true;
    // A transition still running would carry the smooth index on to its old target afterwards.
    if (IsTransitioning()) StopCurrentTweenSmoothTabIndex();
    const bool changed = SetCurrentTabIndex(tabIndex, true, false);
    // The tab change held back its transition push for the smooth setter to make. That setter
    // declines when the smooth index already stands on the tab, so the push is then sent here, and
    // a changed tab gets one push either way.
    if (!SetCurrentSmoothTabIndex(static_cast<float>(tabIndex), true) && changed) NotifyTabViewTransition();
}

void TabView::InternalOpenTab(int tabIndex, bool blockInteractive, float duration) {
    // The "ever changed" test keeps a first opening of tab 0 from counting as already there, since
    // both indices start at 0.
    const bool alreadyThere = tabIndex == currentTabIndex_ && everChangedSmoothTabIndex_ &&
                              engine::math::Approximately(currentSmoothTabIndex_, static_cast<float>(tabIndex));
    // A view that is already there, has no time to fill or is inactive in the hierarchy needs no
    // routine. It still goes through the immediate opening, which runs the checks, marks the first
    // action as performed and stops a running transition.
    if (alreadyThere || engine::math::Approximately(duration, 0.0f) || !Owner().ActiveInHierarchy()) {
        InternalOpenTabImmediate(tabIndex);
        return;
    }
    InitIfNot();
    if (TabCount() == 0) {
        engine::Log::Error(kListTabEmpty, this);
        return;
    }
    // Checked before any state changes, so a throw leaves the indices and a running transition as
    // they were.
    if (tabIndex < 0 || tabIndex >= TabCount()) throw std::out_of_range(kTabIndexOutOfRange);
    firstAction.isPerformed = true;
    // The current tab changes when the transition starts, not when it ends, so pages are switched
    // before the smooth index begins to move.
    SetCurrentTabIndex(tabIndex, true, false);
    // Read back from the field, because a receiver of the switch push may have opened another tab.
    const float target = static_cast<float>(currentTabIndex_);
    // Nothing is left to animate if only the current tab differed, for example tab 1 with a smooth
    // index of 2.0 when tab 2 is opened, or if a receiver has already jumped to the target.
    if (everChangedSmoothTabIndex_ && engine::math::Approximately(currentSmoothTabIndex_, target)) {
        if (IsTransitioning()) StopCurrentTweenSmoothTabIndex();
        return;
    }
    // Two routines would write the smooth index in turn. The new one starts from wherever the old
    // one left it.
    StopCurrentTweenSmoothTabIndex();
    tweenSmoothTabIndex_ = StartRoutine(DoSmoothTabIndex(target, blockInteractive, duration), "DoSmoothTabIndex");
}

engine::Routine TabView::DoSmoothTabIndex(float end, bool blockInteractive, float duration) {
    isBlockInteractive_ = blockInteractive;
    // Fixed once, so the movement is linear: from 0 to 2 in 0.5 s, t = 0.25 gives 1.
    const float start = currentSmoothTabIndex_;
    float t = 0.0f;
    while (t < duration) {
        // The first pass writes the start value again, which the setter normally refuses, so
        // movement shows from the next frame on.
        SetCurrentSmoothTabIndex(engine::math::LerpUnclamped(start, end, t / duration), true);
        co_await engine::NextFrame{};
        t += ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    }
    // The loop ends once t reaches the duration, with the last value written still short of the
    // target, so the exact end is set here.
    SetCurrentSmoothTabIndex(end, true);
    tweenSmoothTabIndex_ = {};
    isBlockInteractive_ = false;
}

// ---- paths

std::vector<std::string> TabView::SplitTabPath(std::string_view tabPath) {
    // Turns "/a\b/" into the ids a and b: backslashes count as slashes, and slashes at the ends
    // are dropped. Doubled slashes inside stay, so "a//b" has an empty id in the middle. An empty
    // or slash-only path gives a single empty id, so the result has at least one entry.
    std::string path(tabPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t first = path.find_first_not_of('/');
    if (first == std::string::npos) {
        path.clear();
    } else {
        path = path.substr(first, path.find_last_not_of('/') - first + 1);
    }
    std::vector<std::string> ids;
    size_t begin = 0;
    while (true) {
        const size_t slash = path.find('/', begin);
        ids.push_back(path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return ids;
}

namespace {

// The match is exact, and the first of several equal ids wins. Null entries are passed over, so a
// found index names a tab that can be used without a null check.
int FindTabIndex(const TabView& view, std::string_view id) {
    for (int i = 0; i < view.TabCount(); ++i) {
        const TabDataPtr& tab = view.listTabData[static_cast<size_t>(i)];
        if (tab && tab->id == id) return i;
    }
    return -1;
}

void LogNoChildTabView(std::string_view id, std::string_view next, const engine::Component& context) {
    engine::Log::Error(runtime::Format("Tab '{0}' has no childTabView to open tab '{1}'", id, next), Context(context));
}

}  // namespace

void TabView::OpenTabPath(std::string_view tabPath, PathOpening how) {
    if (tabPath.empty()) {
        engine::Log::Error("TabPath cannot empty", this);
        return;
    }
    const std::vector<std::string> ids = SplitTabPath(tabPath);
    TabView* view = this;
    // Each level is opened before the next id is looked up, and opening a page may activate the
    // nested view so that it can animate instead of jump. A path that fails midway therefore
    // leaves the levels above it opened.
    for (size_t i = 0; i < ids.size(); ++i) {
        const int index = FindTabIndex(*view, ids[i]);
        if (index < 0) {
            engine::Log::Error(engine::Concat({"Has not tab with id: ", ids[i]}), view);
            return;
        }
        if (how == PathOpening::Immediate) {
            view->InternalOpenTabImmediate(index);
        } else {
            // The duration comes from the settings of the view at this level, so nested views may
            // move at different speeds.
            view->InternalOpenTab(index, how == PathOpening::Forced,
                                  view->CalculateTransitionDuration(static_cast<float>(index)));
        }
        if (i + 1 < ids.size()) {
            TabView* child = view->listTabData[static_cast<size_t>(index)]->GetChildTabView();
            if (child == nullptr) {
                LogNoChildTabView(ids[i], ids[i + 1], *view);
                return;
            }
            view = child;
        }
    }
}

TabDataPtr TabView::GetTabData(std::string_view tabPath) const {
    const std::vector<std::string> ids = SplitTabPath(tabPath);
    const TabView* view = this;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int index = FindTabIndex(*view, ids[i]);
        // An unknown id is an ordinary null result here, without the log that opening by path
        // writes.
        if (index < 0) return nullptr;
        const TabDataPtr& tab = view->listTabData[static_cast<size_t>(index)];
        // Returned before the child lookup, so the last tab of a path needs no nested view.
        if (i + 1 == ids.size()) return tab;
        const TabView* child = tab->GetChildTabView();
        if (child == nullptr) {
            LogNoChildTabView(ids[i], ids[i + 1], *view);
            return nullptr;
        }
        view = child;
    }
    return nullptr;
}

TabContent* TabView::GetTabContent(std::string_view tabPath) const {
    const TabDataPtr tab = GetTabData(tabPath);
    return tab ? tab->GetTabContent() : nullptr;
}

TabButton* TabView::GetTabButton(std::string_view tabPath) const {
    const TabDataPtr tab = GetTabData(tabPath);
    return tab ? tab->GetTabButton() : nullptr;
}

// ---- lookups by index

TabDataPtr TabView::GetTabData(int tabIndex) const {
    // An empty list is logged and answered with null, while a bad index into a filled list throws.
    // The entry itself may be null, which the two lookups below allow for.
    if (TabCount() == 0) {
        engine::Log::Error(kListTabEmpty, Context(*this));
        return nullptr;
    }
    if (tabIndex < 0 || tabIndex >= TabCount()) throw std::out_of_range(kTabIndexOutOfRange);
    return listTabData[static_cast<size_t>(tabIndex)];
}

TabContent* TabView::GetTabContent(int tabIndex) const {
    const TabDataPtr tab = GetTabData(tabIndex);
    return tab ? tab->GetTabContent() : nullptr;
}

TabButton* TabView::GetTabButton(int tabIndex) const {
    const TabDataPtr tab = GetTabData(tabIndex);
    return tab ? tab->GetTabButton() : nullptr;
}

// ---- first action

void TabView::CheckAndExecuteFirstAction(FirstAction::WhenType when) {
    // Called at three moments in a view's life, of which only the configured one matches, and
    // skipped if some opening came earlier.
    if (firstAction.when != when || firstAction.isPerformed) return;
    firstAction.isPerformed = true;
    // A blank tab still counts as performed, so nothing is opened and nothing is logged.
    if (IsBlank(firstAction.openTab)) return;
    switch (firstAction.actionType) {
        case FirstAction::ActionType::Open:
            OpenTab(std::string_view(firstAction.openTab));
            return;
        case FirstAction::ActionType::OpenImmediate:
            OpenTabImmediate(std::string_view(firstAction.openTab));
            return;
    }
    engine::Log::Error(engine::Concat({"Not code for firstAction.actionType: ",
                                       std::to_string(static_cast<int>(firstAction.actionType))}),
                       this);
}

// ---- tabs and modules

TabDataPtr TabView::AddTab(std::string id, engine::Ref<engine::SceneObject> button,
                           engine::Ref<engine::SceneObject> content, engine::Ref<TabView> childTab) {
    // Taken before the append, so it is the new tab's own position: a third tab gets index 2.
    const int index = TabCount();
    auto tab = std::make_shared<TabData>(std::move(id), std::move(button), std::move(content), std::move(childTab));
    listTabData.push_back(tab);
    // The modules are initialised and bound before the motors and listeners hear of the tab, and
    // TabCount already includes it by then. No tab is opened here.
    InitModulesOf(*tab);
    BindModulesOf(*tab, index);
    for (const engine::Ref<TabMotor>& ref : std::vector<engine::Ref<TabMotor>>(listTabMotor))
        if (TabMotor* motor = ref.Get()) Guarded(*this, [&] { motor->OnTabViewAddTab(tab, index); });
    Guarded(*this, [&] { onAddTab.Invoke(tab, index); });
    return tab;
}

TabDataPtr TabView::AddTab(std::string id, engine::Ref<engine::SceneObject> button,
                           engine::Ref<engine::SceneObject> content) {
    return AddTab(std::move(id), std::move(button), std::move(content), {});
}

TabDataPtr TabView::AddTab(std::string id, engine::Ref<engine::SceneObject> content) {
    return AddTab(std::move(id), {}, std::move(content), {});
}

void TabView::RemoveTab(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= TabCount()) throw std::out_of_range("TabIndex out of range");
    // This pointer keeps the tab alive after the erase, for the motors and listeners told about it
    // below.
    const TabDataPtr tab = listTabData[static_cast<size_t>(tabIndex)];
    listTabData.erase(listTabData.begin() + tabIndex);
    const std::vector<TabDataPtr> tabs = listTabData;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        // Later tabs move down by one: after tab 1 of four is removed, the old tabs 2 and 3 become
        // 1 and 2. The motors are told only after this renumbering.
        if (TabButton* button = tabs[i]->GetTabButton()) button->SetTabIndex(static_cast<int>(i));
        if (TabContent* content = tabs[i]->GetTabContent()) content->SetTabIndex(static_cast<int>(i));
    }
    for (const engine::Ref<TabMotor>& ref : std::vector<engine::Ref<TabMotor>>(listTabMotor))
        if (TabMotor* motor = ref.Get()) Guarded(*this, [&] { motor->OnTabViewRemoveTab(tab, tabIndex); });
    Guarded(*this, [&] { onRemoveTab.Invoke(tab, tabIndex); });
}

void TabView::RemoveAllTab() {
    // Runs from the end, so no remaining tab has to change its index.
    for (int i = TabCount() - 1; i >= 0; --i) RemoveTab(i);
}

void TabView::AddTabMotor(engine::Ref<TabMotor> motor) {
    // An empty reference is stored as well and passed over by the pushes.
    listTabMotor.push_back(motor);
    if (TabMotor* m = motor.Get()) {
        m->InitIfNot();
        m->SetTabView(this);
    }
}

void TabView::RemoveTabMotor(int index) {
    if (index < 0 || index >= static_cast<int>(listTabMotor.size()))
        throw std::out_of_range("TabMotor index out of range");
    // The motor is neither destroyed nor unbound; it keeps its view reference and just gets no
    // more pushes from this list.
    listTabMotor.erase(listTabMotor.begin() + index);
}

void TabView::RemoveTabMotor(const engine::Ref<TabMotor>& motor) {
    // Removes the first match, so a motor added twice stays listed once. An unlisted motor is
    // ignored, where a bad index throws.
    const auto it = std::find(listTabMotor.begin(), listTabMotor.end(), motor);
    if (it != listTabMotor.end()) listTabMotor.erase(it);
}

void TabView::SetTabInteractive(engine::Ref<TabInteractive> driver) {
    // An empty reference leaves the view without a driver.
    tabInteractive = std::move(driver);
    if (TabInteractive* d = tabInteractive.Get()) {
        d->InitIfNot();
        d->SetTabView(this);
    }
}

}  // namespace Nimbo::TabSystem

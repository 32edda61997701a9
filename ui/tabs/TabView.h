#pragma once
// TabView: an ordered list of tabs with one current tab and a fractional "smooth" tab index that moves
// between whole indexes while an opening is animated. The tabs' modules (TabButton, TabContent), the
// decorations (TabMotor) and the input driver (TabInteractive) follow the view through two pushes:
//   transition  NotifyTabViewTransition: every tab's button, then its content, in tab order; then each
//               motor in list order; then onTransition. Sent on every change of the smooth index.
//   switch      NotifySwitchTab: the same order with OnTabViewSwitchTab; then onSwitchTab with the
//               previous and the new tab. Sent when the current tab changes, at the start of an opening.
// Each receiver is called on its own guard: an exception is logged and the others still run.
//
// Openings. Immediate: the current tab changes (switch push), then the smooth index jumps to it
// (transition push). Animated (OpenTab): the current tab changes at once (switch push), then a routine on
// the view moves the smooth index linearly to it, one step per frame, on unscaled time (scaled time
// without ignoreTimeScale); the first step sets the start value, so the first visible change comes one
// frame later. An animated opening is immediate when the tab is already current with the smooth index
// on it, when the duration is about 0, or when the view's object is inactive. A forced opening
// (OpenTabForce, SnapTabForce) sets IsBlockInteractive until its transition ends, so the input driver's
// calls do nothing meanwhile; tab buttons still open their tabs.
//
// Durations: Speed: |smooth index - target| / transitionSpeed (one tab at the defaults: 0.25 s);
// Duration: transitionDuration. Snapping goes to the nearest whole tab (clamped) at snapSpeed.
//
// Tab paths: ids separated by "/" ("\" counts as "/", leading and trailing "/" are ignored), opened level
// by level through each tab's childTabView. An empty path logs "TabPath cannot empty"; an id no tab
// has logs "Has not tab with id: <id>"; a tab without a child view before the next id logs
// "Tab '<id>' has no childTabView to open tab '<next>'". Each stops the walk; the levels already opened
// stay open and nothing else changes.
//
// Errors thrown to the caller (std::out_of_range): opening or looking up a tab by a bad index
// ("Tab index out of range"), SetCurrentTabIndex with a bad index ("Tab index out of range: <i>"),
// RemoveTab with a bad index ("TabIndex out of range"). An opening or lookup on a view without tabs logs
// "List tab empty" and does nothing.
//
// Removing tabs leaves CurrentTabIndex and the smooth index as they were: they may name another tab or
// lie past the end; a later switch then reports its previous tab as absent.
//
// Life: when created the view initialises its modules and binds them; when it becomes active again the
// smooth index jumps to the current tab (a transition cut short by deactivation ends on its tab); when it
// becomes inactive the transition routine stops with the object and IsBlockInteractive clears. Main
// thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/UiEvent.h"
#include "ui/tabs/TabData.h"
#include "ui/tabs/TabInteractive.h"
#include "ui/tabs/TabMotor.h"

namespace Nimbo::TabSystem {

class TabButton;
class TabContent;
class TabView;

enum class TabViewTransitionType { Duration = 0, Speed = 1 };
const char* ToString(TabViewTransitionType type);

// Payload of onSwitchTab. prevTabIndex is -1 on the view's first switch; the previous tab's id and data
// are none when that index names no tab.
struct OnSwitchTabData {
    int prevTabIndex = -1;
    int currentTabIndex = 0;
    std::optional<std::string> prevTabId;
    std::string currentTabId;
    TabDataPtr prevTabData;
    TabDataPtr currentTabData;

    OnSwitchTabData(const TabView& view, int prevIndex, int currentIndex);
};

class TabView final : public engine::Component {
public:
    // The view's own start-up action.
    struct FirstAction {
        // Created: when the view is created; FirstEnable: when it first becomes active; FirstFrame:
        // before its first frame.
        enum class WhenType { Created = 0, FirstEnable = 1, FirstFrame = 2 };
        enum class ActionType { Open = 0, OpenImmediate = 1 };

        WhenType when = WhenType::FirstFrame;
        ActionType actionType = ActionType::OpenImmediate;
        // A tab path; blank: no action.
        std::string openTab;
        // Also set by any explicit opening, so a first action never overrides an earlier call.
        bool isPerformed = false;
    };

    std::vector<TabDataPtr> listTabData;
    std::vector<engine::Ref<TabMotor>> listTabMotor;
    engine::Ref<TabInteractive> tabInteractive;
    bool ignoreTimeScale = true;
    TabViewTransitionType transitionType = TabViewTransitionType::Speed;
    float transitionDuration = 0.25f;  // seconds
    float transitionSpeed = 4.0f;      // tabs per second
    float snapSpeed = 4.0f;            // tabs per second
    FirstAction firstAction;

    engine::UiEvent<> onTransition;
    engine::UiEvent<const OnSwitchTabData&> onSwitchTab;
    engine::UiEvent<const TabDataPtr&, int> onAddTab;
    engine::UiEvent<const TabDataPtr&, int> onRemoveTab;

    // ---- state
    int TabCount() const { return static_cast<int>(listTabData.size()); }
    bool IsInitialized() const { return isInitialized_; }
    int CurrentTabIndex() const { return currentTabIndex_; }
    int PrevTabIndex() const { return prevTabIndex_; }
    float CurrentSmoothTabIndex() const { return currentSmoothTabIndex_; }
    float PreSmoothTabIndex() const { return preSmoothTabIndex_; }
    bool IsBlockInteractive() const { return isBlockInteractive_; }
    // A transition routine runs.
    bool IsTransitioning() const;
    TabInteractive* GetTabInteractive() const { return tabInteractive.Get(); }

    // ---- opening
    void OpenTab(int tabIndex);
    void OpenTab(int tabIndex, float duration);
    void OpenTabForce(int tabIndex);
    void OpenTabForce(int tabIndex, float duration);
    void OpenTabImmediate(int tabIndex);
    void OpenTab(std::string_view tabPath);
    void OpenTabImmediate(std::string_view tabPath);
    void OpenTabForce(std::string_view tabPath);
    void SnapTab();
    void SnapTabForce();
    // What a tab button's click runs.
    void InternalOpenTab(int tabIndex, bool blockInteractive, float duration);
    void InternalOpenTabImmediate(int tabIndex);

    // ---- lookups (no opening)
    TabDataPtr GetTabData(int tabIndex) const;
    TabContent* GetTabContent(int tabIndex) const;
    TabButton* GetTabButton(int tabIndex) const;
    // Along a path: none for an id no tab has (no log); a missing child view logs as OpenTab does.
    TabDataPtr GetTabData(std::string_view tabPath) const;
    TabContent* GetTabContent(std::string_view tabPath) const;
    TabButton* GetTabButton(std::string_view tabPath) const;
    // The ids of a path ("\" as "/", outer "/" trimmed, split at "/").
    static std::vector<std::string> SplitTabPath(std::string_view tabPath);

    // ---- tabs and modules
    // Appends a tab, initialises and binds its modules, tells the motors, raises onAddTab. The current
    // tab does not change. Returns the new tab.
    TabDataPtr AddTab(std::string id, engine::Ref<engine::SceneObject> button,
                      engine::Ref<engine::SceneObject> content, engine::Ref<TabView> childTab);
    TabDataPtr AddTab(std::string id, engine::Ref<engine::SceneObject> button,
                      engine::Ref<engine::SceneObject> content);
    TabDataPtr AddTab(std::string id, engine::Ref<engine::SceneObject> content);
    void RemoveTab(int tabIndex);
    // From the last tab to the first.
    void RemoveAllTab();
    // Appends, initialises once and binds the motor.
    void AddTabMotor(engine::Ref<TabMotor> motor);
    // Only take the motor out of the list.
    void RemoveTabMotor(int index);
    void RemoveTabMotor(const engine::Ref<TabMotor>& motor);
    void SetTabInteractive(engine::Ref<TabInteractive> driver);

    // ---- the rules the openings are made of (see the class comment)
    // Throws "Tab index out of range: <i>" outside 0..TabCount-1. The first call ever goes ahead even
    // for the current index; later an unchanged index returns false. True when it changed.
    bool SetCurrentTabIndex(int tabIndex, bool notifySwitchTab, bool notifyAllUpdateAccordingTabView);
    // The first call always goes ahead; later a value about equal to the current one returns false.
    bool SetCurrentSmoothTabIndex(float smoothTabIndex, bool notifyAllUpdateAccordingTabView);
    void NotifyTabViewTransition();
    // Stops the running transition and clears IsBlockInteractive.
    void StopCurrentTweenSmoothTabIndex();
    // Seconds an animated opening to `endSmoothTabIndex` takes from the current smooth index.
    float CalculateTransitionDuration(float endSmoothTabIndex) const;

    void InitIfNot();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    enum class PathOpening { Immediate, Animated, Forced };

    void SetTabViewForAllModule();
    void NotifySwitchTab(int prevIndex, int currentIndex);
    void CheckAndExecuteFirstAction(FirstAction::WhenType when);
    void OpenTabPath(std::string_view tabPath, PathOpening how);
    engine::Routine DoSmoothTabIndex(float end, bool blockInteractive, float duration);
    void InitModulesOf(TabData& tab);
    void BindModulesOf(TabData& tab, int index);

    bool isInitialized_ = false;
    int currentTabIndex_ = 0;
    int prevTabIndex_ = 0;
    bool everChangedTabIndex_ = false;
    float currentSmoothTabIndex_ = 0.0f;
    float preSmoothTabIndex_ = 0.0f;
    bool everChangedSmoothTabIndex_ = false;
    bool isBlockInteractive_ = false;
    bool isFirstEnable_ = true;
    engine::RoutineHandle tweenSmoothTabIndex_;
};

}  // namespace Nimbo::TabSystem

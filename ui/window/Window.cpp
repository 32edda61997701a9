/*
 * Carries a popup's open and close requests from start to finish. The shorthand calls, Reverse and
 * the first action all end in OpenWithOption or CloseWithOption, which test windowState_, move it
 * on, fire the starting event and hand a completion callback to the animation. That callback lands
 * in FinishOpen or FinishClose, which settle the state and fire the closing event of the step.
 * windowState_ is what ties these together: it is written before objects are activated or
 * listeners run, so code they call back into sees the step already begun. FireEvent passes events
 * down the child list without changing any child's state.
 */
#include "ui/window/Window.h"

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/rx/NimboRx.h"
#include "ui/window/WindowAnim.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowSorting.h"

namespace Nimbo::WindowSystem {

using engine::Log;

// The switch has no default, so a compiler with switch warnings can point at an enumerator added
// later. A value outside the enum drops out of the switch and prints as its number, for example 9
// as "9", which keeps the error logs below usable.
std::string ToString(WindowState state) {
    switch (state) {
        case WindowState::Null: return "Null";
        case WindowState::Opening: return "Opening";
        case WindowState::Opened: return "Opened";
        case WindowState::Closing: return "Closing";
        case WindowState::Closed: return "Closed";
    }
    return std::to_string(static_cast<int>(state));
}

std::string ToString(FirstAction::ActionType type) {
    switch (type) {
        case FirstAction::ActionType::Open: return "Open";
        case FirstAction::ActionType::OpenImmediate: return "OpenImmediate";
        case FirstAction::ActionType::Close: return "Close";
        case FirstAction::ActionType::CloseImmediate: return "CloseImmediate";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ToString(ActionWhenClosed::ActionType type) {
    switch (type) {
        case ActionWhenClosed::ActionType::None: return "None";
        case ActionWhenClosed::ActionType::DeactiveWindowObject: return "DeactiveWindowObject";
        case ActionWhenClosed::ActionType::TurnOffCanvas: return "TurnOffCanvas";
    }
    return std::to_string(static_cast<int>(type));
}

// A copy is a fresh window with the original's designer values: it starts Null and looks its canvas up
// again (OnCloned re-points the references into the copied subtree).
Window::Window(const Window& other)
    : engine::Component(other),
      openDuration(other.openDuration),
      closeDuration(other.closeDuration),
      ignoreTimeScale(other.ignoreTimeScale),
      windowAnim(other.windowAnim),
      actionWhenClosed(other.actionWhenClosed),
      sortingConfig(other.sortingConfig),
      firstAction(other.firstAction),
      registerConfig(other.registerConfig),
      listChildWindow(other.listChildWindow),
      windowEvents(other.windowEvents),
      backButton(other.backButton) {}

Window::~Window() = default;

// Until this runs, the copied references still hold what the source window held. canvasOfThis_
// needs no mapping, because the copy constructor leaves it empty with its lookup flag false. A new
// reference member that can point into the copied subtree has to be added here as well as to the
// copy constructor.
void Window::OnCloned(const engine::CloneMap& map) {
    windowAnim = map.Map(windowAnim);
    actionWhenClosed.canvas = map.Map(actionWhenClosed.canvas);
    for (engine::Ref<Window>& child : listChildWindow) child = map.Map(child);
    backButton = map.Map(backButton);
}

// An override redirects the activating, the hiding and the active test of the requests to another
// object. CanvasOfThis does not follow it and still looks on this component's own object.
engine::SceneObject& Window::GetWindowObject() {
    return Owner();
}

engine::Canvas* Window::CanvasOfThis() {
    // The flag, not the reference, records that the search was made, so a window without a canvas
    // searches once and then keeps answering null. A canvas added after the first call is not
    // picked up.
    if (!isTryGetCanvas_) {
        isTryGetCanvas_ = true;
        canvasOfThis_ = GetComponent<engine::Canvas>();
    }
    return canvasOfThis_.Get();
}

// Writes the two fields and nothing else: no event, animation, sorting or action when closed
// follows from it.
void Window::SetWindowState(WindowState pre, WindowState state) {
    preWindowState_ = pre;
    windowState_ = state;
}

void Window::Reverse() {
    switch (windowState_) {
        case WindowState::Null:
        case WindowState::Closing:
        case WindowState::Closed: Open(); return;
        case WindowState::Opening:
        case WindowState::Opened: Close(); return;
    }
    Log::Error("Not code for windowState: " + ToString(windowState_), &Owner());
}

void Window::OpenWithParameter(const std::string& key, std::any value) {
    // Each request gets a map of its own. The pointer is shared with the delayed request, the
    // animation call and the event data, so a reused map would let a later request alter what an
    // earlier one still reads.
    auto parameters = std::make_shared<WindowParameters>();
    (*parameters)[key] = std::move(value);
    OpenWithParameters(std::move(parameters));
}

void Window::CloseWithParameter(const std::string& key, std::any value) {
    auto parameters = std::make_shared<WindowParameters>();
    (*parameters)[key] = std::move(value);
    CloseWithParameters(std::move(parameters));
}

void Window::OpenWithParameters(WindowParametersPtr parameters) {
    OpenOption option = CreateDefaultOpenOption();
    option.parameters = std::move(parameters);
    OpenWithOption(option);
}

void Window::CloseWithParameters(WindowParametersPtr parameters) {
    CloseOption option = CreateDefaultCloseOption();
    option.parameters = std::move(parameters);
    CloseWithOption(option);
}

// ---- requests ----

void Window::OpenWithOption(const OpenOption& option) {
    if (option.delay > 0.0f) {
        OpenOption now = option.Clone();
        // Without this reset the scheduled request would find the same delay again and reschedule
        // itself instead of opening.
        now.delay = 0.0f;
        // The window may be destroyed during the delay, so the callback holds a reference to
        // check, not a bare this. Nothing here cancels a scheduled request: after OpenDelay(0.5),
        // a Close() at 0.2 s does not stop the open from being requested at 0.5 s.
        const engine::Ref<Window> self(this);
        RxSystem::NimboRx::RunActionDelay(
            [self, now] {
                if (Window* w = self.Get()) w->OpenWithOption(now);
            },
            option.delay, ignoreTimeScale);
        return;
    }
    WindowAnim* anim = windowAnim.Get();
    // An animation starts from the current pose, and a window never opened may stand in any. Only
    // the pose changes here; the state is still Null at the next test.
    if (windowState_ == WindowState::Null && anim != nullptr) anim->CloseImmediate(*this, option.parameters);
    if (IsOpeningOrOpened()) return;

    engine::SceneObject& object = GetWindowObject();
    preWindowState_ = windowState_;
    // Must come before the object is activated: activation can run OnEnable, whose first action
    // would otherwise still find Null and make a second request. It also makes an undelayed Open()
    // from an OnOpen listener a no-op.
    windowState_ = WindowState::Opening;
    // Has to precede the ActiveInHierarchy test below; a window hidden by its last close would
    // otherwise fail that test and skip its animation.
    UndoActionWhenClosed(object);
    if (sortingConfig.useWindowSorting) ApplyWindowSorting(*this);
    SelfRegister();
    if (option.fireEvent) FireEvent(EventKind::Open, {engine::Ref<Window>(this), option.parameters});

    const engine::Ref<Window> self(this);
    const bool fire = option.fireEvent;
    const WindowParametersPtr parameters = option.parameters;
    // The callback can outlive this call and the caller's option, so it captures the flag and the
    // parameters by value.
    auto onFinished = [self, fire, parameters] {
        if (Window* w = self.Get()) w->FinishOpen(fire, parameters);
    };
    // Read again because activation and the OnOpen listeners ran in between and may have changed
    // windowAnim.
    anim = windowAnim.Get();
    // With the default duration of 0.35 on an active object the animation runs and reports later.
    // With duration 0, or under an inactive parent, the branch below is taken and FinishOpen has
    // run before this call returns.
    if (option.duration > 0.0f && object.ActiveInHierarchy()) {
        if (anim != nullptr) {
            anim->Open(*this, option.duration, ignoreTimeScale, parameters, onFinished);
        } else {
            onFinished();
        }
    } else {
        if (anim != nullptr) anim->OpenImmediate(*this, parameters);
        // OpenImmediate takes no callback, so completion is reported by hand.
        onFinished();
    }
}

void Window::CloseWithOption(const CloseOption& option) {
    if (option.delay > 0.0f) {
        CloseOption now = option.Clone();
        now.delay = 0.0f;
        const engine::Ref<Window> self(this);
        RxSystem::NimboRx::RunActionDelay(
            [self, now] {
                if (Window* w = self.Get()) w->CloseWithOption(now);
            },
            option.delay, ignoreTimeScale);
        return;
    }
    WindowAnim* anim = windowAnim.Get();
    // Gives a close from Null a full path to animate. Such a close is a real one: a first action
    // of CloseImmediate goes Null, Closing, Closed and applies the action when closed, which is
    // how a window can start hidden.
    if (windowState_ == WindowState::Null && anim != nullptr) anim->OpenImmediate(*this, option.parameters);
    if (IsClosingOrClosed()) return;

    engine::SceneObject& object = GetWindowObject();
    preWindowState_ = windowState_;
    windowState_ = WindowState::Closing;
    // Fired before the animation starts, while the window's object has not yet been hidden by this
    // close.
    if (option.fireEvent) FireEvent(EventKind::Close, {engine::Ref<Window>(this), option.parameters});

    const engine::Ref<Window> self(this);
    const bool fire = option.fireEvent;
    const WindowParametersPtr parameters = option.parameters;
    auto onFinished = [self, fire, parameters] {
        if (Window* w = self.Get()) w->FinishClose(fire, parameters);
    };
    anim = windowAnim.Get();
    if (option.duration > 0.0f && object.ActiveInHierarchy()) {
        if (anim != nullptr) {
            anim->Close(*this, option.duration, ignoreTimeScale, parameters, onFinished);
        } else {
            onFinished();
        }
    } else {
        if (anim != nullptr) anim->CloseImmediate(*this, parameters);
        onFinished();
    }
}

// The event comes last, after both states are set, so an OnOpened listener that calls Close() is
// accepted and nothing here overwrites the state it sets.
void Window::FinishOpen(bool fireEvent, const WindowParametersPtr& parameters) {
    preWindowState_ = WindowState::Opening;
    windowState_ = WindowState::Opened;
    if (fireEvent) FireEvent(EventKind::Opened, {engine::Ref<Window>(this), parameters});
}

void Window::FinishClose(bool fireEvent, const WindowParametersPtr& parameters) {
    preWindowState_ = WindowState::Closing;
    // Set before the object is hidden, so code that runs on deactivation already reads Closed.
    windowState_ = WindowState::Closed;
    ApplyActionWhenClosed(GetWindowObject());
    if (fireEvent) FireEvent(EventKind::Closed, {engine::Ref<Window>(this), parameters});
}

// Also runs on the first open, so a template saved inactive or with its canvas off becomes
// visible. Both hiding types restore the canvas and the object, whichever was off. With None
// nothing is touched: an inactive object stays inactive and the open takes the immediate branch.
void Window::UndoActionWhenClosed(engine::SceneObject& object) {
    engine::Canvas* canvas = actionWhenClosed.canvas.Get();
    switch (actionWhenClosed.actionType) {
        case ActionWhenClosed::ActionType::None: return;
        case ActionWhenClosed::ActionType::DeactiveWindowObject:
            if (canvas != nullptr && !canvas->Enabled()) canvas->SetEnabled(true);
            object.SetActive(true);
            return;
        case ActionWhenClosed::ActionType::TurnOffCanvas:
            if (canvas != nullptr) canvas->SetEnabled(true);
            if (!object.ActiveSelf()) object.SetActive(true);
            return;
    }
    Log::Error("Not code for actionWhenClosed: " + ToString(actionWhenClosed.actionType), &Owner());
}

void Window::ApplyActionWhenClosed(engine::SceneObject& object) {
    switch (actionWhenClosed.actionType) {
        case ActionWhenClosed::ActionType::None: return;
        case ActionWhenClosed::ActionType::DeactiveWindowObject: object.SetActive(false); return;
        // The object stays active here, so its components keep running while the window is closed.
        // With no canvas assigned, nothing is hidden.
        case ActionWhenClosed::ActionType::TurnOffCanvas:
            if (engine::Canvas* canvas = actionWhenClosed.canvas.Get()) canvas->SetEnabled(false);
            return;
    }
    Log::Error("Not code for actionWhenClosed: " + ToString(actionWhenClosed.actionType), &Owner());
}

// Called on each accepted open, so finding this same window under its name is the normal case from
// the second open on and is silent. An empty or taken name is logged and the open carries on
// unregistered. Clones copy windowName, so two clones of one template compete for it and the
// holder keeps it.
void Window::SelfRegister() {
    if (!registerConfig.registerWithWindowManager) return;
    const std::string& name = registerConfig.windowName;
    if (name.empty()) {
        Log::Error("Window name to register cannot empty", &Owner());
        return;
    }
    if (WindowManager::IsWindowRegistered(name)) {
        if (!WindowManager::IsWindowRegistered(name, this))
            Log::Error(engine::Concat({"Window name <color>", Owner().Name(),
                                       "</color> is already registered with another window"}),
                       &Owner());
        return;
    }
    WindowManager::RegisterWindow(this, name);
}

// ---- events ----

WindowEditorEvent& Window::EventOf(EventKind kind) {
    switch (kind) {
        case EventKind::Open: return windowEvents.onOpen;
        case EventKind::Opened: return windowEvents.onOpened;
        case EventKind::Close: return windowEvents.onClose;
        case EventKind::Closed: return windowEvents.onClosed;
    }
    return windowEvents.onOpen;
}

void Window::FireEvent(EventKind kind, const WindowEventData& data) {
    // One bit per kind: Open 1, Opened 2, Close 4, Closed 8. A listener of one kind may therefore
    // trigger another kind on the same window without being mistaken for a cycle. If A and B list
    // each other and both are Opened, A's OnOpened sets bit 2, B fires, and the way back to A
    // stops here.
    const unsigned bit = 1u << static_cast<unsigned>(kind);
    if ((firing_ & bit) != 0) {
        Log::Error(engine::Concat({"Window ", Owner().Name(),
                                   " is reached twice by one event: its listChildWindow lists a parent"}),
                   &Owner());
        return;
    }
    firing_ |= bit;
    EventOf(kind).Invoke(data);
    // Copy: a listener may edit the child list.
    const std::vector<engine::Ref<Window>> children = listChildWindow;
    for (const engine::Ref<Window>& ref : children) {
        Window* child = ref.Get();
        if (child == nullptr) continue;
        // Tested ahead of the recursion so that a self-reference gets its own message instead of
        // the one about a listed parent.
        if (child == this) {
            Log::Error("Don't drag itself into the listChildWindow", &Owner());
            continue;
        }
        if (child->IsOpened()) {
            // The child's listeners run with data that names the window where the event began, not
            // the child. The child is not opened or closed by this.
            child->FireEvent(kind, data);
        } else if (child->IsOpening() && kind == EventKind::Close) {
            Log::Warning(
                "Forcing a child window to fire an OnClose event while it is open is unreasonable. And you "
                "should not close the parent window while the child window is opening",
                &child->Owner());
        } else if (child->IsOpening() && kind == EventKind::Closed) {
            Log::Warning(
                "Forcing a child window to fire an OnClosed event while it is open is unreasonable. And you "
                "should not close the parent window while the child window is opening",
                &child->Owner());
        }
    }
    // Cleared only after the children, since a cycle comes back through them.
    firing_ &= ~bit;
}

// ---- first action ----

void Window::OnCreate() {
    if (firstAction.when == FirstAction::WhenType::Created) ExecuteFirstAction();
}

void Window::OnEnable() {
    if (firstAction.when == FirstAction::WhenType::FirstEnable) {
        ExecuteFirstAction();
    } else if (firstAction.when == FirstAction::WhenType::FirstFrame && windowState_ == WindowState::Null) {
        (void)StartRoutine(FirstActionNextFrame(), "FirstAction");
    }
}

engine::Routine Window::FirstActionNextFrame() {
    co_await engine::NextFrame{};
    ExecuteFirstAction();
}

void Window::ExecuteFirstAction() {
    // The one gate for all three moments: once any request has moved the state off Null, later
    // activations do nothing.
    if (windowState_ != WindowState::Null) return;
    const float delay = firstAction.delay;
    const bool fire = firstAction.fireEvent;
    switch (firstAction.actionType) {
        case FirstAction::ActionType::Open: Open(openDuration, delay, fire); return;
        // Duration 0 is what selects the immediate branch. The delay still counts: with a delay of
        // 2 the window waits two seconds and then snaps open.
        case FirstAction::ActionType::OpenImmediate: Open(0.0f, delay, fire); return;
        case FirstAction::ActionType::Close: Close(closeDuration, delay, fire); return;
        case FirstAction::ActionType::CloseImmediate: Close(0.0f, delay, fire); return;
    }
    Log::Error("Not code for FirstAction.ActionType: " + ToString(firstAction.actionType), &Owner());
}

}  // namespace Nimbo::WindowSystem

#pragma once
// Window: the framework's popup, a component on a UI object (as a rule a template made by name through
// the WindowManager). It opens and closes through the animation component in `windowAnim`, moves through
// five states, fires four events, forwards them to child windows, hides its object (or a canvas) when
// closed and sorts its canvas above the other open windows of its layer before each open.
//
// States: Null (never opened or closed) -> Opening -> Opened -> Closing -> Closed -> Opening ...
//   request   Null                     Opening / Opened   Closing              Closed
//   open      closed pose, Opening     ignored            Opening (close       Opening
//                                                          animation dropped)
//   close     open pose, Closing       Closing (open      ignored              ignored
//                                      animation dropped)
// Opening becomes Opened, and Closing Closed, only through the animation's completion; an interrupted
// animation never completes, so the interrupted step and its event never happen. A window never returns
// to Null.
//
// Open request, OpenWithOption(option):
//   1. delay > 0: the request (delay 0) is scheduled through NimboRx::RunActionDelay on the unscaled
//      clock with ignoreTimeScale, else the scaled one, and judged against the state when it runs;
//   2. from Null the animation first shows the closed pose; Opening or Opened: ignored;
//   3. preWindowState = state, state = Opening; the action when closed is undone (canvas enabled, object
//      activated); canvas sorting (WindowSorting.h); self-registration; OnOpen (when fireEvent);
//   4. duration > 0 and the window object active in the hierarchy: the animated open; otherwise the
//      immediate open pose (an open under an inactive parent reaches Opened in the same call);
//   5. at the animation's end: state = Opened, then OnOpened (when fireEvent).
// The close request is the mirror image; at its end the action when closed runs first (the object is
// already hidden when OnClosed listeners run), then OnClosed.
//
// Events fire in this order: the window's own event (listener exceptions are logged), then every child
// of listChildWindow in list order that is Opened, recursively, with the same event data. OnClose and
// OnClosed skip an Opening child with a logged warning; a child listing its parent is skipped.
//
// First action: while the state is still Null, at the moment firstAction.when names (on creation, at
// each activation, or one frame after each activation), the window requests the first action itself. A
// window opened or closed by a caller in the frame it was loaded keeps the caller's request.
//
// Cloning a window (a template's copy) remaps every reference into the template to the copy's own.
// Main thread only.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/window/WindowTypes.h"

namespace engine {
class Button;
class Canvas;
class SceneObject;
}  // namespace engine

namespace Nimbo::WindowSystem {

class WindowAnim;

class Window : public engine::Component {
public:
    Window() = default;
    Window(const Window& other);
    ~Window() override;

    // ---- designer values ----
    float openDuration = 0.35f;
    float closeDuration = 0.35f;
    // Animations and option delays run on the unscaled clock.
    bool ignoreTimeScale = true;
    engine::Ref<WindowAnim> windowAnim;  // null: no animation, every request completes at once
    ActionWhenClosed actionWhenClosed;
    WindowSortingConfig sortingConfig;
    FirstAction firstAction;
    WindowRegisterConfig registerConfig;
    std::vector<engine::Ref<Window>> listChildWindow;
    WindowEvents windowEvents;
    // The button the back key (a phone's back button, the desktop's Escape) presses while this window is
    // open, when it is shown and interactable (WindowManager::AnswerBackKey); null: the open window takes
    // the back key and does nothing.
    engine::Ref<engine::Button> backButton;

    // ---- state ----
    WindowState GetWindowState() const { return windowState_; }
    WindowState GetPreWindowState() const { return preWindowState_; }
    bool IsOpening() const { return windowState_ == WindowState::Opening; }
    bool IsOpened() const { return windowState_ == WindowState::Opened; }
    bool IsClosing() const { return windowState_ == WindowState::Closing; }
    bool IsClosed() const { return windowState_ == WindowState::Closed; }
    bool IsOpeningOrOpened() const { return IsOpening() || IsOpened(); }
    bool IsClosingOrClosed() const { return IsClosing() || IsClosed(); }

    WindowEditorEvent& OnOpen() { return windowEvents.onOpen; }
    WindowEditorEvent& OnOpened() { return windowEvents.onOpened; }
    WindowEditorEvent& OnClose() { return windowEvents.onClose; }
    WindowEditorEvent& OnClosed() { return windowEvents.onClosed; }

    // The object that is shown, hidden and animated: this window's own object.
    virtual engine::SceneObject& GetWindowObject();
    virtual void OpenWithOption(const OpenOption& option);
    virtual void CloseWithOption(const CloseOption& option);

    OpenOption CreateDefaultOpenOption() const { return OpenOption(openDuration, 0.0f, true); }
    CloseOption CreateDefaultCloseOption() const { return CloseOption(closeDuration, 0.0f, true); }

    void Open() { OpenWithOption(CreateDefaultOpenOption()); }
    void Close() { CloseWithOption(CreateDefaultCloseOption()); }
    // From Null, Closing or Closed an Open(), from Opening or Opened a Close().
    void Reverse();

    void Open(float duration, float delay, bool fireEvent) { OpenWithOption({duration, delay, fireEvent}); }
    void Close(float duration, float delay, bool fireEvent) { CloseWithOption({duration, delay, fireEvent}); }
    // The default option with a new map holding the one pair / with `parameters`.
    void OpenWithParameter(const std::string& key, std::any value);
    void CloseWithParameter(const std::string& key, std::any value);
    void OpenWithParameters(WindowParametersPtr parameters);
    void CloseWithParameters(WindowParametersPtr parameters);
    void OpenSilent() { Open(openDuration, 0.0f, false); }
    void CloseSilent() { Close(closeDuration, 0.0f, false); }
    void OpenImmediate() { Open(0.0f, 0.0f, true); }
    void CloseImmediate() { Close(0.0f, 0.0f, true); }
    void OpenImmediateSilent() { Open(0.0f, 0.0f, false); }
    void CloseImmediateSilent() { Close(0.0f, 0.0f, false); }
    void OpenDelay(float delay) { Open(openDuration, delay, true); }
    void CloseDelay(float delay) { Close(closeDuration, delay, true); }
    void OpenDelaySilent(float delay) { Open(openDuration, delay, false); }
    void CloseDelaySilent(float delay) { Close(closeDuration, delay, false); }
    void OpenImmediateDelay(float delay) { Open(0.0f, delay, true); }
    void CloseImmediateDelay(float delay) { Close(0.0f, delay, true); }
    void OpenImmediateDelaySilent(float delay) { Open(0.0f, delay, false); }
    void CloseImmediateDelaySilent(float delay) { Close(0.0f, delay, false); }
    void OpenInDuration(float duration) { Open(duration, 0.0f, true); }
    void CloseInDuration(float duration) { Close(duration, 0.0f, true); }
    void OpenInDurationSilent(float duration) { Open(duration, 0.0f, false); }
    void CloseInDurationSilent(float duration) { Close(duration, 0.0f, false); }

    // The canvas on the window's object that sorting moves (looked up at the first sorted open).
    engine::Canvas* CanvasOfThis();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Sets both states directly (a window that mirrors another one).
    void SetWindowState(WindowState pre, WindowState state);

    enum class EventKind { Open, Opened, Close, Closed };
    // Fires the window's own event, then its open children's (see the header comment).
    void FireEvent(EventKind kind, const WindowEventData& data);
    WindowEditorEvent& EventOf(EventKind kind);

private:
    void ExecuteFirstAction();
    engine::Routine FirstActionNextFrame();
    // Step 5 of the open request; false for an unknown action type (logged).
    void UndoActionWhenClosed(engine::SceneObject& object);
    void ApplyActionWhenClosed(engine::SceneObject& object);
    void SelfRegister();
    void FinishOpen(bool fireEvent, const WindowParametersPtr& parameters);
    void FinishClose(bool fireEvent, const WindowParametersPtr& parameters);

    WindowState windowState_ = WindowState::Null;
    WindowState preWindowState_ = WindowState::Null;
    engine::Ref<engine::Canvas> canvasOfThis_;
    bool isTryGetCanvas_ = false;
    // Event kinds being fired right now, one bit each: a cycle in the child lists is cut there.
    unsigned firing_ = 0;
};

}  // namespace Nimbo::WindowSystem

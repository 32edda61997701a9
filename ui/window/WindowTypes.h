#pragma once
// The small types of the window system: states, open and close options, the event data and events, and
// the per-window settings (first action, action when closed, self-registration, sorting). Main thread
// only.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Canvas;
}

namespace Nimbo::WindowSystem {

class Window;

enum class WindowState { Null = -1, Opening = 0, Opened = 1, Closing = 2, Closed = 3 };
// The value's name ("Opening"); a value outside the enumeration reads as its number.
std::string ToString(WindowState state);

// Parameters handed from an open or close request to the animation and to the event listeners. Keys are
// texts chosen by the caller; values are anything. Shared, not copied, by option clones and event data.
using WindowParameters = std::map<std::string, std::any>;
using WindowParametersPtr = std::shared_ptr<WindowParameters>;

struct WindowEventData {
    // The window whose request started the event; child windows receive their parent's data unchanged.
    engine::Ref<Window> window;
    WindowParametersPtr parameters;  // may be null
};

// Designer (persistent) and run-time listeners, invoked over a snapshot; a listener's exception is
// logged and the others still run (engine/ui/UiEvent.h).
using WindowEditorEvent = engine::UiEvent<const WindowEventData&>;

struct WindowEvents {
    WindowEditorEvent onOpen;
    WindowEditorEvent onOpened;
    WindowEditorEvent onClose;
    WindowEditorEvent onClosed;
};

// Durations and delays in seconds; a duration of 0 or less opens or closes at once; a delay above 0
// postpones the whole request (the state is judged when it runs).
class OpenOption {
public:
    OpenOption() = default;
    OpenOption(float durationSeconds, float delaySeconds, bool fire)
        : duration(durationSeconds), delay(delaySeconds), fireEvent(fire) {}
    // A copy sharing the same parameter map.
    OpenOption Clone() const { return *this; }

    float duration = 0.35f;
    float delay = 0.0f;
    bool fireEvent = true;
    WindowParametersPtr parameters;
};

class CloseOption {
public:
    CloseOption() = default;
    CloseOption(float durationSeconds, float delaySeconds, bool fire)
        : duration(durationSeconds), delay(delaySeconds), fireEvent(fire) {}
    CloseOption Clone() const { return *this; }

    float duration = 0.35f;
    float delay = 0.0f;
    bool fireEvent = true;
    WindowParametersPtr parameters;
};

// What a window does by itself while it has never been opened or closed (state Null).
struct FirstAction {
    enum class WhenType {
        Created = 0,      // when its object is created
        FirstEnable = 1,  // whenever its object becomes active
        FirstFrame = 2,   // one frame after its object becomes active
    };
    enum class ActionType { Open = 0, OpenImmediate = 1, Close = 2, CloseImmediate = 3 };

    WhenType when = WhenType::FirstFrame;
    ActionType actionType = ActionType::Open;
    bool fireEvent = true;
    float delay = 0.0f;
};
std::string ToString(FirstAction::ActionType type);

// What a closed window does to its object (undone by the next open).
struct ActionWhenClosed {
    enum class ActionType {
        None = 0,
        DeactiveWindowObject = 1,  // the window object is deactivated
        TurnOffCanvas = 2,         // `canvas` is disabled
    };

    ActionType actionType = ActionType::DeactiveWindowObject;
    engine::Ref<engine::Canvas> canvas;
};
std::string ToString(ActionWhenClosed::ActionType type);

// Registration with the window manager at each open, under `windowName` (case-insensitive).
struct WindowRegisterConfig {
    bool registerWithWindowManager = false;
    std::string windowName;
};

// Canvas sorting before each open: the window's canvas is put above the other open windows of its
// layer (an id of WindowSortingDatabase).
struct WindowSortingConfig {
    bool useWindowSorting = false;
    int windowSortingLayerId = 0;

    bool UseWindowSorting() const { return useWindowSorting; }
    int WindowSortingLayerId() const { return windowSortingLayerId; }
};

}  // namespace Nimbo::WindowSystem

#include "engine/present/detail/DisplayWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>
#include <utility>

namespace engine::detail {
namespace {

struct Watch {
    bool active = false;
    bool lost = false;
    bool connectionLost = false;
    std::string reason;
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    ::Window window = 0;
    XIOErrorHandler previousIoHandler = nullptr;
#endif
};

Watch& State() {
    static Watch watch;
    return watch;
}

void MarkLost(std::string reason) {
    Watch& w = State();
    if (!w.active || w.lost) return;
    w.lost = true;
    w.reason = std::move(reason);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's process-wide error handler while a window is watched. Every error reaching it would have ended
// the process (SDL's own handler hands on to Xlib's default); on the watched display it means the window
// cannot be drawn any more. No Xlib call on the display is made here, as Xlib requires.
int OnXError(Display* display, XErrorEvent* error) {
    const Watch& w = State();
    if (!w.active || display != w.display) return 0;
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    MarkLost(std::string("the display refused a request about it: ") + text);
    return 0;
}

// A lost connection: Xlib calls the I/O error handler, then the exit handler in place of its exit().
// Returning from both lets Xlib mark the display broken; its later calls on it return at once.
int OnXIoError(Display* display) {
    if (State().active && display == State().display) {
        MarkLost("the connection to the display was lost");
        State().connectionLost = true;
        return 0;
    }
    // Another display: Xlib's own answer.
    return State().previousIoHandler != nullptr ? State().previousIoHandler(display) : 0;
}

void OnXConnectionLost(Display* display, void*) {
    if (!State().active || display != State().display) return;
    MarkLost("the connection to the display was lost");
    State().connectionLost = true;
}
#endif

}  // namespace

void DisplayWatch::Start(SDL_Window* window) {
    State() = {};
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    Watch& w = State();
    w.active = true;
    w.display = info.info.x11.display;
    w.window = info.info.x11.window;
    // SDL's handler (installed when its video started) is replaced, not chained: it hands on to Xlib's
    // default, which exits. SDL puts the default back when its video ends.
    (void)XSetErrorHandler(&OnXError);
    w.previousIoHandler = XSetIOErrorHandler(&OnXIoError);
    XSetIOErrorExitHandler(w.display, &OnXConnectionLost, nullptr);
    (void)SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

void DisplayWatch::Handle(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const Watch& w = State();
    if (!w.active || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = message.msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == w.window) MarkLost("the window was destroyed");
#else
    (void)event;
#endif
}

void DisplayWatch::Stop() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const Watch& w = State();
    if (w.active && !w.connectionLost) {
        // Errors still on their way (a lost window's destruction) reach this watch's handler now, before
        // SDL puts Xlib's default one back and closes the display.
        (void)XSync(w.display, False);
        (void)SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
        (void)XSetIOErrorHandler(w.previousIoHandler);
    }
#endif
    State() = {};
}

bool DisplayWatch::IsLost() {
    return State().lost;
}

bool DisplayWatch::IsConnectionLost() {
    return State().connectionLost;
}

const std::string& DisplayWatch::Reason() {
    return State().reason;
}

}  // namespace engine::detail

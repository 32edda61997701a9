#pragma once
// DisplayWatch: what becomes of the desktop window's display connection, for a window SDL shows through
// X11. Without a window manager nobody asks the game to close: the window is destroyed under it (an X
// client destroying it, a killed connection). Xlib's default answers to that end the process from inside
// the failing call (exit() while the frame loop still runs, and the teardown crashes); the watch answers
// instead: the window's DestroyNotify, an X error about it, or a lost connection mark the window lost,
// with its reason, and the process goes on so the presenter can quit the app as a phone's app quits.
//
// One window at a time, main thread only (Xlib calls its handlers on the thread of the failing call,
// which is the main thread: the presenter is its only X client). Other video drivers: nothing is watched.
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine::detail {

class DisplayWatch {
public:
    // Watches `window` when it is an X11 window (and turns SDL's window-system events on for it).
    static void Start(SDL_Window* window);
    // The window's own window-system event (SDL_SYSWMEVENT): its DestroyNotify marks it lost.
    static void Handle(const SDL_Event& event);
    // Before SDL lets go of the display: answers the errors still in flight about the window (a lost one's
    // destruction) while the watch's handler is in place, then stops watching.
    static void Stop();

    static bool IsLost();
    // The display connection itself is gone: no call on the window can reach it any more (SDL's own
    // destruction of the window would wait for ever for the display's answer).
    static bool IsConnectionLost();
    // Why the window was lost ("the window was destroyed", the X error's text, "the connection to the
    // display was lost"); empty while it is not.
    static const std::string& Reason();
};

}  // namespace engine::detail

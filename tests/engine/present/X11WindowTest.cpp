// The desktop window over a real X display (a virtual one): the press that gives the window back its
// keyboard focus - after typing through a tool that took it, an on-screen keyboard or an input method -
// is a touch like any other, as on a phone, where SDL would drop it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/present/Presenter.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/present/VirtualDisplay.h"

// Last: Xlib's macros (None, AnyKey, ...) would rename the engine's own names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace engine::test {
namespace {

constexpr const char* kTitle = "nimbo window test";

class X11WindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string why;
        const std::string display = xvfb_.Start(why);
        if (display.empty()) GTEST_SKIP() << why;
        ::setenv("DISPLAY", display.c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        WindowSettings settings;
        settings.title = kTitle;
        settings.width = 120;
        settings.height = 240;
        settings.inStepWithDisplay = false;
        ASSERT_TRUE(Presenter::OpenWindow(settings));
        x_ = XOpenDisplay(display.c_str());
        ASSERT_NE(x_, nullptr);
        window_ = FindWindow();
        ASSERT_NE(window_, 0u);
    }
    void TearDown() override {
        Presenter::Stop();
        if (x_ != nullptr) XCloseDisplay(x_);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        ::unsetenv("DISPLAY");
        xvfb_.Stop();
        EngineTest::TearDown();
    }

    // The presenter's window: the top-level window with its title.
    Window FindWindow() {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) == 0) return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (XFetchName(x_, children[i], &name) != 0 && name != nullptr) {
                if (std::string(name) == kTitle) found = children[i];
                XFree(name);
            }
        }
        if (children != nullptr) XFree(children);
        return found;
    }
    // What this test's client sent has reached the game's window; then its events are handed on.
    void Pump() {
        XSync(x_, False);
        Presenter::PumpEvents();
        Step();
    }

    nimbo::test::VirtualDisplay xvfb_;
    Display* x_ = nullptr;
    Window window_ = 0;
};

TEST_F(X11WindowTest, ThePressThatGivesTheWindowBackItsFocusIsATouch) {
    const Window other = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(x_, other);
    XSetInputFocus(x_, other, RevertToParent, CurrentTime);
    Pump();
    // The press comes with the focus, as when a player clicks a window another one had the keyboard of.
    XWarpPointer(x_, None, window_, 0, 0, 0, 0, 60, 120);
    XSetInputFocus(x_, window_, RevertToParent, CurrentTime);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    Pump();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    Pump();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace engine::test

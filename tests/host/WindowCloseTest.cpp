// A window that goes from under the game with no window manager to ask it first - destroyed by another
// X client, or its display connection killed - quits the game as closing the window does: the reason is
// logged, the app quits (its save written) and the process exits 0, where it used to crash in the middle of
// a frame ("pure virtual method called"). The game runs in its window over a virtual display (Xvfb, which
// scripts/setup installs, tests/engine/present/VirtualDisplay.h), on the wall clock as a player's; every
// wait is bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/engine/present/VirtualDisplay.h"
#include "tests/host/ChildProcess.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>

namespace host::test {
namespace {

class WindowCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        display_ = xvfb_.Start(why);
        if (display_.empty()) GTEST_SKIP() << why;
        x_ = XOpenDisplay(display_.c_str());
        ASSERT_NE(x_, nullptr) << display_;
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
        folder_ = std::filesystem::temp_directory_path() / ("nimbo-window-close-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        if (x_ != nullptr) XCloseDisplay(x_);
        xvfb_.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The game in its window; its window once the boot has logged in to the save (or 0).
    std::optional<Child> LaunchGame(const std::filesystem::path& data, Window& window, std::string& output) {
        const std::optional<Child> game = Spawn([&] {
            ::setenv("DISPLAY", display_.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::execl(NIMBO_GAME, NIMBO_GAME, "--data-dir", data.c_str(), nullptr);
        });
        window = 0;
        if (!game) return game;
        (void)ReadUntil(
            *game, output, 60.0, [&] { return window != 0 && output.find("Retention: ") != std::string::npos; },
            ConnectionNumber(x_), [&] {
                while (XPending(x_) > 0) {
                    XEvent event;
                    XNextEvent(x_, &event);
                    if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(x_))
                        window = event.xmap.window;
                }
            });
        return game;
    }

    nimbo::test::VirtualDisplay xvfb_;
    std::string display_;
    Display* x_ = nullptr;
    std::filesystem::path folder_;
};

TEST_F(WindowCloseTest, AWindowGoneFromUnderTheGameQuitsItAsClosingItDoes) {
    struct Case {
        const char* how;
        const char* reason;
        std::function<void(Display*, Window)> close;
    };
    const Case cases[] = {
        {"destroyed by another client", "the window is gone (",
         [](Display* x, Window w) { XDestroyWindow(x, w); }},
        {"its connection killed", "the window is gone (the connection to the display was lost)",
         [](Display* x, Window w) { XKillClient(x, w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::filesystem::path data = folder_ / c.how;
        std::string output;
        Window window = 0;
        const std::optional<Child> game = LaunchGame(data, window, output);
        ASSERT_TRUE(game.has_value());
        ASSERT_NE(window, 0u) << output;
        ASSERT_NE(output.find("Retention: "), std::string::npos) << output;

        c.close(x_, window);
        XSync(x_, False);
        EXPECT_EQ(WaitForExit(*game, output, 60.0), 0) << output;
        EXPECT_NE(output.find(std::string("Presenter: ") + c.reason), std::string::npos) << output;
        EXPECT_EQ(output.find("pure virtual"), std::string::npos) << output;
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "preferences.json"));
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "SaveGame" / "FileSplit" / "db.0" / "db.dat"));
    }
}

}  // namespace
}  // namespace host::test

// A window that goes from under the game with no window manager to ask it first - destroyed by another
// X client, or its display connection killed - quits the game as closing the window does: the reason is
// logged, the app quits (its save written) and the process exits 0, where it used to crash in the middle of
// a frame ("pure virtual method called"). The game runs in its window over a virtual display (Xvfb, which
// scripts/setup installs, tests/engine/present/VirtualDisplay.h), on the wall clock as a player's; every
// wait is bounded.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/engine/present/VirtualDisplay.h"

namespace host::test {
namespace {

using Clock = std::chrono::steady_clock;

// A child process whose output is read through a pipe.
struct Child {
    pid_t pid = -1;
    int output = -1;
};

std::optional<Child> Spawn(const std::function<void()>& exec) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::dup2(channel[1], STDOUT_FILENO);
        ::dup2(channel[1], STDERR_FILENO);
        exec();
        ::_exit(127);
    }
    ::close(channel[1]);
    return Child{pid, channel[0]};
}

// Reads what `child` writes (and hands the X connection's events to `onX`, when given) until `done` says
// so or `seconds` pass; false on the time limit or when the child closed its output first.
bool ReadUntil(const Child& child, std::string& text, double seconds, const std::function<bool()>& done,
               Display* x = nullptr, const std::function<void(const XEvent&)>& onX = {}) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    while (!done()) {
        if (x != nullptr) {
            while (XPending(x) > 0) {
                XEvent event;
                XNextEvent(x, &event);
                if (onX) onX(event);
            }
            if (done()) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{child.output, POLLIN, 0}, {x != nullptr ? ConnectionNumber(x) : -1, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left)) < 0) return false;
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[4096];
            const ssize_t n = ::read(child.output, buffer, sizeof buffer);
            if (n <= 0) return done();
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    return true;
}

// The exit status of `child` once its output has closed (it has ended or is about to); -1 when it was
// still running after `seconds`, then killed.
int WaitForExit(const Child& child, std::string& text, double seconds) {
    bool closed = false;
    (void)ReadUntil(child, text, seconds, [&] {
        pollfd fd{child.output, POLLIN, 0};
        if (::poll(&fd, 1, 0) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(child.output, buffer, sizeof buffer);
            if (n > 0) text.append(buffer, static_cast<size_t>(n));
            closed = n == 0;
        }
        return closed;
    });
    ::close(child.output);
    if (!closed) ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    if (!closed) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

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
            *game, output, 60.0,
            [&] { return window != 0 && output.find("Retention: ") != std::string::npos; }, x_,
            [&](const XEvent& event) {
                if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(x_)) window = event.xmap.window;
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

#pragma once
// A child process of a host test (the game), its output read through a pipe. Every wait is bounded by real
// time. Header-only, for the host tests.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace host::test {

struct Child {
    pid_t pid = -1;
    int output = -1;  // the child's stdout and stderr
};

// Forks; the child runs `exec` (an exec call) with its output on the pipe.
inline std::optional<Child> Spawn(const std::function<void()>& exec) {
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

// Reads what `child` writes until `done` says so or `seconds` pass; false on the time limit or when the
// child closed its output first. `other` (a descriptor, or -1) is watched beside it: `onOther` runs before
// each look at `done` and whenever `other` is readable.
inline bool ReadUntil(const Child& child, std::string& text, double seconds, const std::function<bool()>& done,
                      int other = -1, const std::function<void()>& onOther = {}) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        if (onOther) onOther();
        if (done()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{child.output, POLLIN, 0}, {other, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left)) < 0) return false;
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[4096];
            const ssize_t n = ::read(child.output, buffer, sizeof buffer);
            if (n <= 0) return done();
            text.append(buffer, static_cast<size_t>(n));
        }
    }
}

// The exit status of `child` once its output has closed, with the rest of its output; -1 when it still
// wrote after `seconds` (it is killed then). A signal's end reads 128 + the signal.
inline int WaitForExit(const Child& child, std::string& text, double seconds) {
    bool closed = false;
    (void)ReadUntil(child, text, seconds, [&] {
        pollfd fd{child.output, POLLIN, 0};
        while (!closed && ::poll(&fd, 1, 0) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(child.output, buffer, sizeof buffer);
            if (n > 0) text.append(buffer, static_cast<size_t>(n));
            closed = n <= 0;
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

}  // namespace host::test

#pragma once
// A virtual X display for the tests of a real window (Xvfb, which scripts/setup installs): started on a free
// display number, which it reports once it takes clients (at most 20 s of real time), and ended with the
// object. Start() gives the reason when there is none, for the test to skip with.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace nimbo::test {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { Stop(); }

    // The display's name (":<number>"), or empty with `why` filled.
    std::string Start(std::string& why) {
        int number[2];
        if (::pipe(number) != 0) {
            why = "no pipe";
            return {};
        }
        pid_ = ::fork();
        if (pid_ == 0) {  // only async-signal-safe calls until exec
            ::close(number[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            char fd[16];
            int n = number[1];
            int i = static_cast<int>(sizeof fd) - 1;
            fd[i] = '\0';
            do {
                fd[--i] = static_cast<char>('0' + n % 10);
                n /= 10;
            } while (n > 0);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd + i, "-screen", "0", "720x1280x24", "-nolisten", "tcp",
                     nullptr);
            ::_exit(127);
        }
        ::close(number[1]);
        std::string text;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (text.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            pollfd ready{number[0], POLLIN, 0};
            if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) break;
            char buffer[32];
            const ssize_t got = ::read(number[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        ::close(number[0]);
        if (text.find('\n') == std::string::npos) {
            why = "no virtual display: Xvfb (which scripts/setup installs) did not start";
            Stop();
            return {};
        }
        return ":" + text.substr(0, text.find('\n'));
    }

    // Ends the server: SIGTERM, and SIGKILL when it is still there 5 s later.
    void Stop() {
        if (pid_ <= 0) return;
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        ::kill(pid_, SIGTERM);
        pollfd exit{ended, POLLIN, 0};
        if (ended < 0 || ::poll(&exit, 1, 5000) <= 0) ::kill(pid_, SIGKILL);
        if (ended >= 0) ::close(ended);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace nimbo::test

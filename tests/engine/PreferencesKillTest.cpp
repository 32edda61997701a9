// A game killed (SIGKILL) without a quit or a flush: a preference changed a second before the kill is on
// disk; one changed half a second before is lost, and the file holds the state before it, whole.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/Preferences.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using PreferencesKillTest = EngineTest;

// Runs the child until it reports, then kills it; false when it never reported.
bool RunAndKill(const std::string& folder, const char* seconds, const char* value) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {  // only async-signal-safe calls until exec
        ::dup2(channel[1], STDOUT_FILENO);
        ::execl(NIMBO_PREFERENCES_KILL_CHILD, NIMBO_PREFERENCES_KILL_CHILD, folder.c_str(), seconds, value,
                nullptr);
        ::_exit(127);
    }
    ::close(channel[1]);
    pollfd ready{channel[0], POLLIN, 0};
    char report = 0;
    const bool reported = ::poll(&ready, 1, 30000) > 0 && ::read(channel[0], &report, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(channel[0]);
    return reported;
}

TEST_F(PreferencesKillTest, AKillLosesAtMostTheLastSecond) {
    const std::string folder = config_.dataPath.string();
    Engine::Shutdown();  // the children own the folder while they run
    ASSERT_TRUE(RunAndKill(folder, "1.0", "500"));
    ResetEngine();
    EXPECT_EQ(Preferences::GetInt("cash"), 500) << "a second after the change, without a flush";
    Engine::Shutdown();

    ASSERT_TRUE(RunAndKill(folder, "0.5", "600"));
    ResetEngine();
    EXPECT_EQ(Preferences::GetInt("cash"), 500) << "half a second is lost; the older file is whole";
}

}  // namespace
}  // namespace engine::test

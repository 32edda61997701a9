// A writer process killed (SIGKILL) at random moments, many times over: after each kill the folder opens,
// nothing is damaged, and every document holds the last state the writer reported written, or the one it
// was writing.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/data/StorageTestSupport.h"

namespace {

using namespace StorageTest;
using engine::LogKind;

// Reads one report; false at the end of the stream or after a generous wait.
bool ReadReport(int fd, std::int64_t& state) {
    char* bytes = reinterpret_cast<char*>(&state);
    std::size_t done = 0;
    while (done < sizeof state) {
        pollfd ready{fd, POLLIN, 0};
        // The limit is 20 seconds for each wait, not for the whole report, as a report may arrive
        // in pieces. A timeout (0) and an error (-1) both end the read.
        if (::poll(&ready, 1, 20000) <= 0) return false;
        const ssize_t got = ::read(fd, bytes + done, sizeof state - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

using SaveCrash = StorageFixture;

TEST_F(SaveCrash, AKilledWriterLeavesAStateItWrote) {
    std::mt19937 random(20240517u);
    // Made before any fork, because building a string allocates memory, which the child may not do
    // before exec.
    const std::string dataFolder = DataFolder().string();
    // Carried across the rounds, as each new writer goes on from the counter it finds in the same
    // folder.
    std::int64_t reported = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        // Close-on-exec leaves the writer only the copy on its standard output, so the pipe
        // reaches its end once the writer is dead and the parent has closed its own write end.
        ASSERT_EQ(::pipe2(channel, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {  // only async-signal-safe calls until exec
            ::dup2(channel[1], STDOUT_FILENO);
            ::execl(NIMBO_SAVE_CRASH_CHILD, NIMBO_SAVE_CRASH_CHILD, dataFolder.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(channel[1]);

        const int reports = std::uniform_int_distribution<int>(1, 5)(random);
        for (int i = 0; i < reports; ++i)
            ASSERT_TRUE(ReadReport(channel[0], reported)) << "the writer stopped";
        for (int spins = std::uniform_int_distribution<int>(0, 4000)(random); spins > 0; --spins)
            ::sched_yield();
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reports sent before the kill are still in the pipe. Reading on to its end makes
        // `reported` the last number sent, without which the range below would be too low.
        for (std::int64_t later = 0; ReadReport(channel[0], later);) reported = later;
        ::close(channel[0]);

        log_.Clear();
        const auto db = Login("0");
        // The writer reports after the state is on disk, so a kill between the two leaves the disk
        // one ahead: after report 41, both 41 and 42 are right.
        const auto inRange = [&](std::int64_t value) { return value >= reported && value <= reported + 1; };
        const std::int64_t counter = (*db)["counter"]->GetLong();
        EXPECT_TRUE(inRange(counter)) << counter << " after report " << reported;
        ASSERT_TRUE(db->HasChild("obj") && db->HasChild("deep"));
        const auto obj = (*db)["obj"];
        // The counter, obj and the inner node are each held to the range on their own, as one may
        // be a state ahead of another. Within obj all keys must agree.
        const std::int64_t objState = (*obj)["k0"]->GetLong();
        EXPECT_TRUE(inRange(objState)) << objState << " after report " << reported;
        for (int k = 1; k < 8; ++k) EXPECT_EQ((*obj)["k" + std::to_string(k)]->GetLong(), objState);
        // Follows the writer's formula: state 100 gives 100 % 97 = 3, times 7, so 21 characters.
        EXPECT_EQ((*obj)["text"]->GetString().size(), static_cast<std::size_t>(objState % 97) * 7);
        const std::int64_t inner = (*(*(*db)["deep"])["inner"])["v"]->GetLong();
        EXPECT_TRUE(inRange(inner)) << inner << " after report " << reported;
        EXPECT_EQ(log_.CountKind(LogKind::Error) + log_.CountKind(LogKind::Warning), 0u) << log_.Dump();
        for (const std::string& name : Listing(Folder()))
            EXPECT_EQ(name.find(".bad"), std::string::npos) << name;
        EXPECT_EQ(Listing(Folder().parent_path()).size(), 1u) << "no folder was kept aside";
        // Closes the database before the next round's writer opens the same folder.
        SaveGame::Logout("0");
    }
}

}  // namespace

/*
 * Checks in which frame, in which order and on which thread scheduled answers run. Frames advances
 * the engine by a fixed 0.25 s each, and the answers note the frame count or a sequence number for
 * comparison. An answer with no delay runs inside Schedule; others wait in the scheduler, which
 * belongs to the engine instance and loses them on a reset.
 */
#include "sdk/core/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace sdk {
namespace {

class SchedulerTest : public engine::test::EngineTest {
protected:
    static constexpr double kStep = 0.25;  // exact in binary, so real-time due points compare exactly
    void Frames(int n) { E().StepFrames(n, kStep); }
    // Schedules an answer that notes the frame it ran in.
    void Note(const Timing& timing, std::vector<int>& frames) {
        Scheduler::Get().Schedule(timing, [&frames] { frames.push_back(engine::Time::FrameCount()); });
    }
};

struct TimingCase {
    const char* name;
    Timing timing;
    int expectedFrame;  // scheduled in frame 2, at 0.5 s of real time
};

TEST_F(SchedulerTest, AnswersComeAtTheFrameTheirTimingNames) {
    // Both the frame count and the time must have passed. From frame 2 at 0.5 s, 5 frames and 0.25
    // s give frame 7, because the time is up by frame 3 already; 1 frame and 1.0 s give frame 6,
    // the first at 1.5 s. An empty Timing means one frame.
    const TimingCase cases[] = {
        {"immediate", {.frames = 0, .seconds = 0.0}, 2},
        {"next frame", {}, 3},
        {"three frames", {.frames = 3}, 5},
        {"half a second", {.frames = 0, .seconds = 0.5}, 4},
        {"frames and seconds, frames last", {.frames = 5, .seconds = 0.25}, 7},
        {"frames and seconds, seconds last", {.frames = 1, .seconds = 1.0}, 6},
        {"on a worker thread", {.frames = 2, .workerThread = true}, 4},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh engine so that frame numbers count from zero again.
        engine::Engine::Reset(config_);
        Frames(2);
        std::vector<int> frames;
        Note(c.timing, frames);
        // This runs to frame 8, past the latest expected frame, so a second run of the answer
        // would show up in the size check.
        Frames(6);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], c.expectedFrame);
    }
}

TEST_F(SchedulerTest, AnswersOfOneFrameRunInOrderAndLaterOnesWait) {
    std::vector<int> order;
    Scheduler& scheduler = Scheduler::Get();
    // The first answer records 1, and its zero-frame answer runs on the spot, so 2 comes ahead of
    // the already waiting 3. The one-frame answer is left pending for the next frame, which
    // explains the count of 1 and the final 4.
    scheduler.Schedule({.frames = 2}, [&] {
        order.push_back(1);
        // Scheduled from an answer: not in this pass, not before the frames it asks for.
        scheduler.Schedule({.frames = 1}, [&] { order.push_back(4); });
        scheduler.Schedule({.frames = 0}, [&] { order.push_back(2); });
    });
    scheduler.Schedule({.frames = 2}, [&] { order.push_back(3); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SchedulerTest, WorkerAnswersRunOffTheMainThreadAndTheFrameWaitsForThem) {
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> ran{false};
    std::thread::id where;
    Scheduler::Get().Schedule({.frames = 1, .workerThread = true}, [&] {
        where = std::this_thread::get_id();
        ran = true;
    });
    // The checks below read ran and where with no wait of their own, so they depend on the frame
    // not ending before the worker answer has.
    Frames(1);
    ASSERT_TRUE(ran);
    EXPECT_NE(where, main);

    ran = false;
    Scheduler::Get().Schedule({.frames = 0, .workerThread = true}, [&] { ran = true; });
    EXPECT_TRUE(ran) << "an immediate worker answer ends before Schedule returns";

    int followUpFrame = 0;
    // Scheduled in frame 1, the worker answer runs in frame 2 and asks for 2 more frames, which
    // gives frame 4. The inner answer has to be accepted from the worker thread.
    Scheduler::Get().Schedule({.frames = 1, .workerThread = true}, [&] {
        Scheduler::Get().Schedule({.frames = 2}, [&] { followUpFrame = engine::Time::FrameCount(); });
    });
    Frames(4);
    EXPECT_EQ(followUpFrame, 4) << "a worker answer may schedule the next one";
}

TEST_F(SchedulerTest, AThrowingAnswerIsLoggedAndTheOthersRun) {
    engine::LogCapture log;
    bool second = false;
    Scheduler::Get().Schedule({}, [] { throw std::runtime_error("answer broke"); });
    // One thrower runs on the main thread and one on a worker; both exceptions must end in the
    // log, and neither may keep the third answer from running.
    Scheduler::Get().Schedule({.workerThread = true}, [] { throw std::runtime_error("worker broke"); });
    Scheduler::Get().Schedule({}, [&] { second = true; });
    Frames(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Exception, "answer broke"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Exception, "worker broke"));
}

TEST_F(SchedulerTest, AnEngineResetDropsPendingAnswers) {
    bool ran = false;
    Scheduler::Get().Schedule({.frames = 1}, [&] { ran = true; });
    ResetEngine();
    // Three frames on the new engine would be more than enough for the one-frame answer, had it
    // survived the reset.
    Frames(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Scheduler::Get().PendingCount(), 0u);
}

}  // namespace
}  // namespace sdk

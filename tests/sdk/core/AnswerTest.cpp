/*
 * Checks how a Reply turns into a finished task or a callback, and how a Script picks the reply
 * for a call. AnswerTask starts the wait, and the engine's frames carry it out: the reply's timing
 * decides the frame, its kind decides how the task ends. Immediate and throwing replies need no
 * frame at all.
 */
#include "sdk/core/Answer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "sdk/core/Script.h"
#include "tests/engine/EngineFixture.h"

namespace sdk {
namespace {

class AnswerTest : public engine::test::EngineTest {};

TEST_F(AnswerTest, EachReplyKindFinishesTheTaskItsWay) {
    runtime::Task<int> value = AnswerTask(Reply<int>::Ok(7).AfterFrames(2));
    runtime::Task<int> error = AnswerTask(Reply<int>::Fail(3, "no fill"));
    runtime::Task<int> canceled = AnswerTask(Reply<int>::Canceled());
    // Never wins over the timing: even with zero frames the task does not complete, here checked
    // after 100 more frames.
    runtime::Task<int> never = AnswerTask(Reply<int>::Never().AfterFrames(0));
    runtime::Task<> done = AnswerTask(Reply<>::Ok().AtOnce());
    EXPECT_TRUE(done.IsCompletedSuccessfully()) << "an immediate reply finishes before the call returns";

    Step(1);
    EXPECT_FALSE(value.IsCompleted());
    ASSERT_TRUE(error.IsFaulted());
    try {
        // Rethrowing the stored exception is how the test reaches the code and message that the
        // failed reply carried.
        std::rethrow_exception(error.Exception());
    } catch (const SdkException& e) {
        EXPECT_EQ(e.Error().code, 3);
        EXPECT_STREQ(e.what(), "no fill");
    }
    EXPECT_TRUE(canceled.IsCanceled());

    Step(1);
    ASSERT_TRUE(value.IsCompletedSuccessfully());
    EXPECT_EQ(value.Result(), 7);

    Step(100);
    EXPECT_FALSE(never.IsCompleted());
    // A Throws reply fails the call itself, so there is no task to inspect.
    EXPECT_THROW((void)AnswerTask(Reply<int>::Throws("not started", 9)), SdkException);
}

TEST_F(AnswerTest, ACancelWithoutItsOwnCallbackReachesTheErrorCallback) {
    std::optional<SdkError> seen;
    Answer<std::monostate>(
        Reply<>::Canceled().AtOnce(), [](const std::monostate&) {}, [&](const SdkError& e) { seen = e; });
    EXPECT_TRUE(seen.has_value());
}

TEST_F(AnswerTest, ScriptedRepliesAreTakenInOrderBeforeTheStandingOne) {
    Script<int> script(Reply<int>::Ok(1));
    script.Then(Reply<int>::Ok(2));
    script.Then(Reply<int>::Fail(5));
    // Take removes queued replies first in, first out, giving 2 and then the error. With the queue
    // empty it returns the standing reply, which is not used up and can be replaced through
    // Always.
    EXPECT_EQ(script.Take().value, 2);
    EXPECT_EQ(script.Take().kind, ReplyKind::Error);
    EXPECT_EQ(script.Take().value, 1);
    script.Always(Reply<int>::Never());
    EXPECT_EQ(script.Take().kind, ReplyKind::Never);
    EXPECT_EQ(script.QueuedCount(), 0u);
}

// Polls a task in its update, as the game's routines poll SDK tasks.
class Poller : public engine::Component {
public:
    runtime::Task<int> task;
    int sawAtFrame = 0;

protected:
    void OnUpdate() override {
        // The task is empty until the test assigns one, so validity is checked first. The zero
        // test keeps the first frame in which completion was seen.
        if (sawAtFrame == 0 && task.IsValid() && task.IsCompleted()) sawAtFrame = engine::Time::FrameCount();
    }
};

TEST_F(AnswerTest, AnAnswerIsSeenByTheHooksOfTheFrameItArrivesIn) {
    engine::Ref<Poller> poller = engine::SceneObject::Create("Poller")->AddComponent<Poller>();
    Step(1);
    poller->task = AnswerTask(Reply<int>::Ok(1).AfterFrames(3));
    Step(5);
    // Assigned in frame 1 with a delay of 3, the answer is due in frame 4. Seeing it there, not in
    // frame 5, means answers run before the update hooks of the same frame.
    EXPECT_EQ(poller->sawAtFrame, 4);
}

}  // namespace
}  // namespace sdk

// Wait tokens: one outcome, refusals, finish callbacks, reading values, fault text, children, time-outs,
// waiting from a routine and as a task, the two-value token and the older token API.
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Time.h"
#include "framework/rx/CustomAwaiterWaitToken.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/OldWaitToken.h"
#include "framework/rx/WaitForTaskEnd.h"
#include "framework/rx/WaitToken.h"
#include "runtime/CancellationToken.h"
#include "runtime/Task.h"
#include "tests/framework/RxFixture.h"

namespace Nimbo::RxSystem::test {
namespace {

using engine::LogKind;
using IntToken = WaitToken<int>;

// Each test drives a token by hand and then checks three kinds of evidence: the token's own
// getters, `log_` for the exact refusal texts, and `journal_` or a local counter for which
// callbacks ran and in what order. Time passes only where a test calls `Frames`, so a check placed
// between `SetResult` and the next `Frames` shows what happens inside the finishing call itself.
class WaitTokenTest : public RxTest {};

// ---- one outcome ----

enum class Finish { Result, Cancel, Fault };

// The enumerator's own number becomes the payload, so the order of `Finish` matters: Result is 0
// and gives the value 10, Fault is 2 and gives the error code 2. The expectations in the test
// below spell out these two numbers; reordering the enum breaks them.
void Apply(IntToken& token, Finish how) {
    switch (how) {
        case Finish::Result:
            token.SetResult(static_cast<int>(how) + 10);
            break;
        case Finish::Cancel:
            token.Cancel();
            break;
        case Finish::Fault:
            token.SetFault(static_cast<std::int64_t>(how));
            break;
    }
}

// The log entry expected when a finished token turns down another finish.
struct Refusal {
    LogKind kind;
    const char* text;
};

// Chosen by the call that is refused, not by the outcome the token already has. A refused cancel
// is a warning, while a refused result or fault is an error.
Refusal RefusalOf(Finish how) {
    switch (how) {
        case Finish::Result:
            return {LogKind::Error, "WaitToken finished, cannot set result!"};
        case Finish::Cancel:
            return {LogKind::Warning, "WaitToken finished, cannot cancel!"};
        case Finish::Fault:
            return {LogKind::Error, "WaitToken finished, cannot set fault!"};
    }
    // Reached only by a value outside the three enumerators. The text is then null.
    return {};
}

// The tuple holds the finish that wins and the finish that must be refused, in that order.
class FinishOnceTest : public WaitTokenTest,
                       public ::testing::WithParamInterface<std::tuple<Finish, Finish>> {};

// Covers equal pairs too: repeating the same outcome is refused just like switching to a different
// one.
TEST_P(FinishOnceTest, ASecondFinishIsRefusedAndChangesNothing) {
    const auto [first, second] = GetParam();
    auto token = std::make_shared<IntToken>();
    int callbacks = 0;
    // Registered before the first finish, so a second notification would raise the count to 2.
    token->OnFinish([&](const auto&) { ++callbacks; });
    Apply(*token, first);
    Apply(*token, second);

    // Exactly one of the three outcome flags may be set, and it has to match the first call
    // whatever the second one was.
    EXPECT_TRUE(token->IsFinished());
    EXPECT_EQ(token->HasResulted(), first == Finish::Result);
    EXPECT_EQ(token->IsCanceled(), first == Finish::Cancel);
    EXPECT_EQ(token->IsFaulted(), first == Finish::Fault);
    if (first == Finish::Result) {
        // 0 + 10 from `Apply`. A second SetResult would pass the same 10, so for that pair only
        // the callback count and the log show the refusal.
        EXPECT_EQ(token->Result(), 10);
    }
    if (first == Finish::Fault) {
        EXPECT_EQ(token->ErrorCode(), std::optional<std::int64_t>(2));
    }
    EXPECT_EQ(callbacks, 1);
    const Refusal refusal = RefusalOf(second);
    // A count of exactly one also proves that the first, accepted finish logged no refusal of this
    // kind.
    EXPECT_EQ(log_.Count(refusal.kind, refusal.text), 1u) << log_.Dump();
}

// Three first outcomes times three second ones: nine pairs.
INSTANTIATE_TEST_SUITE_P(Pairs, FinishOnceTest,
                         ::testing::Combine(::testing::Values(Finish::Result, Finish::Cancel, Finish::Fault),
                                            ::testing::Values(Finish::Result, Finish::Cancel,
                                                              Finish::Fault)));

TEST_F(WaitTokenTest, CallbacksRunInRegistrationOrderAndAThrowingOneDoesNotStopTheRest) {
    auto token = std::make_shared<IntToken>();
    // `OnFinish` can be chained, so the three callbacks go onto the same token in this order. The
    // throwing one sits in the middle so that "c" is reached only if its exception is caught.
    token->OnFinish([this](const auto& t) { journal_.push_back("a" + std::to_string(t->Result())); })
        ->OnFinish([](const auto&) { throw std::runtime_error("callback failed"); })
        ->OnFinish([this](const auto&) { journal_.push_back("c"); });
    // Registering on an unfinished token runs nothing yet.
    EXPECT_TRUE(journal_.empty());
    token->SetResult(3);  // on the main thread: before SetResult returns
    EXPECT_EQ(journal_, (std::vector<std::string>{"a3", "c"}));
    // The exception does not reach the caller of `SetResult`; it ends up in the log under its own
    // kind.
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "callback failed"));

    token->OnFinish([this](const auto&) { journal_.push_back("late"); });  // finished: at once
    EXPECT_EQ(journal_.back(), "late");
    auto done = IntToken::CreateHasResulted(5);
    int seen = 0;
    done->OnFinish([&](const auto& t) { seen = t->Result(); });
    EXPECT_EQ(seen, 5);
}

// ---- reading values ----

TEST_F(WaitTokenTest, ReadingAValueThatIsNotThereThrows) {
    // The failure line in each `try` is reached only when the read does not throw. An exception of
    // an unrelated type would pass the `catch` and fail the test as well, so both type and text
    // are pinned.
    auto unfinished = std::make_shared<IntToken>();
    try {
        (void)unfinished->Result();
        ADD_FAILURE() << "no exception";
    } catch (const NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "WaitToken is not finished. Please wait!");
    }

    auto canceled = IntToken::CreateCanceled();
    try {
        (void)canceled->Result();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No result because was canceled");
    }

    const auto given = std::make_exception_ptr(std::logic_error("given"));
    auto faulted = IntToken::CreateFaulted(given);
    // Exception pointers compare equal only when they refer to the same exception object, so the
    // token must hand back the given one and not a copy of it.
    EXPECT_EQ(faulted->Exception(), given);
    try {
        (void)faulted->Result();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        // `Result` rethrows the given exception with its own type, not wrapped in another.
        EXPECT_STREQ(e.what(), "given");
    }

    // One value out of two does not finish the token, and even the value that was already set
    // cannot be read until it has finished.
    auto pair = std::make_shared<WaitToken<int, std::string>>();
    pair->SetResult1(1);
    EXPECT_FALSE(pair->IsFinished());
    EXPECT_THROW((void)pair->Result1(), NullReferenceException);
}

// The parts handed to `SetFault` and the text they should produce. `name` becomes the test's
// suffix, so it has to be unique and limited to characters that are valid in a test name.
struct FaultCase {
    const char* name;
    std::optional<std::int64_t> code;
    // Absent and empty differ: nullopt adds no line, while "" still adds "Error Message: " with
    // nothing after it.
    std::optional<std::string> message;
    bool withException;
    const char* text;
};

class FaultTextTest : public WaitTokenTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTextTest, FaultTextHasOneLinePerPartGiven) {
    const FaultCase& c = GetParam();
    auto token = std::make_shared<WaitToken<>>();
    // Giving no part at all still faults the token; its text is then an empty string, not nullopt.
    token->SetFault(c.code, c.message,
                    c.withException ? std::make_exception_ptr(std::runtime_error("boom")) : nullptr);
    EXPECT_EQ(token->FaultToString(), std::optional<std::string>(c.text));
    const std::exception_ptr exception = token->Exception();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(token->Exception(), exception);  // the same object on every read
    // With no exception given, the token supplies a std::runtime_error whose message is the whole
    // fault text, line breaks included. When one was given, its message is just "boom", so this
    // comparison would not hold.
    if (!c.withException) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

// The code comes before the message, and each part ends with its own line break. The exception
// line also names the type.
INSTANTIATE_TEST_SUITE_P(Parts, FaultTextTest,
                         ::testing::Values(FaultCase{"Code", 42, std::nullopt, false, "Error Code: 42\n"},
                                           FaultCase{"NegativeCodeAndMessage", -7, "bad", false,
                                                     "Error Code: -7\nError Message: bad\n"},
                                           FaultCase{"EmptyMessage", std::nullopt, "", false,
                                                     "Error Message: \n"},
                                           FaultCase{"Nothing", std::nullopt, std::nullopt, false, ""},
                                           FaultCase{"Exception", std::nullopt, std::nullopt, true,
                                                     "Exception: std::runtime_error: boom\n"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The same null answer has two different errors behind it: one for a token still waiting, one for
// a token that finished in another way. `Exception` gives null in the first state.
TEST_F(WaitTokenTest, FaultTextOfATokenThatIsNotFaultedIsNullWithAnError) {
    auto token = std::make_shared<WaitToken<>>();
    EXPECT_EQ(token->FaultToString(), std::nullopt);
    EXPECT_EQ(token->Exception(), nullptr);
    token->SetResult();
    EXPECT_EQ(token->FaultToString(), std::nullopt);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Cannot get fault string because wait token is not finished"));
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Cannot get fault string because wait token is not fault"));
}

// ---- children ----

TEST_F(WaitTokenTest, ChildrenFollowTheParentAfterItsCallbacks) {
    // Finishing travels down the chain: the parent runs its own callbacks, then finishes the child
    // with the same value, which in turn does the same for the grandchild.
    auto parent = std::make_shared<IntToken>();
    auto child = parent->CreateChild();
    auto grandchild = child->CreateChild();
    parent->OnFinish([this](const auto&) { journal_.push_back("parent"); });
    child->OnFinish([this](const auto& t) { journal_.push_back("child" + std::to_string(t->Result())); });
    grandchild->OnFinish([this](const auto&) { journal_.push_back("grandchild"); });
    parent->AddChild(child);  // already its child: no effect
    parent->SetResult(4);
    // "child4" shows that the value 4 had already reached the child when its callback ran.
    EXPECT_EQ(journal_, (std::vector<std::string>{"parent", "child4", "grandchild"}));

    // Added to a finished parent: finishes at once with its outcome.
    auto faulted = IntToken::CreateFaulted(9, "why");
    auto late = std::make_shared<IntToken>();
    late->SetParent(faulted);
    EXPECT_TRUE(late->IsFaulted());
    EXPECT_EQ(late->ErrorCode(), std::optional<std::int64_t>(9));
    EXPECT_EQ(late->ErrorMessage(), std::optional<std::string>("why"));
}

TEST_F(WaitTokenTest, AddingAChildIsRefusedForItselfAndForAnotherParentsChild) {
    auto a = std::make_shared<IntToken>();
    auto b = std::make_shared<IntToken>();
    auto child = a->CreateChild();
    a->AddChild(a);
    b->AddChild(child);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Cannot add self is child"));
    EXPECT_TRUE(log_.Contains(LogKind::Error, "This child already has parent"));
    // The refused `AddChild` must not have linked the child to `b`, so cancelling `b` leaves it
    // waiting. Cancelling `a` then shows that its first link survived the refusal.
    b->Cancel();
    EXPECT_FALSE(child->IsFinished());
    a->Cancel();
    EXPECT_TRUE(child->IsCanceled());
}

TEST_F(WaitTokenTest, TwoValueTokenResultsOnceBothValuesAreSet) {
    auto pair = std::make_shared<WaitToken<int, std::string>>();
    auto child = pair->CreateChild();
    int finishes = 0;
    pair->OnFinish([&](const auto&) { ++finishes; });
    // The second value is set first on purpose: the values may arrive in either order. The repeat
    // is refused on its own, before the token finishes, and "two" stays.
    pair->SetResult2("two");
    pair->SetResult2("again");
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Result 2 has been set, cannot set again!"));
    EXPECT_EQ(finishes, 0);
    pair->SetResult1(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pair->Result1(), 1);
    EXPECT_EQ(pair->Result2(), "two");
    ASSERT_TRUE(child->HasResulted());  // got each value as the parent accepted it
    EXPECT_EQ(child->Result2(), "two");
    // Once finished, the token reports that it is finished rather than that result 1 has been set.
    pair->SetResult1(5);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "WaitToken finished, cannot set result!"));
    EXPECT_TRUE((WaitToken<int, int>::CreateHasResulted(1, 2)->HasResulted()));

    // A half-filled token can still be cancelled, and the value it holds does not make it count as
    // resulted.
    auto canceled = std::make_shared<WaitToken<int, int>>();
    canceled->SetResult1(3);
    canceled->Cancel();
    EXPECT_TRUE(canceled->IsCanceled());
    EXPECT_FALSE(canceled->HasResulted());
}

// ---- time-outs ----

struct TimeOutCase {
    // Also the test's suffix, as in `FaultCase`.
    const char* name;
    float timeOut;
    // Selects the clock: true ignores `timeScale`, false counts scaled time.
    bool unscaled;
    float timeScale;
    // The finish comes after that frame has run, so the callback is expected one frame later: 3
    // gives 4.
    int finishAfterFrames;  // -1: never
    int expectedFrame;      // the frame in which the callback ran
    // What `IsFinished` returned inside the callback, which tells a finish from a time-out.
    bool expectedFinished;
};

class TimeOutTest : public WaitTokenTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOutTest, TheCallbackRunsOnceAtTheFinishOrTheTimeOut) {
    const TimeOutCase& c = GetParam();
    engine::Time::SetScale(c.timeScale);
    auto token = std::make_shared<WaitToken<>>();
    std::vector<std::pair<int, bool>> calls;
    token->OnFinishTimeOut(
        [&](const auto& t) { calls.emplace_back(engine::Time::FrameCount(), t->IsFinished()); }, c.timeOut,
        c.unscaled);
    EXPECT_TRUE(calls.empty());  // never in the call itself
    // Twelve frames run past the last finish (after frame 11) and the last expected callback
    // (frame 9), so a second call for the same token would be caught.
    for (int frame = 1; frame <= 12; ++frame) {
        Frames(1);
        if (frame == c.finishAfterFrames) token->SetResult();
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, c.expectedFrame);
    EXPECT_EQ(calls[0].second, c.expectedFinished);
    EXPECT_EQ(token->IsFinished(), c.finishAfterFrames > 0);  // a time-out leaves the token as it was
}

// The expected frames fit 0.25 of unscaled time per frame. For 1.0 unscaled, frame 4 reaches
// exactly 1.0, which is not yet over, so frame 5 fires. At half scale a frame adds 0.125: frame 8
// gives 1.0 and frame 9 fires. At scale 0 nothing adds up, so only the finish after frame 8 ends
// the wait, in frame 9. A zero time-out still waits for frame 1.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TimeOutTest,
    ::testing::Values(TimeOutCase{"FinishedFirst", 2.0f, true, 1.0f, 3, 4, true},
                      TimeOutCase{"TimedOutUnscaled", 1.0f, true, 1.0f, 10, 5, false},  // elapsed > 1.0
                      TimeOutCase{"TimedOutScaled", 1.0f, false, 0.5f, 11, 9, false},
                      TimeOutCase{"ZeroTimeOut", 0.0f, true, 1.0f, -1, 1, false},
                      TimeOutCase{"ScaledFrozenNeverTimesOut", 0.5f, false, 0.0f, 8, 9, true}),
    [](const auto& param) { return std::string(param.param.name); });

// No frame is run here: with the token already finished, both clock variants call back inside the
// call.
TEST_F(WaitTokenTest, TimeOutOnAFinishedTokenRunsAtOnce) {
    auto token = WaitToken<>::CreateHasResulted();
    int calls = 0;
    token->OnFinishTimeOutUnscaledTime([&](const auto&) { ++calls; }, 1.0f);
    token->OnFinishTimeOutScaledTime([&](const auto&) { ++calls; }, 1.0f);
    EXPECT_EQ(calls, 2);
}

// ---- waiting ----

engine::Routine AwaitToken(std::shared_ptr<IntToken> token, int& resumedAt, int& value) {
    // The token is taken by value so the suspended routine keeps it alive. The two outputs are
    // references and must outlive the routine.
    co_await token;
    resumedAt = engine::Time::FrameCount();
    value = token->Result();
}

TEST_F(WaitTokenTest, ARoutineResumesInTheFirstFrameAfterTheFinish) {
    auto token = std::make_shared<IntToken>();
    int resumedAt = 0;
    int value = 0;
    (void)NimboRx::RunRoutine(AwaitToken(token, resumedAt, value));
    Frames(2);
    token->SetResult(8);
    // `SetResult` does not resume the routine itself; the next frame does, which makes it frame 3
    // after the two already run.
    EXPECT_EQ(resumedAt, 0);
    Frames(1);
    EXPECT_EQ(resumedAt, 3);
    EXPECT_EQ(value, 8);
}

TEST_F(WaitTokenTest, TheTaskCompletesWithTheTokenWhateverTheOutcome) {
    auto token = std::make_shared<IntToken>();
    runtime::Task<std::shared_ptr<IntToken>> task = CustomAwaiterWaitToken::GetAwaiter(*token);
    EXPECT_EQ(token->WaitTask(), task);  // one task while unfinished
    // The cast picks the overload for the base type. Its task yields a base pointer, hence the
    // comparison of raw addresses further down.
    runtime::Task<std::shared_ptr<WaitTokenBase<>>> baseTask =
        CustomAwaiterWaitToken::GetAwaiter(static_cast<WaitTokenBase<>&>(*token));
    EXPECT_FALSE(task.IsCompleted());
    token->Cancel();
    // A cancelled token still completes its task successfully; the outcome has to be read from the
    // token that the task returns.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), token);
    EXPECT_TRUE(task.Result()->IsCanceled());
    ASSERT_TRUE(baseTask.IsCompletedSuccessfully());
    EXPECT_EQ(baseTask.Result().get(), token.get());
    EXPECT_TRUE(token->WaitTask().IsCompletedSuccessfully());  // finished: completed at once
}

// `wait` and `ended` are references, so the caller's locals must live until the routine has ended.
engine::Routine AwaitTask(WaitForTaskEnd& wait, bool& ended) {
    co_await wait;
    ended = true;
}

TEST_F(WaitTokenTest, TaskEndWaitKeepsTheFaultAndLogsACancel) {
    runtime::CancellationTokenSource cancel;
    // Cancelled before the task is created, so the task ends as cancelled instead of returning 1.
    cancel.Cancel();
    WaitForTaskEnd canceled(runtime::Task<int>([] { return 1; }, cancel.Token()), true);
    WaitForTaskEnd faulted(runtime::Task<>([] { throw std::runtime_error("task failed"); }), true);
    // Blocks until both tasks have ended, so that a single frame is enough for the two routines
    // and the test does not depend on thread timing.
    canceled.Task<int>().Wait();
    faulted.Task().Wait();
    bool canceledEnded = false;
    bool faultedEnded = false;
    (void)NimboRx::RunRoutine(AwaitTask(canceled, canceledEnded));
    (void)NimboRx::RunRoutine(AwaitTask(faulted, faultedEnded));
    Frames(1);
    EXPECT_TRUE(canceledEnded);
    EXPECT_TRUE(faultedEnded);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Task Canceled"));
    // A cancel leaves only a log entry and no exception, whereas a fault is kept for the caller to
    // rethrow.
    EXPECT_EQ(canceled.Exception(), nullptr);
    ASSERT_NE(faulted.Exception(), nullptr);
    EXPECT_THROW(std::rethrow_exception(faulted.Exception()), std::runtime_error);
}

// ---- the older tokens ----

TEST_F(WaitTokenTest, OlderTokensKeepTheirOwnNamesAndRefusals) {
    using OldWaitToken::WaitToken;
    // Because of the using-declaration above, `WaitToken` means the older type throughout this
    // test.
    auto token = std::make_shared<WaitToken<>>();
    auto other = std::make_shared<WaitToken<>>();
    token->NotifyOtherWhenFinished(other);
    token->NotifyOtherWhenFinished(other);  // once
    int otherFinishes = 0;
    other->OnFinish([&](const auto&) { ++otherFinishes; });
    token->SetSuccess();
    token->SetSuccess();
    EXPECT_TRUE(token->IsSucceeded());
    EXPECT_TRUE(other->IsSucceeded());
    EXPECT_EQ(otherFinishes, 1);
    // The one refusal comes from the repeated `SetSuccess` on `token`. Passing the finish on to
    // `other` must not add another.
    EXPECT_EQ(log_.Count(LogKind::Error, "WaitToken finished, cannot set success!"), 1u);

    // The value 2 given at creation is final; a later SetResult is refused with its own text, not
    // the one for success.
    auto valued = WaitToken<int>::CreateSucceeded(2);
    valued->SetResult(3);
    EXPECT_EQ(valued->Result(), 2);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "WaitToken finished, cannot set result!"));

    // Built with false, the token has not started to wait until the flag is set by hand.
    auto follower = std::make_shared<WaitToken<int, int>>(false);
    EXPECT_FALSE(follower->IsStartedWait());
    follower->SetIsStartedWait(true);
    EXPECT_TRUE(follower->IsWaiting());
    // The other token has already finished, so the follower takes over its success and both values
    // within this call.
    follower->WaitOtherFinished(WaitToken<int, int>::CreateSucceeded(4, 5));
    EXPECT_TRUE(follower->IsSucceeded());
    EXPECT_EQ(follower->Result2(), 5);
}

}  // namespace
}  // namespace Nimbo::RxSystem::test

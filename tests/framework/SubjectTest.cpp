// Subjects: delivery order, exceptions, work requested during a delivery, refusals, disposal, and the bag of
// disposables.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/rx/DisposableAction.h"
#include "framework/rx/Disposables.h"
#include "framework/rx/GlobalStream.h"
#include "framework/rx/ObserverAction.h"
#include "framework/rx/Subject.h"
#include "framework/rx/Unit.h"
#include "tests/framework/RxFixture.h"

namespace Nimbo::RxSystem::test {
namespace {

using engine::LogKind;

// Gives each test a fresh int subject. Observers write into one shared journal as name plus value,
// so "a1" means that observer a received 1, and comparing the whole list checks the recipients,
// the order and the absence of extra calls together.
class SubjectTest : public RxTest {
protected:
    // The callback captures the fixture by pointer, so an observer made here must not be called
    // after the test has ended.
    std::shared_ptr<Observer<int>> Recorder(const std::string& name) {
        return std::make_shared<ObserverAction<int>>(
            [this, name](const int& v) { journal_.push_back(name + std::to_string(v)); });
    }
    std::shared_ptr<Subject<int>> subject_ = std::make_shared<Subject<int>>();
};

TEST_F(SubjectTest, DeliversInRegistrationOrderAndAThrowingObserverDoesNotStopTheOthers) {
    auto a = subject_->Subscribe(Recorder("a"));
    auto b = subject_->Subscribe(std::make_shared<ObserverAction<int>>([this](const int&) {
        journal_.push_back("b");
        // The entry is written before the throw to prove that b ran. The exception must be caught
        // for each observer separately: if it left the delivery loop, c would miss the value and
        // Emit would throw into the test.
        throw std::runtime_error("observer failed");
    }));
    auto c = subject_->Subscribe(Recorder("c"));
    subject_->Emit(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a1", "b", "c1"}));
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "observer failed")) << log_.Dump();
}

// What an observer does during a delivery, and what every observer then receives.
struct ReentrancyCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and use
    // only letters, digits or underscores.
    const char* name;
    // Runs inside the first observer's first delivery.
    std::function<void(Subject<int>&, std::vector<std::string>&, std::vector<DisposablePtr>&)> during;
    std::vector<std::string> expected;  // after Emit(1), Emit(2)
};

class SubjectReentrancyTest : public SubjectTest, public ::testing::WithParamInterface<ReentrancyCase> {};

TEST_P(SubjectReentrancyTest, RequestsDuringADeliveryRunAfterIt) {
    const ReentrancyCase& c = GetParam();
    // Index 0 is a's handle and index 1 is b's. The cases depend on these positions when they
    // dispose "self" or "other", so the two subscriptions below must keep their order.
    std::vector<DisposablePtr> handles;
    bool first = true;
    handles.push_back(subject_->Subscribe(std::make_shared<ObserverAction<int>>([&](const int& v) {
        journal_.push_back("a" + std::to_string(v));
        // The flag is cleared before the action runs, so the action happens once. Without it the
        // EmitAgain case would queue another 9 for each 9 delivered and never come to an end.
        if (std::exchange(first, false)) c.during(*subject_, journal_, handles);
    })));
    handles.push_back(subject_->Subscribe(Recorder("b")));
    subject_->Emit(1);
    subject_->Emit(2);
    EXPECT_EQ(journal_, c.expected);
}

// Does the same as Recorder, but takes the journal as an argument, because the cases below are
// built outside any fixture object.
std::shared_ptr<Observer<int>> Named(std::vector<std::string>& journal, const std::string& name) {
    return std::make_shared<ObserverAction<int>>(
        [&journal, name](const int& v) { journal.push_back(name + std::to_string(v)); });
}

// Each expected list opens with a1, b1: the request is made while a handles 1, but b still
// receives that 1, even when a has just disposed b's handle. The effect shows only afterwards, and
// Emit(2) tells who is still registered.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubjectReentrancyTest,
    ::testing::Values(
        ReentrancyCase{
            "UnsubscribeSelf",
            [](Subject<int>&, std::vector<std::string>&, std::vector<DisposablePtr>& h) { h[0]->Dispose(); },
            {"a1", "b1", "b2"}},
        ReentrancyCase{
            "UnsubscribeOther",
            [](Subject<int>&, std::vector<std::string>&, std::vector<DisposablePtr>& h) { h[1]->Dispose(); },
            {"a1", "b1", "a2"}},
        ReentrancyCase{"SubscribeNew",
                       [](Subject<int>& s, std::vector<std::string>& j, std::vector<DisposablePtr>& h) {
                           // The subscription waits for the end of the delivery, so c misses 1 and
                           // gets 2. The handle is returned at once all the same, before the
                           // registration has taken place.
                           h.push_back(s.Subscribe(Named(j, "c")));
                           EXPECT_NE(h.back(), nullptr);
                       },
                       {"a1", "b1", "a2", "b2", "c2"}},
        ReentrancyCase{"SubscribeNewAndDisposeAtOnce",
                       [](Subject<int>& s, std::vector<std::string>& j, std::vector<DisposablePtr>&) {
                           // The handle already works while its subscription is still waiting, so
                           // c receives neither 1 nor 2.
                           s.Subscribe(Named(j, "c"))->Dispose();
                       },
                       {"a1", "b1", "a2", "b2"}},
        ReentrancyCase{
            "EmitAgain",
            [](Subject<int>& s, std::vector<std::string>&, std::vector<DisposablePtr>&) { s.Emit(9); },
            {"a1", "b1", "a9", "b9", "a2", "b2"}},
        ReentrancyCase{"SubscribeThenEmit",
                       [](Subject<int>& s, std::vector<std::string>& j, std::vector<DisposablePtr>& h) {
                           h.push_back(s.Subscribe(Named(j, "c")));
                           s.Emit(9);  // queued behind the subscription: reaches c
                       },
                       {"a1", "b1", "a9", "b9", "c9", "a2", "b2", "c2"}},
        ReentrancyCase{"DisposeAfterEmit",
                       [](Subject<int>& s, std::vector<std::string>&, std::vector<DisposablePtr>&) {
                           // This 9 stands ahead of the disposal in the queue, so a and b still
                           // get it. The 8 behind it and the test's own Emit(2) reach nobody.
                           s.Emit(9);
                           s.Dispose();
                           s.Emit(8);  // queued behind the disposal: refused when it runs
                       },
                       {"a1", "b1", "a9", "b9"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Each emission reaches the observers registered when it starts, in their order, after every kind of
// change between emissions: adds, removals, a freed place taken again, an observer that is itself a
// subject, an observer with an empty callback, disposal.
TEST_F(SubjectTest, EachEmissionReachesTheObserversRegisteredWhenItStarts) {
    // Fixed places for the steps below: 0 is a, 1 is b and later d, 2 is c, 3 is the relay subject
    // and 4 is the observer with the empty callback.
    std::vector<DisposablePtr> handles(5);
    auto relay = std::make_shared<Subject<int>>();
    auto relayed = relay->Subscribe(Recorder("r"));
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // The steps build on each other and must stay in this order. Step n emits the value n, so the
    // digit names the step: the third gives a3, c3. A newcomer takes the place a removal has
    // freed, which is why d arrives between a and c and not at the end.
    const std::vector<Step> steps = {
        {"none", [] {}, {}},
        {"a b c",
         [&] {
             handles[0] = subject_->Subscribe(Recorder("a"));
             handles[1] = subject_->Subscribe(Recorder("b"));
             handles[2] = subject_->Subscribe(Recorder("c"));
         },
         {"a2", "b2", "c2"}},
        {"b removed", [&] { handles[1]->Dispose(); }, {"a3", "c3"}},
        {"d takes the freed place",
         [&] { handles[1] = subject_->Subscribe(Recorder("d")); },
         {"a4", "d4", "c4"}},
        {"a subject", [&] { handles[3] = subject_->Subscribe(relay); }, {"a5", "d5", "c5", "r5"}},
        {"an empty callback",
         [&] { handles[4] = subject_->Subscribe(std::make_shared<ObserverAction<int>>(nullptr)); },
         {"a6", "d6", "c6", "r6"}},
        {"a and the subject removed",
         [&] {
             // Removing the first and the fourth observer must not disturb the order of those
             // between them. The one with the empty callback stays registered and still leaves no
             // trace in the journal.
             handles[0]->Dispose();
             handles[3]->Dispose();
         },
         {"d7", "c7"}},
        {"disposed", [&] { subject_->Dispose(); }, {}},
    };
    int value = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Cleared after the change and before the emission, so that only this step's delivery is
        // compared.
        journal_.clear();
        subject_->Emit(++value);
        EXPECT_EQ(journal_, step.expected);
    }
}

TEST_F(SubjectTest, SubscribingOneObserverTwiceIsRefusedAlsoWhenQueued) {
    auto observer = Recorder("a");
    auto first = subject_->Subscribe(observer);
    // No delivery is running, so the refusal is known at once and shows as a null handle. Inside a
    // delivery the caller gets a handle first and the refusal comes later.
    EXPECT_EQ(subject_->Subscribe(observer), nullptr);
    EXPECT_EQ(log_.Count(LogKind::Error, "Cannot add an observer twice"), 1u);

    // Queued during a delivery: refused when the queue runs, and its handle still removes the observer.
    DisposablePtr queued;
    auto trigger = subject_->Subscribe(std::make_shared<ObserverAction<int>>([&](const int&) {
        // The check on the handle limits this to one attempt; otherwise each further emission
        // would queue another subscription.
        if (!queued) queued = subject_->Subscribe(observer);
    }));
    subject_->Emit(1);
    // The log now holds the direct refusal from above and the queued one.
    EXPECT_EQ(log_.Count(LogKind::Error, "Cannot add an observer twice"), 2u);
    ASSERT_NE(queued, nullptr);
    // The handle stands for the observer and not for the refused request, so disposing it ends the
    // original registration made through the first handle. The observer therefore gets 1 but not
    // 2.
    queued->Dispose();
    subject_->Emit(2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a1"}));
}

TEST_F(SubjectTest, DisposedSubjectRefusesEmissionsAndSubscriptions) {
    auto handle = subject_->Subscribe(Recorder("a"));
    subject_->Dispose();
    subject_->Dispose();  // harmless, logs nothing
    subject_->Emit(1);
    EXPECT_EQ(subject_->Subscribe(Recorder("b")), nullptr);
    handle->Dispose();  // after the subject: nothing to do
    EXPECT_TRUE(journal_.empty());
    // One error comes from the Emit and one from the refused Subscribe, which logs the same text.
    // The second Dispose() and the late handle add none.
    EXPECT_EQ(log_.Count(LogKind::Error, "Cannot Emit because disposed"), 2u) << log_.Dump();
}

TEST_F(SubjectTest, HandleDisposedTwiceUnsubscribesOnce) {
    auto observer = Recorder("a");
    auto handle = subject_->Subscribe(observer);
    handle->Dispose();
    auto again = subject_->Subscribe(observer);  // registered anew
    // Both handles refer to the same observer. If the old one still acted, it would remove the new
    // registration and the journal would stay empty.
    handle->Dispose();                           // the old handle is spent
    subject_->Emit(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a1"}));
}

TEST_F(SubjectTest, ASubjectSubscribedToAnotherReEmits) {
    auto relay = std::make_shared<Subject<int>>();
    // A subject is an observer as well, so it can be passed to Subscribe directly: 5 goes from the
    // outer subject to the relay and from there to r.
    auto link = subject_->Subscribe(relay);
    auto h = relay->Subscribe(Recorder("r"));
    subject_->Emit(5);
    EXPECT_EQ(journal_, (std::vector<std::string>{"r5"}));
}

TEST_F(SubjectTest, AnObserverThatDropsTheLastOwnerEndsTheDelivery) {
    std::shared_ptr<Subject<int>> owner = std::make_shared<Subject<int>>();
    // A weak pointer, so that watching the subject does not keep it alive.
    std::weak_ptr<Subject<int>> watch = owner;
    auto a = owner->Subscribe(std::make_shared<ObserverAction<int>>([&](const int& v) {
        journal_.push_back("a" + std::to_string(v));
        owner->Emit(v + 1);  // queued: dropped with the subject
        // Destroys the subject from inside its own Emit. After the observer returns, the delivery
        // loop may no longer touch any member of the subject. The queued Emit has to stand before
        // this line, since the pointer is empty afterwards.
        owner.reset();
        journal_.push_back(watch.expired() ? "gone" : "alive");  // the running observer still lives
    }));
    auto b = owner->Subscribe(Recorder("b"));
    owner->Emit(1);
    // There is no b1, because the delivery stops with the subject, and no a2, because the queue is
    // gone with it.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a1", "gone"}));
    a->Dispose();  // the handles outlive the subject harmlessly
    b->Dispose();
}

TEST_F(SubjectTest, AnObserverThatDropsTheLastOwnerInAQueuedDeliveryEndsBothDeliveries) {
    // Allocated apart from its owners' count, so that the address sanitizer sees any touch after its end.
    std::shared_ptr<Subject<int>> owner(new Subject<int>());
    std::weak_ptr<Subject<int>> watch = owner;
    auto a = owner->Subscribe(std::make_shared<ObserverAction<int>>([&](const int& v) {
        journal_.push_back("a" + std::to_string(v));
        // The value 1 goes to a and b as usual and leaves 2 and 3 in the queue. Only when 2
        // reaches a is the owner dropped, so the subject ends while the queue is being worked off.
        if (v == 1) {
            owner->Emit(2);  // queued: delivered by the drain after this delivery, inside the same Emit
            owner->Emit(3);  // queued behind it: dropped with the subject
            return;
        }
        owner.reset();
        journal_.push_back(watch.expired() ? "gone" : "alive");
    }));
    auto b = owner->Subscribe(Recorder("b"));
    owner->Emit(1);
    // b1 shows that the first delivery was completed. The missing b2 and a3 show that the second
    // delivery and the rest of the queue ended with the subject.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a1", "b1", "a2", "gone"}));
    a->Dispose();
    b->Dispose();
}

TEST_F(SubjectTest, ValueLessSubjectDeliversAndQueuesAlike) {
    auto ping = std::make_shared<Subject<>>();
    int calls = 0;
    auto h = ping->Subscribe(std::make_shared<ObserverAction<>>([&] {
        // Only the first call emits again, so the total is 2: the outer emission and the queued
        // one.
        if (++calls == 1) ping->Emit();  // queued behind this delivery
    }));
    ping->Emit();
    EXPECT_EQ(calls, 2);
}

class SubjectBeforeDispatcherTest : public SubjectTest {
protected:
    // Keeps the fixture's set-up from starting the dispatcher. The test has to see the time before
    // there is a main thread, and calls StartDispatcher() itself.
    bool StartsDispatcher() const override { return false; }
};

TEST_F(SubjectBeforeDispatcherTest, MainThreadEmissionsWaitForTheDispatchersFirstFrame) {
    auto h = subject_->Subscribe(Recorder("a"));
    // The false argument lifts the tie to the main thread that the default subject has.
    auto anyThread = std::make_shared<Subject<int>>(false);
    auto h2 = anyThread->Subscribe(Recorder("any"));
    EXPECT_FALSE(NimboRx::IsMainThread());
    subject_->Emit(1);
    anyThread->Emit(2);  // delivers on the emitting thread: at once
    EXPECT_EQ(journal_, (std::vector<std::string>{"any2"}));
    // Starting the dispatcher makes this the main thread but delivers nothing yet: the journal
    // still has one entry until a frame has run.
    StartDispatcher();
    EXPECT_TRUE(NimboRx::IsMainThread());
    EXPECT_EQ(journal_.size(), 1u);
    Frames(1);
    // The order is the reverse of the two Emit calls, because the waiting value arrives only with
    // the frame.
    EXPECT_EQ(journal_, (std::vector<std::string>{"any2", "a1"}));
}

// The owner a later subsystem provides, as GlobalStream expects it.
struct FakeMoneyDI {
    // GlobalStream takes the owner as a template argument and picks up this static member from it,
    // so the member name must match the stream's.
    static inline std::shared_ptr<Subject<int>> onTransaction = std::make_shared<Subject<int>>();
};

TEST_F(SubjectTest, GlobalStreamHandsOutTheOwnersSubjectAsAnObservable) {
    // The stream is typed as an Observable, which offers subscribing only; values are emitted
    // through the owner's own subject.
    std::shared_ptr<Observable<int>> stream = GlobalStream::Money::onTransaction<FakeMoneyDI>();
    auto h = stream->Subscribe(Recorder("money"));
    FakeMoneyDI::onTransaction->Emit(3);
    EXPECT_EQ(journal_, (std::vector<std::string>{"money3"}));
    static_assert(Unit::Default == Unit{});
    // Unit has just one value, so a constant hash keeps equal values on equal hashes.
    EXPECT_EQ(std::hash<Unit>{}(Unit::Default), 0u);
    EXPECT_EQ(Unit::Default.ToString(), "()");
}

// ---- Disposables ----

class DisposablesTest : public RxTest {
protected:
    // Writes its name when disposed, so the journal shows which members were reached and in what
    // order.
    DisposablePtr Counting(const std::string& name) {
        return std::make_shared<DisposableAction>([this, name] { journal_.push_back(name); });
    }
    Disposables bag_;
};

TEST_F(DisposablesTest, KeepsMembersOnceAndDisposesThemInOrder) {
    auto a = Counting("a");
    EXPECT_TRUE(bag_.Add(a));
    EXPECT_FALSE(bag_.Add(a));
    EXPECT_FALSE(bag_.Add(nullptr));
    // AddTo returns the disposable it was given, so a new one can be put in the bag and kept in
    // one expression.
    auto b = DisposableExtension::AddTo(Counting("b"), bag_);
    EXPECT_TRUE(bag_.Contains(b));
    // Only a and b count; the repeated a and the null were refused with false.
    EXPECT_EQ(bag_.Count(), 2);
    bag_.Dispose();
    EXPECT_EQ(journal_, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(bag_.Count(), 0);
    EXPECT_TRUE(bag_.Add(Counting("c")));  // usable after a disposal
    EXPECT_EQ(bag_.Count(), 1);
}

TEST_F(DisposablesTest, AThrowingMemberEndsTheSweepAndLeavesTheBagAsItWas) {
    bag_.Add(Counting("a"));
    bag_.Add(std::make_shared<DisposableAction>([] { throw std::runtime_error("dispose failed"); }));
    bag_.Add(Counting("c"));
    // The exception reaches the caller and c is not disposed, unlike a subject's delivery, which
    // goes on after a throwing observer.
    EXPECT_THROW(bag_.Dispose(), std::runtime_error);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a"}));
    // The bag is emptied only after a full sweep, so all three members remain, including a, which
    // has already been disposed.
    EXPECT_EQ(bag_.Count(), 3);
}

}  // namespace
}  // namespace Nimbo::RxSystem::test

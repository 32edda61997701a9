#include "runtime/Callback.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/MulticastCallback.h"

namespace {

using runtime::Callback;
using runtime::CallbackIdentity;
using runtime::MulticastCallback;

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void HitTwice() { hits += 2; }
    int Peek() const { return hits; }
    virtual void Virtual() { hits += 10; }
    virtual ~Counter() = default;
};

struct Other {
    int pad = 0;
};
// The Counter part does not start at the object's address, so base and derived pointers differ.
struct Derived : Other, Counter {
    void Virtual() override { hits += 100; }
};

int gFreeCalls = 0;
void FreeA() {
    ++gFreeCalls;
}
void FreeB() {
    gFreeCalls += 2;
}

TEST(Callback, IdentityFollowsTargetAndMethodFunctionOrInstance) {
    Counter x;
    Counter y;
    Derived d;
    const auto lambda = [] {};
    const Callback<void()> closure = lambda;
    const Callback<void()> closureCopy = closure;  // NOLINT(performance-unnecessary-copy-initialization)
    struct Case {
        const char* name;
        Callback<void()> a;
        Callback<void()> b;
        bool equal;
    };
    const Case cases[] = {
        {"same target and method", {&x, &Counter::Hit}, {&x, &Counter::Hit}, true},
        {"same target, other method", {&x, &Counter::Hit}, {&x, &Counter::HitTwice}, false},
        {"other target, same method", {&x, &Counter::Hit}, {&y, &Counter::Hit}, false},
        {"derived and base pointer to one object",
         {&d, &Counter::Hit},
         {static_cast<Counter*>(&d), &Counter::Hit},
         true},
        {"virtual method as written", {&d, &Counter::Virtual}, {&d, &Derived::Virtual}, false},
        {"same free function", &FreeA, FreeA, true},
        {"other free function", &FreeA, &FreeB, false},
        {"copies of one closure", closure, closureCopy, true},
        {"two closures of one lambda", lambda, lambda, false},
        {"empty and empty", {}, nullptr, true},
        {"empty and a function", {}, &FreeA, false},
        {"a method and a closure under its identity",
         {&x, &Counter::Hit},
         Callback<void()>::WithIdentity(Callback<void()>(&x, &Counter::Hit).Identity(), [] {}),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
        if (c.equal) {
            EXPECT_EQ(std::hash<Callback<void()>>{}(c.a), std::hash<Callback<void()>>{}(c.b)) << c.name;
        }
    }
    // The target and the identity survive the target's death: comparing never touches it.
    Callback<void()> dangling;
    {
        Counter gone;
        dangling = Callback<void()>(&gone, &Counter::Hit);
    }
    EXPECT_FALSE(dangling == Callback<void()>(&x, &Counter::Hit));
    EXPECT_TRUE(dangling.HasTarget());
    EXPECT_EQ(Callback<void()>(&d, &Counter::Hit).Target(),
              static_cast<const void*>(static_cast<Counter*>(&d)));
    EXPECT_FALSE(Callback<void()>(&FreeA).HasTarget());
    EXPECT_EQ(Callback<void()>(&FreeA).Identity().GetKind(), CallbackIdentity::Kind::Function);
}

TEST(Callback, InvokesTheTargetFunctionOrClosure) {
    Derived d;
    Callback<void()>(&d, &Counter::Hit)();
    Callback<void()>(&d, &Counter::Virtual)();  // dispatches to the override
    EXPECT_EQ(d.hits, 101);
    const Counter& constView = d;
    EXPECT_EQ((Callback<int()>(&constView, &Counter::Peek)()), 101);

    gFreeCalls = 0;
    Callback<void()>{FreeB}();
    EXPECT_EQ(gFreeCalls, 2);

    // A closure's state is shared by its copies, as they are one callback.
    Callback<int(int)> accumulate = [total = 0](int add) mutable { return total += add; };
    const Callback<int(int)> copy = accumulate;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(accumulate(3), 3);
    EXPECT_EQ(copy(4), 7);

    // Arguments and results convert as for a direct call.
    const Callback<std::string(const std::string&, int)> repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    EXPECT_EQ(repeat("ab", 3), "ababab");
}

// Small function objects live inside each callback, larger or non-trivial ones on the heap: either way a
// copy calls the same function after the callback it came from is gone, and keeps its identity.
template <class Make>
void ExpectCopyOutlivesItsSource(Make make, int argument, int expected) {
    std::optional<Callback<int(int)>> source(make());
    const Callback<int(int)> copy = *source;
    const Callback<int(int)> again = copy;  // NOLINT(performance-unnecessary-copy-initialization)
    source.reset();
    EXPECT_EQ(copy(argument), expected);
    EXPECT_EQ(again(argument), expected);
    EXPECT_EQ(copy, again);
    EXPECT_NE(copy, Callback<int(int)>(make()));
}

TEST(Callback, ClosuresOfEveryKindOutliveTheCallbackTheyWereCopiedFrom) {
    int total = 10;
    ExpectCopyOutlivesItsSource([&] { return Callback<int(int)>([&total](int a) { return total + a; }); }, 1, 11);
    ExpectCopyOutlivesItsSource([] { return Callback<int(int)>([b = 5, s = 3](int a) { return b + a * s; }); },
                                2, 11);
    const int x = 1;
    const int y = 2;
    const int z = 3;
    ExpectCopyOutlivesItsSource(
        [&] { return Callback<int(int)>([px = &x, py = &y, pz = &z](int a) { return a + *px + *py + *pz; }); },
        4, 10);
    ExpectCopyOutlivesItsSource(
        [] { return Callback<int(int)>([word = std::string("three")](int a) { return a + static_cast<int>(word.size()); }); },
        1, 6);
}

TEST(Callback, RegistriesFindAFreshlyMadeEqualCallback) {
    // How the event bus keys its listeners: a payload-less callback registered under its own identity
    // through a wrapper taking the payload, then removed with a newly made callback.
    Counter view;
    std::unordered_set<CallbackIdentity> listeners;
    std::vector<Callback<void(const std::any&)>> calls;
    const auto add = [&](const Callback<void()>& cb) {
        if (listeners.insert(cb.Identity()).second) {
            calls.push_back(Callback<void(const std::any&)>::WithIdentity(cb.Identity(),
                                                                          [cb](const std::any&) { cb(); }));
        }
    };
    add({&view, &Counter::Hit});
    add({&view, &Counter::Hit});  // same method and object: counted once
    for (const auto& call : calls) call(std::any(101));
    EXPECT_EQ(view.hits, 1);
    EXPECT_EQ(calls.front().Identity(), Callback<void()>(&view, &Counter::Hit).Identity());
    EXPECT_EQ(listeners.erase(Callback<void()>(&view, &Counter::Hit).Identity()), 1u);
}

TEST(MulticastCallback, AppendsInOrderAndRemovesTheLastEqualOccurrence) {
    std::string trace;
    const Callback<void(char)> a = [&trace](char c) { trace += std::string("a") + c; };
    const Callback<void(char)> b = [&trace](char c) { trace += std::string("b") + c; };
    MulticastCallback<void(char)> chain;
    EXPECT_TRUE(chain.Invoke('x').empty()) << "an empty chain does nothing";
    chain += a;
    chain += b;
    chain += a;
    chain += nullptr;  // adding an empty callback changes nothing
    EXPECT_EQ(chain.Count(), 3u);
    EXPECT_TRUE(chain.Invoke('1').empty());
    EXPECT_EQ(trace, "a1b1a1");

    trace.clear();
    chain -= a;  // the last a goes: a, b stay in that order
    EXPECT_TRUE(chain.Invoke('2').empty());
    EXPECT_EQ(trace, "a2b2");

    chain -= Callback<void(char)>([](char) {});  // an unequal callback removes nothing
    chain -= a;
    chain -= b;
    EXPECT_TRUE(chain.IsEmpty());
    chain -= b;  // removing from an empty chain is harmless
    EXPECT_FALSE(chain.Contains(a));
}

TEST(MulticastCallback, InvocationRunsOverASnapshotAndKeepsEveryException) {
    MulticastCallback<void()> chain;
    std::string trace;
    Callback<void()> late = [&trace] { trace += "L"; };
    Callback<void()> second;
    const Callback<void()> first = [&] {
        trace += "1";
        chain -= second;  // removed during the call: still runs in this invocation
        chain += late;    // added during the call: runs from the next invocation on
    };
    second = [&trace] {
        trace += "2";
        throw std::runtime_error("second failed");
    };
    const Callback<void()> third = [&trace] {
        trace += "3";
        throw 42;
    };
    chain += first;
    chain += second;
    chain += third;

    const auto errors = chain.Invoke();
    EXPECT_EQ(trace, "123");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THROW(std::rethrow_exception(errors[0]), std::runtime_error);
    EXPECT_THROW(std::rethrow_exception(errors[1]), int);

    trace.clear();
    int handled = 0;
    chain.InvokeEach([&handled](const std::exception_ptr&) { ++handled; });
    EXPECT_EQ(trace, "13L");
    EXPECT_EQ(handled, 1);
}

TEST(MulticastCallback, ServesAsACallersCallbackVariable) {
    // A waiter appends itself to a caller's callback variable; the variable then calls the previous
    // callbacks first and the waiter last.
    std::string trace;
    MulticastCallback<void()> onDone = Callback<void()>([&trace] { trace += "caller "; });
    bool invoked = false;
    onDone += [&invoked] { invoked = true; };
    EXPECT_TRUE(onDone.Invoke().empty());
    EXPECT_TRUE(invoked);
    EXPECT_EQ(trace, "caller ");
}

}  // namespace

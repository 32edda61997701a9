// Subscribe helpers (until an engine object is destroyed, once, wait for the next emission), observable
// variables and button-click tokens.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "framework/rx/ButtonExtension.h"
#include "framework/rx/DisposableAction.h"
#include "framework/rx/Subject.h"
#include "framework/rx/SubscribeExtension.h"
#include "framework/rx/VariableRx.h"
#include "tests/framework/RxFixture.h"

namespace Nimbo::RxSystem::test {
namespace {

using engine::LogKind;
using S = SubscribeExtension;

class SubscribeTest : public RxTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the owner object is created in the environment it
        // prepares.
        RxTest::SetUp();
        owner_ = engine::SceneObject::Create("Owner");
    }
    // Returns a bare callback and not an observer, because the helpers under test wrap it
    // themselves.
    ActionFor<int> Note(const std::string& name) {
        return [this, name](const int& v) { journal_.push_back(name + std::to_string(v)); };
    }
    std::shared_ptr<Subject<int>> subject_ = std::make_shared<Subject<int>>();
    engine::Ref<engine::SceneObject> owner_;
};

// Any observable: records its one observer and how often the handle was disposed.
class ProbeObservable final : public Observable<int> {
public:
    // A second subscription would replace the first observer. The handle holds a plain pointer to
    // this object, so it must not be disposed after the probe is gone.
    DisposablePtr Subscribe(std::shared_ptr<Observer<int>> observer) override {
        observer_ = std::move(observer);
        return std::make_shared<DisposableAction>([this] {
            ++disposals;
            observer_.reset();
        });
    }
    void Emit(int value) {
        // The local copy keeps the observer alive during the call, even if the callback disposes
        // the handle and so resets the member.
        if (auto o = observer_) o->Emit(value);
    }
    int disposals = 0;

private:
    std::shared_ptr<Observer<int>> observer_;
};

TEST_F(SubscribeTest, UntilDestroyRefusesADeadObjectAndEndsWhenTheObjectIsFoundDestroyed) {
    engine::Ref<engine::SceneObject> dead = engine::SceneObject::Create("Dead");
    engine::DestroyImmediate(dead);
    // A destroyed object and a null one are treated alike: each call returns null and logs the
    // same error, hence the count of 2.
    EXPECT_EQ(S::SubscribeUntilDestroy(subject_, Note("never"), dead), nullptr);
    EXPECT_EQ(S::SubscribeOnceUntilDestroy(subject_, Note("never"), nullptr), nullptr);
    EXPECT_EQ(log_.Count(LogKind::Error, "Cannot subscribe with object null!"), 2u);

    auto handle = S::SubscribeUntilDestroy(subject_, Note("live"), owner_);
    ASSERT_NE(handle, nullptr);
    subject_->Emit(1);
    // Destroy takes effect only with the frame that follows, unlike DestroyImmediate above.
    engine::Destroy(owner_);
    Frames(1);
    subject_->Emit(2);  // the object is gone before any scene load: not called, subscription ended
    // The handler removed the registration: another record of the same handle is accepted.
    NimboRx::DisposeWhenObjectDestroyed(handle, owner_);
    subject_->Emit(3);
    EXPECT_EQ(journal_, (std::vector<std::string>{"live1"}));
}

TEST_F(SubscribeTest, UntilDestroyEndsAtTheSceneLoadAfterTheObjectDied) {
    // The probe counts disposals, which a Subject does not show. Nothing is emitted after the
    // object dies, so the scene load is the only thing left that can end the subscription.
    ProbeObservable probe;
    int calls = 0;
    auto handle = S::SubscribeUntilDestroy(
        probe, [&](const int&) { ++calls; }, owner_);
    probe.Emit(1);
    engine::Destroy(owner_);
    Frames(1);
    EXPECT_EQ(probe.disposals, 0);
    engine::Scenes::Load("Other");
    EXPECT_EQ(probe.disposals, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SubscribeTest, OnceHelpersRunTheCallbackOnlyOnce) {
    auto once = S::SubscribeOnce(subject_, [this](const int& v) {
        journal_.push_back("once" + std::to_string(v));
        subject_->Emit(v + 1);  // queued after this delivery: does not reach this subscription
    });
    auto every = S::Subscribe(subject_, Note("every"));
    auto onceAlive = S::SubscribeOnceUntilDestroy(subject_, Note("owner"), owner_);
    subject_->Emit(1);
    subject_->Emit(5);
    // The nested Emit(2) runs after all three have received 1. By then both once-subscriptions are
    // spent, so 2 and 5 reach only the permanent one.
    EXPECT_EQ(journal_, (std::vector<std::string>{"once1", "every1", "owner1", "every2", "every5"}));
}

TEST_F(SubscribeTest, WaitEmitGetsTheNextEmissionOnly) {
    auto never = S::WaitEmit(std::make_shared<Subject<int>>());
    auto next = S::WaitEmit(subject_);
    auto ping = std::make_shared<Subject<>>();
    auto pinged = S::WaitEmit(ping);
    subject_->Emit(4);
    // The token already holds 4. A second value must not even be tried on it, or the "cannot set
    // result" error checked below would appear.
    subject_->Emit(6);
    ping->Emit();
    EXPECT_FALSE(never->IsFinished());
    ASSERT_TRUE(next->HasResulted());
    EXPECT_EQ(next->Result(), 4);
    EXPECT_TRUE(pinged->HasResulted());
    EXPECT_FALSE(log_.ContainsSubstring(LogKind::Error, "cannot set result"));

    // Until-destroy: the object is looked at only when the emission comes.
    auto withoutObject = S::WaitEmitUntilDestroy(subject_, nullptr);
    auto withObject = S::WaitEmitUntilDestroy(subject_, owner_);
    EXPECT_FALSE(withoutObject->IsFinished());
    // One emission settles both waits: the one without an object is cancelled, the one with a live
    // owner gets 7.
    subject_->Emit(7);
    EXPECT_TRUE(withoutObject->IsCanceled());
    EXPECT_EQ(withObject->Result(), 7);

    auto disposed = std::make_shared<Subject<int>>();
    disposed->Dispose();
    EXPECT_FALSE(S::WaitEmit(disposed)->IsFinished());  // refused: never finishes
}

TEST_F(SubscribeTest, VariableEmitsEveryAssignmentAndNeverReplays) {
    IntRx hp;
    EXPECT_EQ(static_cast<int>(hp), 0);
    auto early = hp.Subscribe(Note("hp"));
    hp.SetValue(3);
    // Assigning an equal value emits again, so listeners must not take a call as proof of a
    // change.
    hp.SetValue(3);
    auto late = hp.Subscribe(Note("late"));  // not told the current value
    EXPECT_EQ(journal_, (std::vector<std::string>{"hp3", "hp3"}));
    hp.SetValue(4);
    // Both subscribers get 4, the earlier one first, so the last entry belongs to the late one.
    EXPECT_EQ(journal_.back(), "late4");

    FloatRx speed;
    speed.SetValue(1.5f);
    const float read = speed;
    EXPECT_FLOAT_EQ(read, 1.5f);
    BoolRx flag;
    int flips = 0;
    auto h = flag.SubscribeUntilDestroy([&](const bool&) { ++flips; }, owner_);
    flag.SetValue(true);
    EXPECT_TRUE(static_cast<bool>(flag));
    EXPECT_EQ(flips, 1);
}

TEST_F(SubscribeTest, ClickTokensFinishOnOneClickForEveryWaiter) {
    auto button = std::make_shared<FakeButton>();
    auto first = ButtonExtension::WaitClick(button);
    auto second = ButtonExtension::WaitClick(button);
    EXPECT_EQ(button->ListenerCount(), 2u);
    // One click gives each waiter its result and removes both listeners, so each token is set only
    // once.
    button->Click();
    EXPECT_TRUE(first->HasResulted());
    EXPECT_TRUE(second->HasResulted());
    EXPECT_EQ(button->ListenerCount(), 0u);
    button->Click();  // nothing left listening: no refusal logged
    EXPECT_FALSE(log_.ContainsSubstring(LogKind::Error, "cannot set result"));

    auto gone = ButtonExtension::WaitClick(button);
    button->Destroy();
    // Destroying the button neither completes nor cancels the token, so code waiting on it has to
    // handle that case on its own.
    EXPECT_FALSE(gone->IsFinished());
}

}  // namespace
}  // namespace Nimbo::RxSystem::test

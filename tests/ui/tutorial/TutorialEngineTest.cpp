// The tutorial engine: the table and its index errors, the completion store and its survival across a
// restart, the motor's checks, states and misuse, the running slot and the index order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "engine/Scenes.h"
#include "framework/rx/SubscribeExtension.h"
#include "tests/ui/tutorial/TutorialFixture.h"
#include "ui/tutorial/TutorialDI.h"
#include "ui/tutorial/TutorialMotorManager.h"
#include "ui/tutorial/TutorialTable.h"

namespace Nimbo::TutorialSystem::test {
namespace {

using engine::LogKind;
using Strings = std::vector<std::string>;

// Turns an exception into its message so a test can compare the text directly. A call that returns
// normally gives "nothing thrown", which then shows up in the failed comparison; a thrown type
// outside std::exception is not caught here.
std::string Thrown(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST_F(TutorialTest, TheTableIndexesStepsByCategoryAndReportsItsHoles) {
    // Index 1 of home is claimed twice and index 2 by no row, so this one table yields one error
    // of each kind, while the single pegfall row yields none. That is where the total of 2 below
    // comes from.
    WriteTable({"home,welcome,0", "home,shop,1", "home,again,1", "home,wheel,3", "pegfall,hammer,0"});
    EXPECT_EQ(TutorialTable::GetRowByIndex("home", 1)->id, "shop") << "the first row keeps the place";
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Duplicate tutorial index: home - again")) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Tutorial category home has no step at index 2: its steps after it never "
                                              "start"))
        << log_.Dump();
    EXPECT_EQ(TutorialTable::GetRowByIndex("home", 2), nullptr);
    EXPECT_EQ(TutorialTable::GetRowByIndex("pegfall", 0)->id, "hammer");
    // The count follows several lookups, among them the empty place at index 2. It stays at 2
    // because the holes are reported when the index is built, not each time a lookup lands on one.
    EXPECT_EQ(log_.CountKind(LogKind::Error), 2u) << "the index is built once";

    // Kept after the count, because asking for an unknown category logs an error of its own and
    // would raise the total to 3.
    EXPECT_EQ(TutorialTable::GetRowByIndex("nope", 0), nullptr);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Row not found with category: nope"));

    // A step behind the hole is still found by its id and keeps the index written in its row. An
    // empty id gives -1, whereas a null or unlisted id throws.
    EXPECT_EQ(TutorialTable::GetTutorialIndex("home", "wheel"), 3);
    EXPECT_EQ(TutorialTable::GetTutorialIndex("home", ""), -1);
    EXPECT_EQ(Thrown([] { (void)TutorialTable::GetTutorialIndex("home", std::nullopt); }),
              "Cannot get tutorial index of null");
    EXPECT_EQ(Thrown([] { (void)TutorialTable::GetTutorialIndex("home", "ghost"); }), "Row not found: home - ghost");
}

TEST_F(TutorialTest, TheShippedTableLoadsCleanly) {
    config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
    // The root is changed first and the engine restarted afterwards, so that the new engine reads
    // the shipped folder rather than the one this fixture started with.
    Restart();
    // A capture of its own, created after the restart, so the zero counts below concern the
    // loading of the table and not what was logged earlier.
    engine::LogCapture log;
    ASSERT_TRUE(TutorialTable::Main() != nullptr);
    EXPECT_FALSE(TutorialTable::Rows().empty());
    EXPECT_FALSE(TutorialTable::DictIndexToRow().empty());
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
    EXPECT_EQ(log.CountKind(LogKind::Warning), 0u) << log.Dump();
}

TEST_F(TutorialTest, CompletionsAreStoredForGoodAndSurviveARestart) {
    WriteTable({"home,a,0", "home,b,1", "home,c,2"});
    Strings events;
    auto sub = RxSystem::SubscribeExtension::Subscribe(
        TutorialDI::onTutorialCompleted(), [&](const OnTutorialCompletedData& d) { events.push_back(d.category + "/" + d.id); });

    EXPECT_EQ(TutorialDI::GetMaxTutorialIndexCompleted("home"), -1);
    EXPECT_EQ(TutorialDI::GetNextTutorialId("home"), "a");
    // b is completed before a on purpose. The highest completed index is then 1 whatever the
    // order, and the next step is c at index 2, just as -1 led to a at index 0.
    TutorialDI::SetTutorialCompletedSilent("home", "b");
    TutorialDI::SetTutorialCompleted("a");  // the default category
    TutorialDI::SetTutorialCompleted("home", "a");
    // The silent completion of home/b is absent: it stores the record but raises no event.
    EXPECT_EQ(events, (Strings{"default/a", "home/a"}));
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("home", "a"));
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("a"));
    // Without a category the lookup goes to "default", so the b stored under home does not count.
    EXPECT_FALSE(TutorialDI::IsTutorialCompleted("b"));
    // The list keeps the order of completion, not that of the table.
    EXPECT_EQ(TutorialDI::GetListTutorialCompleted("home"), (Strings{"b", "a"}));
    EXPECT_EQ(TutorialDI::GetMaxTutorialIndexCompleted("home"), 1);
    EXPECT_EQ(TutorialDI::GetNextTutorialId("home"), "c");
    EXPECT_TRUE(TutorialDI::GetListTutorialCompleted("nothing").empty());
    EXPECT_EQ(TutorialDI::GetHashSetTutorialCompleted("nothing").Count(), 0u);

    // The stored form: "tutorial"/"listCompleted"/<category>/<id>, id nodes without a value.
    std::shared_ptr<SaveGameSystem::SGNode> id;
    ASSERT_TRUE((*TutorialDI::ListCompleted())["home"]->TryGetChild("b", id));
    EXPECT_EQ(id->GetNodeType(), SaveGameSystem::NodeType::Undefined);
    // The subscriber writes into a local of this test, so the subscription is ended before that
    // local can go away.
    sub->Dispose();

    Restart();
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("home", "a"));
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("home", "b"));
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("default", "a"));
    EXPECT_FALSE(TutorialDI::IsTutorialCompleted("home", "c"));
    EXPECT_EQ(TutorialDI::GetNextTutorialId("home"), "c");
}

TEST_F(TutorialTest, AMotorThatFailsItsChecksTurnsItselfOffAndCallsNoHook) {
    WriteTable({"home,a,0"});
    // "done" has no row in the table, only a stored completion. That alone is enough to turn its
    // motor off without an error in the last case.
    TutorialDI::SetTutorialCompletedSilent("home", "done");
    // Holds the registration of home - a during the loop, which makes the third case a duplicate.
    Ref<PlainMotor> first = MakeMotor<PlainMotor>("home", "a");
    struct Case {
        const char* category;
        const char* id;
        const char* error;  // none: silent
    };
    const Case cases[] = {
        {"", "x", "TutorialMotor category empty"},
        {"home", "", "TutorialMotor id empty"},
        {"home", "a", "Duplicate tutorial motor with id: home - a"},
        {"home", "done", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.id);
        // Each case counts its errors from zero, so the refusal of one case cannot satisfy the
        // check of the next.
        log_.Clear();
        Ref<PlainMotor> motor = MakeMotor<PlainMotor>(c.category, c.id);
        // In the first pass this frame also runs the start hook of the first motor, which puts
        // a:startValid into the journal checked after the loop.
        Step();
        EXPECT_FALSE(motor->Owner().ActiveSelf());
        EXPECT_FALSE(motor->IsValid());
        EXPECT_EQ(log_.CountKind(LogKind::Error), c.error ? 1u : 0u) << log_.Dump();
        if (c.error) {
            EXPECT_TRUE(log_.Contains(LogKind::Error, c.error)) << log_.Dump();
        }
        // A refused duplicate leaving takes nothing of the first motor's registration.
        engine::DestroyImmediate(&motor->Owner());
    }
    EXPECT_EQ(MotorJournal(), (Strings{"a:awake", "a:startValid"})) << "only the valid motor's hooks ran";
    EXPECT_TRUE(TutorialMotorManager::IsContainsMotor("home", "a"));
    // Starting still works after the duplicate was destroyed, so its departure left the first
    // motor registered and able to take the running slot.
    first->StartMotor();
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), first.Get());
}

TEST_F(TutorialTest, ACompletedStepIsSilentInEveryLaterRun) {
    WriteTable({"home,a,0"});
    Ref<PlainMotor> motor = MakeMotor<PlainMotor>("home", "a");
    motor->StartMotor();
    motor->Finish();
    // The second pass restarts after a run that completed nothing, so the record must also outlive
    // a run that did not write it.
    for (int run = 0; run < 2; ++run) {
        Restart();
        Ref<PlainMotor> again = MakeMotor<PlainMotor>("home", "a");
        Step();
        EXPECT_FALSE(again->Owner().ActiveSelf());
        // Restart empties the journal, so an empty one here means that no hook of the new motor
        // ran.
        EXPECT_TRUE(MotorJournal().empty());
        EXPECT_EQ(log_.CountKind(LogKind::Error), 0u) << log_.Dump();
        // Started by hand anyway: refused, the step does not run again.
        again->StartMotor();
        EXPECT_TRUE(log_.Contains(LogKind::Error, "Cannot start tutorial motor because it is not valid: home - a"));
        EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
        // The refusal just provoked must not reach the next pass, which expects no errors at all.
        log_.Clear();
    }
}

TEST_F(TutorialTest, StepsOfACategoryRunInTableOrder) {
    WriteTable({"home,a,0", "home,b,1", "home,c,2"});
    // Created in reverse table order, so a starting first cannot be a result of creation order.
    Ref<IndexMotor> c = MakeMotor<IndexMotor>("home", "c");
    Ref<IndexMotor> b = MakeMotor<IndexMotor>("home", "b");
    Ref<IndexMotor> a = MakeMotor<IndexMotor>("home", "a");
    Step();
    EXPECT_TRUE(a->IsStarted());
    EXPECT_FALSE(b->IsStarted());
    EXPECT_FALSE(c->IsStarted());
    EXPECT_TRUE(log_.Contains(LogKind::Log, "Start Tutorial Motor: home - a"));

    // b starts inside a's completion, before the frame goes on.
    a->Finish();
    EXPECT_TRUE(b->IsStarted());
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), b.Get());
    EXPECT_FALSE(c->IsStarted());
    // This completes a and b but leaves c unfinished, so c is the next step of the coming run.
    b->Finish();

    Restart();
    Ref<IndexMotor> c2 = MakeMotor<IndexMotor>("home", "c");
    Ref<IndexMotor> a2 = MakeMotor<IndexMotor>("home", "a");
    // Checked before any Step: the completed motor is switched off while it is being created. c2
    // has a valid turn but waits for its start hook in the next frame.
    EXPECT_FALSE(a2->Owner().ActiveSelf()) << "completed in the earlier run";
    EXPECT_FALSE(c2->IsStarted());
    Step();
    EXPECT_EQ(JournalOf("c"), (Strings{"awake", "startValid", "cleanUp", "execute"})) << "before its first frame";
}

TEST_F(TutorialTest, ACompletedIdTheTableDoesNotListStopsItsCategory) {
    WriteTable({"home,a,0", "home,b,1"});
    // The id is recorded as completed although the table has no row for it, as when a step is
    // dropped from the table after players have finished it.
    TutorialDI::SetTutorialCompletedSilent("home", "retired");
    Ref<IndexMotor> a = MakeMotor<IndexMotor>("home", "a");
    Step();
    EXPECT_FALSE(a->IsStarted());
    // Finding the next step needs the index of every completed id, and the unlisted one throws.
    // The motor's attempt to start ends as a logged exception, while a direct caller gets the same
    // message as an exception.
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "Row not found: home - retired")) << log_.Dump();
    EXPECT_EQ(Thrown([] { (void)TutorialDI::GetNextTutorialId("home"); }), "Row not found: home - retired");
}

TEST_F(TutorialTest, CompletionCallsOutOfOrderAreRefused) {
    WriteTable({"home,a,0"});
    Ref<PlainMotor> motor = MakeMotor<PlainMotor>("home", "a");
    // The accepted order is StartMotor, SetCompleted, NotifyCompleted, each once. Both calls here
    // come before the start, so each logs its own error and nothing is stored.
    motor->SetCompleted();
    motor->NotifyCompleted();
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Đã start đâu mà có thể SetCompleted -> check lại: home - a"));
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Cần SetCompleted trước khi NotifyCompleted: home - a"));
    EXPECT_FALSE(TutorialDI::IsTutorialCompleted("home", "a"));

    motor->StartMotor();
    motor->NotifyCompleted();
    // One refusal came before the start and one after it, hence 2: starting alone does not permit
    // the notification.
    EXPECT_EQ(log_.Count(LogKind::Error, "Cần SetCompleted trước khi NotifyCompleted: home - a"), 2u);
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), motor.Get()) << "still running";
    motor->SetCompleted();
    motor->SetCompleted();
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Đã SetCompleted 1 lần rồi thì không cần set lại: home - a"));
    motor->NotifyCompleted();
    motor->NotifyCompleted();
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Đã NotifyCompleted 1 lần rồi thì không cần notify lại: home - a"));
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
    // A completed motor has left the running slot, yet it cannot be started a second time.
    motor->StartMotor();
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Cannot start tutorial motor because it started before: home - a"));
}

TEST_F(TutorialTest, OneMotorRunsAtATimeAndAWaitingStepTriesAgainAtTheNextCompletion) {
    WriteTable({"home,a,0", "shop,s,0", "other,x,0"});
    Ref<PlainMotor> x = MakeMotor<PlainMotor>("other", "x");
    x->StartMotor();
    MotorJournal().clear();
    Ref<IndexMotor> a = MakeMotor<IndexMotor>("home", "a");
    Ref<IndexMotor> s = MakeMotor<IndexMotor>("shop", "s");
    // Both waiting motors try to start in this frame and are refused, because x holds the running
    // slot.
    Step();
    EXPECT_FALSE(a->IsStarted());
    EXPECT_TRUE(log_.Contains(LogKind::Error,
                              "Cannot start tutorial motor because another tutorial motor is running: home - a"));

    // x completes: a (first to hear it) starts; s finds the slot taken and keeps waiting.
    x->Finish();
    EXPECT_TRUE(a->IsStarted());
    EXPECT_FALSE(s->IsStarted());
    // The slot is freed and announced before the completion is published, which is what lets a
    // take it from inside its completion handler. The announcement of a therefore reaches s ahead
    // of the completion of x.
    EXPECT_EQ(JournalOf("s"), (Strings{"awake", "startValid", "otherStopped x", "otherRunning a", "otherCompleted x"}))
        << "a's start comes inside a's handling of the completion, before s hears of it";
    a->Finish();
    EXPECT_TRUE(s->IsStarted());
    EXPECT_EQ(JournalOf("a"), (Strings{"awake", "startValid", "otherStopped x", "otherCompleted x", "cleanUp",
                                      "execute"}))
        << "a started motor hears no more events";
}

TEST_F(TutorialTest, DestroyingTheRunningMotorFreesTheSlotWithoutARecord) {
    WriteTable({"home,a,0"});
    Strings stopped;
    auto sub = RxSystem::SubscribeExtension::Subscribe(
        TutorialMotorManager::onRemoveRunningMotor(),
        [&](const OnRemoveRunningTutorialMotorData& d) { stopped.push_back(d.category + "/" + d.id); });
    Ref<PlainMotor> motor = MakeMotor<PlainMotor>("home", "a");
    motor->StartMotor();
    // Destroy takes effect with the frame, so the checks come after a Step. The motor leaves the
    // slot and the registry by itself, and its removal is announced once without any completion
    // being stored.
    engine::Destroy(&motor->Owner());
    Step();
    EXPECT_EQ(stopped, (Strings{"home/a"}));
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
    EXPECT_FALSE(TutorialMotorManager::IsContainsMotor("home", "a"));
    EXPECT_FALSE(TutorialDI::IsTutorialCompleted("home", "a"));
    sub->Dispose();
}

TEST_F(TutorialTest, TheRunningSlotRefusesMisuse) {
    WriteTable({"home,a,0", "home,b,1"});
    Ref<PlainMotor> a = MakeMotor<PlainMotor>("home", "a");
    Ref<PlainMotor> b = MakeMotor<PlainMotor>("home", "b");
    // The misuses run in the order of the expected texts: remove from an empty slot, register
    // null, register b while a runs, remove null, remove b while a runs. Starting a in between
    // adds no error.
    TutorialMotorManager::RemoveRunningMotor(a.Get());
    TutorialMotorManager::RegisterRunningMotor(nullptr);
    a->StartMotor();
    TutorialMotorManager::RegisterRunningMotor(b.Get());
    TutorialMotorManager::RemoveRunningMotor(nullptr);
    TutorialMotorManager::RemoveRunningMotor(b.Get());
    EXPECT_EQ(log_.Texts(LogKind::Error),
              (Strings{"Running Tutorial Motor is empty", "The tutorial you passed in is null",
                       "Has other tutorial motor running, cannot register", "The tutorial you passed in is null",
                       "Running Tutorial Motor not is not what you pass in"}));
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), a.Get());
}

TEST_F(TutorialTest, AMotorKeptAcrossLoadsStaysRegistered) {
    WriteTable({"home,a,0"});
    // The flag goes in through the configure callback because MakeMotor runs it while the object
    // is still inactive, ahead of the creation hooks.
    Ref<PlainMotor> kept = MakeMotor<PlainMotor>("home", "a", [](PlainMotor& m) { m.dontDestroyOnLoad = true; });
    // b has no row in the table and is registered all the same: a motor without an index rule does
    // not need one.
    Ref<PlainMotor> local = MakeMotor<PlainMotor>("home", "b");
    engine::Scenes::Load("Other");
    Step(2);
    EXPECT_TRUE(kept != nullptr);
    // A Ref compares equal to null once its object is destroyed, so these checks tell which motor
    // the scene change took away.
    EXPECT_TRUE(local == nullptr);
    EXPECT_TRUE(TutorialMotorManager::IsContainsMotor("home", "a"));
    EXPECT_FALSE(TutorialMotorManager::IsContainsMotor("home", "b"));
}

}  // namespace
}  // namespace Nimbo::TutorialSystem::test

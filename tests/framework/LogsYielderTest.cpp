// Qv::Logs switches and colour tags; Qv::Yielder's shared waits.
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/qv/Logs.h"
#include "framework/qv/Yielder.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using engine::LogKind;
using Qv::Logs;

// Checks two small helpers: a log writer gated by switches, and a source of shared wait objects.
// The log part is a table of cases; for each one the test sets the log switch and the platform,
// runs the write and compares the captured texts. The wait part first compares the addresses
// handed out, then runs two coroutines on one shared wait to show that the start time belongs to
// the routine and not to the object.
struct LogCase {
    const char* name;
    bool logEnable;
    bool editor;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*write)();
    LogKind kind;
    std::vector<std::string> expected;
};

// The base fixture turns the switches off and sets the device platform around each case, so no
// case inherits the settings of another.
class LogsTest : public FrameworkTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogsTest, WritesWhatTheSwitchesAndFlagsAllow) {
    const LogCase& c = GetParam();
    Logs::Settings::LogEnable = c.logEnable;
    engine::App::SetPlatform(c.editor ? engine::RuntimePlatform::DesktopEditor
                                      : engine::RuntimePlatform::Device);
    c.write();
    EXPECT_EQ(logs.Texts(c.kind), c.expected) << logs.Dump();
    // The total over all kinds must match as well, so a text written under the wrong kind fails
    // the case.
    EXPECT_EQ(logs.Entries().size(), c.expected.size()) << "nothing of another kind";
}

// Tags appear in the editor only; on a device the same forced call gives the bare text. With the
// switch on, a false force flag does not hold the message back. The case name becomes part of the
// test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogsTest,
    ::testing::Values(
        LogCase{"PlainLogNeedsTheSwitch", false, false, [] { Logs::Log("hello"); }, LogKind::Log, {}},
        LogCase{"PlainLogWithTheSwitch", true, false, [] { Logs::Log("hello"); }, LogKind::Log, {"hello"}},
        LogCase{"ForcedOnADeviceIsUnchanged",
                false,
                false,
                [] { Logs::Log("msg", true, Logs::Color::Green); },
                LogKind::Log,
                {"msg"}},
        LogCase{"ForcedInTheEditorIsTagged",
                false,
                true,
                [] { Logs::Log("msg", true, Logs::Color::Green); },
                LogKind::Log,
                {"<color=Green>msg</color>"}},
        LogCase{"UnforcedNeedsTheSwitch",
                false,
                true,
                [] { Logs::Log("msg", false, Logs::Color::Red); },
                LogKind::Log,
                {}},
        LogCase{"SwitchReplacesTheForceFlag",
                true,
                true,
                [] { Logs::Log("m", false, Logs::Color::Magenta); },
                LogKind::Log,
                {"<color=Magenta>m</color>"}},
        LogCase{"ErrorNeedsTheSwitch", false, false, [] { Logs::LogError("bad"); }, LogKind::Error, {}},
        LogCase{"ForcedErrorIsWritten",
                false,
                true,
                [] { Logs::LogError("bad", true); },
                LogKind::Error,
                {"bad"}}),
    [](const ::testing::TestParamInfo<LogCase>& param) { return std::string(param.param.name); });

TEST(YielderTest, HandsOutOneWaitPerExactDuration) {
    EXPECT_EQ(&Qv::Yielder::Wait(0.5f), &Qv::Yielder::Wait(0.5f));
    EXPECT_NE(&Qv::Yielder::Wait(0.5f), &Qv::Yielder::Wait(0.50001f));
    EXPECT_EQ(Qv::Yielder::Wait(0.25f).seconds, 0.25f);
    // NaN is not equal to itself, so a lookup by plain == would make a new wait on each call. Both
    // NaN calls must still get one object.
    EXPECT_EQ(&Qv::Yielder::Wait(std::nanf("")), &Qv::Yielder::Wait(std::nanf("1")));
}

// Waits on the shared 0.5 s object and notes the scaled time it resumed at.
struct Waiter : engine::Component {
    // Points at the test's vector and must be set before Run gets past its wait, since the result
    // is pushed through it unchecked.
    std::vector<float>* resumed = nullptr;
    engine::Routine Run() {
        co_await Qv::Yielder::Wait(0.5f);
        resumed->push_back(engine::Time::Now());
    }
};

class YielderRoutineTest : public FrameworkTest {};

TEST_F(YielderRoutineTest, OneSharedWaitTimesEachRoutineFromItsOwnStart) {
    std::vector<float> resumed;
    engine::Ref<Waiter> a = engine::SceneObject::Create("a")->AddComponent<Waiter>();
    engine::Ref<Waiter> b = engine::SceneObject::Create("b")->AddComponent<Waiter>();
    a->resumed = b->resumed = &resumed;
    Step(5, 0.04);  // t = 0.2
    (void)a->StartRoutine(a->Run());
    Step(5, 0.04);  // t = 0.4
    (void)b->StartRoutine(b->Run());
    // Runs on to t = 1.2, past both ends. With 0.04 s frames, the wait ending at 0.7 falls between
    // 0.68 and 0.72, and the one ending at 0.9 between 0.88 and 0.92, so the later frame of each
    // pair is expected.
    Step(20, 0.04);
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_NEAR(resumed[0], 0.72f, 1e-4f) << "started at 0.2, resumes in the first frame at or past 0.7";
    EXPECT_NEAR(resumed[1], 0.92f, 1e-4f) << "started at 0.4: its own start, though the object is shared";
}

}  // namespace
}  // namespace framework::test

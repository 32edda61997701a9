/*
 * Checks the reporting channel between the SDK calls and whoever observes them. Report hands a
 * call with its named arguments to the attached observers; a CallRecorder keeps the calls so that
 * a test can compare them as text or read single arguments.
 */
#include "sdk/core/Calls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/LogCapture.h"
#include "tests/engine/EngineFixture.h"
#include "tests/sdk/CallRecorder.h"

namespace sdk {
namespace {

class CallsTest : public engine::test::EngineTest {};

TEST_F(CallsTest, ATextShowsEachArgumentAsTheKindItWasGivenAs) {
    test::CallRecorder recorder;
    // The kind given decides the text: strings are quoted, a whole double keeps its ".0", 1 << 40
    // prints in full as 1099511627776, and monostate prints as null.
    Calls::Report("cloud.analytics", "LogEvent",
                  {{"name", "level_start"},
                   {"int", 40},
                   {"long", int64_t{1} << 40},
                   {"double", 2.0},
                   {"float", 0.5f},
                   {"flag", true},
                   {"nothing", std::monostate{}}});
    const std::vector<std::string> texts = recorder.Texts("cloud.analytics");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(
        texts[0],
        "LogEvent(name: \"level_start\", int: 40, long: 1099511627776, double: 2.0, float: 0.5, flag: true, "
        "nothing: null)");
    // A plain int is stored as int64_t, so it has to be read back as that type.
    EXPECT_EQ(std::get<int64_t>(recorder.Calls()[0].Arg("int")), 40);
}

class Thrower final : public CallObserver {
public:
    void OnCall(const Call&) override { throw std::runtime_error("observer broke"); }
};

TEST_F(CallsTest, ObserversSeeReportsWhileAttachedAndOneThatThrowsStopsNoOther) {
    EXPECT_FALSE(Calls::Observed());
    Calls::Report("haptics", "Play");  // nobody listens: nothing to see later
    engine::LogCapture log;
    Thrower thrower;
    Calls::Attach(thrower);
    {
        // The recorder observes for as long as it lives, so the inner scope ends its part. The
        // thrower is attached at the same time, and its exception goes to the log while the
        // recorder still gets the call.
        test::CallRecorder recorder;
        EXPECT_TRUE(Calls::Observed());
        Calls::Report("haptics", "Play");
        EXPECT_EQ(recorder.Count("haptics", "Play"), 1u);
    }
    Calls::Detach(thrower);
    EXPECT_FALSE(Calls::Observed());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Exception, "observer broke"));
}

}  // namespace
}  // namespace sdk

// Qv::Excutor: same-drain scheduling, delays on both clocks, routines, failing tasks.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/qv/Excutor.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using Qv::Excutor;

class ExcutorTest : public FrameworkTest {
protected:
    std::vector<std::string> ran;
    // Runs `frames` frames and returns what ran in them.
    std::vector<std::string> Frames(int frames = 1, double delta = kFrame) {
        ran.clear();
        Step(frames, delta);
        return ran;
    }
};

TEST_F(ExcutorTest, ATaskQueuedWithoutDelayInsideADrainRunsInThatDrainAndANegativeDelayNextFrame) {
    Excutor::Schedule([this] {
        ran.push_back("outer");
        Excutor::Schedule([this] { ran.push_back("same drain"); });
        Excutor::Schedule([this] { ran.push_back("next frame"); }, -1.0f);
    });
    EXPECT_EQ(Frames(), (std::vector<std::string>{"outer", "same drain"}));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"next frame"}));
    EXPECT_TRUE(Frames().empty());
}

TEST_F(ExcutorTest, DelaysCountUnscaledTimeByDefaultAndScaledTimeOnRequest) {
    const double d = 0.03125;  // exact in binary, so the 0.125 s threshold is met exactly
    engine::Time::SetScale(0.0f);
    Excutor::Schedule([this] { ran.push_back("unscaled"); }, 0.125f);
    Excutor::Schedule([this] { ran.push_back("scaled"); }, 0.125f, false);
    // Frame 1 starts the delay routines at 0; frames 2..5 count 4 x d; the task is drained in frame 6.
    EXPECT_TRUE(Frames(5, d).empty());
    EXPECT_EQ(Frames(1, d), (std::vector<std::string>{"unscaled"})) << "the time scale does not matter";
    EXPECT_TRUE(Frames(20, d).empty()) << "scaled time stands still at scale 0";
    engine::Time::SetScale(1.0f);
    EXPECT_TRUE(Frames(4, d).empty());
    EXPECT_EQ(Frames(1, d), (std::vector<std::string>{"scaled"}));
}

TEST_F(ExcutorTest, ValueTasksRoutinesAndFailingTasks) {
    Excutor::Schedule<int>([this](int v) { ran.push_back("value " + std::to_string(v)); }, 106);
    Excutor::Schedule<int>(std::function<void(int)>(), 1);  // an empty task does nothing when run
    Excutor::Schedule([] { throw std::runtime_error("boom"); });
    Excutor::Schedule([this] { ran.push_back("after the failure"); });
    Excutor::Schedule(Excutor::IEDelay([this] { ran.push_back("routine"); }, 0.0f, true));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"value 106", "after the failure"}));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"routine"}))
        << "routines start after the task drain, so what they queue waits for the next frame";
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Exception, "boom")) << logs.Dump();
    ASSERT_NE(Excutor::Instance(), nullptr);
    EXPECT_EQ(Excutor::Instance()->Owner().Name(), "Excutor");
    EXPECT_TRUE(Excutor::Instance()->Owner().GetScene().IsPersistentScene());
}

}  // namespace
}  // namespace framework::test

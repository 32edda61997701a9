// The lucky wheel's data and spin: free spins and the 8-hour cool-down on the wall clock, the spin length
// formula, and the wheel coming to rest on the picked segment from any segment it starts on.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "meta/common/MetaAsset.h"
#include "meta/wheel/LuckyWheelData.h"
#include "meta/wheel/SpinWheel.h"
#include "tests/meta/MetaDayFixture.h"

namespace meta::test {
namespace {

// Runs spins on its object, as the wheel's panel does.
class SpinHost final : public engine::Component {
public:
    // The wheel is a plain object and only supplies the routine; a component has to run it. The
    // handle returned tells when the spin has ended.
    engine::RoutineHandle Spin(SpinWheel& wheel, int index) { return StartRoutine(wheel.StartNewRun(index)); }
};

// Holds one wheel and a log of where it landed. The cool-down tests move the wall clock with
// AdvanceSeconds, while the spin tests step frames through SpinTo; the two kinds of time are kept
// apart.
class LuckyWheelDataTest : public MetaDayTest {
protected:
    void SetUp() override {
        MetaDayTest::SetUp();
        host = engine::SceneObject::Create("Wheel")->AddComponent<SpinHost>();
        // The wheel turns this object, so the host must be created before the wheel can be set up.
        wheel.go = &host->Owner();
        wheel.AddCallback(SpinWheel::Reward(this, &LuckyWheelDataTest::Landed));
    }
    void Landed(int segment) { landed.push_back(segment); }
    // Steps frames of 1/60 s until the spin ends; the number of steps it took.
    int SpinTo(int index) {
        engine::RoutineHandle run = host->Spin(wheel, index);
        int frames = 0;
        // The cap turns a spin that never ends into a failed check instead of a hang; normal spins
        // need at most 321 steps.
        while (run.IsRunning() && frames < 2000) {
            Step(1, 1.0 / 60.0);
            ++frames;
        }
        return frames;
    }
    static std::int64_t UnixNow() { return runtime::Clock::UtcNow().ToUnixSeconds(); }

    engine::Ref<SpinHost> host;
    // Eight segments give the indexes 0 to 7, and distances wrap round from 7 to 0.
    SpinWheel wheel{8};
    std::vector<int> landed;
};

TEST_F(LuckyWheelDataTest, LaunchesGrantAFreeSpinOnlyOnceACoolDownHasRunOut) {
    const engine::Ref<LuckyWheelData> data = LuckyWheelData::Load();
    ASSERT_NE(data, nullptr) << log.Dump();
    EXPECT_EQ(PrefData::WheelSpinCount(), 1) << "one free spin at first";
    // LoadData is what a launch runs. Without a cool-down stamp there is nothing that could have
    // run out, so repeated calls leave the count at 1.
    for (int launch = 0; launch < 3; ++launch) data->LoadData();
    EXPECT_EQ(PrefData::WheelSpinCount(), 1) << "no stamp yet: launches never add spins";
    EXPECT_TRUE(data->Claimable());

    EXPECT_TRUE(LuckyWheelData::UseFreeSpin());
    EXPECT_EQ(PrefData::WheelSpinCount(), 0);
    EXPECT_EQ(PrefData::WheelCacheTime(), std::to_string(UnixNow())) << "the last spin starts the cool-down";
    EXPECT_FALSE(data->Claimable());
    EXPECT_FALSE(LuckyWheelData::UseFreeSpin()) << "no spin left: nothing changes";
    EXPECT_EQ(PrefData::WheelSpinCount(), 0);

    AdvanceSeconds(3600);
    // The cool-down is 8 hours, 8 * 3600 = 28800 s; after one hour 25200 s are left.
    EXPECT_EQ(PrefData::WheelResetTime(), 28800 - 3600);
    data->LoadData();
    EXPECT_EQ(PrefData::WheelSpinCount(), 0) << "an hour into the cool-down";
    // Brings the time since the stamp to exactly 28800 s, so a spin must be granted at the limit
    // itself and not only after it.
    AdvanceSeconds(28800 - 3600);
    data->LoadData();
    EXPECT_EQ(PrefData::WheelSpinCount(), 1);
    EXPECT_EQ(PrefData::WheelCacheTime(), std::to_string(UnixNow())) << "and a new cool-down starts";

    PrefData::SetWheelSpinCount(1);
    // Nine hours are 32400 s, past the 28800 s needed, so the next load adds a spin to the unused
    // one. That load also renews the stamp, which is why the load after it adds nothing.
    PrefData::SetWheelCacheTime(std::to_string(UnixNow() - 9 * 3600));
    data->LoadData();
    EXPECT_EQ(PrefData::WheelSpinCount(), 2) << "spins pile up, one per launch after each cool-down";
    data->LoadData();
    EXPECT_EQ(PrefData::WheelSpinCount(), 2);
}

TEST_F(LuckyWheelDataTest, TheSpinLastsLongerByOneStepPerSegmentToGo) {
    struct Case {
        int from, to;
        float seconds;
    };
    // The base is 2.880194 s and each segment forward adds 0.045 s. From 5 to 2 the way wraps
    // round: (2 - 5 + 8) % 8 = 5 segments, so 2.880194 + 5 * 0.045 = 3.105194 s.
    const Case cases[] = {{0, 0, 2.880194f}, {0, 3, 3.015194f}, {5, 2, 3.105194f}, {7, 6, 3.195194f}};
    for (const Case& c : cases) {
        wheel.oldIndex = c.from;
        EXPECT_FLOAT_EQ(wheel.Duration(c.to), c.seconds) << c.from << " to " << c.to;
    }
}

TEST_F(LuckyWheelDataTest, TheWheelComesToRestOnThePickedSegmentFromWhereverItStands) {
    int spins = 0;
    for (int from = 0; from < 8; ++from) {
        for (int to = 0; to < 8; ++to) {
            // Puts the wheel back on segment 0, which is why the spin to the starting segment is
            // left out when from is 0.
            wheel.ResetProgress();
            if (from != 0) {
                (void)SpinTo(from);
                ASSERT_EQ(wheel.oldIndex, from);
            }
            // The spin to the starting segment has reported its landing too, and only the next one
            // is to be checked.
            landed.clear();
            const int frames = SpinTo(to);
            ++spins;
            ASSERT_EQ(landed, std::vector<int>{to}) << "from " << from << " to " << to;
            EXPECT_EQ(wheel.oldIndex, to);
            EXPECT_EQ(wheel.Segment(), to);
            // At 60 steps a second the bounds are about 4.8 s and 5.35 s; the distance to go moves
            // a spin between them.
            EXPECT_GE(frames, 289);
            EXPECT_LE(frames, 321);
        }
    }
    EXPECT_EQ(spins, 64);
}

TEST_F(LuckyWheelDataTest, ALongRunOfSpinsNeverDriftsOffItsSegments) {
    wheel.ResetProgress();
    for (int i = 0; i < 40; ++i) {
        // Steps of 5 round 8 segments reach every one before repeating: 3, 0, 5, 2, 7, 4, 1, 6.
        // Forty spins make five such rounds with no reset between them, so small errors in the
        // angle would add up and show.
        const int to = (i * 5 + 3) % 8;
        landed.clear();
        (void)SpinTo(to);
        ASSERT_EQ(landed, std::vector<int>{to}) << "spin " << i;
    }
}

TEST_F(LuckyWheelDataTest, ShippedWheelHasEightSegmentsWeightedToAHundred) {
    const engine::Ref<LuckyWheelData> data = LuckyWheelData::Load();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->rewards.size(), 8u);
    EXPECT_EQ(std::accumulate(data->percent.percents.begin(), data->percent.percents.end(), 0), 100);
    // The draw is random, so only its range can be checked here, not how often a segment comes up.
    for (int draw = 0; draw < 50; ++draw) {
        const int index = data->GetRandomRewardIndex();
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 8);
    }
    std::string error;
    EXPECT_EQ(Meta::MetaAssetFromJson<LuckyWheelData>(R"({"rewards": [{}], "percent": {"percents": [100]}})", &error),
              nullptr);
    EXPECT_EQ(error, "rewards: 8 segments expected, 1 given");
}

}  // namespace
}  // namespace meta::test

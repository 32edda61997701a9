// The platform-service seams the merge board calls: the sound facade's settings and the rating counters'
// save node.
#include <gtest/gtest.h>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "sdk/haptics/Haptics.h"
#include "ui/rating/RateDI.h"
#include "ui/rating/RateManager.h"
#include "services/audio/SoundManager.h"
#include "tests/services/GameDataFixture.h"
#include "tests/services/Recorders.h"

namespace {

// Adds a loaded, empty "Main" scene to the game-data fixture. The base set-up resets the engine,
// so the scene has to be registered after it.
class ServicesTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Main"));
    }
};

TEST_F(ServicesTest, SoundsAndPulsesPlayOnlyWhileTheirSettingIsOn) {
    // What one pair of settings must lead to: the names that reach the sound output, the clips the
    // audio system records and the pulses. With sound off even the name list is empty, so the
    // setting is checked before the output is called.
    struct Case {
        bool sound;
        bool vibration;
        std::vector<std::string> played;
        size_t clips;
        int pulses;
    };
    const Case cases[] = {
        {true, true, {"drop", "merge", "coin"}, 3, 1},
        {false, true, {}, 0, 1},
        {true, false, {"drop", "merge", "coin"}, 3, 0},
    };
    for (const Case& c : cases) {
        // Each case needs its own engine: the reset drops the previous SoundManager, as the
        // HasInstance() check below confirms, and the scene has to be registered again.
        ResetEngine();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Main"));
        PrefData::SetSound(c.sound);
        PrefData::SetVibration(c.vibration);
        // Turned on before the first sound, because Records() is compared with the full number of
        // clips.
        engine::AudioSystem::Get().SetRecording(true);
        const auto output = services::test::RecordingSound::Install();
        EXPECT_FALSE(SoundManager::HasInstance()) << "made on first use";
        SoundManager& sound = *SoundManager::Instance();
        EXPECT_TRUE(SoundManager::HasInstance());
        sound.PlayDropBallSound();
        sound.PlayMergeSound();
        sound.PlayClaimCoin();
        sound.PlayVibrate();
        EXPECT_EQ(output->played, c.played);
        EXPECT_EQ(output->pulses, c.pulses);
        // The double passes each call on to the real SoundOutput, so the clips and the haptic
        // pulses are counted behind it as well.
        EXPECT_EQ(engine::AudioSystem::Get().Records().size(), c.clips);
        EXPECT_EQ(sdk::haptics::Haptics::Get().PulseCount(), c.pulses) << "one selection pulse each";
    }
}

TEST_F(ServicesTest, RateCountersLiveInTheRateNode) {
    EXPECT_EQ(RateSystem::RateDI::ComboCount(), 0);
    EXPECT_EQ(RateSystem::RateDI::OpenCount(), 0);
    RateSystem::RateDI::SetComboCount(3);
    // Written through RateDI and read from the save tree here, then the other way round for
    // openCount, which shows that both sides share one stored value.
    EXPECT_EQ((*(*SaveGame::Default())["rate"])["comboCount"]->GetInt(), 3);
    (*(*SaveGame::Default())["rate"])["openCount"]->SetInt(2);
    EXPECT_EQ(RateSystem::RateDI::OpenCount(), 2);
    const auto flow = services::test::RecordingRateFlow::Install();
    RateSystem::RateManager::ShowRate(true);
    // Exactly one request, carrying the flag that was given to ShowRate().
    EXPECT_EQ(flow->requests, std::vector<bool>{true});
}

}  // namespace

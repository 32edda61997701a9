// Scripted play: the script format, the same board from the same script, and the shipped demo game with
// its committed board hash.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "modes/merge/scenario/MergeScript.h"
#include "data/prefs/PrefData.h"
#include "engine/App.h"
#include "sdk/core/Settings.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

using engine::Engine;
using MergeScenario::CommandKind;

// Runs scripted play of the merge game from script text to the log it leaves. The first test feeds
// strings to the parser and compares fields or exact error texts. The fixture tests go through
// PlayToTheEnd, which wipes the saved data, restarts the engine, steps frames until the run is
// over and returns the logged board hash. The log is cleared before the run starts, so checks made
// afterwards read the latest run only. Hashes are compared between two runs or with the committed
// list, and the remaining checks look for log lines and saved values.
TEST(MergeScript, ParsesCommandsAndNamesTheLineOfAMistake) {
    const std::optional<MergeScenario::Script> script = MergeScenario::ParseScript(
        "# a comment\n"
        "seed 9\n"
        "ads game\n"
        "at 0.5 play   # trailing comment\n"
        "at 1 down 540 1500\n"
        "at 1.25 move 600.5 1500\n"
        "at 1.25 up\n"
        "at 2 drop -1.5\n"
        "at 3 revive\n"
        "at 3 style 5\n"
        "at 4 quit\n");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->seed, 9u);
    EXPECT_TRUE(script->gameAds);
    // The seed and ads lines fill fields of the script and are not commands, so eleven lines of
    // text give eight commands.
    ASSERT_EQ(script->commands.size(), 8u);
    EXPECT_EQ(script->commands[0].kind, CommandKind::Play);
    EXPECT_EQ(script->commands[2].kind, CommandKind::Move);
    EXPECT_FLOAT_EQ(script->commands[2].x, 600.5f);
    EXPECT_EQ(script->commands[4].kind, CommandKind::Drop);
    EXPECT_FLOAT_EQ(script->commands[4].x, -1.5f);
    EXPECT_EQ(script->commands[6].value, 5);
    EXPECT_EQ(script->commands[7].line, 11);
    EXPECT_DOUBLE_EQ(script->EndTime(), 4.0);

    struct Case {
        const char* text;
        const char* error;
    };
    // Times are tried on both sides of the range: -1 and 86400.5 fail here, while 86400 itself
    // passes further down. Styles likewise: -2 and 7 fail, 6 passes.
    const Case cases[] = {
        {"at 1 jump", "line 1: unknown command \"jump\""},
        {"play", "line 1: expected \"at <seconds> <command>\", \"seed <n>\" or \"ads script|game\""},
        {"at 1 down 5", "line 1: \"down\" takes 2 arguments"},
        {"at 1 up 5", "line 1: \"up\" takes 0 arguments"},
        {"at soon play", "line 1: the time is a number of seconds from 0 to 86400"},
        {"at -1 play", "line 1: the time is a number of seconds from 0 to 86400"},
        {"at 1e308 quit", "line 1: the time is a number of seconds from 0 to 86400"},
        {"at 86400.5 quit", "line 1: the time is a number of seconds from 0 to 86400"},
        {"at 2 play\nat 1 quit", "line 2: times must not decrease"},
        {"at 1 drop left", "line 1: coordinates are numbers"},
        {"at 1 drop nan", "line 1: coordinates are numbers"},
        {"at 1 style -2", "line 1: \"style\" takes a style number from 0 to 6"},
        {"at 1 style 7", "line 1: \"style\" takes a style number from 0 to 6"},
        {"at 1 style 99", "line 1: \"style\" takes a style number from 0 to 6"},
        {"at 1 play\nseed 3", "line 2: \"seed\" comes before the first \"at\""},
        {"seed x", "line 1: \"seed\" takes one whole number"},
        {"ads network", "line 1: \"ads\" takes \"script\" or \"game\""},
        {"ads", "line 1: \"ads\" takes \"script\" or \"game\""},
        {"at 1 play\nads game", "line 2: \"ads\" comes before the first \"at\""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(MergeScenario::ParseScript(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // 86400 is a legal time, so it is the step back to 0.5 on the second line that fails. The null
    // error pointer shows that a caller may decline the message even when parsing fails.
    EXPECT_TRUE(MergeScenario::ParseScript("at 86400 quit\nat 0.5 style 6", nullptr) == std::nullopt)
        << "times still must not decrease";
    EXPECT_TRUE(MergeScenario::ParseScript("at 86400 style 6", nullptr)) << "the bounds themselves are fine";
    EXPECT_TRUE(MergeScenario::ParseScript("at 1 play")->gameAds) << "a script plays with the game's own ads";
    EXPECT_FALSE(MergeScenario::ParseScript("ads script\nat 1 play")->gameAds) << "unless it asks for its player's";

    std::string many;
    // The <= makes one line more than the limit: 2000001 commands, refused at the last one. They
    // share the time 1, which is allowed because times may repeat and only must not decrease.
    for (std::size_t i = 0; i <= MergeScenario::kMaxCommands; ++i) many += "at 1 up\n";
    std::string error;
    EXPECT_FALSE(MergeScenario::ParseScript(many, &error));
    EXPECT_EQ(error, "line 2000001: a script holds at most 2000000 commands");

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(MergeScenario::LoadScript(folder, &error)) << "a folder is not an empty script";
    EXPECT_EQ(error, folder.string() + ": not a regular file");
}

class ScriptTest : public MergeTest {
protected:
    // Plays `script` as the host does, from a fresh engine, data folder and save database, until it quits;
    // the board hash logged just before the quit.
    std::string PlayToTheEnd(const MergeScenario::Script& script) {
        // The save database closes first: its writer must not be writing into the folder being removed.
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        // The engine goes down before its data folder is removed, and ResetEngine then starts a
        // new one on an empty folder. Without this a second run would begin with the coins,
        // boosters and progress of the first.
        Engine::Shutdown();
        std::filesystem::remove_all(config_.dataPath);
        ResetEngine();
        // Drops what earlier runs logged; otherwise the search below would return the first run's
        // hash for the second run too.
        log.Clear();
        MergeScenario::Play(script);
        // An upper bound in frames: the script's length, 5 seconds of slack and the frames allowed
        // for booting. A script ending at 24.9 s gets about 1794 frames at 60 a second, plus the
        // boot limit. A run that does not end then fails the check below instead of looping
        // forever.
        const int cap = static_cast<int>((script.EndTime() + 5.0) / kFrameSeconds) + kBootFrameLimit;
        for (int i = 0; i < cap && engine::App::IsPlaying(); ++i) Frame();
        EXPECT_FALSE(engine::App::IsPlaying()) << "the script ends the run";
        // Takes the first entry that starts with the prefix and returns the whole text, prefix
        // included, so callers compare against "Board hash: " plus the digits.
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.text.rfind("Board hash: ", 0) == 0) return entry.text;
        ADD_FAILURE() << "no board hash logged";
        return {};
    }
    bool Logged(std::string_view text) const { return log.ContainsSubstring(engine::LogKind::Log, text); }
    // The hash committed for `script` in resources/Scripts/golden-hashes.txt, or "" when it has none.
    static std::string GoldenHash(std::string_view script) {
        // If the file cannot be opened the loop reads no lines and the result is "", the same as
        // for a script that is not listed.
        std::ifstream file(std::filesystem::path(NIMBO_TEST_RESOURCES_DIR) / "Scripts" / "golden-hashes.txt");
        std::string name;
        std::string hash;
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            // A line is a name, white space and a hash. One with no second field fails the
            // extraction and is passed over.
            if (fields >> name >> hash && name == script) return hash;
        }
        return {};
    }
};

TEST_F(ScriptTest, TheSameScriptGivesTheSameBoard) {
    std::string text = "seed 5\nat 0.5 play\n";
    float x = -3.0f;
    // Forty drops from 1.5 s to 24.9 s, 0.6 s apart. x runs -3.0, -1.3, 0.4, 2.1, then, being
    // above 2, restarts at -3.2 and goes -1.5, 0.2, 1.9, 3.6, so the balls spread over the width.
    // There is no quit line: the run has to end by itself after the last drop.
    for (int i = 0; i < 40; ++i) {
        text += "at " + std::to_string(1.5 + 0.6 * i) + " drop " + std::to_string(x) + "\n";
        x = x > 2.0f ? -3.2f : x + 1.7f;
    }
    const std::optional<MergeScenario::Script> script = MergeScenario::ParseScript(text);
    ASSERT_TRUE(script);
    const std::string first = PlayToTheEnd(*script);
    const std::string second = PlayToTheEnd(*script);
    std::printf("first run:  %s\nsecond run: %s\n", first.c_str(), second.c_str());
    // Two runs without a hash would both return "" and compare equal, so the first must hold
    // something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(ScriptTest, TheDemoGamePlaysABoosterAGameOverARevivalASecondGameOverThenTheHomePanelsRewards) {
    std::string error;
    const std::optional<MergeScenario::Script> script = MergeScenario::LoadScript(
        std::filesystem::path(NIMBO_TEST_RESOURCES_DIR) / "Scripts" / "demo.txt", &error);
    ASSERT_TRUE(script) << error;
    const std::string hash = PlayToTheEnd(*script);
    std::printf("demo: %s\n", hash.c_str());
    const std::string golden = GoldenHash("demo.txt");
    // Stops here when the hash is absent: with an empty golden value the next comparison would
    // cover only the prefix and pass for any board.
    ASSERT_EQ(golden.size(), 16u) << "resources/Scripts/golden-hashes.txt names the demo's hash";
    // Compares the 12 characters of the prefix and the 16 of the hash; whatever the log line
    // carries after them is ignored.
    EXPECT_EQ(hash.substr(0, std::string("Board hash: ").size() + golden.size()), "Board hash: " + golden)
        << "the demo drifted from its committed hash (resources/Scripts/golden-hashes.txt)";
    EXPECT_TRUE(Logged("] drop: level "));
    EXPECT_TRUE(Logged("] merge: level "));
    EXPECT_TRUE(Logged("] score: "));
    EXPECT_TRUE(Logged("] coins: "));
    EXPECT_TRUE(Logged("] HUD: result"));
    EXPECT_TRUE(Logged("Ads: rewarded result_popup/revive watched")) << "the revive is the rewarded ad's";
    EXPECT_TRUE(Logged("] revived: "));
    EXPECT_TRUE(Logged("] boosters: destroy 0, level up 1")) << "the owned bomb booster was used";
    EXPECT_TRUE(Logged("] HUD: rewardIngame 1"));
    // Logged only tells whether a text occurs, so the two game overs, one before and one after the
    // revival, have to be counted.
    size_t gameOvers = 0;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.text.find("] game over: ") != std::string::npos) ++gameOvers;
    EXPECT_EQ(gameOvers, 2u);
    // After it: the leaderboard's sequence, home, the daily reward and a spin of the wheel, each claimed.
    EXPECT_TRUE(Logged("] HUD: Leaderboard Popup"));
    EXPECT_TRUE(Logged("] HUD: Daily Reward Popup"));
    EXPECT_TRUE(Logged("] HUD: Reward Popup"));
    EXPECT_TRUE(Logged("] HUD: Lucky Wheel Popup"));
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "MergeScenario: no button")) << log.Dump();
    EXPECT_EQ(PrefData::DailyCurrentDay(), 1) << "the first day's reward was claimed";
    EXPECT_EQ(PrefData::WheelSpinCount(), 0) << "the free spin was used";
    EXPECT_GT(PrefData::Cash(), 155) << "both claims paid";
}

// The game's own ads in a scripted run, with each network serving in turn as the sdk settings beside the
// script make it: the rewarded ad of the booster popup and the interstitial on the way home, their
// results logged, and the network that served named by its paid impressions.
TEST_F(ScriptTest, TheGamesOwnAdsShowARewardedAdAndAnInterstitialOverEachNetwork) {
    const std::filesystem::path folder = std::filesystem::path(NIMBO_TEST_RESOURCES_DIR) / "Scripts";
    std::string error;
    const std::optional<MergeScenario::Script> script = MergeScenario::LoadScript(folder / "ads.txt", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->gameAds);
    struct Case {
        const char* settings;
        const char* served;  // the network named by the paid impressions; none for the test network
    };
    const Case cases[] = {{"ads-fake.json", nullptr}, {"ads-adnet-a.json", "Admob"}, {"ads-adnet-b.json", "AppLovin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Chosen before PlayToTheEnd, which restarts the engine, so that the whole run, boot
        // included, happens under this file.
        sdk::Settings::UseFile(folder / c.settings);
        (void)PlayToTheEnd(*script);
        // Replaced as soon as the run is over, so the case's file does not carry over into later
        // tests. The checks below need only the log.
        sdk::Settings::UseFile({});
        EXPECT_TRUE(Logged("Ads: rewarded booster_popup/use_booster Finished")) << log.Dump();
        EXPECT_TRUE(Logged("Ads: interstitial Skipped")) << "a shown interstitial ends Skipped";
        EXPECT_TRUE(Logged("] boosters: destroy 0, level up 1")) << "the owned bomb went first";
        // A named network must appear in paid lines for both ad kinds; for the null entry the
        // check turns round and no paid rewarded line may appear.
        if (c.served != nullptr) {
            EXPECT_TRUE(Logged(std::string("] ad paid: ") + c.served + " REWARDED"));
            EXPECT_TRUE(Logged(std::string("] ad paid: ") + c.served + " INTER"));
        } else {
            EXPECT_FALSE(Logged(" REWARDED ")) << "the test network reports no paid impression";
        }
    }
}

}  // namespace
}  // namespace merge::test

// The preference store: values, persistence, atomic replacement and damaged files.
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/App.h"
#include "engine/Preferences.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Drives the Preferences store through a running engine and checks it from both sides: by reading
// preferences.json directly, and by resetting the engine so that the next lookup has to load from
// disk. A change is visible in memory at once and reaches the file through a flush, a pause, a
// quit or the background write about a second later. The failure tests first put something
// unsuitable at the file's name or at its ".tmp" neighbour, then check the result, the log and
// what a restart finds. Loading happens at the first lookup, so a test can still plant a file
// after the engine has started.
class PreferencesTest : public EngineTest {
protected:
    std::filesystem::path File() const { return dataDir_ / "data" / "preferences.json"; }
    // A new engine instance over the same data folder: what a restart reads.
    void Restart() { ResetEngine(); }
    // Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
    // comparison or search, not as an exception.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes are in place
    // before the next call looks at them.
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(PreferencesTest, ValuesDefaultsKindsAndDeletion) {
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    EXPECT_EQ(Preferences::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(Preferences::HasKey("missing"));
    Preferences::SetInt("cash", 250);
    Preferences::SetFloat("volume", 0.75f);
    Preferences::SetString("name", "Nguyễn");
    EXPECT_EQ(Preferences::GetInt("cash"), 250) << "visible before any flush";
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Preferences::GetString("name"), "Nguyễn");
    // The default differs from the stored 250, so a silent conversion from int to float would be
    // noticed.
    EXPECT_EQ(Preferences::GetFloat("cash", -1.0f), -1.0f) << "another kind reads as the default";
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    Preferences::DeleteKey("cash");
    EXPECT_FALSE(Preferences::HasKey("cash"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST_F(PreferencesTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    Preferences::SetInt("kept", -42);
    // Such a value needs up to nine significant digits in the text to come back as the same float.
    Preferences::SetFloat("pi", 3.14159274f);
    // JSON has no number for infinity, so this checks that the store has its own way of writing
    // it.
    Preferences::SetFloat("inf", INFINITY);
    // Quotes, a line break and a tab must be escaped on the way out and restored on the way in.
    Preferences::SetString("json", "{\"a\": [1, 2]}\n\ttab");
    ASSERT_TRUE(Preferences::Flush());
    // No frame is stepped between this change and the restart, so the background write has no
    // chance to pick it up.
    Preferences::SetInt("lost", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("kept"), -42);
    EXPECT_EQ(Preferences::GetFloat("pi"), 3.14159274f) << "floats round-trip exactly";
    EXPECT_TRUE(std::isinf(Preferences::GetFloat("inf")));
    EXPECT_EQ(Preferences::GetString("json"), "{\"a\": [1, 2]}\n\ttab");
    EXPECT_FALSE(Preferences::HasKey("lost")) << "a restart drops writes that were never flushed";
}

TEST_F(PreferencesTest, TheEngineFlushesAtPauseAndAtQuit) {
    Preferences::SetInt("paused", 1);
    // The file is read straight after the call with no frame between, so the write has to be
    // complete when Pause returns; the same holds for Quit below.
    App::Pause(true);
    EXPECT_NE(Read(File()).find("\"paused\""), std::string::npos);
    App::Pause(false);
    Preferences::SetInt("quit", 1);
    App::Quit();
    EXPECT_NE(Read(File()).find("\"quit\""), std::string::npos);
}

TEST_F(PreferencesTest, AFailedWriteLeavesTheOldFileAndKeepsTheChangesPending) {
    LogCapture log;
    Preferences::SetInt("v", 1);
    ASSERT_TRUE(Preferences::Flush());
    const std::string before = Read(File());
    // A directory where the temporary file must go makes the write fail.
    std::filesystem::path temporary = File();
    temporary += ".tmp";
    std::filesystem::create_directory(temporary);
    Preferences::SetInt("v", 2);
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_EQ(Read(File()), before);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "Preferences: could not write"));
    std::filesystem::remove(temporary);
    // The value is not set again before this flush, so the restart below finds 2 only if the
    // failed flush kept the change pending.
    EXPECT_TRUE(Preferences::Flush()) << "still pending, saved on the next flush";
    Restart();
    EXPECT_EQ(Preferences::GetInt("v"), 2);
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "no temporary file is left behind";
}

TEST_F(PreferencesTest, AChangeIsWrittenInTheBackgroundASecondAfterIt) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    Step(1, kFrameSeconds);
    Preferences::SetInt("cash", 500);
    // 30 frames of 1/60 s make half a second, which is short of the one-second delay.
    Step(30, kFrameSeconds);
    Preferences::SetInt("cash", 600);  // coalesced with the first change
    Restart();                         // no quit, no flush: what a kill leaves
    EXPECT_FALSE(Preferences::HasKey("cash")) << "half a second after the change it is not written yet";

    Step(1, kFrameSeconds);
    Preferences::SetInt("cash", 500);
    Step(30, kFrameSeconds);
    // The delay counts from the first unsaved change, not from the latest: 30 frames before this
    // line and 30 after it make the full second, and the write carries 600, the value current at
    // that moment.
    Preferences::SetInt("cash", 600);
    Step(30, kFrameSeconds);  // one second after the first change: handed to the writer thread
    Preferences::SetInt("cash", 700);
    Restart();  // the writer finishes what it was handed; the change of the last second is lost
    EXPECT_EQ(Preferences::GetInt("cash"), 600);
}

TEST_F(PreferencesTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    LogCapture log;
    const std::filesystem::path outside = dataDir_ / "outside.txt";
    Write(outside, "keep");
    Preferences::SetInt("v", 1);
    ASSERT_TRUE(Preferences::Flush());
    std::filesystem::path temporary = File();
    temporary += ".tmp";
    // The link has the name the next flush wants for its temporary file. Opening it without a
    // check would replace the text of outside.txt.
    std::filesystem::create_symlink(outside, temporary);
    Preferences::SetInt("v", 2);
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(Read(outside), "keep");
    // Moving the link itself into place would also leave outside.txt untouched, so the final name
    // is checked as well.
    EXPECT_FALSE(std::filesystem::is_symlink(File())) << "the preference file is a file of its own";
    // symlink_status looks at the name itself and does not follow it, so a leftover link would
    // count even if its target were gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "is a link; it is removed, not written through"));
    Restart();
    EXPECT_EQ(Preferences::GetInt("v"), 2);
}

TEST_F(PreferencesTest, AFolderOrPipeInPlaceOfTheFileIsSetAsideUnopened) {
    for (const bool pipe : {false, true}) {
        std::filesystem::create_directories(File().parent_path());
        if (pipe) {
            // Opening a pipe for reading normally blocks until a writer appears, so a store that
            // opened it before checking its kind would hang here.
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(File());
        }
        LogCapture log;
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "is damaged (it is not a file)")) << log.Dump();
        Preferences::SetInt("a", 5);
        ASSERT_TRUE(Preferences::Flush());
        Restart();
        EXPECT_EQ(Preferences::GetInt("a"), 5);
        // Clears the saved file and whatever was set aside, so that the second round starts from
        // an empty folder; the restart then makes the next lookup load again.
        std::filesystem::remove_all(File().parent_path());
        Restart();
    }
}

struct DamageCase {
    const char* name;
    // Written as a C string, so a case cannot contain a zero byte.
    const char* content;
};

class DamagedPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    Write(File(), GetParam().content);
    std::filesystem::path aside = File();
    aside += ".damaged";
    Write(aside, "older damage");  // an earlier copy is not overwritten
    LogCapture log;
    // Several of the damaged texts do mention "a", yet it must read as missing: nothing is
    // salvaged from a file that fails to load.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "is damaged")) << log.Dump();
    // ".damaged" is already taken by the older copy, so the new one gets the next name,
    // ".damaged.1".
    std::filesystem::path second = File();
    second += ".damaged.1";
    EXPECT_EQ(Read(second), GetParam().content);
    EXPECT_EQ(Read(aside), "older damage");
    Preferences::SetInt("a", 5);
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 5);
}

// The number cases are valid JSON and fail on range alone. 99999999999 is above the int limit of
// 2147483647; 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were forced into a
// signed 64-bit value and then pass a range check; 1e300 fits a double but not a float, whose
// limit is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedPreferencesTest,
    ::testing::Values(DamageCase{"Truncated", "{\"format\":1,\"values\":{\"a\":{\"int\":"},
                      DamageCase{"Binary", "\x01\x02\xff garbage"}, DamageCase{"WrongShape", "[1, 2, 3]"},
                      DamageCase{"WrongKind", "{\"format\":1,\"values\":{\"a\":{\"int\":\"five\"}}}"},
                      DamageCase{"OutOfRange", "{\"format\":1,\"values\":{\"a\":{\"int\":99999999999}}}"},
                      DamageCase{"UnsignedOutOfRange",
                                 "{\"format\":1,\"values\":{\"a\":{\"int\":18446744073709551615}}}"},
                      DamageCase{"FloatOutOfRange", "{\"format\":1,\"values\":{\"a\":{\"float\":1e300}}}"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::test

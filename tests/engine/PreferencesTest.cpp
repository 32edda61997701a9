// The preference store: values, persistence, atomic replacement and damaged files.
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Preferences.h"
#include "engine/detail/PreferenceStore.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Drives the store through the static Preferences calls and judges it by what a later engine
// instance reads back and by what lies in the data folder. Restart drops whatever was neither
// flushed nor handed to the writer thread, so the order of set, flush and restart decides what
// each test may expect. The store reads its file at the first access after a start, which is why a
// damaged file, folder or pipe is planted before any key is touched. The serializer test at the
// end needs no engine and compares text directly.
class PreferencesTest : public EngineTest {
protected:
    // Built from the fixture's folder instead of asked of the store, so a store that wrote
    // elsewhere would fail the tests that read this path.
    std::filesystem::path File() const { return dataDir_ / "data" / "preferences.json"; }
    // A new engine instance over the same data folder: what a restart reads.
    void Restart() { ResetEngine(); }
    // A missing file gives an empty string, so a search in the result fails its expectation
    // instead of throwing.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces any existing content. The stream is a temporary that closes at the end of the
    // statement, so the text is in the file before the store looks at it.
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
    // There is no conversion between kinds: the int 250 is not read as 250.0f.
    EXPECT_EQ(Preferences::GetFloat("cash", -1.0f), -1.0f) << "another kind reads as the default";
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    Preferences::DeleteKey("cash");
    EXPECT_FALSE(Preferences::HasKey("cash"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST_F(PreferencesTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    Preferences::SetInt("kept", -42);
    Preferences::SetFloat("pi", 3.14159274f);
    // JSON has no number for infinity; the store keeps it as the text "inf", and it must come back
    // as a float.
    Preferences::SetFloat("inf", INFINITY);
    Preferences::SetString("json", "{\"a\": [1, 2]}\n\ttab");
    ASSERT_TRUE(Preferences::Flush());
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
    App::Pause(true);
    // The file is read straight after the call, with no frame stepped and no wait, so the write
    // must be complete when Pause returns. The same holds for Quit below.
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
    // Appends to the file name itself, giving preferences.json.tmp beside the real file; the /
    // operator would name a child of it.
    temporary += ".tmp";
    std::filesystem::create_directory(temporary);
    Preferences::SetInt("v", 2);
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_EQ(Read(File()), before);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "Preferences: could not write"));
    std::filesystem::remove(temporary);
    // Nothing is set again before this flush, so it succeeds in saving 2 only if the failed one
    // left the change marked as unsaved.
    EXPECT_TRUE(Preferences::Flush()) << "still pending, saved on the next flush";
    Restart();
    EXPECT_EQ(Preferences::GetInt("v"), 2);
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "no temporary file is left behind";
}

// The delay runs from the first unsaved change and later ones do not restart it. Thirty frames of
// 1/60 s are half a second, so in the second part the value 600 is only half a second old when the
// sixtieth frame hands the store over. Had it restarted the delay, no key would be on disk.
TEST_F(PreferencesTest, AChangeIsWrittenInTheBackgroundASecondAfterIt) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    Step(1, kFrameSeconds);
    Preferences::SetInt("cash", 500);
    Step(30, kFrameSeconds);
    Preferences::SetInt("cash", 600);  // coalesced with the first change
    Restart();                         // no quit, no flush: what a kill leaves
    EXPECT_FALSE(Preferences::HasKey("cash")) << "half a second after the change it is not written yet";

    Step(1, kFrameSeconds);
    Preferences::SetInt("cash", 500);
    Step(30, kFrameSeconds);
    Preferences::SetInt("cash", 600);
    Step(30, kFrameSeconds);  // one second after the first change: handed to the writer thread
    Preferences::SetInt("cash", 700);
    Restart();  // the writer finishes what it was handed; the change of the last second is lost
    // Reading 600 and not 500 shows that the values are taken at the hand-over, not at the change
    // that started the delay.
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
    std::filesystem::create_symlink(outside, temporary);
    Preferences::SetInt("v", 2);
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(Read(outside), "keep");
    // Renaming the link into place would also leave the outside file untouched, but would turn the
    // preference file into a link to it.
    EXPECT_FALSE(std::filesystem::is_symlink(File())) << "the preference file is a file of its own";
    // A plain exists follows links and would report on outside.txt; symlink_status looks at the
    // temporary name itself.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "is a link; it is removed, not written through"));
    Restart();
    EXPECT_EQ(Preferences::GetInt("v"), 2);
}

TEST_F(PreferencesTest, AFolderOrPipeInPlaceOfTheFileIsSetAsideUnopened) {
    for (const bool pipe : {false, true}) {
        std::filesystem::create_directories(File().parent_path());
        if (pipe) {
            // Opening a pipe for reading blocks until something opens it for writing, so a store
            // that opened it before checking its type would hang here.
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
        // Clears the set-aside entry along with the new file, and the restart then makes the store
        // forget the value 5, so the pipe round begins with an empty folder and a store that has
        // not loaded yet.
        std::filesystem::remove_all(File().parent_path());
        Restart();
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The content is written up to its first zero byte.
struct DamageCase {
    const char* name;
    const char* content;
};

class DamagedPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

// With .damaged already taken, the new copy must go to .damaged.1, and both must keep their own
// bytes. The store must also stay usable: a value set afterwards is saved and read back.
TEST_P(DamagedPreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    Write(File(), GetParam().content);
    std::filesystem::path aside = File();
    aside += ".damaged";
    Write(aside, "older damage");  // an earlier copy is not overwritten
    LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "is damaged")) << log.Dump();
    std::filesystem::path second = File();
    second += ".damaged.1";
    EXPECT_EQ(Read(second), GetParam().content);
    EXPECT_EQ(Read(aside), "older damage");
    Preferences::SetInt("a", 5);
    ASSERT_TRUE(Preferences::Flush());
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 5);
}

// Several of these are well-formed JSON and fail only on shape, kind or range. 99999999999 exceeds
// the largest int, 2147483647; 18446744073709551615 is the largest unsigned 64-bit value and would
// turn into -1, a valid int, if it were cast before the range check; 1e300 is beyond the largest
// float, about 3.4e38.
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

// The file text is the JSON library's indented dump of {"format": 1, "values": {key: {kind: value}}},
// byte for byte, whatever the keys and values hold: what every earlier build wrote and reads back.
TEST(PreferencesFileText, IsTheLibrarysIndentedDumpOfTheStore) {
    using Store = detail::PreferenceStore;
    using Json = nlohmann::json;
    // Builds the expected text independently of Serialize. The library would dump a non-finite
    // number as null, so those become strings. A float is widened to double, which is exact but
    // shows more digits: 0.1f is written as 0.10000000149011612.
    const auto reference = [](const Store::Values& stored) {
        Json values = Json::object();
        for (const auto& [key, value] : stored) {
            if (const int* i = std::get_if<int>(&value)) {
                values[key] = {{"int", *i}};
            } else if (const float* f = std::get_if<float>(&value)) {
                const Json number = std::isnan(*f)   ? Json("nan")
                                    : std::isinf(*f) ? Json(*f > 0 ? "inf" : "-inf")
                                                     : Json(static_cast<double>(*f));
                values[key] = {{"float", number}};
            } else {
                values[key] = {{"text", std::get<std::string>(value)}};
            }
        }
        const Json doc = {{"format", 1}, {"values", std::move(values)}};
        // The replace handler puts U+FFFD where a string is not valid UTF-8; the default handler
        // would throw on the "invalid" and "cut" texts and on the "\xff" key. Passing false keeps
        // valid non-ASCII text as it is instead of escaping it.
        return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    };
    struct Case {
        const char* name;
        Store::Values values;
    };
    // Picked for the edges of the format: both int limits, negative zero, a float below the normal
    // range (1e-40f), control characters with and without a short escape, a three-byte character
    // cut after two bytes, and keys that need escaping or are empty.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"ints", {{"zero", 0}, {"neg", -42}, {"min", std::numeric_limits<int>::min()},
                  {"max", std::numeric_limits<int>::max()}}},
        {"floats", {{"a", 0.75f}, {"b", 3.14159274f}, {"c", -0.0f}, {"d", 1e-40f}, {"e", 3.4e38f},
                    {"f", 0.1f}, {"g", 1e20f}, {"h", 123456789.0f}, {"nan", NAN}, {"inf", INFINITY},
                    {"-inf", -INFINITY}}},
        {"texts", {{"empty", std::string()}, {"plain", std::string("Level 12 - best!")},
                   {"quote", std::string("say \"hi\"")}, {"slash", std::string("a\\b/c")},
                   {"controls", std::string("\n\t\r\b\f\x01\x1f")}, {"delete", std::string("\x7f")},
                   {"utf8", std::string("Nguyễn 🎉")}, {"invalid", std::string("ok\xff\xfe")},
                   {"cut", std::string("\xe1\xbb")}, {"json", std::string("{\"a\": [1, 2]}")}}},
        {"keys", {{"Upper", 1}, {"lower", 2}, {"with space", 3}, {"quo\"te", 4}, {"tab\tkey", 5},
                  {"ễ", 6}, {"\xff", 7}, {"", 8}, {"1", 9}}},
        {"mixed", {{"coins", 250}, {"name", std::string("Player")}, {"volume", 0.5f}}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since one test runs through the whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Store::Serialize(c.values), reference(c.values));
    }
}

}  // namespace
}  // namespace engine::test

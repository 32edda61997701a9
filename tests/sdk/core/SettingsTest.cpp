#include "sdk/core/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/LogCapture.h"
#include "tests/engine/EngineFixture.h"

namespace sdk {
namespace {

class SettingsTest : public engine::test::EngineTest {
protected:
    // A path given to UseFile() outlives ResetEngine(), which is how the tests below get a fresh
    // engine to read it. The empty path takes it back, or the next test in this process would
    // still look for this test's file.
    void TearDown() override {
        Settings::UseFile({});
        EngineTest::TearDown();
    }
    // Binary mode keeps each newline one byte, which the expected line and column numbers rely on.
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // caller resets the engine.
    void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path DataFile() { return engine::App::DataPath() / Settings::kFileName; }
};

// A missing file in the data folder is a normal start and logs no error, unlike a missing file
// named through UseFile().
TEST_F(SettingsTest, WithoutAFileEveryStandInRunsOnItsDefaults) {
    engine::LogCapture log;
    const Settings& settings = Settings::Current();
    EXPECT_FALSE(settings.FromFile());
    EXPECT_TRUE(settings.Section("cloud").IsNull());
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 0u);
}

TEST_F(SettingsTest, TheDataFolderFileIsReadOnceAndANamedFileWinsOverIt) {
    Write(DataFile(), R"({"cloud": {"dependencies": "missing"}})");
    ResetEngine();
    EXPECT_EQ(Settings::Current().Section("cloud").Find("dependencies")->Text(), "missing");
    // Rewritten without a ResetEngine(), so the new value must not show.
    Write(DataFile(), R"({"cloud": {"dependencies": "other"}})");
    EXPECT_EQ(Settings::Current().Section("cloud").Find("dependencies")->Text(), "missing")
        << "an engine instance keeps what it read";

    // The data folder's file still has its "cloud" section at this point. That section reading as
    // null below shows that the named file replaces the other one whole and is not merged with it.
    const std::filesystem::path named = dataDir_ / "player.json";
    Write(named, R"({"review": {}})");
    Settings::UseFile(named);
    ResetEngine();
    EXPECT_EQ(Settings::Current().Origin(), named.string());
    EXPECT_TRUE(Settings::Current().Section("cloud").IsNull());
    EXPECT_TRUE(Settings::Current().Section("review").IsObject());
}

// One malformed file and the message it must give. The place has the form ":line:column: ", both
// counted from 1.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* place;   // expected right after the path
    const char* reason;  // a fragment of the reason
};

TEST_F(SettingsTest, ABrokenFileGivesOneLineWithItsPlaceAndTheDefaults) {
    const BrokenCase cases[] = {
        {"trailing comma", "{\n  \"cloud\": {\n    \"fetch\": \"ok\",\n  }\n}\n", ":4:3: ", "syntax error"},
        {"cut short", "{\"cloud\": {\"fetch\": ", ":1:21: ", "syntax error"},
        {"not an object", "[1, 2]", ":1:1: ", "the settings must be one JSON object"},
        {"empty", "", ":1:1: ", "syntax error"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write(DataFile(), c.text);
        ResetEngine();
        // Created after the reset and before Current(), since the file is read, and its error
        // logged, by that first call.
        engine::LogCapture log;
        const Settings& settings = Settings::Current();
        EXPECT_FALSE(settings.FromFile());
        EXPECT_TRUE(settings.Section("cloud").IsNull());
        const std::vector<std::string> errors = log.Texts(engine::LogKind::Error);
        ASSERT_EQ(errors.size(), 1u) << log.Dump();
        const std::string expected = "sdk settings: " + DataFile().string() + c.place;
        // rfind() with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the file is ignored, the defaults apply"), std::string::npos);
        EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    }
}

TEST_F(SettingsTest, AMissingNamedFileIsAnErrorAndASectionOfTheWrongKindIsIgnored) {
    engine::LogCapture log;
    Settings::UseFile(dataDir_ / "absent.json");
    ResetEngine();
    EXPECT_FALSE(Settings::Current().FromFile());
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Error, "sdk settings: " + (dataDir_ / "absent.json").string() +
                                                 ": no such file; the file is ignored, the defaults apply"));

    log.Clear();
    // Parse() touches no file: its second argument is just the name shown in messages. A section
    // of the wrong kind costs only itself, so FromFile() stays true and "review" is still usable.
    const Settings settings = Settings::Parse(R"({"cloud": 5, "review": {}})", "test.json");
    EXPECT_TRUE(settings.FromFile());
    EXPECT_TRUE(settings.Section("cloud").IsNull());
    EXPECT_TRUE(settings.Section("review").IsObject());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "sdk settings: test.json: section \"cloud\" must be an object; it is ignored"));
}

TEST_F(SettingsTest, WhatIsNotARegularFileOrIsTooLargeIsRefusedAtOnce) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;  // makes the data folder's sdk.json
        const char* reason;
    };
    const std::filesystem::path elsewhere = dataDir_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // ASSERT_EQ leaves only this lambda when it fails, so the failure is recorded but the calling
    // case runs on.
    const auto fifo = [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
    const Case cases[] = {
        {"a folder", [](const auto& at) { std::filesystem::create_directories(at); },
         "is not a regular file (a folder, a device or a pipe)"},
        // A pipe nobody writes to would hold the start up for good if it were read.
        {"a pipe", fifo, "is not a regular file (a folder, a device or a pipe)"},
        {"a link to a pipe",
         [&](const auto& at) {
             fifo(elsewhere / "pipe");
             std::filesystem::create_symlink(elsewhere / "pipe", at);
         },
         "is not a regular file (a folder, a device or a pipe)"},
        {"a link to a device", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); },
         "is not a regular file (a folder, a device or a pipe)"},
        {"a file past 1 MiB",
         [this](const auto& at) {
             // The padding alone fills the limit and the 29 bytes of JSON around it go past it.
             // The text is valid JSON, so its size is the only ground for refusal.
             Write(at, "{\"remoteConfig\": {\"pad\": \"" + std::string(Settings::kMaxFileBytes, 'x') + "\"}}");
         },
         "is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all() does not follow links: it takes away the link and leaves its target, so the
        // pipe in the other folder needs its own call. Something left at either path would make
        // mkfifo() or create_symlink() fail.
        std::filesystem::remove_all(DataFile());
        std::filesystem::remove_all(elsewhere / "pipe");
        // Making a pipe or a link does not create the folder it goes in.
        std::filesystem::create_directories(DataFile().parent_path());
        c.make(DataFile());
        ResetEngine();
        engine::LogCapture log;
        EXPECT_FALSE(Settings::Current().FromFile());
        // Comparing the whole list also catches a second error. Unlike a parse error, this message
        // has no line and column.
        EXPECT_EQ(log.Texts(engine::LogKind::Error),
                  (std::vector<std::string>{"sdk settings: " + DataFile().string() + ": " + c.reason +
                                            "; the file is ignored, the defaults apply"}));
    }
    // A link to a regular file is read as the file.
    std::filesystem::remove_all(DataFile());
    Write(elsewhere / "real.json", R"({"review": {}})");
    std::filesystem::create_symlink(elsewhere / "real.json", DataFile());
    ResetEngine();
    EXPECT_TRUE(Settings::Current().Section("review").IsObject());
}

// The text holds 50,001 members and must give 50,000 keys: "k7" comes again at the very end, yet
// stays at index 7 and reads "last" instead of 7.
TEST_F(SettingsTest, FiftyThousandRemoteValuesAreAllRead) {
    std::string text = "{\"remoteConfig\": {";
    for (int i = 0; i < 50'000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    text += ", \"k7\": \"last\"}}";  // a key given twice keeps its first place and its last value
    const Settings settings = Settings::Parse(text, "big.json");
    const runtime::Json& values = settings.Section("remoteConfig");
    ASSERT_EQ(values.Keys().size(), 50'000u);
    EXPECT_EQ(values.Keys()[7], "k7");
    EXPECT_EQ(values.Find("k7")->Text(), "last");
    EXPECT_EQ(values.Find("k49999")->TryInt32(), 49'999);
}

enum class Mode { Off, Fast };

TEST_F(SettingsTest, ASectionReadsItsMembersAndReportsWhatItCannotUse) {
    engine::LogCapture log;
    const Settings settings = Settings::Parse(R"({"cloud": {
        "frames": 4, "seconds": -1, "flag": true, "label": "x", "mode": "FAST",
        "fetch": {"answer": "fail", "code": 3, "message": "throttled", "seconds": 1.5},
        "activate": "never", "typo": 1, "delay": {"frames": 2, "worker": true}}})",
                                              "test.json");
    SettingsSection cloud(settings, "cloud");
    // Each variable starts with a default that differs from the value in the text, so a successful
    // read is visible and a refused one leaves the default in place.
    int frames = 1;
    double seconds = 0.25;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Off;
    EXPECT_TRUE(cloud.Read("frames", frames));
    EXPECT_FALSE(cloud.Read("seconds", seconds));
    EXPECT_TRUE(cloud.Read("flag", flag));
    EXPECT_TRUE(cloud.Read("label", label));
    // The text says "FAST" and the table "fast": names match whatever their case.
    EXPECT_TRUE(cloud.ReadName("mode", mode, {{"off", Mode::Off}, {"fast", Mode::Fast}}));
    // An absent member returns false and leaves the variable alone, so frames keeps the 4 read
    // above.
    EXPECT_FALSE(cloud.Read("absent", frames));
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(seconds, 0.25) << "a wrong value keeps the default";
    EXPECT_TRUE(flag);
    EXPECT_EQ(label, "x");
    EXPECT_EQ(mode, Mode::Fast);

    // Starts as a success, so the "fail" answer has to change its kind. The member gives seconds
    // but no frames, and timing.frames therefore stays 1.
    Reply<int> fetch = Reply<int>::Ok(1);
    ASSERT_TRUE(cloud.ReadReply("fetch", fetch));
    EXPECT_EQ(fetch.kind, ReplyKind::Error);
    EXPECT_EQ(fetch.error.code, 3);
    EXPECT_EQ(fetch.error.message, "throttled");
    EXPECT_EQ(fetch.timing.seconds, 1.5);
    EXPECT_EQ(fetch.timing.frames, 1) << "what the member leaves out keeps its value";
    // A reply may also be a bare word in place of an object.
    Reply<> activate;
    ASSERT_TRUE(cloud.ReadReply("activate", activate));
    EXPECT_EQ(activate.kind, ReplyKind::Never);
    Timing delay;
    ASSERT_TRUE(cloud.ReadTiming("delay", delay));
    EXPECT_EQ(delay.frames, 2);
    EXPECT_TRUE(delay.workerThread);

    // Comes after the reads, since "typo" is the one member that none of them asked for.
    cloud.ReportUnknown();
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Warning,
                     "sdk settings: test.json: cloud.seconds: needs a number from 0; the default applies"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning,
                             "sdk settings: test.json: cloud.typo: unknown setting, ignored"));
    // The two are "seconds" and "typo". Asking for "absent" adds no warning.
    EXPECT_EQ(log.CountKind(engine::LogKind::Warning), 2u) << log.Dump();
}

}  // namespace
}  // namespace sdk

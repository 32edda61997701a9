/*
 * Runs argument lists through the option parser and compares either the values it filled in or the
 * exact text of its refusal, then checks the usage text against the same option table. Parsing
 * goes through one helper that pairs the result with the error, so a test can look at whichever
 * side it expects. The fixture puts a real file and a real folder on disk for each test, because
 * the script option looks at what its path names.
 */
#include "host/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A parse result beside its message: `options` is empty when the arguments were refused, and
// `error` then holds the reason.
struct Outcome {
    std::optional<host::Options> options;
    std::string error;
};

// The arguments are views, so the strings behind them must outlive the call; the tests pass
// literals and the fixture's own members.
Outcome Parse(std::vector<std::string_view> args) {
    Outcome out;
    out.options = host::ParseOptions(host::OptionTable(), args, &out.error);
    return out;
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests running at once in separate
        // processes do not delete each other's files, even with equal seeds.
        folder_ = std::filesystem::temp_directory_path() /
                  ("nimbo-options-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed before its TearDown may have left the same folder behind.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = (folder_ / "script.txt").string();
        std::ofstream(file_) << "at 1 quit\n";
        dir_ = folder_.string();
    }
    // GoogleTest calls this after a failed ASSERT too, so the folder goes either way.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::string file_;
    std::string dir_;
};

TEST_F(OptionsTest, ValuesAreReadInBothForms) {
    const Outcome a =
        Parse({"--frames", "120", "--data-dir", "/tmp/x", "--script", file_, "--sdk-config", file_});
    // ASSERT rather than EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(a.options) << a.error;
    EXPECT_EQ(a.options->frames, 120);
    EXPECT_EQ(a.options->dataDir, "/tmp/x");
    EXPECT_EQ(a.options->script, file_);
    EXPECT_EQ(a.options->sdkConfig, file_);

    const Outcome b = Parse({"--frames=0", "--data-dir=/tmp/y"});
    ASSERT_TRUE(b.options) << b.error;
    EXPECT_EQ(b.options->frames, 0);
    EXPECT_EQ(b.options->dataDir, "/tmp/y");
    EXPECT_FALSE(b.options->help);

    EXPECT_TRUE(Parse({"-h"}).options->help);
    EXPECT_TRUE(Parse({"--help"}).options->help);
    // The upper limit itself is accepted; 10000001 is refused in the next test.
    EXPECT_TRUE(Parse({"--frames", "10000000"}).options);

    const Outcome shot = Parse({"--screenshot", "out/board.png", "--size=1536x2048", "--headless"});
    ASSERT_TRUE(shot.options) << shot.error;
    EXPECT_EQ(shot.options->screenshot, "out/board.png");
    EXPECT_EQ(shot.options->size, (host::ScreenSize{1536, 2048}));
    EXPECT_TRUE(shot.options->headless);
    EXPECT_FALSE(Parse({}).options->headless);
    // Both ends of a side's range at once, 1 and 8192. Insets differ from sizes in that they also
    // take 0, as the next check shows.
    EXPECT_EQ(Parse({"--size", "1x8192"}).options->size, (host::ScreenSize{1, 8192}));
    EXPECT_EQ(Parse({"--safe-insets", "100x0"}).options->safeInsets, (host::ScreenSize{100, 0}))
        << "a screen may have a cut-out at one end only";
    EXPECT_FALSE(Parse({}).options->safeInsets);
}

// Messages are compared whole, so rewording one in the parser means changing its row here. The
// rows separate near misses: "--frames" has no value at all, while "--frames=" has an empty one
// that is not a number. "-1" and a number too long for 64 bits still count as whole numbers and
// fail on the range, whereas "+5" and "5x" fail on their form.
TEST_F(OptionsTest, BadInputIsRefusedWithItsReason) {
    const struct {
        std::vector<std::string_view> args;
        std::string error;
    } cases[] = {
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--data-dir"}, "--data-dir needs a value (PATH)"},
        {{"--frames", "99999999999999999999"}, "--frames: 99999999999999999999 is out of range (0 to 10000000)"},
        {{"--frames", "10000001"}, "--frames: 10000001 is out of range (0 to 10000000)"},
        {{"--frames", "-1"}, "--frames: -1 is out of range (0 to 10000000)"},
        {{"--frames", "5x"}, "--frames: \"5x\" is not a whole number"},
        {{"--frames="}, "--frames: \"\" is not a whole number"},
        {{"--frames", "+5"}, "--frames: \"+5\" is not a whole number"},
        {{"--data-dir="}, "--data-dir: needs a non-empty path"},
        {{"--script", "/nonexistent/nimbo/script.txt"}, "--script: no such file: /nonexistent/nimbo/script.txt"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--size", "1080"}, "--size: \"1080\" is not WIDTHxHEIGHT"},
        {{"--size", "1080x"}, "--size: \"1080x\" is not WIDTHxHEIGHT"},
        {{"--size", "x1920"}, "--size: \"x1920\" is not WIDTHxHEIGHT"},
        {{"--size", "1080X1920"}, "--size: \"1080X1920\" is not WIDTHxHEIGHT"},
        {{"--size", "0x1920"}, "--size: 0x1920 is out of range (1 to 8192 pixels a side)"},
        {{"--size", "1080x8193"}, "--size: 1080x8193 is out of range (1 to 8192 pixels a side)"},
        {{"--size", "1080x99999999999999999999"},
         "--size: 1080x99999999999999999999 is out of range (1 to 8192 pixels a side)"},
        {{"--safe-insets", "100"}, "--safe-insets: \"100\" is not WIDTHxHEIGHT"},
        {{"--safe-insets", "-1x100"}, "--safe-insets: -1x100 is out of range (0 to 8192 pixels a side)"},
        {{"--screenshot"}, "--screenshot needs a value (FILE)"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--fames", "5"}, "unknown option: --fames"},
        {{"frames"}, "unknown option: frames"},
        {{"-x"}, "unknown option: -x"},
    };
    for (const auto& c : cases) {
        const Outcome out = Parse(c.args);
        // The expected message is printed because it is what identifies the row.
        EXPECT_FALSE(out.options) << c.error;
        EXPECT_EQ(out.error, c.error);
    }
}

// Both paths exist, so the refusal differs from the "no such file" one: being there is not enough.
TEST_F(OptionsTest, ScriptMustBeARegularFile) {
    const Outcome folder = Parse({"--script", dir_});
    EXPECT_FALSE(folder.options);
    EXPECT_EQ(folder.error, "--script: " + dir_ + " is not a regular file");
    const Outcome device = Parse({"--script", "/dev/null"});
    EXPECT_FALSE(device.options);
    EXPECT_EQ(device.error, "--script: /dev/null is not a regular file");
}

TEST_F(OptionsTest, UsageListsEveryRow) {
    const std::string usage = host::Usage(host::OptionTable());
    // Searching backwards from position 0 can match only at the start, so the result is 0 exactly
    // when the text begins with this line.
    EXPECT_EQ(usage.rfind("usage: game [--help] [--frames N] [--data-dir PATH] [--script FILE] [--screenshot FILE] "
                          "[--size WxH] [--safe-insets TOPxBOTTOM] [--headless] [--sdk-config FILE] [--level FILE]\n",
                          0),
              0u)
        << usage;
    for (const host::OptionRow& row : host::OptionTable()) {
        // The two leading spaces matter: the first line writes names as "[--frames", so a match
        // has to come from the option's own row.
        EXPECT_NE(usage.find(std::string("  ") + std::string(row.name)), std::string::npos) << row.name;
        // Only the first line of a help text is looked for; with no newline, find gives npos and
        // substr keeps the whole text.
        EXPECT_NE(usage.find(std::string(row.help.substr(0, row.help.find('\n')))), std::string::npos)
            << row.name;
    }
}

}  // namespace

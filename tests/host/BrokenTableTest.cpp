// A merge board table the game cannot read ends the game at its start with exit status 1 and the table's
// failure on the console, where it used to play on in an empty scene and exit 0. The game runs headless
// over a copy of the shipped resources whose table is broken each way in turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/host/ChildProcess.h"

namespace host::test {
namespace {

TEST(BrokenTableTest, ABrokenMergeBoardTableEndsTheGameWithItsMessage) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nimbo-broken-table-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path resources = folder / "resources";
    std::filesystem::copy(NIMBO_TEST_RESOURCES_DIR, resources, std::filesystem::copy_options::recursive);
    const std::filesystem::path table = resources / "Database" / "Merge Board.json";
    std::stringstream shipped;
    shipped << std::ifstream(table).rdbuf();

    struct Case {
        const char* story;
        std::string text;
        const char* failure;
    };
    std::string tenBalls = shipped.str();
    tenBalls.replace(tenBalls.find("        {\"radius\": 1.95}\n"), 26, "");
    tenBalls.replace(tenBalls.find("{\"radius\": 1.76},"), 17, "{\"radius\": 1.76}");
    const Case cases[] = {
        {"not JSON", "{\"balls\": [", "MergeBoardData: \"Database/Merge Board\": "},
        {"ten balls", tenBalls, "balls: expected one ball per level, 0 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        std::ofstream(table, std::ios::trunc) << c.text;
        const std::string data = (folder / "data").string();
        const std::string root = resources.string();
        const std::optional<Child> game = Spawn([&] {
            ::setenv("NIMBO_RESOURCES_DIR", root.c_str(), 1);
            ::execl(NIMBO_GAME, NIMBO_GAME, "--frames", "1200", "--data-dir", data.c_str(), nullptr);
        });
        ASSERT_TRUE(game.has_value());
        std::string output;
        EXPECT_EQ(WaitForExit(*game, output, 120.0), 1) << output;
        EXPECT_NE(output.find(c.failure), std::string::npos) << output;
        EXPECT_NE(output.find("MergeScenes: the merge board's table \"Database/Merge Board\" cannot be read; the "
                              "game cannot start"),
                  std::string::npos)
            << output;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace host::test

// The level tools: the check refuses a level that would break or stop a campaign (a reader line, a
// missing row, a piece outside the board or on another, a goal past what the board holds, a kind before
// its level, a level the bot cannot win) and passes a shipped one; the generator writes the same files
// from the same seed and other files from another, and its files read back to the records it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "modes/pegfall/level/LevelDataParser.h"
#include "tools/levels/CampaignRules.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelRun.h"
#include "tools/levels/LevelWriter.h"

namespace PegfallLevels::test {
namespace {

// Reads the rules from their default file. A file that cannot be read fails the test with the
// reader's own message, and the caller then gets default rules instead of an exception from an
// empty optional.
CampaignRules Rules() {
    std::string error;
    const std::optional<CampaignRules> rules = CampaignRules::Read(CampaignRules::DefaultFile(), &error);
    EXPECT_TRUE(rules.has_value()) << error;
    return rules.value_or(CampaignRules{});
}

// One piece as JSON text, with a single box layer. The id matters where another piece refers to
// it, as the chain below does through its anchors.
std::string Box(double x, double y, int id, int health = 1) {
    std::ostringstream text;
    text << R"({"_position": [)" << x << ", " << y << R"(], "_id": )" << id
         << R"(, "_pieceLayerDefinitions": [{"$type": "PieceLayerBoxDef, Pieces", "_health": )" << health << "}]}";
    return text.str();
}

// A level of `pieces` (piece objects) on `board` with a goal of `boxes` boxes.
std::string Level(const std::vector<std::string>& pieces, int boxes, int moves = 20, const std::string& board = "LevelBoard_1") {
    // Joins the pieces with commas, putting one before each piece except the first; an empty
    // vector gives an empty array.
    std::string list;
    for (const std::string& piece : pieces) list += (list.empty() ? "" : ", ") + piece;
    // `boxes` goes only into the goal and is not derived from `pieces`, so a test can ask for more
    // boxes than it places. `board` is the last part of the path below Boards/.
    return R"({"_levelData": {"_availableMoves": )" + std::to_string(moves) +
           R"(, "_levelShooterData": {"_startTier": 1, "_weightsPiecesBag": [50, 30, 20], "_customSpawnPieces": [1, 1, 2]},)"
           R"( "_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "Boards/)" + board + R"("}], "_pieces": [)" + list +
           R"(]}, "_levelGoalsData": {"_goals": [{"_amount": )" + std::to_string(boxes) +
           R"(, "_pieceDef": {"_pieceLayerDefinitions": [{"$type": "PieceLayerBoxDef, Pieces"}]}}]}}})";
}

// Compares by substring, so the tables only need the telling part of a message and not its
// position or numbers.
bool Mentions(const LevelReport& report, const std::string& part) {
    for (const std::string& problem : report.problems)
        if (problem.find(part) != std::string::npos) return true;
    return false;
}

std::string Problems(const LevelReport& report) {
    std::string text;
    for (const std::string& problem : report.problems) text += problem + "\n";
    return text;
}

// Read as binary, so the comparisons work on the exact bytes. A file that cannot be opened gives
// an empty string, which the caller has to check for itself.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelToolsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(LevelRun::Config()); }
    // The engine is shut down before its data folder is deleted. The error_code overload keeps a
    // failed deletion from throwing out of the teardown.
    void TearDown() override {
        engine::Engine::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(LevelRun::DataFolder(), ignored);
    }

    // Initialized when the fixture is constructed, which is before SetUp() resets the engine.
    // GoogleTest builds a new fixture for each test, so each one reads the file again.
    const CampaignRules rules = Rules();
};

// Each row should fail for the one reason it names, and before the bot gets to play. A level
// number of 0 is used wherever that number plays no part; only the chain row passes a real one, 3,
// because its rule depends on it.
TEST_F(LevelToolsTest, RefusesBrokenLevelsWithoutPlayingThem) {
    struct Case {
        const char* what;
        std::string text;
        int campaignLevel;
        const char* problem;
    };
    // Hangs between two boxes with ids 1 and 2. The row that uses it places them at x = -1.5 and
    // 1.5, right at the anchors, so that the early level remains as the only complaint.
    const std::string chain =
        R"({"_position": [0, 0], "_id": 3, "_pieceLayerDefinitions": [{"$type": "PieceLayerChainDefV2, Pieces",)"
        R"( "_anchor1Pos": [-1.5, 0.5], "_anchor2Pos": [1.5, 0.5], "_anchor1Id": 1, "_anchor2Id": 2}]})";
    // The positions are chosen to cross one limit at a time. The box at x = 3.2 is past the side
    // wall, the one at y = 4.2 is too high up, and the pair 0.4 and 0.2 apart is too close for two
    // boxes. The goal row asks for 3 with only 2 on the board.
    const std::vector<Case> cases{
        {"not a level", "{\"_levelData\": ", 0, "the reader logs"},
        {"an unknown layer", Level({Box(0, 0, 1), R"({"_position": [1.5, 0], "_pieceLayerDefinitions": [{"$type": "PieceLayerSpringDef"}]})"}, 1),
         0, "Not code for pieceId string: PieceLayerSpringDef"},
        {"a board without a row", Level({Box(0, 0, 1)}, 1, 20, "LevelBoard_9"), 0, "has no row"},
        {"a piece past the wall", Level({Box(0, 0, 1), Box(3.2, 0, 2)}, 2), 0, "lies outside the board"},
        {"a piece under the shooter", Level({Box(0, 4.2, 1)}, 1), 0, "lies outside the board"},
        {"two boxes on one place", Level({Box(0, 0, 1), Box(0.4, 0.2, 2)}, 2), 0, "overlaps"},
        {"a goal past the board", Level({Box(-1, 0, 1), Box(1, 0, 2)}, 3), 0, "asks for more than the board holds"},
        {"no moves", Level({Box(0, 0, 1)}, 1, 0), 0, "the level has no moves"},
        {"a chain before its level", Level({Box(-1.5, 0, 1), Box(1.5, 0, 2), chain}, 2), 3, "chain appears before level"},
    };
    for (const Case& c : cases) {
        const LevelReport report = LevelCheck::CheckText(c.campaignLevel, c.text, rules, CheckOptions{});
        EXPECT_TRUE(Mentions(report, c.problem)) << c.what << ":\n" << Problems(report);
        // Shows that the problem came from the checks on the text, which spare the bot a level
        // already known to be broken.
        EXPECT_FALSE(report.played) << c.what;
    }
}

TEST_F(LevelToolsTest, RefusesALevelTheBotCannotWinAndPassesOneItCan) {
    // Three boxes with 3 health each and a goal of all three, which two moves are not enough for.
    // The same list would be a sound level with more of them.
    const std::vector<std::string> boxes{Box(-2, -1, 1, 3), Box(0, -1, 2, 3), Box(2, -1, 3, 3)};
    CheckOptions options;
    options.bot.jobs = 2;
    const LevelReport lost = LevelCheck::CheckText(0, Level(boxes, 3, 2), rules, options);
    // `played` matters as much as the loss: it shows that the level passed all the earlier checks,
    // so the complaint is the bot's.
    EXPECT_TRUE(lost.played);
    EXPECT_FALSE(lost.bot.won);
    EXPECT_TRUE(Mentions(lost, "the bot does not win it within its 2 moves")) << Problems(lost);

    // The counterpart, a level of the shipped campaign checked under its own number. The bot has
    // to win it with at least one move to spare.
    const LevelReport won = LevelCheck::CheckText(1, LevelCheck::CampaignText(1), rules, options);
    EXPECT_TRUE(won.Passed()) << Problems(won);
    EXPECT_TRUE(won.bot.won);
    EXPECT_GT(won.bot.movesLeft, 0);
}

TEST_F(LevelToolsTest, TheGeneratorWritesTheSameFilesFromTheSameSeed) {
    // Lies below the run's data folder, so TearDown() removes the generated files as well.
    const std::filesystem::path root = LevelRun::DataFolder() / "generated";
    GenerateOptions options;
    options.bot.jobs = 2;
    // Captures `options` by reference and changes its seed for each set of files; everything else
    // stays the same between the three calls.
    auto write = [&](const std::string& folder, uint32_t seed) {
        options.seed = seed;
        // Two samples: the first level after the handmade ones, and one far into the campaign.
        for (const int number : {rules.handMade + 1, 400}) {
            // Reset before each level, so the result can depend only on the number, the rules and
            // the options, and not on what the previous level left in the engine.
            engine::Engine::Reset(LevelRun::Config());
            EXPECT_TRUE(LevelGenerator::WriteLevel(root / folder, number, LevelGenerator::Generate(number, rules, options)));
        }
    };
    // Two runs with the campaign's own seed and one with the next seed, each in its own folder, so
    // all three can be compared afterwards.
    write("first", rules.seed);
    write("again", rules.seed);
    write("other", rules.seed + 1);
    for (const int number : {rules.handMade + 1, 400}) {
        const std::string file = LevelGenerator::FileName(number) + ".json";
        const std::string first = ReadFile(root / "first" / file);
        // Without this, two files that were never written would both read as empty and pass as
        // equal.
        ASSERT_FALSE(first.empty()) << file;
        EXPECT_EQ(ReadFile(root / "again" / file), first) << file;
        EXPECT_NE(ReadFile(root / "other" / file), first) << file;
        // What the game reads from the file, without a line from the reader, is what was written.
        std::vector<std::string> problems;
        EXPECT_NE(LevelCheck::Read(first, problems), nullptr);
        EXPECT_TRUE(problems.empty()) << file << ": " << (problems.empty() ? "" : problems.front());
        const std::shared_ptr<Pegfall::LevelData> read = Pegfall::LevelDataParser::Parse(first);
        ASSERT_NE(read, nullptr) << file;
        // The full round trip: the file is parsed to a record and written again, and the text must
        // be identical. The file ends with a newline that Write() does not add, so it is appended
        // here.
        EXPECT_EQ(LevelWriter::Write(*read) + "\n", first) << file;
    }
}

}  // namespace
}  // namespace PegfallLevels::test

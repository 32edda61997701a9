// The drop-ball campaign's progress: the saved values and what is derived from them, the raise-only
// setters, the level states, the range guard of the level to load, and the level table with its parsed
// level cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/campaign/CampaignModeDI.h"
#include "tests/engine/EngineFixture.h"

// The drop-ball mode's level record, as far as these tests need one.
namespace Pegfall {
// Keeps the raw text it was made from, so a test can tell which content of a level file a record
// was read from. The name and namespace must match the type CampaignLevelTable hands out, and the
// language allows no second, different definition of it in the same program.
class LevelData {
public:
    explicit LevelData(std::string text) : source(std::move(text)) {}
    std::string source;
};
}  // namespace Pegfall

namespace CampaignModeSystem::test {
namespace {

using Nimbo::SaveGameSystem::SaveGame;

// Each test starts logged in to the save over a campaign of 50 levels, which is where the 50 and
// 51 in the expectations come from.
class CampaignProgressTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Written before LogIn, so that the table is in place before a scene loads or a test asks
        // for it. The campaign's length is read once per run, and a file written after that first
        // read would go unnoticed.
        WriteCampaign(50);
        LogIn();
    }
    // A first scene runs the load-time hooks (the save registry caches this test's data folder, the
    // dispatcher that delivers the subjects is made); then the save database is logged into.
    static void LogIn() {
        engine::Scenes::Register({"Empty", -1, [](engine::Scene) {}});
        // A failed ASSERT leaves only this helper, not the SetUp or the test that called it.
        ASSERT_TRUE(engine::Scenes::Load("Empty"));
        ASSERT_NE(SaveGame::Login(), nullptr);
    }
    void TearDown() override {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        EngineTest::TearDown();
    }

    // The path is relative to the resources root and carries its extension. An existing file is
    // replaced, and the temporary stream closes at the end of its statement, so the text is on
    // disk before the next read.
    void WriteResource(const std::string& path, std::string_view text) {
        const std::filesystem::path file = config_.resourcesRoot / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Levels 1..count, level n reading the file "Level n".
    void WriteCampaign(int count) {
        std::string rows;
        for (int level = 1; level <= count; ++level) {
            // The comma goes before every row but the first, so a count of 1 gives a single row
            // with no comma.
            if (!rows.empty()) rows += ",";
            rows += R"({"level": )" + std::to_string(level) + R"(, "linkData": "Level )" +
                    std::to_string(level) + R"("})";
        }
        WriteResource("Database/Campaign Level.json", R"({"rows": [)" + rows + "]}");
    }
    // A reader that keeps the text and counts its calls; "broken" texts are refused.
    void InstallReader() {
        // The lambda holds the fixture's pointer and must not be called once the test is over.
        CampaignLevelTable::SetLevelDataReader([this](std::string_view text) -> std::shared_ptr<const Pegfall::LevelData> {
            // Counted before the text is looked at, so a refused file counts as a read too.
            ++reads;
            if (text == "broken") return nullptr;
            return std::make_shared<const Pegfall::LevelData>(std::string(text));
        });
    }

    int reads = 0;
    engine::LogCapture log;
};

TEST_F(CampaignProgressTest, AFreshInstallSelectsTheFirstLevel) {
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 1);
    EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), 0);
    EXPECT_EQ(CampaignModeDI::MaxLevelPlay(), 0);
    // One past the completed maximum: 0 + 1.
    EXPECT_EQ(CampaignModeDI::MaxLevelCanPlay(), 1);
    EXPECT_EQ(CampaignLevelTable::MaxLevel(), 50);

    CampaignModeDI::SetLevelSelected(7);
    CampaignModeDI::SetMaxLevelCompleted(6);
    // Reads the save node itself, which pins the key names the values are stored under and not
    // just what the getters return.
    const auto node = CampaignModeDI::CampaignMode();
    EXPECT_EQ((*node)["levelSelected"]->GetInt(), 7);
    EXPECT_EQ((*node)["maxLevelCompleted"]->GetInt(), 6);
}

// The raw value is the completed maximum plus one, and the level offered is that value held within
// 1 to 50: 60 gives 61, then 50; -5 gives -4, then 1. At INT32_MAX the addition must stay at the
// limit and not wrap around.
TEST_F(CampaignProgressTest, DerivedValuesFollowTheCompletedMaximum) {
    struct Case {
        int completed;
        int raw;
        bool rawExists;
        int canPlay;
    };
    const Case cases[] = {
        {0, 1, true, 1},
        {49, 50, true, 50},
        {50, 51, false, 50},   // the last level is offered again
        {60, 61, false, 50},   // a maximum past the campaign (a cheat jump)
        {-5, -4, true, 1},     // a broken stored maximum still offers level 1
        {INT32_MAX, INT32_MAX, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        // The plain setter also lowers the maximum, which lets one test go from 60 to -5;
        // SetLevelCompleted would refuse that.
        CampaignModeDI::SetMaxLevelCompleted(c.completed);
        EXPECT_EQ(CampaignModeDI::MaxLevelCanPlayRaw(), c.raw);
        EXPECT_EQ(CampaignModeDI::DoesMaxLevelCanPlayRawExistInData(), c.rawExists);
        EXPECT_EQ(CampaignModeDI::MaxLevelCanPlay(), c.canPlay);
    }
}

TEST_F(CampaignProgressTest, MaximaOnlyRiseAndEachRiseIsEmittedOnce) {
    std::vector<int> completed;
    std::vector<int> played;
    const auto a = Nimbo::RxSystem::SubscribeExtension::Subscribe<int>(
        *CampaignModeDI::onFirstCompleteLevel(), [&](int level) { completed.push_back(level); });
    const auto b = Nimbo::RxSystem::SubscribeExtension::Subscribe<int>(
        *CampaignModeDI::onFirstPlayLevel(), [&](int level) { played.push_back(level); });

    // Only a level above the stored maximum is a rise: from 0, 9 and then 10 are; 7 is below and
    // the second 9 is equal.
    EXPECT_TRUE(CampaignModeDI::SetLevelCompleted(9));   // skipped up to 9
    EXPECT_FALSE(CampaignModeDI::SetLevelCompleted(7));  // then won 7
    EXPECT_FALSE(CampaignModeDI::SetLevelCompleted(9));
    EXPECT_TRUE(CampaignModeDI::SetLevelCompleted(10));
    EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), 10);
    // No frame is stepped before this check, so the subject must deliver within the setter's call.
    EXPECT_EQ(completed, (std::vector<int>{9, 10}));

    // Equal to the starting maximum of 0, so no rise. This maximum is kept apart from the
    // completed one, which is 10 by now.
    EXPECT_FALSE(CampaignModeDI::SetMaxLevelPlay(0));
    EXPECT_TRUE(CampaignModeDI::SetMaxLevelPlay(3));
    EXPECT_FALSE(CampaignModeDI::SetMaxLevelPlay(2));
    EXPECT_EQ(CampaignModeDI::MaxLevelPlay(), 3);
    EXPECT_EQ(played, (std::vector<int>{3}));
}

// The second argument is the completed maximum: with 3, level 4 is the next to play and 5 is still
// out of reach.
TEST_F(CampaignProgressTest, LevelStates) {
    EXPECT_EQ(CampaignModeDI::GetLevelState(5, 3), CampaignLevelState::CannotPlay);
    EXPECT_EQ(CampaignModeDI::GetLevelState(4, 3), CampaignLevelState::MaxCanPlay);
    EXPECT_EQ(CampaignModeDI::GetLevelState(3, 3), CampaignLevelState::Completed);
    EXPECT_EQ(CampaignModeDI::GetLevelState(1, 3), CampaignLevelState::Completed);
    // Neither a sum nor a difference of these two fits an int, so the comparison must not overflow
    // at the extremes.
    EXPECT_EQ(CampaignModeDI::GetLevelState(INT32_MIN, INT32_MAX), CampaignLevelState::Completed);
}

TEST_F(CampaignProgressTest, ALevelOutsideTheCampaignIsNeverLoaded) {
    // Makes level 12 the highest one to play, and so the level that replaces a bad selection.
    CampaignModeDI::SetMaxLevelCompleted(11);
    // 50 lies far past level 12 and is still accepted: the guard checks the campaign's range, not
    // what the player has reached.
    for (const int stored : {1, 12, 50}) {
        CampaignModeDI::SetLevelSelected(stored);
        EXPECT_EQ(CampaignModeDI::LevelSelectedToLoad(), stored);
    }
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "is not a level of the campaign"));
    // Just below the range, a negative one and just above the range.
    for (const int stored : {0, -3, 51}) {
        SCOPED_TRACE(stored);
        log.Clear();
        CampaignModeDI::SetLevelSelected(stored);
        EXPECT_EQ(CampaignModeDI::LevelSelectedToLoad(), 12);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "CampaignModeDI: levelSelected " + std::to_string(stored) +
                                 " is not a level of the campaign; level 12 is loaded instead"));
        EXPECT_EQ(CampaignModeDI::LevelSelected(), stored);  // the stored value is left as it was
    }
}

TEST_F(CampaignProgressTest, TheCampaignLengthIsReadOncePerRun) {
    EXPECT_EQ(CampaignLevelTable::MaxLevel(), 50);
    WriteCampaign(60);
    EXPECT_EQ(CampaignLevelTable::MaxLevel(), 50);
    // Starts a new run, which drops the remembered length.
    ResetEngine();
    EXPECT_EQ(CampaignLevelTable::MaxLevel(), 60);
}

TEST_F(CampaignProgressTest, ACampaignWithoutLevelsReadsZeroAndStillOffersLevelOne) {
    WriteResource("Database/Campaign Level.json", R"({"rows": []})");
    // SetUp has already logged in, so the save is logged out before the engine is replaced and
    // logged in to again after it.
    SaveGame::Logout(SaveGame::DefaultDatabaseId());
    ResetEngine();
    LogIn();
    EXPECT_EQ(CampaignLevelTable::MaxLevel(), 0);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "CampaignLevelTable: the campaign has no level; MaxLevel reads 0"));
    // The raw level is 1 and the campaign's end is 0, so the lower limit of 1 has to win over the
    // upper one.
    EXPECT_EQ(CampaignModeDI::MaxLevelCanPlay(), 1);
    EXPECT_FALSE(CampaignModeDI::DoesMaxLevelCanPlayRawExistInData());
}

TEST_F(CampaignProgressTest, ALevelFileIsParsedOncePerRun) {
    WriteResource("Database/Campaign Level/Level Data/Level 3.json", "level three");
    InstallReader();
    const std::shared_ptr<const Pegfall::LevelData> first = CampaignLevelTable::GetLevelData(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->source, "level three");
    WriteResource("Database/Campaign Level/Level Data/Level 3.json", "edited");
    // Compares the pointers, so it is the same record and not merely one with equal text.
    EXPECT_EQ(CampaignLevelTable::GetLevelData(3), first);  // replays reuse the record
    EXPECT_EQ(reads, 1);
}

TEST_F(CampaignProgressTest, LevelsWithoutDataAreLoggedOnce) {
    WriteResource("Database/Campaign Level/Level Data/Level 4.json", "broken");
    InstallReader();

    EXPECT_EQ(CampaignLevelTable::GetLevelData(4), nullptr);
    EXPECT_EQ(CampaignLevelTable::GetLevelData(4), nullptr);
    // The refusal is remembered as well: the second request does not call the reader again.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(log.Count(engine::LogKind::Error, "CampaignLevelTable: the level file Database/Campaign Level/Level Data/Level 4 of level 4 is not a level"), 1);

    // Level 5 has a row in the table but no file, unlike 51 below, which has no row at all.
    EXPECT_EQ(CampaignLevelTable::GetLevelData(5), nullptr);  // no file
    EXPECT_EQ(CampaignLevelTable::GetLevelData(5), nullptr);
    EXPECT_EQ(log.Count(engine::LogKind::Error, "CampaignLevelTable: level 5 has no level file at Database/Campaign Level/Level Data/Level 5"), 1);

    EXPECT_EQ(CampaignLevelTable::GetLevelData(51), nullptr);  // no row
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find row with id: 51"));
    EXPECT_FALSE(CampaignLevelTable::HasLevel(51));
    EXPECT_TRUE(CampaignLevelTable::HasLevel(50));
}

TEST_F(CampaignProgressTest, WithoutAReaderTheLevelIsReadOnceOneIsInstalled) {
    WriteResource("Database/Campaign Level/Level Data/Level 2.json", "level two");
    // The file exists, so the missing reader is the only cause. Unlike a refused file, this
    // failure must not be remembered, or the level would stay without data after InstallReader.
    EXPECT_EQ(CampaignLevelTable::GetLevelData(2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "CampaignLevelTable: no level reader is installed; level 2 has no data"));
    InstallReader();
    const auto level = CampaignLevelTable::GetLevelData(2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->source, "level two");
}

}  // namespace
}  // namespace CampaignModeSystem::test

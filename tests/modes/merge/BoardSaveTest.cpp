// The board snapshot: its JSON in "levelData", saving only while the board is live, and the restore at the
// first play of each merge-scene life.
#include "modes/merge/data/LevelDataSave.h"
#include "modes/merge/data/MergeData.h"
#include "engine/App.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

using engine::Vector2;
using engine::Vector3;

LevelDataSave& Snapshot() {
    return *MergeData::Instance()->LevelDataSave;
}

std::vector<LevelSaveItemInfo> BoardItems() {
    std::vector<LevelSaveItemInfo> items;
    for (const engine::Ref<BallItem>& ref : GameManager::Instance()->spawner->items)
        if (const BallItem* ball = ref.Get(); ball != nullptr && ball->Triggerable) items.emplace_back(*ball);
    return items;
}

class BoardSaveTest : public MergeTest {
protected:
    void ReloadGame() {
        ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
        Frame();
        ASSERT_TRUE(GameManager::Initialized());
    }
};

TEST_F(BoardSaveTest, TheBoardIsWrittenAsIndentedJsonOfTheDroppedBallsOnly) {
    Play();
    (void)Place(3, {0.25f, -3.5f}, true);
    (void)Place(0, {1.0f, 2.0f}, false);
    Snapshot().SaveData();
    EXPECT_EQ(PrefData::LevelData(),
              "{\n"
              "    \"Data\": {\n"
              "        \"Items\": [\n"
              "            {\n"
              "                \"Level\": 3,\n"
              "                \"Position\": {\n"
              "                    \"x\": 0.25,\n"
              "                    \"y\": -3.5,\n"
              "                    \"z\": 0.0\n"
              "                }\n"
              "            },\n"
              "            {\n"
              "                \"Level\": 0,\n"
              "                \"Position\": {\n"
              "                    \"x\": 1.0,\n"
              "                    \"y\": 2.0,\n"
              "                    \"z\": 0.0\n"
              "                }\n"
              "            }\n"
              "        ]\n"
              "    }\n"
              "}")
        << "the held ball is never saved";
    // Readers accept any white space.
    LevelSaveInfo read;
    ASSERT_TRUE(LevelDataSave::ReadOver(
        R"({"Data":{"Items":[{"Level":3,"Position":{"x":0.25,"y":-3.5,"z":0.0}}]}})", read));
    EXPECT_EQ(read.Items, (std::vector<LevelSaveItemInfo>{{3, {0.25f, -3.5f, 0.0f}}}));
}

TEST_F(BoardSaveTest, ASettledBoardAndTheRunsCoinsOutliveAKill) {
    Play();
    DropAt(0.5f);
    EXPECT_EQ(PrefData::LevelData().find("\"Level\""), std::string::npos)
        << "a falling ball is not written yet";
    Seconds(4.0);
    ASSERT_TRUE(Spawner().IsSettled());
    EXPECT_EQ(PrefData::LevelData().find("\"Level\"") != std::string::npos, true)
        << "written without a pause, quit or scene change: " << PrefData::LevelData();

    PrefData::SetCash(PrefData::Cash() + 30);
    const int coins = PrefData::Cash();
    Seconds(1.0);
    // A kill: no quit, no flush; the preference store's writer thread ends with what it was handed.
    SaveGame::Logout(SaveGame::DefaultDatabaseId());
    ResetEngine();
    EXPECT_EQ(PrefData::Cash(), coins);
}

TEST_F(BoardSaveTest, ASceneReloadSavesTheBoardAndTheFirstPlayRestoresItLanded) {
    Play();
    for (const float x : {-2.5f, 0.0f, 2.5f, -1.0f, 1.5f}) {
        DropAt(x);
        Seconds(0.6);
    }
    Seconds(2.0);
    const std::vector<LevelSaveItemInfo> before = BoardItems();
    ASSERT_FALSE(before.empty());
    const int score = PrefData::CurrentPoint();

    ReloadGame();
    EXPECT_TRUE(BoardItems().empty()) << "not shown before the first play";
    EXPECT_FALSE(Snapshot().spawned);
    LevelSaveInfo stored;
    ASSERT_TRUE(LevelDataSave::ReadOver(PrefData::LevelData(), stored));
    EXPECT_EQ(stored.Items, before);

    // Leaving again (or pausing the app) before playing keeps the stored board as it was.
    engine::App::Pause(true);
    engine::App::Pause(false);
    ReloadGame();
    const std::string text = PrefData::LevelData();
    ASSERT_TRUE(LevelDataSave::ReadOver(text, stored));
    EXPECT_EQ(stored.Items, before);

    MergeScenario::PlayGame();
    EXPECT_EQ(BoardItems(), before) << "same levels at the same places, in order";
    for (const BallItem* ball : Dropped()) EXPECT_TRUE(ball->Hit) << "restored balls count as landed";
    EXPECT_EQ(PrefData::CurrentPoint(), score);
    // A second play in the same scene life does not restore again.
    Snapshot().Spawn();
    EXPECT_EQ(BoardItems().size(), before.size());
}

TEST_F(BoardSaveTest, ANewGameIsLiveWithoutARestoreAndAnEmptyStoredBoardResetsTheScore) {
    Play();
    DropAt(0.0f);
    Seconds(1.0);
    // New game: the board is emptied and the game starts without Spawn; the empty board is what is saved.
    Spawner().DespawnAllBall();
    Manager().StartGame();
    Seconds(0.6);
    ReloadGame();
    LevelSaveInfo stored;
    ASSERT_TRUE(LevelDataSave::ReadOver(PrefData::LevelData(), stored));
    EXPECT_TRUE(stored.Items.empty());

    PrefData::SetCurrentPoint(500);
    MergeScenario::PlayGame();
    EXPECT_EQ(PrefData::CurrentPoint(), 0);
    EXPECT_TRUE(Dropped().empty());
}

TEST_F(BoardSaveTest, AStoredTextThatIsNotABoardIsLoggedAndChangesNothing) {
    const LevelSaveInfo kept{{{2, {0.5f, 1.0f, 0.0f}}}};
    struct Case {
        const char* text;
        bool invalid;
        std::vector<LevelSaveItemInfo> items;
    };
    const Case cases[] = {
        {"", false, {}},
        {"not a board", true, kept.Items},
        {R"({"Data":[]})", true, kept.Items},
        {R"({"Data":{"Items":[{"Level":"three"}]}})", true, kept.Items},
        {R"({"Other":1})", false, kept.Items},  // nothing of the board in it: the snapshot stays
        // A ball that cannot be placed is left out; the others come back.
        {R"({"Data":{"Items":[{"Level":42},{"Level":1,"Position":{"x":1,"y":2}},{"Level":-1}]}})",
         false,
         {{1, {1.0f, 2.0f, 0.0f}}}},
    };
    for (const Case& c : cases) {
        log.Clear();
        Snapshot().Data = kept;
        PrefData::SetLevelData(c.text);
        Snapshot().LoadData();
        EXPECT_EQ(log.ContainsSubstring(engine::LogKind::Error, "Data invalid"), c.invalid) << c.text;
        EXPECT_EQ(Snapshot().Data.Items, c.items) << c.text;
    }
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Warning, "cannot be placed"));
}

}  // namespace
}  // namespace merge::test

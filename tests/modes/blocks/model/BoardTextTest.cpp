// The saved board "BLOCKS_DATA": its exact text, the round trip through the preference store, the
// switched-off kinds stripped on resume, and damaged texts read as no board (a new game) with one log line.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Preferences.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Models::Blocks;
using Models::BoardText;

// 80 slots of the empty record, with some slots replaced.
std::string SlotsText(const std::map<int, std::string>& slots, int count = 80) {
    // The text has no spaces because it is compared character for character with the stored one.
    // Slots are looked up by cell number, and a count of 79 or 81 gives a board of the wrong size
    // for the damage cases.
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        const auto found = slots.find(i);
        text += found != slots.end() ? found->second : "[0,0,0,0,0,0]";
    }
    return text + "]";
}

class BoardTextTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        Blocks::InitData();
    }
};

// A slot lists length, colour, head cell, special kind and ice in its first five places. The
// length-2 blue block at cell 0 becomes [2,1,0,0,0,0], and cell 1, which it also covers, still
// stores an empty record.
TEST_F(BoardTextTest, TheBoardIsStoredAsEightyCompactSlotsInKeyOrder) {
    Blocks::SetBlockDataByIndex(0, Models::NewBlock(2, static_cast<int>(Models::Color::Blue), 0));
    Blocks::UpdateMap();
    Blocks::SaveBlocksData();
    const std::string text = engine::Preferences::GetString("BLOCKS_DATA");
    EXPECT_EQ(text, SlotsText({{0, "[2,1,0,0,0,0]"}}));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. The literal text keeps it independent of the SlotsText helper.
    EXPECT_EQ(text.rfind("[[2,1,0,0,0,0],[0,0,0,0,0,0],", 0), 0u);
}

TEST_F(BoardTextTest, StoredBoardsReadBackRecordForRecord) {
    // The board mixes frozen ice at cell 18, broken ice at 13, a bronze at 8 and a gold at 4, so a
    // field lost on the way to the store or back shows up as a difference.
    Load({"..AAA...", "bbbb.cc.", ".dd.eeee"});
    Blocks::GetBlockDataByIndex(8)->Special = static_cast<int>(Models::Special::Bronze);
    Blocks::GetBlockDataByIndex(4)->Special = static_cast<int>(Models::Special::Gold);
    Blocks::GetBlockDataByIndex(13)->Ice = Models::kIceBroken;
    Blocks::SaveBlocksData();
    ASSERT_TRUE(Manager::ManagerLocalData::SaveData());

    const std::optional<Models::BlocksArray> read = Blocks::LoadBlocksData();
    ASSERT_TRUE(read.has_value());
    for (int i = 0; i < Models::kCells; ++i) {
        // The first check compares the values of the two records, the second their identity: a
        // loaded board must not share records with the one in play.
        EXPECT_EQ(*(*read)[static_cast<size_t>(i)], *Blocks::GetBlocksData()[static_cast<size_t>(i)]) << i;
        EXPECT_NE((*read)[static_cast<size_t>(i)], Blocks::GetBlocksData()[static_cast<size_t>(i)])
            << "read back into new records";
    }
}

TEST_F(BoardTextTest, ResumeStripsTheKindsWhoseSwitchIsOff) {
    Load({"AAbb.ccc"});
    Blocks::GetBlockDataByIndex(2)->Special = static_cast<int>(Models::Special::Bronze);
    Blocks::GetBlockDataByIndex(5)->Special = static_cast<int>(Models::Special::Stone);
    Blocks::SaveBlocksData();
    // With the board emptied, whatever is found after the resume must have come from the saved
    // text.
    Blocks::ResetData();

    // The switches are applied while the text is read back, not when it is saved: the bronze was
    // stored while its switch was still on. The block itself stays and only its special value goes
    // to 0.
    Models::BreakModeConstant::Get().SpecialBronzeSwitch = false;
    ASSERT_TRUE(Blocks::ResumeBlocksData());
    EXPECT_EQ(Blocks::GetBlockDataByIndex(2)->Special, 0) << "bronze switched off comes back plain";
    EXPECT_EQ(Blocks::GetBlockDataByIndex(5)->Special, 0) << "stones are off in the default tunables";
    EXPECT_EQ(Blocks::GetBlockDataByIndex(0)->Ice, Models::kIceFrozen) << "ice is on";

    Models::BreakModeConstant::Get().IceBlockSwitch = false;
    // Nothing was saved in between, so this resume reads the same text with one more switch off.
    // The height of 1 shows that the formerly frozen block's row is still there.
    ASSERT_TRUE(Blocks::ResumeBlocksData());
    EXPECT_EQ(Blocks::GetBlockDataByIndex(0)->Ice, 0);
    EXPECT_EQ(Blocks::GetHangNum(), 1);
}

TEST_F(BoardTextTest, DamagedBoardsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The number beyond 32 bits is 2^32 + 1, which would turn into the valid colour 1 if it were
    // cut to 32 bits. Slot 14 is row 1, column 6, so length 3 would need a column 8. The length-3
    // block at slot 16 covers 16 to 18, so the block at 17 lies on top of it.
    const std::vector<Case> cases = {
        {"not JSON", "[[2,1,0,0,0,0],", "not JSON"},
        {"an object", "{\"slots\":[]}", "80 slots"},
        {"79 slots", SlotsText({}, 79), "80 slots"},
        {"81 slots", SlotsText({}, 81), "80 slots"},
        {"five numbers", SlotsText({{3, "[1,1,3,0,0]"}}), "slot 3: expected"},
        {"a text number", SlotsText({{3, "[1,\"1\",3,0,0,0]"}}), "slot 3: expected"},
        {"a fraction", SlotsText({{3, "[1,1.5,3,0,0,0]"}}), "slot 3: expected"},
        {"beyond 32 bits", SlotsText({{3, "[1,4294967297,3,0,0,0]"}}), "slot 3: expected"},
        {"head elsewhere", SlotsText({{3, "[2,1,4,0,0,0]"}}), "slot 3: the head is at 4"},
        {"length 5", SlotsText({{0, "[5,1,0,0,0,0]"}}), "slot 0: length 5"},
        {"negative length", SlotsText({{0, "[-1,1,0,0,0,0]"}}), "slot 0: length -1"},
        {"colour 0", SlotsText({{9, "[1,0,9,0,0,0]"}}), "slot 9: colour 0"},
        {"colour 6", SlotsText({{9, "[1,6,9,0,0,0]"}}), "slot 9: colour 6"},
        {"ice 3", SlotsText({{9, "[1,2,9,0,3,0]"}}), "slot 9: ice 3"},
        {"special 5", SlotsText({{9, "[1,2,9,5,0,0]"}}), "slot 9: special 5"},
        {"past the row's end", SlotsText({{14, "[3,2,14,0,0,0]"}}), "past the end of its row"},
        {"overlapping blocks", SlotsText({{16, "[3,2,16,0,0,0]"}, {17, "[1,2,17,0,0,0]"}}), "overlaps"},
        {"an empty slot with values", SlotsText({{20, "[0,3,0,2,0,0]"}}), "slot 20: an empty slot"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier reason from satisfying a later check. The
        // reason only has to occur somewhere in the message.
        std::string error;
        EXPECT_FALSE(BoardText::Read(c.text, &error).has_value()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(BoardTextTest, ADamagedSavedBoardStartsANewGameWithOneLogLine) {
    Load({"aa......"});
    // Saved and played boards differ on purpose: "aa" at cell 0 is in play, while the store holds
    // a block at slot 14 that leaves its row. After the refusal the block at cell 0 must still be
    // there.
    engine::Preferences::SetString("BLOCKS_DATA", SlotsText({{14, "[3,2,14,0,0,0]"}}));
    engine::LogCapture log;
    EXPECT_FALSE(Blocks::ResumeBlocksData());
    ASSERT_EQ(log.Entries().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Entries()[0].kind, engine::LogKind::Error);
    // The reason given by BoardText::Read stands in brackets inside the longer message, so
    // changing its wording there breaks this check as well.
    EXPECT_EQ(
        log.Entries()[0].text,
        "Blocks: the saved board \"BLOCKS_DATA\" is damaged (slot 14: the block reaches past the end of "
        "its row); a new game starts");
    EXPECT_TRUE(Blocks::HaveBlock(0)) << "the board in play is left as it was";

    // The damage line is dropped first, so the final count of zero speaks only for the absent
    // boards.
    log.Clear();
    for (const char* absent : {"", "null", "  "}) {
        engine::Preferences::SetString("BLOCKS_DATA", absent);
        EXPECT_FALSE(Blocks::ResumeBlocksData());
    }
    engine::Preferences::DeleteKey("BLOCKS_DATA");
    EXPECT_FALSE(Blocks::ResumeBlocksData());
    EXPECT_EQ(log.Entries().size(), 0u) << "an absent board is a new game, not damage";
}

}  // namespace
}  // namespace BreakMode::test

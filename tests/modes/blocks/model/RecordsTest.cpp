// The mode's stored tables: the exact text of each record, the reading rules (letter case, members left
// out, unknown members), damaged tables read as absent with one log line, and the local store's keys
// living beside the other modes' keys in the one preference store.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Preferences.h"
#include "modes/blocks/model/AFData.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/GameStatus.h"
#include "modes/blocks/model/GuideData.h"
#include "modes/blocks/model/LoginData.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/RateData.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerLocalData;
using Manager::TableJson;

// Pins the stored text of the mode's records and the rules for reading it back. TableJson turns a
// record into text and text into an optional record, and ManagerLocalData keeps that text under
// its keys in the shared preference store. The tests compare written text with the expected
// strings below, feed hand-written or damaged text to the reader, and check that a failed read
// yields no record at all. BreakModeConstant::InitData is tested on top of this, as it loads two
// of the records for the length of a game.
constexpr const char* kFreshGameStatus =
    "{\"SlideNumber\":0,\"RemoveNumber\":0,\"ComboNumber\":0,\"HighComboNumber\":0,\"GuideTime\":0,"
    "\"ContinueSlide\":0,\"ContinueRemove\":0,\"IsRestart\":false,\"videoReady\":false,\"videoShow\":false,"
    "\"videoReward\":\"null\",\"interstitialReady\":false,\"interstitialShow\":false,"
    "\"interstitialShould\":false,\"continueShow\":false,\"continueClk\":false,\"continueShould\":false,"
    "\"CurrentLevel\":0,\"RemoveFrozen\":0,\"InningTime\":0.0,\"clearTypeA\":0,\"clearTypeA2\":0,"
    "\"clearTypeB\":0,\"clearTypeB2\":0,\"clearTypeC\":0,\"DWAD_CLICK\":false,\"DWAD_USE\":false,"
    "\"DWAD_CLICK_SLIDENUMBER\":0,\"DWAD_USE_SLIDENUMBER\":0,\"DWAD_REMAINING_STEP\":0,\"b421_Clk\":false,"
    "\"b421_Use\":false,\"b421_Count\":0,\"b421_SlideNumber\":0,\"DieToLifeCount\":0,\"Combo2Tip\":false,"
    "\"Combo4Tip\":false,\"Combo7Tip\":false,\"StepScore\":0,\"AllClearCount\":0,\"TotalBlockCount\":0,"
    "\"LastBronze\":0,\"LastGold\":0,\"SpecialBronze\":0,\"SpecialGold\":0,\"SpecialGoldDialog\":0,"
    "\"SpecialGoldVideo\":0,\"SpecialGoldVideoShow\":0,\"SpecialGoldInsShow\":0,"
    "\"ScoreWhenSpecialGoldClear\":0,\"StoneCountGenerate\":0,\"StoneCountClear\":0,\"RemoveShake\":0,"
    "\"ComboShake\":0,\"SpecialGoldShake\":0,\"SpecialBlueSelectShake\":0,\"SpecialBlueSplitShake\":0,"
    "\"IsFirstGetBestScorePreGame\":true}";

// Order, spacing and defaults are all part of the comparison, so a renamed, moved or added flag
// makes this text differ. Text saved under an old member name would no longer fill the renamed
// member.
constexpr const char* kFreshAF =
    "{\"guide_end\":false,\"level_2\":false,\"level_3\":false,\"level_4\":false,\"level_5\":false,"
    "\"level_6\":false,\"level_8\":false,\"rate_4_over\":false,\"video_show\":false,\"video_reward\":false,"
    "\"round_over_score_2000\":false,\"inningtime_lt_600\":false,\"inningtime_lt_1800\":false,"
    "\"inningtime_lt_3000\":false,\"round_lt_1\":false,\"round_lt_5\":false,\"round_lt_10\":false,"
    "\"round_lt_15\":false,\"round_lt_20\":false,\"bestscore_lt_1\":false,\"bestscore_lt_2\":false,"
    "\"bestscore_lt_5\":false,\"bestscore_lt_10\":false,\"setting_click\":false,\"setting_sound\":false,"
    "\"setting_replay_click\":false,\"day1_retention_24h\":false,\"day3_retention_72h\":false,"
    "\"day1_retention\":false,\"day3_retention\":false}";

// Counts members by the quote and colon that end each name: {"step":0,"end":false} gives 2. This
// works for flat records whose string values do not contain that pair of characters; text without
// it gives 0.
size_t Members(const std::string& json) {
    size_t count = 0;
    for (size_t at = json.find("\":"); at != std::string::npos; at = json.find("\":", at + 1)) ++count;
    return count;
}

using RecordsTest = BlocksTest;

TEST_F(RecordsTest, FreshRecordsAreStoredExactly) {
    EXPECT_EQ(TableJson::Write(Manager::GuideData{}), "{\"step\":0,\"end\":false}");
    EXPECT_EQ(TableJson::Write(Manager::RateData{}), "{\"showRound\":[],\"rate\":false,\"count\":0}");
    // The day number starts at -1, not 0, because 0 is already the day of the first login.
    EXPECT_EQ(TableJson::Write(Manager::LoginData{}),
              "{\"dayStepArr\":[],\"_firstDateTime\":0,\"dayNum\":-1,\"dayTimeStamp\":0,\"dayBestScore\":0,"
              "\"dayRound\":0}");
    EXPECT_EQ(TableJson::Write(Manager::AFData{}), kFreshAF);
    EXPECT_EQ(TableJson::Write(Manager::GameStatus{}), kFreshGameStatus);
    // The counts check the expected texts themselves. If a member were dropped from both a record
    // and its text, the comparisons above would still pass, but these numbers would not.
    EXPECT_EQ(Members(kFreshGameStatus), 58u);
    EXPECT_EQ(Members(kFreshAF), 30u);
}

TEST_F(RecordsTest, ValuesKeepTheirFormsLongsListsAndWholeFloats) {
    Manager::LoginData login;
    login.dayStepArr = {12, 7};
    // Both time stamps need more than 32 bits, so a narrower integer anywhere on the way to the
    // text would change their digits. The second is three days and 123 ms after the first, which
    // also shows that the milliseconds are kept.
    login._firstDateTime = 1735689600000;
    login.dayNum = 3;
    login.dayTimeStamp = 1735948800123;
    EXPECT_EQ(TableJson::Write(login),
              "{\"dayStepArr\":[12,7],\"_firstDateTime\":1735689600000,\"dayNum\":3,"
              "\"dayTimeStamp\":1735948800123,\"dayBestScore\":0,\"dayRound\":0}");

    struct Case {
        float inningTime;
        const char* text;
    };
    // The comma at the end of each expected text matters: without it "0.1" would also be found
    // inside a longer number such as 0.10000000149. A whole value keeps its ".0", and 1/60 needs
    // eight significant digits to read back as the same float.
    for (const Case c :
         {Case{12.0f, "\"InningTime\":12.0,"}, Case{0.1f, "\"InningTime\":0.1,"},
          Case{1.0f / 60.0f, "\"InningTime\":0.016666668,"}, Case{-3.5f, "\"InningTime\":-3.5,"}}) {
        Manager::GameStatus status;
        status.InningTime = c.inningTime;
        const std::string text = TableJson::Write(status);
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        const auto back = TableJson::Read<Manager::GameStatus>(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->InningTime, c.inningTime) << "the shortest form reads back to the same float";
    }

    // A time read from beyond the float range is an infinity; it must be stored so the record reads again.
    const auto huge = TableJson::Read<Manager::GameStatus>("{\"InningTime\":1.6e70}");
    // The largest finite float is about 3.4e38, so 1.6e70 does not fit. The read must still
    // succeed for its result to be used in the loop below.
    ASSERT_TRUE(huge.has_value());
    // JSON has no number for an infinity or a NaN, so writing them in the usual way would give
    // text the reader refuses.
    for (const float odd : {huge->InningTime, -huge->InningTime, std::nanf("")}) {
        Manager::GameStatus status;
        status.InningTime = odd;
        const std::string text = TableJson::Write(status);
        const auto back = TableJson::Read<Manager::GameStatus>(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The texts are compared instead of the floats because a NaN is never equal to itself.
        // Writing the record that was read must give the same text again, so repeated saves do not
        // change it.
        EXPECT_EQ(TableJson::Write(*back), text);
    }
}

TEST_F(RecordsTest, ReadingMatchesNamesInAnyCaseAndKeepsDefaultsForMissingMembers) {
    // Both names differ in case from the members "step" and "end", and the unknown "extra" holds
    // an array, so the reader has to skip a nested value and not just a plain one.
    const auto guide = TableJson::Read<Manager::GuideData>("{\"STEP\":3,\"End\":true,\"extra\":[1,2]}");
    ASSERT_TRUE(guide.has_value());
    EXPECT_EQ(guide->step, 3);
    EXPECT_TRUE(guide->end);

    const auto status = TableJson::Read<Manager::GameStatus>("{\"slidenumber\":41,\"LastGold\":149}");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->SlideNumber, 41);
    EXPECT_EQ(status->LastGold, 149);
    // Members left out keep their declared defaults, also where these are not zero or false. This
    // one is the four-letter string "null", not a JSON null.
    EXPECT_EQ(status->videoReward, "null");
    EXPECT_TRUE(status->IsFirstGetBestScorePreGame);

    // A list given as null reads like a list left out: it is empty, and the rest of the record is
    // still used.
    for (const char* text : {"{\"dayNum\":2}", "{\"dayNum\":2,\"dayStepArr\":null}"}) {
        const auto login = TableJson::Read<Manager::LoginData>(text);
        ASSERT_TRUE(login.has_value()) << text;
        EXPECT_TRUE(login->dayStepArr.empty()) << text;
        EXPECT_EQ(login->dayNum, 2);
    }
}

TEST_F(RecordsTest, DamagedTablesReadAsAbsentWithOneLogLineAndNothingPartlyRead) {
    struct Case {
        const char* text;
        bool logged;
    };
    // The damaged cases are a wrong type after a good member, a fraction for an integer, text that
    // breaks off, an array or a bare number instead of an object, and a number beyond 32 bits. The
    // last two cases, "null" and empty text, count as no table, so they give no value but log
    // nothing.
    for (const Case c : {Case{"{\"step\":2,\"end\":\"yes\"}", true}, Case{"{\"step\":2.5}", true},
                         Case{"{\"step\":", true}, Case{"[0,false]", true}, Case{"7", true},
                         Case{"{\"step\":99999999999}", true}, Case{"null", false}, Case{"", false}}) {
        ManagerLocalData::SetStringData(ManagerLocalData::GUIDE, c.text);
        // A new capture for each case keeps the counts apart; a shared one would add up the errors
        // of the cases before it.
        engine::LogCapture log;
        EXPECT_FALSE(ManagerLocalData::GetTableData<Manager::GuideData>(ManagerLocalData::GUIDE).has_value())
            << c.text;
        EXPECT_EQ(log.CountKind(engine::LogKind::Error), c.logged ? 1u : 0u) << c.text;
        if (c.logged) {
            EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "the table \"GUIDE\" is damaged"));
        }
    }
    // A key that is not in the store at all gives the same answer as a damaged table, so callers
    // have a single case to handle.
    engine::Preferences::DeleteKey(ManagerLocalData::GUIDE);
    EXPECT_FALSE(ManagerLocalData::GetTableData<Manager::GuideData>(ManagerLocalData::GUIDE).has_value());
}

TEST_F(RecordsTest, TheGameLongRecordsLoadFreshWhenAbsentOrDamaged) {
    // InitData refills the object behind this reference, so k shows the new values after each call
    // without being fetched again.
    Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    // Change one member in each record first. With no table stored, InitData must replace them
    // with fresh records, not leave what the run holds.
    k.GameStatusData.SlideNumber = 9;
    k.AFData.level_2 = true;
    Models::BreakModeConstant::InitData();
    EXPECT_EQ(TableJson::Write(k.GameStatusData), kFreshGameStatus);
    EXPECT_EQ(TableJson::Write(k.AFData), kFreshAF);

    // SlideNumber is readable and comes before the damaged member, so a reader that filled the
    // live record as it went would leave 30 there.
    ManagerLocalData::SetStringData(ManagerLocalData::GAME_STATUS,
                                    "{\"SlideNumber\":30,\"TotalBlockCount\":\"x\"}");
    ManagerLocalData::SetStringData(ManagerLocalData::AF, "{\"level_3\":true}");
    engine::LogCapture log;
    Models::BreakModeConstant::InitData();
    EXPECT_EQ(k.GameStatusData.SlideNumber, 0) << "a partly read record is never used";
    EXPECT_TRUE(k.AFData.level_3);
    // Only the game status is damaged. The AF text with its single member is a complete table to
    // the reader, so it adds no error.
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 1u);
}

TEST_F(RecordsTest, TheModesKeysShareTheStoreAndDeleteAllTakesOnlyThem) {
    PrefData::SetCash(750);
    // This key shares the store but is not one of ManagerLocalData's keys, so it shows that
    // DeleteAll works through its own list and does not empty the whole store.
    engine::Preferences::SetString("levelDataOtherMode", "kept");
    ManagerLocalData::SetIntData(ManagerLocalData::SCORE_CUR, 1200);
    ManagerLocalData::SetFloatData(ManagerLocalData::MUSIC_VOLUME, 0.25f);
    ManagerLocalData::SetStringData(ManagerLocalData::NEW_BEST_STATUS, "yes");
    ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Manager::GuideData{2, false});
    EXPECT_EQ(ManagerLocalData::GetIntData(ManagerLocalData::SCORE_CUR), 1200) << "read before any flush";
    EXPECT_EQ(ManagerLocalData::GetFloatData(ManagerLocalData::MUSIC_VOLUME), 0.25f);
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::GUIDE), "{\"step\":2,\"end\":false}");

    ManagerLocalData::DeleteAll();
    for (const std::string_view key : ManagerLocalData::Keys()) {
        EXPECT_FALSE(ManagerLocalData::HaveData(key)) << key;
    }
    EXPECT_EQ(PrefData::Cash(), 750) << "the shared coins survive";
    EXPECT_EQ(engine::Preferences::GetString("levelDataOtherMode"), "kept");
    // After deletion the getters fall back to 0 and to empty text, so an absent key cannot be told
    // from a stored 0 by the value; HaveData tells them apart.
    EXPECT_EQ(ManagerLocalData::GetIntData(ManagerLocalData::SCORE_CUR), 0);
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::NEW_BEST_STATUS), "");
    ManagerLocalData::ClearData(ManagerLocalData::SCORE_CUR);  // absent: nothing happens
    EXPECT_FALSE(ManagerLocalData::HaveData(ManagerLocalData::SCORE_CUR));
}

TEST_F(RecordsTest, NoKeyIsListedTwice) {
    // A set of string views compares characters, not addresses, so two constants with the same
    // text also collapse into one entry and make the sizes differ. Two such constants would
    // overwrite each other's values in the store.
    std::set<std::string_view> unique(ManagerLocalData::Keys().begin(), ManagerLocalData::Keys().end());
    EXPECT_EQ(unique.size(), ManagerLocalData::Keys().size()) << "no key listed twice";
}

}  // namespace
}  // namespace BreakMode::test

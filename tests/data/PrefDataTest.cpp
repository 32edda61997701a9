// PrefData: keys, types, defaults and rules over the preference store and the default save database;
// its events, the remove-ads store and the hooks of the layers above.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsDI.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/prefs/PrefData.h"
#include "framework/rx/SubscribeExtension.h"
#include "tests/data/PlayerDataFixture.h"

namespace data::test {
namespace {

using engine::LogKind;
using engine::Preferences;
using Nimbo::AdsSystem::AdsDI;

// Checks which key and which store each player property uses, what it reads when nothing or
// something unusual is stored, and what its setter sets off. A table of preference-backed
// properties drives the tests of defaults and of persistence, while score and level data are
// checked in the save database, which the helper below reads directly. Events, the ads stream and
// the installed hooks record what they can read at the moment they run, so the tests also fix the
// order of writing and notifying. Restart separates stored state, which survives, from hooks,
// which do not.
int SaveInt(std::string_view key) {
    return (*SaveGame::Default())[key]->GetInt(0);
}

// One preference-backed property seen as a number (bools as 1/0, enumerations as their numbers).
struct Property {
    // The key as it is stored. It often differs from the property's name, such as "gameStyle" for
    // BallStyle, and changing it would lose the values players already have.
    const char* key;
    // What the getter returns while the key is absent, such as 5 for "currentCoinFree" or 2023 for
    // "leaderboardYearSave".
    int freshValue;
    std::function<int()> get;
    std::function<void(int)> set;
    // Marks a property that can hold just 0 or 1, so the persistence test flips its default
    // instead of storing 3, which would come back as 1.
    bool isBool = false;
};

// Wraps a getter that returns an int, a bool or an enumeration as one that returns an int, so that
// properties of different types fit in one table.
template <class T>
std::function<int()> Get(T (*getter)()) {
    return [getter] { return static_cast<int>(getter()); };
}
std::function<void(int)> SetInt(void (*setter)(int)) {
    return setter;
}
// Turns the table's number into a bool, taking any value other than 0 as true.
std::function<void(int)> SetBool(void (*setter)(bool)) {
    return [setter](int v) { setter(v != 0); };
}

// Builds the table of key, default, getter and setter. The slot properties are represented by one
// slot each, with its number at the end of the key: slot 3 gives "dailyRewardI3" and slot 12 gives
// "missionreward12". A property added here is covered by both the default and the restart test.
std::vector<Property> Properties() {
    using P = PrefData;
    return {
        {"cash", 0, Get(&P::Cash), SetInt(&P::SetCash)},
        {"booster1", 1, Get(&P::BoosterDestruct), SetInt(&P::SetBoosterDestruct)},
        {"booster2", 1, Get(&P::BoosterLevelup), SetInt(&P::SetBoosterLevelup)},
        {"booster3", 1, Get(&P::BoosterReroll), SetInt(&P::SetBoosterReroll)},
        {"booster4", 1, Get(&P::BoosterBiggest), SetInt(&P::SetBoosterBiggest)},
        {"booster5", 1, Get(&P::BoosterChange), SetInt(&P::SetBoosterChange)},
        {"booster6", 1, Get(&P::BoosterHammer), SetInt(&P::SetBoosterHammer)},
        {"booster7", 1, Get(&P::BoosterSplit), SetInt(&P::SetBoosterSplit)},
        {"doubleCoin", 0, Get(&P::DoubleCoin), SetBool(&P::SetDoubleCoin), true},
        {"removeAds", 0, Get(&P::RemoveAds), SetBool(&P::SetRemoveAds), true},
        {"currentCoinFree", 5, Get(&P::CurrentCoinFree), SetInt(&P::SetCurrentCoinFree)},
        {"revived", 0, Get(&P::Revived), SetBool(&P::SetRevived), true},
        {"currentLevel", 0, Get(&P::CurrentLevel), SetInt(&P::SetCurrentLevel)},
        {"currentExp", 0, Get(&P::CurrentExp), SetInt(&P::SetCurrentExp)},
        {"vibration", 1, Get(&P::Vibration), SetBool(&P::SetVibration), true},
        {"music", 1, Get(&P::Music), SetBool(&P::SetMusic), true},
        {"sound", 1, Get(&P::Sound), SetBool(&P::SetSound), true},
        {"interCount", 0, Get(&P::CurrentInter), SetInt(&P::SetCurrentInter)},
        {"leaderboardScore1", 0, Get(&P::LeaderboardScore), SetInt(&P::SetLeaderboardScore)},
        {"leaderboardCurrentRank1", 0, Get(&P::LeaderboardCurrentRank),
         SetInt(&P::SetLeaderboardCurrentRank)},
        {"leaderboardDaySave1", 0, Get(&P::LeaderboardDaySave), SetInt(&P::SetLeaderboardDaySave)},
        {"leaderboardYearSave1", 2023, Get(&P::LeaderboardYearSave), SetInt(&P::SetLeaderboardYearSave)},
        {"rewardIngameKey", 0, Get(&P::RewardIngameShowed), SetInt(&P::SetRewardIngameShowed)},
        {"firstOpenGame", 1, Get(&P::FirstOpenGame), SetBool(&P::SetFirstOpenGame), true},
        {"dailyRewardI3", 0, [] { return static_cast<int>(P::DailyGetRewardI(3)); },
         [](int v) { P::DailySetRewardI(3, static_cast<RewardType>(v)); }},
        {"daily_day", 0, Get(&P::DailyDay), SetInt(&P::SetDailyDay)},
        {"daily_year", 0, Get(&P::DailyYear), SetInt(&P::SetDailyYear)},
        {"daily_currentDay", 0, Get(&P::DailyCurrentDay), SetInt(&P::SetDailyCurrentDay)},
        {"wheelSpinCount", 1, Get(&P::WheelSpinCount), SetInt(&P::SetWheelSpinCount)},
        {"missionballid", 0, Get(&P::MissionBall), SetInt(&P::SetMissionBall)},
        {"missioncheckinday", 0, Get(&P::MissionCheckinDay), SetInt(&P::SetMissionCheckinDay)},
        {"missioncheckinyear", 0, Get(&P::MissionCheckinYear), SetInt(&P::SetMissionCheckinYear)},
        {"missionreward12", 0, [] { return static_cast<int>(P::MissionGetReward(12)); },
         [](int v) { P::MissionSetReward(12, static_cast<RewardType>(v)); }},
        {"missionClaimed", 0, Get(&P::MissionClaimed), SetInt(&P::SetMissionClaimed)},
        {"missionProgress", 0, Get(&P::MissionProgress), SetInt(&P::SetMissionProgress)},
        {"missionTarget", 0, Get(&P::MissionTarget), SetInt(&P::SetMissionTarget)},
        {"missionUnlockat", 0, Get(&P::MissionUnlocked), SetBool(&P::SetMissionUnlocked), true},
        {"missiontutorial", 0, Get(&P::MissionTutorial), SetBool(&P::SetMissionTutorial), true},
        {"currentBackground", 0, Get(&P::CurrentBackground), SetInt(&P::SetCurrentBackground)},
        {"gameStyle", 0, Get(&P::BallStyle), [](int v) { P::SetBallStyle(static_cast<BallStyle>(v)); }},
        {"breakUnlockBoosterClear", 0, Get(&P::IsUnlockBoosterClear), SetBool(&P::SetIsUnlockBoosterClear),
         true},
        {"breakUnlockBoosterSplit", 0, Get(&P::IsUnlockBoosterSplit), SetBool(&P::SetIsUnlockBoosterSplit),
         true},
    };
}

TEST_F(PlayerDataTest, AFreshInstallReadsEveryDefaultAndWritesNothing) {
    // The getters run before the key checks below, so a getter that stored its default while
    // reading would be caught there.
    for (const Property& p : Properties()) EXPECT_EQ(p.get(), p.freshValue) << p.key;
    EXPECT_EQ(PrefData::BallStyle(), BallStyle::Fruit);
    EXPECT_EQ(PrefData::BallStyleIndex(), 0);
    EXPECT_EQ(PrefData::WheelCacheTime(), "0");
    // With the cached start still "0" the wheel reports its full cool-down of 28800 seconds, eight
    // hours.
    EXPECT_EQ(PrefData::WheelResetTime(), 28800);
    EXPECT_EQ(PrefData::BestScore(), 0);
    EXPECT_EQ(PrefData::CurrentPoint(), 0);
    EXPECT_EQ(PrefData::LevelData(), "");
    // Background 0 and ball style 0 are unlocked without any stored key, so a new player has one
    // of each; index 1 needs its own unlock.
    EXPECT_TRUE(PrefData::HasUnlockBackground(0));
    EXPECT_TRUE(PrefData::HasUnlockBallStyle(0));
    EXPECT_FALSE(PrefData::HasUnlockBackground(1));
    EXPECT_FALSE(PrefData::HasUnlockBallStyle(1));
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());

    // A default that is not stored can still change for players who never set the value, and
    // HasKey keeps telling a fresh install from a chosen value.
    for (const Property& p : Properties())
        EXPECT_FALSE(Preferences::HasKey(p.key)) << p.key << " was written";
    EXPECT_FALSE(Preferences::HasKey("wheelCacheTime"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
}

TEST_F(PlayerDataTest, EverySetterWritesItsKeyAndTheValueSurvivesARestart) {
    // A value unlike every default; bools store 1 or the opposite of their default.
    const auto stored = [](const Property& p) { return p.isBool ? 1 - p.freshValue : 3; };
    // For example "vibration" has the default 1 and stores 0, "doubleCoin" has 0 and stores 1, and
    // the numbers store 3. That 3 also lies inside the 0 to 5 range that the coin-free getter
    // allows, so it reads back unchanged.
    for (const Property& p : Properties()) {
        p.set(stored(p));
        // The fallback -1 matches none of the stored values, so a setter that used another key
        // cannot pass by accident.
        EXPECT_EQ(Preferences::GetInt(p.key, -1), stored(p)) << p.key;
    }
    PrefData::SetWheelCacheTime("1710385200");
    PrefData::SetLevelData("{\"balls\":[1,2]}");
    PrefData::SetCurrentPoint(70);
    PrefData::UnlockBackground(2);
    PrefData::UnlockBallStyle(4);
    // Each unlocked item has its own key, a prefix followed by its index, holding 1. Unlocking one
    // leaves its neighbours locked, as index 3 shows after the restart.
    EXPECT_EQ(Preferences::GetInt("ubg_2"), 1);
    EXPECT_EQ(Preferences::GetInt("ubs_4"), 1);

    Restart();
    for (const Property& p : Properties()) EXPECT_EQ(p.get(), stored(p)) << p.key << " after a restart";
    EXPECT_EQ(PrefData::WheelCacheTime(), "1710385200");
    EXPECT_EQ(PrefData::LevelData(), "{\"balls\":[1,2]}");
    EXPECT_EQ(PrefData::CurrentPoint(), 70);
    // The best score was never set here; it followed the current score of 70, which beat the
    // stored 0.
    EXPECT_EQ(PrefData::BestScore(), 70);
    EXPECT_TRUE(PrefData::HasUnlockBackground(2));
    EXPECT_FALSE(PrefData::HasUnlockBackground(3));
    EXPECT_TRUE(PrefData::HasUnlockBallStyle(4));
    EXPECT_TRUE(AdsDI::IsRemovedAdsForever()) << "RemoveAds wrote the ads store too";
}

TEST_F(PlayerDataTest, ValuesStoredByAnOlderRunReadByTheirRules) {
    // The values are written as file text, not through the setters, because several of them are
    // ones the setters would not produce, such as a bool stored as 2 or a float under an int key.
    WritePreferenceFileAndRestart(R"("cash": {"int": 1250}, "booster3": {"int": 0}, "sound": {"int": 2},
        "music": {"int": 0}, "vibration": {"int": 1}, "doubleCoin": {"int": -1}, "currentCoinFree": {"int": -3},
        "wheelSpinCount": {"float": 2.5}, "gameStyle": {"int": 3}, "dailyRewardI0": {"int": 5},
        "missionreward1": {"int": 7}, "ubs_1": {"int": 1}, "ubg_1": {"int": 2}, "removeAds": {"int": 1},
        "wheelCacheTime": {"text": "1710385200"})");
    (*SaveGame::Default())["currentPoint"]->SetInt(1500);
    (*SaveGame::Default())["bestScore"]->SetInt(2400);
    (*SaveGame::Default())["levelData"]->SetString("{\"b\":[]}");
    // Saves and reloads the three nodes set above, so the getters work on loaded data as they
    // would after a launch.
    ReloadSaveDatabase();

    struct Case {
        const char* what;
        std::function<int()> read;
        int expected;
    };
    // Bools are true for exactly 1, so 2 and -1 both read false, and an unlock key holding 2
    // leaves the item locked. Values outside a getter's range are brought back into it, and a
    // value of another type gives the default.
    const Case cases[] = {
        {"cash", Get(&PrefData::Cash), 1250},
        {"a booster at 0", Get(&PrefData::BoosterReroll), 0},
        {"a boolean stored as 2 reads false", Get(&PrefData::Sound), 0},
        {"a boolean stored as 0", Get(&PrefData::Music), 0},
        {"a boolean stored as 1", Get(&PrefData::Vibration), 1},
        {"a boolean stored as -1 reads false", Get(&PrefData::DoubleCoin), 0},
        {"a negative coin-free count reads 0", Get(&PrefData::CurrentCoinFree), 0},
        {"a float under an int key reads the default", Get(&PrefData::WheelSpinCount), 1},
        {"ball style 3", Get(&PrefData::BallStyle), static_cast<int>(BallStyle::Candy)},
        {"ball style index", Get(&PrefData::BallStyleIndex), 3},
        {"daily slot 0", [] { return static_cast<int>(PrefData::DailyGetRewardI(0)); },
         static_cast<int>(RewardType::RemoveAds)},
        {"mission slot 1", [] { return static_cast<int>(PrefData::MissionGetReward(1)); },
         static_cast<int>(RewardType::Ball3)},
        {"ball style 1 unlocked", [] { return static_cast<int>(PrefData::HasUnlockBallStyle(1)); }, 1},
        {"background 1 stored as 2 is locked",
         [] { return static_cast<int>(PrefData::HasUnlockBackground(1)); }, 0},
        {"remove ads", Get(&PrefData::RemoveAds), 1},
        {"current point", Get(&PrefData::CurrentPoint), 1500},
        {"best score", Get(&PrefData::BestScore), 2400},
        // 14-03-2024 10:00 at UTC+7 is 1710385200; the cached start is now.
        {"wheel started now", Get(&PrefData::WheelResetTime), 28800},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
    EXPECT_EQ(PrefData::LevelData(), "{\"b\":[]}");
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever()) << "the ads store is its own: the older run never wrote it";
    // The float under the int key fell back to its default without a message. Damaged nodes in the
    // save database behave differently and do log an error.
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();

    // Written past the setter to get a count above the range; the getter caps 9 to 5. Together
    // with the -3 that reads 0, this shows that the limit is applied on reading, so the stored
    // number can differ from the one shown to the game.
    Preferences::SetInt("currentCoinFree", 9);
    EXPECT_EQ(PrefData::CurrentCoinFree(), 5) << "a count above the daily packs reads 5";
    PrefData::SetCurrentCoinFree(-3);
    EXPECT_EQ(Preferences::GetInt("currentCoinFree"), -3) << "the setter stores the value unclamped";
}

TEST_F(PlayerDataTest, RemoveAdsWithoutAStoreSaysSoAndStillWritesItsKey) {
    // Drops the store that the fixture's set-up installed. StartRun cannot be used afterwards
    // because it would install the store again, so the scene is registered and loaded by hand.
    ResetEngine();  // a run whose start-up installed no store
    engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
    ASSERT_TRUE(engine::Scenes::Load("Main"));
    // Removes messages from loading the scene, leaving those of the setter.
    log.Clear();
    PrefData::SetRemoveAds(true);
    EXPECT_TRUE(log.Contains(LogKind::Error, "PrefData: no remove-ads store installed")) << log.Dump();
    // The two records now differ: the preference says ads are removed while the ads subsystem
    // still says they are not. Code that reads one must not assume the other agrees.
    EXPECT_TRUE(PrefData::RemoveAds());
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());
}

TEST_F(PlayerDataTest, SettersSendTheirEventsAfterWriting) {
    // Shared by the bus listeners and the stream handler, so the order of its entries is the order
    // in which they were called.
    std::vector<std::string> seen;  // what listeners read when the event arrives
    auto& bus = Qv::EventDispatcher::Instance();
    // Reads the balance inside the listener; seeing the new value there proves that it was written
    // before the event was sent.
    const Qv::EventDispatcher::SimpleCallback onCash(
        [&] { seen.push_back("cash " + std::to_string(PrefData::Cash())); });
    const Qv::EventDispatcher::SimpleCallback onRemoveAds([&] {
        // Writes two digits, first the preference key and then the ads store, so "ads 11" means
        // that both were already on when the event arrived.
        seen.push_back(std::string("ads ") + (PrefData::RemoveAds() ? "1" : "0") +
                       (AdsDI::IsRemovedAdsForever() ? "1" : "0"));
    });
    bus.AddListener(Qv::EventCodes::OnCashChanged, onCash);
    bus.AddListener(Qv::EventCodes::OnRemoveAds, onRemoveAds);
    std::vector<bool> adsStream;
    const auto subscription = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        AdsDI::onRemoveAdsForeverChanged, [&](const Nimbo::AdsSystem::RemoveAdsForeverChangedData& d) {
            adsStream.push_back(d.removedAdsForever);
            // Notes the preference key at the moment the ads store announces its change, which
            // shows which of the two is written first.
            seen.push_back(std::string("stream, key ") + (PrefData::RemoveAds() ? "1" : "0"));
        });

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<int> events;
        std::vector<std::string> seen;
    };
    // Setting an equal value still sends its event, so listeners must cope with repeats. Turning
    // ads back on sends nothing on the bus, although the stream reports it, and neither delayed
    // cash nor score sends one of the three events recorded here.
    const Case cases[] = {
        {"cash", [] { PrefData::SetCash(40); }, {101}, {"cash 40"}},
        {"the same cash again", [] { PrefData::SetCash(40); }, {101}, {"cash 40"}},
        {"a negative balance", [] { PrefData::SetCash(-5); }, {101}, {"cash -5"}},
        {"level", [] { PrefData::SetCurrentLevel(2); }, {102}, {}},
        // The ads store hears first, while the key still holds the old value.
        {"remove ads on", [] { PrefData::SetRemoveAds(true); }, {107}, {"stream, key 0", "ads 11"}},
        {"remove ads on again", [] { PrefData::SetRemoveAds(true); }, {107}, {"stream, key 1", "ads 11"}},
        {"remove ads off", [] { PrefData::SetRemoveAds(false); }, {}, {"stream, key 1"}},
        {"delayed cash", [] { PrefData::AddCashDelay(20, {}, {}); }, {}, {}},
        {"a plain setter", [] { PrefData::SetBoosterHammer(4); }, {}, {}},
        {"score", [] { PrefData::AddPoint(12, {}); }, {}, {}},
    };
    for (const Case& c : cases) {
        // Both journals start empty for each case, but the stored values carry over: the balance
        // left at -5 is the one the delayed 20 is added to.
        events.clear();
        seen.clear();
        c.act();
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(seen, c.seen) << c.what;
    }
    // Three calls give three stream entries, the repeated true among them, so the store does not
    // filter out equal values.
    EXPECT_EQ(adsStream, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(AdsDI::IsRemovedAdsForever());
    // The fallback is true, so false can only come from a node that was really written when ads
    // were turned back on.
    EXPECT_FALSE((*(*SaveGame::Default())["ads"])["removeAdsForever"]->GetBool(true));
    // The delayed form stores the coins at once, -5 + 20 = 15, even though no flight is installed
    // and no event was sent.
    EXPECT_EQ(PrefData::Cash(), 15) << "the delayed coins were stored";
    // The handler refers to local variables of this test, so it has to be detached before they go
    // out of scope.
    subscription->Dispose();
}

TEST_F(PlayerDataTest, ScoreKeepsTheBestAndLivesInTheSaveDatabase) {
    struct Step {
        const char* what;
        std::function<void()> act;
        int current;
        int best;
    };
    // Each step continues from the scores left by the one before. The double-coin switch, once
    // set, also stays on for the rest of the steps.
    const Step steps[] = {
        {"best already 40", [] { PrefData::SetBestScore(40); }, 0, 40},
        {"50 beats 40", [] { PrefData::SetCurrentPoint(50); }, 50, 50},
        {"10 keeps the best", [] { PrefData::SetCurrentPoint(10); }, 10, 50},
        {"points add",
         [] {
             // 10 + 36 = 46 stays below the best of 50; the next gain of 6 makes 52 and raises the
             // best with it.
             PrefData::AddPoint(36, {1, 2});
         },
         46, 50},
        {"and raise the best", [] { PrefData::AddPoint(6, {}); }, 52, 52},
        {"double coin doubles a gain",
         [] {
             PrefData::SetDoubleCoin(true);
             // The doubled gain is 8, so 52 becomes 60. The loss of 20 in the next step is taken
             // once and gives 40, with the best still at 60.
             PrefData::AddPoint(4, {});
         },
         60, 60},
        {"but not a loss", [] { PrefData::AddPoint(-20, {}); }, 40, 60},
        {"zero adds nothing", [] { PrefData::AddPoint(0, {}); }, 40, 60},
        {"reset keeps the best", [] { PrefData::ResetPoint(); }, 0, 60},
        {"the score is reset by adding its negative",
         [] {
             PrefData::SetCurrentPoint(30);
             // This relies on losses not being doubled: with double coin on, a doubled -30 would
             // leave -30 instead of 0.
             PrefData::AddPoint(-PrefData::CurrentPoint(), {});
         },
         0, 60},
        {"sums saturate",
         [] {
             PrefData::SetCurrentPoint(std::numeric_limits<int>::max() - 1);
             // The gain of 8 is doubled to 16 and would pass the largest int. The sum stops at
             // that maximum, and the best score follows it there.
             PrefData::AddPoint(8, {});
         },
         std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(PrefData::CurrentPoint(), s.current) << s.what;
        EXPECT_EQ(PrefData::BestScore(), s.best) << s.what;
        // Compares the raw nodes as well as the getters, so a value kept in memory but not put
        // into the database would be noticed.
        EXPECT_EQ(SaveInt("currentPoint"), s.current) << s.what;
        EXPECT_EQ(SaveInt("bestScore"), s.best) << s.what;
    }
    // The score belongs to the save database alone; a copy in the preferences could drift away
    // from it.
    EXPECT_FALSE(Preferences::HasKey("currentPoint"));
    EXPECT_FALSE(Preferences::HasKey("bestScore"));

    PrefData::SetLevelData("{\"x\":1}");
    EXPECT_EQ((*SaveGame::Default())["levelData"]->GetString(), "{\"x\":1}");
    EXPECT_FALSE(Preferences::HasKey("levelData"));

    // A node of another type (a damaged save) reads as the default, logged once per key.
    log.Clear();
    (*SaveGame::Default())["currentPoint"]->SetString("abc");
    (*SaveGame::Default())["bestScore"]->SetString("60");
    (*SaveGame::Default())["levelData"]->SetInt(3);
    // Nine reads of three damaged keys must log three errors, because a screen that reads the
    // score repeatedly would otherwise flood the log. The text "60" is not converted to a number
    // and reads 0.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(PrefData::CurrentPoint(), 0);
        EXPECT_EQ(PrefData::BestScore(), 0);
        EXPECT_EQ(PrefData::LevelData(), "");
    }
    EXPECT_EQ(log.CountKind(engine::LogKind::Error), 3u) << log.Dump();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "PrefData: saved \"bestScore\" is not of its type"));
    PrefData::SetCurrentPoint(7);
    EXPECT_EQ(PrefData::CurrentPoint(), 7) << "the next write gives the node its type again";
}

TEST_F(PlayerDataTest, BoostersByKind) {
    // The kinds that have a mapped key, with the key each must use. Split is left out on purpose,
    // since its behaviour by kind is tested at the end.
    const std::pair<BoosterType, const char*> mapped[] = {
        {BoosterType::DestroyBall, "booster1"}, {BoosterType::LevelUp, "booster2"},
        {BoosterType::Reroll, "booster3"},      {BoosterType::BiggestPop, "booster4"},
        {BoosterType::Change, "booster5"},      {BoosterType::Hammer, "booster6"},
    };
    // Grows by one per kind, from 10 to 15, so that two kinds sharing a key by mistake would not
    // see the same amounts.
    int n = 10;
    for (const auto& [type, key] : mapped) {
        EXPECT_EQ(PrefData::GetBoosterAmount(type), 1) << key;
        // The setter returns the amount now stored, which the Split check below contrasts with its
        // 0.
        EXPECT_EQ(PrefData::SetBoosterAmount(type, n), n) << key;
        EXPECT_EQ(Preferences::GetInt(key), n) << key;
        PrefData::PlusBoosterAmount(type, 5);
        EXPECT_EQ(PrefData::GetBoosterAmount(type), n + 5) << key;
        // A negative amount is accepted and subtracts. For the first kind the count goes 10, 15,
        // 13, then 10 after taking 3, and 0 after taking all.
        PrefData::PlusBoosterAmount(type, -2);
        EXPECT_TRUE(PrefData::MinusBoosterAmount(type, 3)) << key;
        EXPECT_EQ(PrefData::GetBoosterAmount(type), n) << key;
        // Taking exactly what is left is allowed; the refusal starts one above it.
        EXPECT_TRUE(PrefData::MinusBoosterAmount(type, n)) << "all of them";
        EXPECT_EQ(PrefData::GetBoosterAmount(type), 0) << key;
        ++n;
    }
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();

    // Too few: an error, false, nothing written.
    PrefData::SetBoosterHammer(2);
    // Asking for 3 out of 2 takes nothing, not even the part that is there, so a caller must look
    // at the result before it grants the booster's effect.
    EXPECT_FALSE(PrefData::MinusBoosterAmount(BoosterType::Hammer, 3));
    EXPECT_EQ(PrefData::BoosterHammer(), 2);
    EXPECT_EQ(log.Count(LogKind::Error, "Not enough amount"), 1u);

    // Split is counted by its property only: by kind it reads 0 and writes nothing.
    log.Clear();
    PrefData::SetBoosterSplit(4);
    EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Split), 0);
    EXPECT_EQ(PrefData::SetBoosterAmount(BoosterType::Split, 9), 0);
    PrefData::PlusBoosterAmount(BoosterType::Split, 1);
    EXPECT_FALSE(PrefData::MinusBoosterAmount(BoosterType::Split, 1));
    EXPECT_EQ(PrefData::BoosterSplit(), 4);
    // Four calls log five messages, so one of them meets the unmapped kind twice, while the
    // property's own count stays at 4.
    EXPECT_EQ(log.Count(LogKind::Error, "Not code for booster type: Split"), 5u) << log.Dump();
    EXPECT_EQ(log.Count(LogKind::Error, "Not enough amount"), 1u);
    // A number without a name in the enumeration is handled like an unmapped kind, and the message
    // shows the number itself.
    EXPECT_EQ(PrefData::GetBoosterAmount(static_cast<BoosterType>(42)), 0);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Not code for booster type: 42")) << "a value off the list";
}

TEST_F(PlayerDataTest, WheelCoolDownFromTheCachedStart) {
    // Taken from the fixed clock, so the differences in the table are exact and do not depend on
    // how long the test runs.
    const std::int64_t now = runtime::Clock::UtcNow().ToUnixSeconds();
    struct Case {
        std::string cached;
        int expected;
        // Whether the cached text cannot be read as a 64-bit number and must therefore be
        // reported.
        bool logged;
    };
    // The remaining time is 28800 minus the seconds since the cached start, never below 0: three
    // hours give 28800 - 10800 = 18000 and nine hours give 0. A start one hour ahead gives 28800 +
    // 3600 = 32400, and one far ahead stops at the largest int. Tiny values such as 50 and 99 give
    // the full time like "0"; taken as real starts they would give 0.
    const Case cases[] = {
        {"0", 28800, false},
        {"50", 28800, false},
        {"99", 28800, false},
        {std::to_string(now), 28800, false},
        {std::to_string(now - 3 * 3600), 18000, false},
        {std::to_string(now - 8 * 3600), 0, false},
        {std::to_string(now - 9 * 3600), 0, false},
        {" " + std::to_string(now - 3600) + " ", 25200, false},  // the Int64 form allows white space
        {std::to_string(now + 3600), 32400, false},              // a clock set back
        {"9223372036854775807", std::numeric_limits<int>::max(), false},
        {"abc", 28800, true},
        {"", 28800, true},
        {"12.5", 28800, true},
        {"99999999999999999999", 28800, true},  // beyond 64 bits
    };
    for (const Case& c : cases) {
        log.Clear();
        // A new text for each case gives each unreadable one its own error.
        PrefData::SetWheelCacheTime(c.cached);
        EXPECT_EQ(PrefData::WheelResetTime(), c.expected) << '"' << c.cached << '"';
        EXPECT_EQ(log.CountKind(LogKind::Error), c.logged ? 1u : 0u) << '"' << c.cached << "\"\n"
                                                                     << log.Dump();
        // The second read must return the same time without adding to the log, which is why the
        // same count is checked again.
        EXPECT_EQ(PrefData::WheelResetTime(), c.expected);
        EXPECT_EQ(log.CountKind(LogKind::Error), c.logged ? 1u : 0u)
            << "a countdown reading it again logs once";
    }
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "\"wheelCacheTime\" holds \"99999999999999999999\""));
}

// Owners of the hooks, as the layers above install them.
struct HookOwner {
    std::vector<std::string> calls;
    // Records the gain, the position and the current score. The last part is read inside the hook,
    // so the entry shows whether the score was stored before the hook was called.
    void Score(int point, engine::Vector2 pos) {
        calls.push_back("score " + std::to_string(point) + " at " + std::to_string(static_cast<int>(pos.x)) +
                        "," + std::to_string(static_cast<int>(pos.y)) + ", current " +
                        std::to_string(PrefData::CurrentPoint()));
    }
    // Notes the balance during the call, for the same reason, and whether a target object was
    // handed over.
    void Flight(int value, engine::Vector3 froms, engine::Ref<engine::SceneObject> target) {
        calls.push_back("flight " + std::to_string(value) + " from " +
                        std::to_string(static_cast<int>(froms.x)) +
                        (target == nullptr ? " to nothing" : " to the target") + ", cash " +
                        std::to_string(PrefData::Cash()));
    }
    void Style(BallStyle style) { calls.push_back("style " + std::to_string(static_cast<int>(style))); }
};

TEST_F(PlayerDataTest, HooksRunAfterTheDataPartAndOnlyWhileInstalled) {
    HookOwner owner;
    HookOwner other;
    // Each callback binds an owner and one of its methods. The object of the same type, "other",
    // serves to show that the owner is part of a callback's identity.
    const PrefData::ScoreView score(&owner, &HookOwner::Score);
    const PrefData::CoinFlight flight(&owner, &HookOwner::Flight);
    const PrefData::BallStyleHolder style(&owner, &HookOwner::Style);

    // None installed: the data part alone, silently.
    PrefData::AddPoint(6, {});
    PrefData::AddCashDelay(20, {}, {});
    PrefData::SetBallStyle(BallStyle::Planet);
    EXPECT_EQ(PrefData::CurrentPoint(), 6);
    EXPECT_EQ(PrefData::Cash(), 20);
    EXPECT_EQ(PrefData::BallStyle(), BallStyle::Planet);
    EXPECT_TRUE(log.Texts(LogKind::Error).empty() && log.Texts(LogKind::Warning).empty()) << log.Dump();

    PrefData::InstallScoreView(score);
    PrefData::InstallCoinFlight(flight);
    PrefData::InstallBallStyleHolder(style);
    const engine::Ref<engine::SceneObject> target = engine::SceneObject::Create("CoinIcon");
    PrefData::SetDoubleCoin(true);
    // The hook is given the doubled gain of 16, not the 8 passed in, and already reads 6 + 16 =
    // 22. The loss arrives as -14 and leaves 8.
    PrefData::AddPoint(8, {3, 4});
    PrefData::AddPoint(-14, {});
    PrefData::AddCashDelay(20, {5, 6, 7}, target);
    PrefData::SetBallStyle(BallStyle::Xmas);
    // Both setters change the style, but this one does not call the hook, so the journal ends with
    // "style 5".
    PrefData::SetBallStyleIndex(2);  // the plain index leaves the holder alone
    EXPECT_EQ(owner.calls,
              (std::vector<std::string>{"score 16 at 3,4, current 22", "score -14 at 0,0, current 8",
                                        "flight 20 from 5 to the target, cash 40", "style 5"}));
    EXPECT_TRUE(events.empty()) << "the coin flight sends 101 itself, when the coins land";

    // Another owner's callback removes nothing; the owner's own does.
    EXPECT_FALSE(PrefData::UninstallScoreView(PrefData::ScoreView(&other, &HookOwner::Score)));
    EXPECT_FALSE(PrefData::UninstallBallStyleHolder(PrefData::BallStyleHolder(&other, &HookOwner::Style)));
    // This callback is built anew and still matches, so an owner need not keep the object it
    // installed; binding the same owner and method is enough.
    EXPECT_TRUE(PrefData::UninstallScoreView(PrefData::ScoreView(&owner, &HookOwner::Score)));
    EXPECT_TRUE(PrefData::UninstallCoinFlight(flight));
    EXPECT_TRUE(PrefData::UninstallBallStyleHolder(style));
    // A second removal finds nothing and says so by returning false, without an error.
    EXPECT_FALSE(PrefData::UninstallBallStyleHolder(style));
    owner.calls.clear();
    // The writes still happen, but the empty journal shows that the removed hooks are no longer
    // reached.
    PrefData::AddPoint(1, {});
    PrefData::AddCashDelay(1, {}, {});
    PrefData::SetBallStyle(BallStyle::Fruit);
    EXPECT_TRUE(owner.calls.empty());

    // A throwing hook is logged; the write stands and the caller goes on.
    PrefData::InstallBallStyleHolder(
        PrefData::BallStyleHolder([](BallStyle) { throw std::runtime_error("boom"); }));
    // The style is stored before the hook runs, so the exception cannot undo it. It is caught and
    // logged on the way, or the test would end here.
    PrefData::SetBallStyle(BallStyle::Animal);
    EXPECT_EQ(PrefData::BallStyle(), BallStyle::Animal);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Exception, "boom")) << log.Dump();

    // A hook that uninstalls itself while it runs.
    PrefData::BallStyleHolder once;
    int onceCalls = 0;
    once = PrefData::BallStyleHolder([&](BallStyle) {
        ++onceCalls;
        // Removes the hook while its own call is still running, so the caller must not depend on
        // the installed one staying in place until the call returns.
        PrefData::UninstallBallStyleHolder(once);
    });
    PrefData::InstallBallStyleHolder(once);
    PrefData::SetBallStyle(BallStyle::Ball);
    // The second change finds the hook gone, which leaves the count at 1.
    PrefData::SetBallStyle(BallStyle::Ball);
    EXPECT_EQ(onceCalls, 1);

    // Hooks belong to their engine run: a restart starts with none.
    PrefData::InstallScoreView(score);
    // Preferences and saved data come back after this, but the score view does not. A layer above
    // has to install its hooks again in each run.
    Restart();
    PrefData::AddPoint(1, {});
    EXPECT_TRUE(owner.calls.empty());
}

}  // namespace
}  // namespace data::test

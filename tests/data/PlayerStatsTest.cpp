// Player statistics: app openings (OpenGameDI) and the user-event history (UEHistory).
#include <optional>
#include <string>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/stats/OpenGameDI.h"
#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "framework/rx/GlobalStream.h"
#include "framework/rx/SubscribeExtension.h"
#include "tests/data/PlayerDataFixture.h"

namespace data::test {
namespace {

using DataSystem::OpenGame::OpenGameDI;
using engine::LogKind;
using Nimbo::UserEventHistorySystem::OnUEHChangedData;
using Nimbo::UserEventHistorySystem::UEHistory;
using Nimbo::UserEventHistorySystem::UEHLibrary;
using Nimbo::UserEventHistorySystem::UEHSearchData;
using runtime::DateTime;

// Checks how launches are counted per run and per calendar day, and how amounts of named events
// are stored by day and in total and then queried. The opening tests move a fixed clock, count one
// launch at a time and read the stored node back as raw text. The history tests share a fixture
// that records announced changes, so a test can compare the return values, the stored tree and the
// announcements of the same call. Restart stands between writing and reading where a value has to
// come from saved data.
std::string OpenGameText(std::string_view key) {
    return (*OpenGameDI::OpenGameNode())[key]->GetString();
}

TEST_F(PlayerDataTest, OpeningsAreCountedPerLaunchAndPerDay) {
    // One launch and what the statistics must read right after it is counted. The rows build on
    // each other, so moving or removing one changes the expected counts of those below it.
    struct Launch {
        DateTime now;
        int times;
        int days;
        int retention;
        bool within24h;
        const char* last;
    };
    // The rows sit on the edges of the rules. One second past midnight's eve is a new day
    // (23:59:59 gives 1 day, 00:00:00 gives 2), the 24-hour window still includes its last second
    // (10:00:00 true, 10:00:01 false), and the gap to 20 March adds one day of play, not five,
    // while retention counts calendar days: 20 - 14 = 6.
    const Launch launches[] = {
        {DateTime(2024, 3, 14, 10, 0, 0, 500), 1, 1, 0, true, "14-03-2024 10:00:00"},
        {DateTime(2024, 3, 14, 23, 59, 59), 2, 1, 0, true, "14-03-2024 23:59:59"},
        {DateTime(2024, 3, 15, 0, 0, 0), 3, 2, 1, true, "15-03-2024 00:00:00"},
        {DateTime(2024, 3, 15, 10, 0, 0), 4, 2, 1, true, "15-03-2024 10:00:00"},
        {DateTime(2024, 3, 15, 10, 0, 1), 5, 2, 1, false, "15-03-2024 10:00:01"},
        {DateTime(2024, 3, 20, 8, 0, 0), 6, 3, 6, false, "20-03-2024 08:00:00"},
    };
    // Before the first counted opening both times are unset: the first one reports itself as
    // undefined and the last one reads as the minimum date, which callers must not take for a real
    // launch.
    EXPECT_TRUE(OpenGameDI::IsFirstTimeOpenGameUndefined());
    EXPECT_EQ(OpenGameDI::LastTimeOpenGame(), DateTime::MinValue);
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.last);
        // Restart comes before the opening is counted, so each count starts from what the previous
        // launch saved and not from values still held in memory. The clock is moved afterwards, to
        // the moment of this launch.
        Restart();
        SetLocalNow(l.now);
        OpenGameDI::IncreaseNumberOfTimeOpenGame();
        EXPECT_EQ(OpenGameDI::NumberOfTimeOpenGame(), l.times);
        EXPECT_EQ(OpenGameDI::NumberOfDayOpenGame(), l.days);
        EXPECT_EQ(OpenGameDI::GetRetention(), l.retention);
        EXPECT_EQ(OpenGameDI::IsIn24hFromFirstTimeOpenGame(), l.within24h);
        EXPECT_EQ(OpenGameText("lastTimeOpenGame"), l.last);
        // The first opening is written once and then kept, while the last one moves with each
        // launch. The text holds whole seconds, so 10:00:00.500 is stored as 10:00:00.
        EXPECT_EQ(OpenGameText("firstTimeOpenGame"), "14-03-2024 10:00:00") << "the fraction is lost";
        EXPECT_FALSE(OpenGameDI::IsFirstTimeOpenGameUndefined());
    }
    // The typed getters parse the same texts back, so the first opening equals the time without
    // its half second.
    EXPECT_EQ(OpenGameDI::FirstTimeOpenGame(), DateTime(2024, 3, 14, 10, 0, 0));
    EXPECT_EQ(OpenGameDI::LastTimeOpenGame(), DateTime(2024, 3, 20, 8, 0, 0));
}

TEST_F(PlayerDataTest, OpeningsContinueTheCountsOfAnOlderRun) {
    // The four values are put straight into the node, bypassing the setters, to check that the
    // stored names and the day-month-year text format are still understood.
    const auto node = OpenGameDI::OpenGameNode();
    (*node)["numberOfTimeOpenGame"]->SetInt(41);
    (*node)["numberOfDayOpenGame"]->SetInt(9);
    (*node)["lastTimeOpenGame"]->SetString("13-03-2024 23:59:59");
    (*node)["firstTimeOpenGame"]->SetString("01-03-2024 08:00:00");
    // Saves the values just written and loads them again, so the next opening continues from
    // loaded data.
    Restart();
    OpenGameDI::IncreaseNumberOfTimeOpenGame();  // 14-03-2024 10:00
    EXPECT_EQ(OpenGameDI::NumberOfTimeOpenGame(), 42);
    // The last opening was at 23:59:59 on the day before, barely ten hours earlier, yet the date
    // differs and the day count goes from 9 to 10. Retention is measured from the first opening
    // instead: 14 - 1 = 13 days.
    EXPECT_EQ(OpenGameDI::NumberOfDayOpenGame(), 10);
    EXPECT_EQ(OpenGameDI::GetRetention(), 13);
    EXPECT_FALSE(OpenGameDI::IsIn24hFromFirstTimeOpenGame());
    EXPECT_EQ(OpenGameDI::FirstTimeOpenGame(), DateTime(2024, 3, 1, 8, 0, 0)) << "the first opening stays";

    // A count at the top of the range stays there instead of wrapping.
    OpenGameDI::SetNumberOfTimeOpenGame(std::numeric_limits<int>::max());
    OpenGameDI::IncreaseNumberOfTimeOpenGame();
    EXPECT_EQ(OpenGameDI::NumberOfTimeOpenGame(), std::numeric_limits<int>::max());
}

// Adds a journal of change announcements to the player-data fixture, one "name/parameter" text per
// announcement, holding the names as they were after fixing.
class UEHistoryTest : public PlayerDataTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it prepares the engine run and the empty save
        // database that the history works on; the subscription belongs to that run.
        PlayerDataTest::SetUp();
        subscription_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            GlobalStream::UserEventHistory::onChanged(),
            [this](const OnUEHChangedData& d) { changes.push_back(d.eventName + "/" + d.eventParameter); });
    }
    void TearDown() override {
        // Disposed before the base tears the engine down, because the handler holds this fixture
        // and appends to its journal.
        subscription_->Dispose();
        PlayerDataTest::TearDown();
    }
    // Reads an amount directly from the stored tree, past the history's own name fixing, so the
    // path must be spelled as stored. A missing node gives -1, which keeps it apart from a node
    // that exists and holds 0; this works because the tests store no negative amounts.
    static float Stored(std::initializer_list<std::string_view> path) {
        UEHistory::NodePtr node;
        return UEHistory::UserEventHistoryNode()->TryGetChild(node, path) ? node->GetFloat(0) : -1.0f;
    }

    std::vector<std::string> changes;

private:
    Nimbo::RxSystem::DisposablePtr subscription_;
};

TEST_F(UEHistoryTest, WritesFixTheNamesAddToTheDayAndTheTotalAndAnnounceIt) {
    // The name is trimmed and lower-cased before it becomes a key, and a missing parameter is
    // stored as "_empty". The one call adds 5 in two places, under the day and under the total.
    UEHistory::PlusAmountToday(" PLUS_Coin\t", 5.0f);
    EXPECT_EQ(Stored({"date", "14-03-2024", "plus_coin", "_empty"}), 5.0f);
    EXPECT_EQ(Stored({"total", "plus_coin", "_empty"}), 5.0f);
    EXPECT_EQ(changes, (std::vector<std::string>{"plus_coin/_empty"}));

    struct Case {
        const char* what;
        std::function<void()> write;
        // The expected announcements. An empty list also marks a refused write, for which the loop
        // expects the empty-name error.
        std::vector<std::string> changes;
        const char* warning;
    };
    const DateTime yesterday(2024, 3, 13, 23, 0, 0);
    // The int and decimal forms still write their amount but log a warning, unlike the float form.
    // A no-break space counts as blank, so that parameter becomes "_empty" too.
    const Case cases[] = {
        {"an int amount",
         [] { UEHistory::PlusAmountToday(UEHLibrary::plus_coin, 3); },
         {"plus_coin/_empty"},
         "Nên code thêm UEH lưu trữ với decimal"},
        {"a decimal amount",
         [] { UEHistory::PlusAmountToday(UEHLibrary::plus_coin, runtime::Decimal(1)); },
         {"plus_coin/_empty"},
         "Nên code thêm UEH lưu trữ với decimal"},
        {"a parameter, fixed too",
         [] { UEHistory::PlusAmountToday(UEHLibrary::watch_rewarded_ads, " Revive ", 1.0f); },
         {"watch_rewarded_ads/revive"},
         nullptr},
        {"a blank parameter",
         [] { UEHistory::PlusAmountToday("online", "\u00A0 ", 2.0f); },
         {"online/_empty"},
         nullptr},
        {"another day",
         [&] { UEHistory::PlusAmountOfDate(yesterday, "plus_coin", 4.0f); },
         {"plus_coin/_empty"},
         nullptr},
        {"an empty name", [] { UEHistory::PlusAmountToday("", 1.0f); }, {}, nullptr},
        {"a blank name", [] { UEHistory::SetAmountOfDate(DateTime(2024, 3, 1), " \t ", 1.0f); }, {}, nullptr},
    };
    for (const Case& c : cases) {
        // Journal and log are emptied for each case, so the comparisons below see the effects of
        // this one write, while the stored amounts keep adding up for the checks after the loop.
        changes.clear();
        log.Clear();
        c.write();
        EXPECT_EQ(changes, c.changes) << c.what;
        EXPECT_EQ(log.Count(LogKind::Warning, c.warning ? c.warning : ""), c.warning ? 1u : 0u) << c.what;
        EXPECT_EQ(log.Count(LogKind::Error, "EventName cannot empty!"), c.changes.empty() ? 1u : 0u)
            << c.what;
    }
    // Today's coins are 5 from the first write plus 3 and 1 from the int and decimal cases, 9 in
    // all. The 4 of yesterday go to their own day, and the total takes both: 13.
    EXPECT_EQ(Stored({"date", "14-03-2024", "plus_coin", "_empty"}), 9.0f);
    EXPECT_EQ(Stored({"date", "13-03-2024", "plus_coin", "_empty"}), 4.0f);
    EXPECT_EQ(Stored({"total", "plus_coin", "_empty"}), 13.0f);
    EXPECT_EQ(Stored({"date", "14-03-2024", "watch_rewarded_ads", "revive"}), 1.0f);
    EXPECT_EQ(Stored({"total", "online", "_empty"}), 2.0f);
    EXPECT_EQ(Stored({"date", "01-03-2024"}), -1.0f) << "a refused write creates no day";

    // Set replaces the day and moves the total by the difference.
    const DateTime day(2024, 3, 2, 18, 30, 0);
    // The two writes bring the total to 5 + 7 = 12. Setting the first day from 5 to 2 moves it by
    // -3, to 9, and leaves the other day's 7 alone.
    UEHistory::PlusAmountOfDate(day, "minus_gem", 5.0f);
    UEHistory::PlusAmountOfDate(DateTime(2024, 3, 3), "minus_gem", 7.0f);
    UEHistory::SetAmountOfDate(day, "minus_gem", 2.0f);
    EXPECT_EQ(UEHistory::GetAmountOfDate(day, "minus_gem"), 2.0f);
    EXPECT_EQ(UEHistory::GetTotalAmount("minus_gem"), 9.0f);
    UEHistory::SetAmountOfDate(DateTime(2024, 3, 4), "minus_gem", 1.5f);  // a new day starts from 0
    EXPECT_EQ(UEHistory::GetTotalAmount("minus_gem"), 10.5f);

    // What the next launch reads.
    Restart();
    EXPECT_EQ(UEHistory::GetAmountOfDate(DateTime(2024, 3, 14), "plus_coin"), 9.0f);
    // Reads fix the name in the same way as writes, so the upper-case spelling finds the stored
    // event.
    EXPECT_EQ(UEHistory::GetTotalAmount("PLUS_COIN"), 13.0f);
}

TEST_F(UEHistoryTest, QueriesByDayRangeAndTotal) {
    // The amounts 1, 2, 4 and 8 give each set of days a different sum, so a wrong result shows
    // which days were counted. The event with a parameter gets ten times as much to keep the two
    // events apart.
    for (const auto& [day, amount] : std::vector<std::pair<DateTime, float>>{{DateTime(2024, 2, 28), 1.0f},
                                                                             {DateTime(2024, 3, 1), 2.0f},
                                                                             {DateTime(2024, 3, 3), 4.0f},
                                                                             {DateTime(2024, 3, 4), 8.0f}}) {
        UEHistory::PlusAmountOfDate(day, "watch_inter_ads", amount);
        UEHistory::PlusAmountOfDate(day, "watch_rewarded_ads", "revive", 10 * amount);
    }
    struct Case {
        const char* what;
        std::function<float()> query;
        float expected;
    };
    // The start is late on its day and the end early on its own; comparing times as well would
    // drop 1 March, stored at midnight. With dates alone the range holds 1 and 3 March, 2 + 4 = 6.
    const DateTime from(2024, 3, 1, 23, 0, 0);  // only the dates count
    const DateTime to(2024, 3, 3, 0, 30, 0);
    const Case cases[] = {
        {"one day",
         [] { return UEHistory::GetAmountOfDate(DateTime(2024, 3, 3, 12, 0, 0), "watch_inter_ads"); }, 4.0f},
        {"a day with a parameter",
         [] { return UEHistory::GetAmountOfDate(DateTime(2024, 3, 3), "watch_rewarded_ads", "REVIVE"); },
         40.0f},
        {"the parameter is part of the key",
         [] { return UEHistory::GetAmountOfDate(DateTime(2024, 3, 3), "watch_rewarded_ads"); }, 0.0f},
        {"a range, both ends in",
         [&] { return UEHistory::GetAmountInDateRange(from, to, "watch_inter_ads"); }, 6.0f},
        {"a range swapped", [&] { return UEHistory::GetAmountInDateRange(to, from, "watch_inter_ads"); },
         0.0f},
        {"a one-day range",
         [&] { return UEHistory::GetAmountInDateRange(to, to, "watch_rewarded_ads", "revive"); }, 40.0f},
        {"a range of names",
         [&] {
             // The rewarded event adds 0 here because its amounts lie under "revive" and a list of
             // plain names asks for "_empty". The blank name adds nothing and logs an error.
             return UEHistory::GetAmountInDateRange(
                 from, to, std::vector<std::string>{"watch_inter_ads", "watch_rewarded_ads", "  "});
         },
         6.0f},
        {"a day of names",
         [] {
             return UEHistory::GetAmountOfDate(DateTime(2024, 2, 28),
                                               std::vector<std::string>{"WATCH_INTER_ADS", "plus_coin"});
         },
         1.0f},
        {"the total", [] { return UEHistory::GetTotalAmount("watch_inter_ads"); }, 15.0f},
        {"totals of names",
         [] {
             // A name listed twice is counted twice: 15 + 15 = 30.
             return UEHistory::GetTotalAmount(std::vector<std::string>{"watch_inter_ads", "watch_inter_ads"});
         },
         30.0f},
        {"an empty name reads 0", [] { return UEHistory::GetTotalAmount(""); }, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(c.query(), c.expected) << c.what;
    // The two errors are one for the blank entry of the name list and one for the empty name. The
    // list's error is not repeated for each day, unlike the null name in a search list further
    // down.
    EXPECT_EQ(log.Count(LogKind::Error, "EventName cannot empty!"), 2u) << log.Dump();

    // Search entries are fixed in place, in every list query.
    std::vector<UEHSearchData> search{{"Watch_Inter_Ads", std::nullopt}, {" watch_rewarded_ads", "Revive "}};
    // The fixed entries give 15 for the first event and 150 for the second one with its parameter.
    EXPECT_EQ(UEHistory::GetTotalAmount(search), 165.0f);
    EXPECT_EQ(search[0].name, "watch_inter_ads");
    EXPECT_EQ(search[0].parameter, "_empty");
    EXPECT_EQ(search[1].name, "watch_rewarded_ads");
    EXPECT_EQ(search[1].parameter, "revive");
    std::vector<UEHSearchData> ranged{{"WATCH_INTER_ADS", ""}, UEHSearchData()};
    log.Clear();
    EXPECT_EQ(UEHistory::GetAmountInDateRange(from, to, ranged), 6.0f);
    EXPECT_EQ(ranged[0].name, "watch_inter_ads");
    // The range spans three dates but 2 March has no node, so the default entry with its null name
    // is checked on two days. The valid entry still gives its 6.
    EXPECT_EQ(log.Count(LogKind::Error, "EventName cannot null!"), 2u) << "once per day in the range";

    // A day without a node reads 0 and stays without one; the list is left untouched.
    std::vector<UEHSearchData> untouched{{"PLUS_COIN", std::nullopt}};
    // The missing day ends the query before the entries are fixed, so the name keeps its capitals.
    // Callers cannot rely on a search list being normalised after each query.
    EXPECT_EQ(UEHistory::GetAmountOfDate(DateTime(2024, 3, 2), untouched), 0.0f);
    EXPECT_EQ(untouched[0].name, "PLUS_COIN");
    EXPECT_EQ(UEHistory::GetAmountOfDate(DateTime(2024, 3, 2), "watch_inter_ads"), 0.0f);
    EXPECT_FALSE(UEHistory::DateNode()->HasChild("02-03-2024"));
    // An existing day creates the missing event nodes on read (kept as the stored format allows).
    EXPECT_EQ(UEHistory::GetAmountOfDate(DateTime(2024, 3, 3), "plus_coin"), 0.0f);
    // A result of 0 and not -1 shows that the node now exists: the read itself created it.
    EXPECT_EQ(Stored({"date", "03-03-2024", "plus_coin", "_empty"}), 0.0f);

    // A damaged day key is skipped with an error; the other days still count.
    (*(*(*UEHistory::DateNode())["2024-03-02"])["watch_inter_ads"])["_empty"]->SetFloat(100.0f);
    log.Clear();
    // The 100 under the damaged key would show up in the sum if that day were counted.
    EXPECT_EQ(UEHistory::GetAmountInDateRange(from, to, "watch_inter_ads"), 6.0f);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "\"2024-03-02\"")) << log.Dump();
    // The eight announcements are the two writes for each of the four days at the start.
    EXPECT_TRUE(changes.size() == 8u) << "reads announce nothing";
}

TEST_F(UEHistoryTest, DayTextsAndTheFixingRules) {
    EXPECT_EQ(UEHistory::DateToString(DateTime(2024, 3, 4, 23, 59, 59)), "04-03-2024");
    EXPECT_EQ(UEHistory::StringToDate("04-03-2024"), DateTime(2024, 3, 4));
    // The day text has one accepted order, day first; a year-first text throws, so code that walks
    // stored day keys has to handle the exception.
    EXPECT_THROW(UEHistory::StringToDate("2024-03-04"), std::exception);

    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> parameter;
        bool ok;
        // What the two arguments hold after the call. They are changed in place on success and
        // keep their input when the name is refused, as the rows with "p" and " \t" show.
        std::optional<std::string> fixedName;
        std::optional<std::string> fixedParameter;
        const char* error;
    };
    // Trimming covers Unicode spaces such as U+3000 and U+2003 as well as tabs and line ends,
    // while a space inside a text stays. A null name and a blank one are both refused, each with
    // its own message.
    const Case cases[] = {
        {"plus_coin", std::nullopt, true, "plus_coin", "_empty", nullptr},
        {"\u3000Plus_Coin\r\n", "", true, "plus_coin", "_empty", nullptr},
        {"a b", " X Y ", true, "a b", "x y", nullptr},
        {"x", "\u2003", true, "x", "_empty", nullptr},
        {std::nullopt, "p", false, std::nullopt, "p", "EventName cannot null!"},
        {"", "p", false, "", "p", "EventName cannot empty!"},
        {" \t", std::nullopt, false, " \t", std::nullopt, "EventName cannot empty!"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Copies, because the call rewrites its arguments and the table row is still needed for
        // the comparisons.
        std::optional<std::string> name = c.name;
        std::optional<std::string> parameter = c.parameter;
        EXPECT_EQ(UEHistory::ValidateAndTryFixNameAndParameter(name, parameter), c.ok)
            << c.name.value_or("null");
        EXPECT_EQ(name, c.fixedName);
        EXPECT_EQ(parameter, c.fixedParameter);
        EXPECT_EQ(log.CountKind(LogKind::Error), c.error ? 1u : 0u);
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(LogKind::Error, c.error)) << log.Dump();
        }
    }
}

}  // namespace
}  // namespace data::test

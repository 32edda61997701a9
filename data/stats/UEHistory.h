#pragma once
// UEHistory: amounts of named user events, per calendar day and in total, in the default save database:
//     "userEventHistory" / "date" / "dd-MM-yyyy" / event name / parameter   float amount of that day
//     "userEventHistory" / "total" / event name / parameter                 float running total
// Static members only.
//
// Names: every read and write fixes the event name (trimmed, lower-cased) and the parameter (trimmed,
// lower-cased; missing or blank: "_empty") first. A null name logs "EventName cannot null!", an empty one
// "EventName cannot empty!": a write then does nothing, a read gives 0 and a list entry is skipped. Lower-
// casing covers ASCII letters (the game's names are ASCII identifiers); other bytes are kept.
//
// Dates: only the calendar date of a date-time counts; the day key is its "dd-MM-yyyy" text. "Today" is the
// local date of runtime::Clock::Now(). Amounts are 32-bit floats throughout; nothing is rounded (totals
// above 2^24 lose whole units).
//
// Reads create nodes: GetAmountOfDate of an existing day, GetAmountInDateRange over its days and
// GetTotalAmount read through the indexer, which creates the event and parameter nodes (empty, reading 0)
// when missing; a day that has no node is never created by a read. Range queries walk every stored day and
// parse its key; a key that is not a "dd-MM-yyyy" date is skipped with an error log.
//
// Changes: every write emits OnUEHChangedData (fixed name and parameter) on onChanged, after the day and
// the total are written. Main thread; each write holds the database lock for its whole run, so the
// background writer never sees a day without its total.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/stats/OnUEHChangedData.h"
#include "data/stats/UEHSearchData.h"
#include "framework/rx/Subject.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace Nimbo::UserEventHistorySystem {

class UEHistory final {
public:
    UEHistory() = delete;

    using NodePtr = std::shared_ptr<SaveGameSystem::SGNode>;

    static constexpr std::string_view userEventHistory_key = "userEventHistory";
    static constexpr std::string_view date_key = "date";
    static constexpr std::string_view total_key = "total";
    // The parameter of an event recorded without one.
    static constexpr std::string_view emptyParameter = "_empty";

    // Delivers on the main thread; exists for the whole process.
    static const std::shared_ptr<RxSystem::Subject<OnUEHChangedData>> onChanged;

    // --- Writing ---
    // Day amount += amount, total += amount.
    static void PlusAmountOfDate(const runtime::DateTime& date, std::string_view eventName,
                                 std::string_view eventParameter, float amount);
    static void PlusAmountOfDate(const runtime::DateTime& date, std::string_view eventName, float amount);
    // Day amount = amount, total += amount - the day's old amount.
    static void SetAmountOfDate(const runtime::DateTime& date, std::string_view eventName,
                                std::string_view eventParameter, float amount);
    static void SetAmountOfDate(const runtime::DateTime& date, std::string_view eventName, float amount);
    // PlusAmountOfDate on today's date. The int and decimal forms log the warning
    // "Nên code thêm UEH lưu trữ với decimal" on every call and add the amount as a float.
    static void PlusAmountToday(std::string_view eventName, float amount);
    static void PlusAmountToday(std::string_view eventName, std::string_view eventParameter, float amount);
    static void PlusAmountToday(std::string_view eventName, int amount);
    static void PlusAmountToday(std::string_view eventName, const runtime::Decimal& amount);

    // --- Reading ---
    // One day: 0 when the day has no node. The list forms sum their entries (fixing UEHSearchData entries in
    // place, names of a text list in copies; failing entries skipped); a missing day leaves the list as it
    // is.
    static float GetAmountOfDate(const runtime::DateTime& date, std::string_view eventName,
                                 std::string_view eventParameter);
    static float GetAmountOfDate(const runtime::DateTime& date, std::string_view eventName);
    static float GetAmountOfDate(const runtime::DateTime& date, std::vector<UEHSearchData>& events);
    static float GetAmountOfDate(const runtime::DateTime& date, const std::vector<std::string>& eventNames);
    // The days from the date of fromDate to the date of toDate, both included (0 when fromDate is later).
    // The UEHSearchData form walks the days once and fixes every entry at each day in the range; the name
    // list form sums the one-event form per name.
    static float GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      std::string_view eventName, std::string_view eventParameter);
    static float GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      std::string_view eventName);
    static float GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      std::vector<UEHSearchData>& events);
    static float GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      const std::vector<std::string>& eventNames);
    // All days.
    static float GetTotalAmount(std::string_view eventName, std::string_view eventParameter);
    static float GetTotalAmount(std::string_view eventName);
    static float GetTotalAmount(std::vector<UEHSearchData>& events);
    static float GetTotalAmount(const std::vector<std::string>& eventNames);

    // --- Helpers ---
    // The nodes "userEventHistory", its "date" and its "total", created when missing.
    static NodePtr UserEventHistoryNode();
    static NodePtr DateNode();
    static NodePtr TotalNode();
    // Fixes both texts in place (see Names above); false, after the error log, for a bad name.
    static bool ValidateAndTryFixNameAndParameter(std::optional<std::string>& eventName,
                                                  std::optional<std::string>& eventParameter);
    static bool ValidateAndTryFixName(std::optional<std::string>& eventName);
    static void PostOnChanged(std::string_view eventName, std::string_view eventParameter);
    // "dd-MM-yyyy" of the date; StringToDate parses exactly that form (runtime::FormatException otherwise).
    static std::string DateToString(const runtime::DateTime& date);
    static runtime::DateTime StringToDate(std::string_view text);
};

}  // namespace Nimbo::UserEventHistorySystem

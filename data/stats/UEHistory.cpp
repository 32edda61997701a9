/*
 * Keeps float amounts of named events in the save tree twice, once under the day and once in a
 * running total, so that a total is read without walking the days. The public overloads are thin:
 * plus and set forms meet in Write, while reads go through AmountOf, SumEntries, SumNames and
 * SumDays. Names and parameters pass through the same fixing on both sides, which is what lets a
 * read find what a write stored. Write changes the day and the total under the database lock and
 * posts the change once it has released that lock. No node is cached here; the helpers look them
 * up on every call.
 */
#include "data/stats/UEHistory.h"

#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Log.h"
#include "runtime/Clock.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::UserEventHistorySystem {
namespace {

using SaveGameSystem::SaveGame;
using NodePtr = UEHistory::NodePtr;

constexpr std::string_view kDayPattern = "dd-MM-yyyy";

// White space as the invariant trim takes it: ASCII 0x09..0x0D and space, and the Unicode spaces in UTF-8.
constexpr std::string_view kWideSpaces[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// The length of the white space `text` starts with (front) or ends with (back), 0 when none.
size_t WhiteAt(std::string_view text, bool front) {
    if (text.empty()) return 0;
    const char c = front ? text.front() : text.back();
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // Returning the whole byte length makes the trim remove complete UTF-8 characters, for example
    // 3 bytes for U+3000 and 2 for U+00A0.
    for (const std::string_view space : kWideSpaces) {
        if (front ? text.starts_with(space) : text.ends_with(space)) return space.size();
    }
    return 0;
}

// Both loops also end on text that is all white space, because WhiteAt gives 0 for empty text. "
// Plus_Coin\t" becomes "plus_coin"; white space inside the text stays.
std::string TrimmedLower(std::string_view text) {
    while (const size_t n = WhiteAt(text, true)) text.remove_prefix(n);
    while (const size_t n = WhiteAt(text, false)) text.remove_suffix(n);
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

struct FixedEvent {
    std::string name;
    std::string parameter;
};

// Copies the views so they can be fixed without touching the caller's text. The optionals always
// hold a value here, so a bad name can only be an empty or blank one, and an empty parameter comes
// back as "_empty".
std::optional<FixedEvent> Fix(std::string_view eventName, std::string_view eventParameter) {
    std::optional<std::string> name{std::string(eventName)};
    std::optional<std::string> parameter{std::string(eventParameter)};
    if (!UEHistory::ValidateAndTryFixNameAndParameter(name, parameter)) return std::nullopt;
    return FixedEvent{std::move(*name), std::move(*parameter)};
}

// The amount node of one event under a day node or the total node (created when missing).
NodePtr AmountNode(const NodePtr& holder, const std::string& name, const std::string& parameter) {
    return (*(*holder)[name])[parameter];
}
float AmountOf(const NodePtr& holder, const std::string& name, const std::string& parameter) {
    return AmountNode(holder, name, parameter)->GetFloat(0);
}

// The entries' amounts under `holder`, each fixed in place first; failing entries are skipped.
float SumEntries(const NodePtr& holder, std::vector<UEHSearchData>& events) {
    float sum = 0;
    for (UEHSearchData& entry : events) {
        // Fixing an entry again changes nothing ("_empty" stays "_empty"), so a range query can
        // pass the same list for every day. A bad entry stays as it was and is logged each time;
        // an entry listed twice counts twice.
        if (!UEHistory::ValidateAndTryFixNameAndParameter(entry.name, entry.parameter)) continue;
        sum += AmountOf(holder, *entry.name, *entry.parameter);
    }
    return sum;
}
float SumNames(const NodePtr& holder, const std::vector<std::string>& eventNames) {
    float sum = 0;
    for (const std::string& eventName : eventNames) {
        // The empty parameter turns into "_empty", so amounts recorded with a real parameter are
        // not part of this sum.
        if (const std::optional<FixedEvent> fixed = Fix(eventName, {}))
            sum += AmountOf(holder, fixed->name, fixed->parameter);
    }
    return sum;
}

// Sums perDay(day node) over the stored days from the date of `fromDate` to the date of `toDate`.
template <class PerDay>
float SumDays(const runtime::DateTime& fromDate, const runtime::DateTime& toDate, PerDay perDay) {
    // Keys parse to midnight, so the bounds drop their time of day too. With a start at 18:00,
    // that day's own key would otherwise lie before the start and the day would be lost.
    const runtime::DateTime first = fromDate.Date();
    const runtime::DateTime last = toDate.Date();
    float sum = 0;
    for (const NodePtr& day : UEHistory::DateNode()->GetEnumerator()) {
        // The key text starts with the day of the month, so text order is not date order and the
        // key has to be parsed before comparing.
        const std::optional<runtime::DateTime> date =
            runtime::DateTime::TryParseExact(day->Key(), kDayPattern);
        if (!date) {
            engine::Log::Error("UEHistory: the day key \"" + day->Key() + "\" under \"" +
                               std::string(UEHistory::userEventHistory_key) + "/" +
                               std::string(UEHistory::date_key) + "\" is not a dd-MM-yyyy date; skipped");
            continue;
        }
        if (*date >= first && *date <= last) sum += perDay(day);
    }
    return sum;
}

void Write(const runtime::DateTime& date, std::string_view eventName, std::string_view eventParameter,
           float amount, bool replace) {
    const std::optional<FixedEvent> fixed = Fix(eventName, eventParameter);
    // The name is checked before any node is looked up, so a bad one leaves the tree unchanged and
    // posts nothing.
    if (!fixed) return;
    {
        // The history's nodes are found before the database lock is taken: finding them may log the
        // default database in, which takes the save registry's lock, and the registry's lock is always
        // taken before a database's, never after.
        const auto database = SaveGame::Default();
        const NodePtr dates = UEHistory::DateNode();
        const NodePtr totals = UEHistory::TotalNode();
        runtime::Lock hold(database->Mutex());
        const NodePtr day = (*dates)[UEHistory::DateToString(date)];
        const NodePtr dayAmount = AmountNode(day, fixed->name, fixed->parameter);
        const NodePtr total = AmountNode(totals, fixed->name, fixed->parameter);
        if (replace) {
            // Read before the overwrite, because the total moves by the difference: with a day
            // amount of 5 and a total of 20, setting 8 gives 20 + (8 - 5) = 23. Adding the full 8
            // would leave the replaced 5 in the total.
            const float old = dayAmount->GetFloat(0);
            dayAmount->SetFloat(amount);
            total->SetFloat(total->GetFloat(0) + (amount - old));
        } else {
            dayAmount->SetFloat(dayAmount->GetFloat(0) + amount);
            total->SetFloat(total->GetFloat(0) + amount);
        }
    }
    // Posted after the block has released its lock, so subscribers do not run under it; both
    // amounts are already in place when they read them.
    UEHistory::PostOnChanged(fixed->name, fixed->parameter);
}

void WarnNotFloat() {
    engine::Log::Warning("Nên code thêm UEH lưu trữ với decimal");
}

}  // namespace

const std::shared_ptr<RxSystem::Subject<OnUEHChangedData>> UEHistory::onChanged =
    std::make_shared<RxSystem::Subject<OnUEHChangedData>>();

// --- Writing ---

void UEHistory::PlusAmountOfDate(const runtime::DateTime& date, std::string_view eventName,
                                 std::string_view eventParameter, float amount) {
    Write(date, eventName, eventParameter, amount, false);
}
void UEHistory::PlusAmountOfDate(const runtime::DateTime& date, std::string_view eventName, float amount) {
    Write(date, eventName, {}, amount, false);
}
void UEHistory::SetAmountOfDate(const runtime::DateTime& date, std::string_view eventName,
                                std::string_view eventParameter, float amount) {
    Write(date, eventName, eventParameter, amount, true);
}
void UEHistory::SetAmountOfDate(const runtime::DateTime& date, std::string_view eventName, float amount) {
    Write(date, eventName, {}, amount, true);
}
void UEHistory::PlusAmountToday(std::string_view eventName, float amount) {
    PlusAmountOfDate(runtime::Clock::Now(), eventName, amount);
}
void UEHistory::PlusAmountToday(std::string_view eventName, std::string_view eventParameter, float amount) {
    PlusAmountOfDate(runtime::Clock::Now(), eventName, eventParameter, amount);
}
void UEHistory::PlusAmountToday(std::string_view eventName, int amount) {
    WarnNotFloat();
    // The cast selects the float overload; without it the call would pick this int overload again
    // and recurse without end. Large values round: 16777217 becomes 16777216.
    PlusAmountToday(eventName, static_cast<float>(amount));
}
void UEHistory::PlusAmountToday(std::string_view eventName, const runtime::Decimal& amount) {
    WarnNotFloat();
    PlusAmountToday(eventName, amount.ToFloat());
}

// --- Reading ---

float UEHistory::GetAmountOfDate(const runtime::DateTime& date, std::string_view eventName,
                                 std::string_view eventParameter) {
    // Checked before the day lookup, so a bad name is logged even when the day has no node. The
    // list forms look up the day first and log no bad name in that case.
    const std::optional<FixedEvent> fixed = Fix(eventName, eventParameter);
    if (!fixed) return 0;
    NodePtr day;
    // TryGetChild instead of the indexer: the indexer would add an empty day that later range
    // queries would have to walk.
    if (!DateNode()->TryGetChild(DateToString(date), day)) return 0;
    return AmountOf(day, fixed->name, fixed->parameter);
}
float UEHistory::GetAmountOfDate(const runtime::DateTime& date, std::string_view eventName) {
    return GetAmountOfDate(date, eventName, {});
}
float UEHistory::GetAmountOfDate(const runtime::DateTime& date, std::vector<UEHSearchData>& events) {
    NodePtr day;
    if (!DateNode()->TryGetChild(DateToString(date), day)) return 0;
    return SumEntries(day, events);
}
float UEHistory::GetAmountOfDate(const runtime::DateTime& date, const std::vector<std::string>& eventNames) {
    NodePtr day;
    if (!DateNode()->TryGetChild(DateToString(date), day)) return 0;
    return SumNames(day, eventNames);
}

float UEHistory::GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      std::string_view eventName, std::string_view eventParameter) {
    // Fixed once before the walk, so a bad name costs one log line and no day is visited.
    const std::optional<FixedEvent> fixed = Fix(eventName, eventParameter);
    if (!fixed) return 0;
    return SumDays(fromDate, toDate,
                   [&](const NodePtr& day) { return AmountOf(day, fixed->name, fixed->parameter); });
}
float UEHistory::GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      std::string_view eventName) {
    return GetAmountInDateRange(fromDate, toDate, eventName, {});
}
float UEHistory::GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      std::vector<UEHSearchData>& events) {
    return SumDays(fromDate, toDate, [&](const NodePtr& day) { return SumEntries(day, events); });
}
float UEHistory::GetAmountInDateRange(const runtime::DateTime& fromDate, const runtime::DateTime& toDate,
                                      const std::vector<std::string>& eventNames) {
    float sum = 0;
    // Each valid name walks all stored days again, so an unreadable day key is logged once per
    // name, while a bad name is logged once, not once per day.
    for (const std::string& eventName : eventNames) sum += GetAmountInDateRange(fromDate, toDate, eventName);
    return sum;
}

float UEHistory::GetTotalAmount(std::string_view eventName, std::string_view eventParameter) {
    const std::optional<FixedEvent> fixed = Fix(eventName, eventParameter);
    if (!fixed) return 0;
    return AmountOf(TotalNode(), fixed->name, fixed->parameter);
}
float UEHistory::GetTotalAmount(std::string_view eventName) {
    return GetTotalAmount(eventName, {});
}
float UEHistory::GetTotalAmount(std::vector<UEHSearchData>& events) {
    return SumEntries(TotalNode(), events);
}
float UEHistory::GetTotalAmount(const std::vector<std::string>& eventNames) {
    return SumNames(TotalNode(), eventNames);
}

// --- Helpers ---

NodePtr UEHistory::UserEventHistoryNode() {
    return (*SaveGame::Default())[userEventHistory_key];
}
NodePtr UEHistory::DateNode() {
    return (*UserEventHistoryNode())[date_key];
}
NodePtr UEHistory::TotalNode() {
    return (*UserEventHistoryNode())[total_key];
}

bool UEHistory::ValidateAndTryFixNameAndParameter(std::optional<std::string>& eventName,
                                                  std::optional<std::string>& eventParameter) {
    if (!ValidateAndTryFixName(eventName)) return false;
    std::string parameter = eventParameter ? TrimmedLower(*eventParameter) : std::string();
    // Null, empty and blank parameters share the "_empty" slot with a parameter given as "_empty"
    // or " _EMPTY ".
    eventParameter = parameter.empty() ? std::string(emptyParameter) : std::move(parameter);
    return true;
}

bool UEHistory::ValidateAndTryFixName(std::optional<std::string>& eventName) {
    if (!eventName) {
        engine::Log::Error("EventName cannot null!");
        return false;
    }
    std::string name = TrimmedLower(*eventName);
    if (name.empty()) {
        engine::Log::Error("EventName cannot empty!");
        return false;
    }
    // Replaced only on success, so a failing caller keeps its original text.
    eventName = std::move(name);
    return true;
}

void UEHistory::PostOnChanged(std::string_view eventName, std::string_view eventParameter) {
    onChanged->Emit(OnUEHChangedData{std::string(eventName), std::string(eventParameter)});
}

std::string UEHistory::DateToString(const runtime::DateTime& date) {
    return date.ToString(kDayPattern);
}
runtime::DateTime UEHistory::StringToDate(std::string_view text) {
    // Throws on bad text, unlike the TryParseExact in SumDays, which has to carry on past a bad
    // key.
    return runtime::DateTime::ParseExact(text, kDayPattern);
}

}  // namespace Nimbo::UserEventHistorySystem

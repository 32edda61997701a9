/*
 * Moves configuration text through three maps: server_, filled from the settings, is copied to
 * fetched_ when a fetch lands with Success, and fetched_ is copied to active_ when an activation
 * is answered with a value. Keys, HasKey and Value read active_ alone, so a changed server value
 * reaches them after a fetch and then an activation. Fetch and Activate each take a scripted reply
 * and return a task that the reply completes, faults or cancels. Values stay text until a
 * ConfigValue reader parses them.
 */
#include "sdk/cloud/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/Concat.h"
#include "engine/Engine.h"
#include "sdk/cloud/detail/CloudSettings.h"
#include "sdk/core/Answer.h"
#include "sdk/core/Calls.h"
#include "sdk/core/Scheduler.h"
#include "sdk/core/Settings.h"

namespace sdk::cloud {

const std::vector<std::pair<std::string_view, FetchStatus>>& FetchStatusNames() {
    static const std::vector<std::pair<std::string_view, FetchStatus>> kNames = {
        {"Success", FetchStatus::Success},
        {"Failure", FetchStatus::Failure},
        {"Pending", FetchStatus::Pending},
        {"NoFetchYet", FetchStatus::NoFetchYet},
    };
    return kNames;
}

const std::vector<std::pair<std::string_view, FetchFailure>>& FetchFailureNames() {
    static const std::vector<std::pair<std::string_view, FetchFailure>> kNames = {
        {"Unknown", FetchFailure::Unknown},
        {"Throttled", FetchFailure::Throttled},
        {"ServerError", FetchFailure::ServerError},
        {"NoNetwork", FetchFailure::NoNetwork},
    };
    return kNames;
}

namespace {

template <class E>
std::string_view NameOf(const std::vector<std::pair<std::string_view, E>>& names, E value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return "Unknown";
}

[[noreturn]] void Unreadable(const std::string& text, std::string_view kind) {
    throw SdkException({0, engine::Concat({"remote value \"", text, "\" is not ", kind})});
}

// The server's values from the "remoteConfig" section: texts as they are, numbers and bools as their text.
void ReadServerValues(std::map<std::string, std::string, std::less<>>& server) {
    const Settings& settings = Settings::Current();
    const runtime::Json& section = settings.Section("remoteConfig");
    SettingsSection reader(settings, "remoteConfig");
    for (size_t i = 0; i < section.Keys().size(); ++i) {
        const std::string& key = section.Keys()[i];
        const runtime::Json& value = section.Items()[i];
        if (value.IsString()) {
            server[key] = value.Text();
        } else if (value.IsNumber() || value.IsBool()) {
            server[key] = value.Print();
        } else {
            reader.Warn(key, "needs a text, a number or true/false");
        }
    }
}

}  // namespace

std::string_view Name(FetchStatus status) {
    return NameOf(FetchStatusNames(), status);
}

std::string_view Name(FetchFailure failure) {
    return NameOf(FetchFailureNames(), failure);
}

bool ConfigValue::AsBool() const {
    std::string lower = text_;
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    Unreadable(text_, "true or false");
}

int64_t ConfigValue::AsLong() const {
    int64_t value = 0;
    const char* end = text_.data() + text_.size();
    // from_chars stops at the first character it cannot use, so ptr == end demands that the whole
    // text is the number: "12abc" leaves ptr at the "a" and is refused.
    const auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    if (ec == std::errc() && ptr == end && !text_.empty()) return value;
    double whole = 0.0;
    // Second try for text the integer parse refused: "1e3" gives 1000 and "5.0" gives 5, while
    // "2.5" fails the trunc test. NaN fails that test too and infinity fails the range test, so
    // the cast only sees values that fit.
    const auto [dptr, dec] = std::from_chars(text_.data(), end, whole);
    // 2^63 is exact in a double; every whole value below it fits an int64.
    if (dec == std::errc() && dptr == end && std::trunc(whole) == whole && whole >= -9223372036854775808.0 &&
        whole < 9223372036854775808.0)
        return static_cast<int64_t>(whole);
    Unreadable(text_, "a whole number");
}

double ConfigValue::AsDouble() const {
    double value = 0.0;
    const char* end = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    if (ec == std::errc() && ptr == end && !text_.empty()) return value;
    Unreadable(text_, "a number");
}

RemoteConfig::RemoteConfig()
    : fetch_(detail::CloudSettings::Get().fetch), activate_(detail::CloudSettings::Get().activate) {
    ReadServerValues(server_);
}

RemoteConfig& RemoteConfig::Get() {
    return engine::Engine::Instance().GetSystem<RemoteConfig>();
}

// Records an outcome, and runs a second time for a Pending one that has a delay. With afterPending
// Failure and failure Throttled, the first pass sets Pending and Unknown; the scheduled pass sets
// Failure and Throttled.
void RemoteConfig::Land(const FetchOutcome& outcome) {
    lastStatus_ = outcome.status;
    lastFailure_ = outcome.status == FetchStatus::Failure ? outcome.failure : FetchFailure::Unknown;
    // Copies the server's values as they are at this moment; a later SetServerValue needs another
    // successful fetch to get here.
    if (outcome.status == FetchStatus::Success) fetched_ = server_;
    if (outcome.status == FetchStatus::Pending && outcome.pendingFor) {
        FetchOutcome after = outcome;
        after.status = outcome.afterPending;
        // Without a delay the second pass schedules nothing more, even when afterPending is itself
        // Pending.
        after.pendingFor.reset();
        Scheduler::Get().Schedule(*outcome.pendingFor, [this, after] { Land(after); });
    }
}

runtime::Task<> RemoteConfig::Fetch(int64_t cacheMinutes) {
    Calls::Report("cloud.config", "Fetch", {{"cacheMinutes", cacheMinutes}});
    runtime::TaskCompletionSource<void> source;
    Answer<FetchOutcome>(
        fetch_.Take(),
        [this, source](const FetchOutcome& outcome) mutable {
            // Must come before the task completes, so that code continuing from it reads the new
            // status. A Failure outcome also completes the task normally; error and cancel replies
            // leave the last status untouched.
            Land(outcome);
            source.TrySetResult();
        },
        [source](const SdkError& error) mutable {
            source.TrySetException(std::make_exception_ptr(SdkException(error)));
        },
        [source]() mutable { source.TrySetCanceled(); });
    return source.GetTask();
}

runtime::Task<> RemoteConfig::Activate() {
    Calls::Report("cloud.config", "Activate");
    runtime::TaskCompletionSource<void> source;
    Answer<std::monostate>(
        activate_.Take(),
        [this, source](const std::monostate&) mutable {
            // Replaces the whole map when the answer runs: a key missing from fetched_ disappears,
            // and with no successful fetch so far active_ ends up empty.
            active_ = fetched_;
            source.TrySetResult();
        },
        [source](const SdkError& error) mutable {
            source.TrySetException(std::make_exception_ptr(SdkException(error)));
        },
        [source]() mutable { source.TrySetCanceled(); });
    return source.GetTask();
}

std::vector<std::string> RemoteConfig::Keys() const {
    Calls::Report("cloud.config", "Keys");
    std::vector<std::string> keys;
    keys.reserve(active_.size());
    for (const auto& entry : active_) keys.push_back(entry.first);
    return keys;
}

bool RemoteConfig::HasKey(std::string_view key) const {
    Calls::Report("cloud.config", "HasKey", {{"key", key}});
    return active_.find(key) != active_.end();
}

ConfigValue RemoteConfig::Value(std::string_view key) const {
    Calls::Report("cloud.config", "Value", {{"key", key}});
    const auto it = active_.find(key);
    // A missing key reads as "" through AsText but makes the other readers throw, so HasKey is the
    // way to tell it from a stored empty text.
    return it == active_.end() ? ConfigValue() : ConfigValue(it->second);
}

}  // namespace sdk::cloud

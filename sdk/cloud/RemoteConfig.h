#pragma once
// RemoteConfig: the cloud platform's remote configuration. The server holds values by key; a fetch
// brings them to the device, an activation makes the fetched ones the values the app reads. One per
// engine instance.
//
// Fetch(cacheMinutes) answers with the next reply of FetchScript() as a task (an error faults it, a
// cancel cancels it, a throw reply throws from the call). A value reply says how the fetch went, which
// LastFetchStatus()/LastFailure() report from the moment the task ends:
//   Success  -> the server's values are now the fetched ones;
//   Failure  -> nothing fetched, LastFailure() tells why;
//   Pending  -> the status stays Pending for `pendingFor` (for ever when absent), then becomes
//               `afterPending` (fetching the values when that is Success).
// Activate() answers with ActivateScript()'s reply; a value makes the fetched values active.
// Keys() and Value(key) read the active values. ConfigValue's readers throw SdkException when the text
// does not read as the kind asked for.
//
// Settings: the "remoteConfig" section holds the server's values (key: text, number or bool); the
// "cloud" section may hold "fetch" and "activate" replies and "fetchStatus" ("success", "failure",
// "pending"). Without them every fetch succeeds and activates at the next frame.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "runtime/Task.h"
#include "sdk/core/Script.h"

namespace sdk::cloud {

enum class FetchStatus { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };
enum class FetchFailure { Unknown = 0, Throttled = 1, ServerError = 2, NoNetwork = 3 };
// "Success", "Failure", ...; "Unknown" for another value.
std::string_view Name(FetchStatus status);
std::string_view Name(FetchFailure failure);
const std::vector<std::pair<std::string_view, FetchStatus>>& FetchStatusNames();
const std::vector<std::pair<std::string_view, FetchFailure>>& FetchFailureNames();

struct FetchOutcome {
    FetchStatus status = FetchStatus::Success;
    FetchFailure failure = FetchFailure::Unknown;
    // With status Pending: how long the status stays Pending (none: for ever), then `afterPending`.
    std::optional<Timing> pendingFor;
    FetchStatus afterPending = FetchStatus::Success;
};

// One remote value as the server sent it: a text, read as the kind the caller asks for.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : text_(std::move(text)) {}

    // "true"/"false"/"1"/"0" (any letter case).
    bool AsBool() const;
    // A whole number (a floating text with no fraction is read too).
    int64_t AsLong() const;
    double AsDouble() const;
    const std::string& AsText() const { return text_; }

private:
    std::string text_;
};

class RemoteConfig final : public engine::EngineSystem {
public:
    RemoteConfig();

    // The current engine instance's (made on first use).
    static RemoteConfig& Get();

    runtime::Task<> Fetch(int64_t cacheMinutes);
    runtime::Task<> Activate();
    FetchStatus LastFetchStatus() const { return lastStatus_; }
    FetchFailure LastFailure() const { return lastFailure_; }
    // The active keys, in text order.
    std::vector<std::string> Keys() const;
    // Whether `key` has an active value (one lookup, however many values there are).
    bool HasKey(std::string_view key) const;
    // The active value of `key` (an empty text when there is none).
    ConfigValue Value(std::string_view key) const;

    // Scripting and the server's side (tests; the settings file fills them for a player).
    Script<FetchOutcome>& FetchScript() { return fetch_; }
    Script<>& ActivateScript() { return activate_; }
    void SetServerValue(std::string key, std::string text) { server_[std::move(key)] = std::move(text); }
    // Changes what the app reads now, as a later activation would.
    void SetActiveValue(std::string key, std::string text) { active_[std::move(key)] = std::move(text); }

private:
    void Land(const FetchOutcome& outcome);

    Script<FetchOutcome> fetch_;
    Script<> activate_;
    std::map<std::string, std::string, std::less<>> server_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    FetchStatus lastStatus_ = FetchStatus::NoFetchYet;
    FetchFailure lastFailure_ = FetchFailure::Unknown;
};

}  // namespace sdk::cloud

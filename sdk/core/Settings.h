#pragma once
// Settings: the stand-in SDKs' settings file, one JSON object with a section per stand-in:
//
//   {
//     "remoteConfig": {"enable_mode_drop": 0, "game_config_id": "test-b"},
//     "cloud":        {"dependencies": "available", "fetch": {"answer": "ok", "seconds": 1.5}},
//     "ads":          { ... read by the ad network stand-ins ... },
//     "consent":      {"dialogState": "doesNotApply"},
//     "review":       {"request": {"answer": "fail", "code": 2}}
//   }
//
// Where it comes from: the file named with UseFile (the host's --sdk-config FILE), else
// "<data folder>/sdk.json" when present, else nothing: every stand-in then runs on its defaults (remote
// values at the game's defaults, test ads that fill). Read once per engine instance, on first use.
//
// A file that cannot be read, is not a regular file (a folder, a device, a pipe, or a link to one), is
// larger than kMaxFileBytes, is not JSON or is not one object is reported in one error line with its
// place ("path:line:column: reason") and ignored whole; reading it takes time linear in its size. A named file that is missing is an error too; a
// missing sdk.json in the data folder is not. Inside a section, SettingsSection reports a member of the
// wrong kind (the stand-in keeps its default for it) and, on request, members nothing reads.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Json.h"
#include "sdk/core/Reply.h"
#include "sdk/core/Script.h"

namespace sdk {

class Settings final {
public:
    static constexpr std::string_view kFileName = "sdk.json";
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // Process-wide: the file to read instead of the data folder's sdk.json (empty: none named). Set it
    // before the engine instance first reads its settings; an instance keeps what it read.
    static void UseFile(std::filesystem::path file);
    static const std::filesystem::path& NamedFile();

    // The current engine instance's settings.
    static const Settings& Current();

    // Settings from `text`; malformed text gives empty settings and one error line naming `origin`.
    static Settings Parse(std::string_view text, std::string origin);
    // Settings from a file; a missing file is an error only when `required`.
    static Settings Load(const std::filesystem::path& file, bool required);

    Settings() = default;

    // The section's object; a null value when the section is absent (a section that is not an object is
    // reported and treated as absent).
    const runtime::Json& Section(std::string_view name) const;
    // Where the settings were read from ("" for none).
    const std::string& Origin() const { return origin_; }
    bool FromFile() const { return !origin_.empty(); }

private:
    runtime::Json root_;
    std::string origin_;
};

// Reads the members of one section (or of an object inside one) into a stand-in's defaults.
//
//   SettingsSection cloud("cloud");
//   cloud.Read("fetchFrames", fetchFrames, 0);           // kept as it was when absent or wrong
//   cloud.ReadReply("fetch", fetchReply);
//   cloud.ReportUnknown();                               // warns about misspelt members
//
// Every Read returns true when the member was present and valid. A member of the wrong kind logs a
// warning "sdk settings: <origin>: <path>: <what it needs>; the default applies".
class SettingsSection {
public:
    explicit SettingsSection(std::string_view section);
    SettingsSection(const Settings& settings, std::string_view section);
    // An object inside a section; `path` names it in messages ("ads.interstitial").
    SettingsSection(const runtime::Json& object, std::string path, std::string origin);

    bool Present() const { return object_ != nullptr && object_->IsObject(); }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const std::string& Path() const { return path_; }

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out, int minimum = 0);
    bool Read(std::string_view key, double& out, double minimum = 0.0);
    bool Read(std::string_view key, std::string& out);
    // One of `names` (letter case ignored).
    template <class E>
    bool ReadName(std::string_view key, E& out, const std::vector<std::pair<std::string_view, E>>& names);
    // {"frames": N, "seconds": S, "worker": bool}
    bool ReadTiming(std::string_view key, Timing& out);
    // A reply: "ok" | "fail" | "cancel" | "throw" | "never", or an object {"answer": ..., "frames",
    // "seconds", "worker", "code", "message"}. The value of an "ok" reply is the stand-in's own (read it
    // with Sub(key) and "value"); the reply's kind, timing and error are read here.
    template <class T>
    bool ReadReply(std::string_view key, Reply<T>& out);
    // The same over `script`'s standing reply, which then answers every call nothing is queued for.
    template <class T>
    bool ReadReply(std::string_view key, Script<T>& script);
    // The object of a member (absent: an empty reader).
    SettingsSection Sub(std::string_view key);
    // The member itself (marked as read), or null.
    const runtime::Json* Member(std::string_view key);

    // Logs a warning for each member no Read, Sub or Member asked for.
    void ReportUnknown() const;
    void Warn(std::string_view key, std::string_view what) const;

private:
    const runtime::Json* Find(std::string_view key) const;
    const runtime::Json* Take(std::string_view key);
    bool ReadReplyParts(std::string_view key, ReplyKind& kind, Timing& timing, SdkError& error);
    static std::optional<std::string_view> MatchName(std::string_view text,
                                                     const std::vector<std::string_view>& names,
                                                     size_t& index);

    const runtime::Json* object_ = nullptr;
    std::string path_;
    std::string origin_;
    std::vector<std::string> read_;
};

// ---- templates ----

template <class E>
bool SettingsSection::ReadName(std::string_view key, E& out,
                               const std::vector<std::pair<std::string_view, E>>& names) {
    const runtime::Json* member = Take(key);
    if (member == nullptr) return false;
    std::vector<std::string_view> texts;
    texts.reserve(names.size());
    for (const auto& entry : names) texts.push_back(entry.first);
    size_t index = 0;
    if (member->IsString() && MatchName(member->Text(), texts, index)) {
        out = names[index].second;
        return true;
    }
    std::string what = "needs one of";
    for (size_t i = 0; i < texts.size(); ++i) {
        what += i == 0 ? " \"" : ", \"";
        what += texts[i];
        what += "\"";
    }
    Warn(key, what);
    return false;
}

template <class T>
bool SettingsSection::ReadReply(std::string_view key, Reply<T>& out) {
    ReplyKind kind = out.kind;
    Timing timing = out.timing;
    SdkError error = out.error;
    if (!ReadReplyParts(key, kind, timing, error)) return false;
    out.kind = kind;
    out.timing = timing;
    out.error = std::move(error);
    return true;
}

template <class T>
bool SettingsSection::ReadReply(std::string_view key, Script<T>& script) {
    Reply<T> standing = script.Standing();
    const bool read = ReadReply(key, standing);
    script.Always(std::move(standing));
    return read;
}

}  // namespace sdk

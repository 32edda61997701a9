/*
 * Finds, reads and parses the JSON settings file, then hands its sections to callers that
 * overwrite their own defaults member by member. Current() goes through Load and Parse; a file
 * that fails on that path leaves an empty Settings, so callers meet absent sections, not an error.
 * A SettingsSection points into the parsed tree and records the keys it was asked for.
 * ReportUnknown compares that record with the keys present, so it has to run after the reads.
 */
#include "sdk/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"

namespace sdk {
namespace {

constexpr std::string_view kPrefix = "sdk settings: ";

// Built on first use, so UseFile works however early it is called. The name outlives
// Engine::Reset, unlike the settings held per instance.
std::filesystem::path& NamedFileSlot() {
    static std::filesystem::path file;
    return file;
}

// Holds the settings of one engine instance, so Engine::Reset reads them afresh.
class SettingsHolder final : public engine::EngineSystem {
public:
    // Empty means not read yet. A failed or missing file still stores an empty Settings here, so
    // it is neither read nor reported a second time.
    std::optional<Settings> settings;
};

void ReportIgnored(std::string_view origin, std::string_view place, std::string_view reason) {
    engine::Log::Error(
        engine::Concat({kPrefix, origin, place, ": ", reason, "; the file is ignored, the defaults apply"}));
}

// "path:line:column" and the reason, out of a parser message such as "[json.exception.parse_error.101]
// parse error at line 2, column 5: syntax error while parsing object key - invalid literal; last read:
// '{\n  x'; expected string literal".
void ReportParseError(std::string_view origin, const std::string& message) {
    int line = 0;
    int column = 0;
    const size_t at = message.find("at line ");
    std::string reason = message;
    std::string place;
    // Both numbers are needed for a place; without them the whole message becomes the reason and
    // the place stays empty. The sample above gives ":2:5", and its reason starts after the next
    // ": ", at "syntax error".
    if (at != std::string::npos &&
        std::sscanf(message.c_str() + at, "at line %d, column %d", &line, &column) == 2) {
        place = engine::Concat({":", std::to_string(line), ":", std::to_string(column)});
        const size_t colon = message.find(": ", at);
        reason = colon == std::string::npos ? std::string() : message.substr(colon + 2);
        const size_t lastRead = reason.find("; last read: '");
        if (lastRead != std::string::npos) {
            // The quoted input may itself contain this text, so the search runs from the end.
            // Starting one past the match drops the closing quote: the sample ends as "invalid
            // literal; expected string literal".
            const size_t expected = reason.rfind("'; expected ");
            std::string tail = expected != std::string::npos && expected > lastRead
                                   ? reason.substr(expected + 1)
                                   : std::string();
            reason = reason.substr(0, lastRead) + tail;
        }
    }
    // Control characters, such as a line break echoed from the input, would split the report over
    // several log lines. The cast is needed because iscntrl is undefined for negative char values.
    for (char& c : reason)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = ' ';
    ReportIgnored(origin, place, reason.empty() ? "not valid JSON" : reason);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

void Settings::UseFile(std::filesystem::path file) {
    NamedFileSlot() = std::move(file);
}

const std::filesystem::path& Settings::NamedFile() {
    return NamedFileSlot();
}

const Settings& Settings::Current() {
    SettingsHolder& holder = engine::Engine::Instance().GetSystem<SettingsHolder>();
    if (!holder.settings) {
        const std::filesystem::path& named = NamedFile();
        holder.settings =
            named.empty() ? Load(engine::App::DataPath() / kFileName, false) : Load(named, true);
    }
    return *holder.settings;
}

Settings Settings::Parse(std::string_view text, std::string origin) {
    std::string error;
    std::optional<runtime::Json> root = runtime::Json::Parse(text, &error);
    if (!root) {
        ReportParseError(origin, error);
        return {};
    }
    if (!root->IsObject()) {
        ReportIgnored(origin, ":1:1", "the settings must be one JSON object");
        return {};
    }
    Settings settings;
    settings.root_ = std::move(*root);
    settings.origin_ = std::move(origin);
    // Keys and Items run in parallel, so index i names the same member in both. A bad section
    // costs only itself: it stays in the tree, and Section() answers for it with the null value.
    for (size_t i = 0; i < settings.root_.Keys().size(); ++i) {
        if (!settings.root_.Items()[i].IsObject()) {
            engine::Log::Error(
                engine::Concat({kPrefix, settings.origin_, ": section \"", settings.root_.Keys()[i],
                                "\" must be an object; it is ignored"}));
        }
    }
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file, bool required) {
    const std::string origin = file.string();
    // Opened without waiting (a pipe with no writer must not hold the start up), then checked on the open
    // file itself, so nothing can be swapped in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            if (required) ReportIgnored(origin, "", "no such file");
        } else {
            ReportIgnored(origin, "", engine::Concat({"cannot be opened (", std::strerror(error), ")"}));
        }
        return {};
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ReportIgnored(origin, "", "is not a regular file (a folder, a device or a pipe)");
        return {};
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly 1048576 bytes still passes.
    if (info.st_size > static_cast<off_t>(kMaxFileBytes)) {
        ReportIgnored(origin, "",
                      engine::Concat({"is larger than ", std::to_string(kMaxFileBytes / (1024 * 1024)), " MiB"}));
        return {};
    }
    // The size seen by fstat fixes how much is read: bytes appended later are left out, and short
    // reads continue until the buffer is full.
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ReportIgnored(origin, "", "cannot be read");
            return {};
        }
        if (got == 0) break;  // shorter than it was a moment ago
        done += static_cast<size_t>(got);
    }
    // Cuts off the zero bytes left when the file ended early, which would otherwise reach the
    // parser.
    text.resize(done);
    Settings settings = Parse(text, origin);
    if (settings.FromFile()) engine::Log::Info(engine::Concat({kPrefix, "read ", origin}));
    return settings;
}

const runtime::Json& Settings::Section(std::string_view name) const {
    static const runtime::Json kNone;
    const runtime::Json* section = root_.Find(name);
    return section != nullptr && section->IsObject() ? *section : kNone;
}

// ---- SettingsSection ----

SettingsSection::SettingsSection(std::string_view section) : SettingsSection(Settings::Current(), section) {}

SettingsSection::SettingsSection(const Settings& settings, std::string_view section)
    : SettingsSection(settings.Section(section), std::string(section), settings.Origin()) {}

// Keeps a pointer, not a copy, so the JSON object must outlive this reader. Anything but an object
// becomes null here, and the reads then find no members and leave their outputs alone.
SettingsSection::SettingsSection(const runtime::Json& object, std::string path, std::string origin)
    : object_(object.IsObject() ? &object : nullptr), path_(std::move(path)), origin_(std::move(origin)) {}

const runtime::Json* SettingsSection::Find(std::string_view key) const {
    return object_ == nullptr ? nullptr : object_->Find(key);
}

// Notes the key even when the value later proves to be of the wrong kind, so ReportUnknown doesn't
// warn about it again. Has() goes through Find and leaves no mark.
const runtime::Json* SettingsSection::Take(std::string_view key) {
    const runtime::Json* member = Find(key);
    if (member != nullptr && std::find(read_.begin(), read_.end(), key) == read_.end())
        read_.emplace_back(key);
    return member;
}

const runtime::Json* SettingsSection::Member(std::string_view key) {
    return Take(key);
}

void SettingsSection::Warn(std::string_view key, std::string_view what) const {
    engine::Log::Warning(engine::Concat(
        {kPrefix, origin_, ": ", path_, key.empty() ? "" : ".", key, ": ", what, "; the default applies"}));
}

bool SettingsSection::Read(std::string_view key, bool& out) {
    const runtime::Json* member = Take(key);
    if (member == nullptr) return false;
    if (!member->IsBool()) {
        Warn(key, "needs true or false");
        return false;
    }
    out = *member->TryBool();
    return true;
}

// The minimum itself is accepted. With the default of 0, a value of -1 logs "needs a whole number
// from 0" and out keeps what it held.
bool SettingsSection::Read(std::string_view key, int& out, int minimum) {
    const runtime::Json* member = Take(key);
    if (member == nullptr) return false;
    const std::optional<int32_t> value = member->IsNumber() ? member->TryInt32() : std::nullopt;
    if (!value || *value < minimum) {
        Warn(key, engine::Concat({"needs a whole number from ", std::to_string(minimum)}));
        return false;
    }
    out = *value;
    return true;
}

bool SettingsSection::Read(std::string_view key, double& out, double minimum) {
    const runtime::Json* member = Take(key);
    if (member == nullptr) return false;
    const std::optional<double> value = member->IsNumber() ? member->TryDouble() : std::nullopt;
    // Written as a negated >= so that a NaN, which fails the comparison, is refused too.
    if (!value || !(*value >= minimum)) {
        std::ostringstream what;
        what << "needs a number from " << minimum;
        Warn(key, what.str());
        return false;
    }
    out = *value;
    return true;
}

bool SettingsSection::Read(std::string_view key, std::string& out) {
    const runtime::Json* member = Take(key);
    if (member == nullptr) return false;
    if (!member->IsString()) {
        Warn(key, "needs a text");
        return false;
    }
    out = member->Text();
    return true;
}

// True means the object was there, not that each member was good: a wrong one is reported and
// keeps its old value. {"seconds": 1.5} over a default Timing leaves frames at 1, so both
// conditions apply.
bool SettingsSection::ReadTiming(std::string_view key, Timing& out) {
    SettingsSection timing = Sub(key);
    if (!timing.Present()) {
        if (Has(key)) Warn(key, "needs an object {\"frames\", \"seconds\", \"worker\"}");
        return false;
    }
    timing.Read("frames", out.frames);
    timing.Read("seconds", out.seconds);
    timing.Read("worker", out.workerThread);
    timing.ReportUnknown();
    return true;
}

// The first match wins, and the result is the spelling from names, not the caller's: "OK" yields
// "ok" with index 0 in the reply table. Without a match index is left untouched.
std::optional<std::string_view> SettingsSection::MatchName(std::string_view text,
                                                           const std::vector<std::string_view>& names,
                                                           size_t& index) {
    const std::string lower = Lower(text);
    for (size_t i = 0; i < names.size(); ++i) {
        if (Lower(names[i]) == lower) {
            index = i;
            return names[i];
        }
    }
    return std::nullopt;
}

bool SettingsSection::ReadReplyParts(std::string_view key, ReplyKind& kind, Timing& timing, SdkError& error) {
    static const std::vector<std::pair<std::string_view, ReplyKind>> kKinds = {
        {"ok", ReplyKind::Value},    {"fail", ReplyKind::Error},  {"cancel", ReplyKind::Cancel},
        {"throw", ReplyKind::Throw}, {"never", ReplyKind::Never},
    };
    const runtime::Json* member = Find(key);
    if (member == nullptr) return false;
    if (member->IsString()) return ReadName(key, kind, kKinds);
    SettingsSection reply = Sub(key);
    if (!reply.Present()) {
        Warn(key, "needs \"ok\", \"fail\", \"cancel\", \"throw\", \"never\" or an object {\"answer\", ...}");
        return false;
    }
    reply.ReadName("answer", kind, kKinds);
    reply.Read("frames", timing.frames);
    reply.Read("seconds", timing.seconds);
    reply.Read("worker", timing.workerThread);
    // The setting is read as an int while the code has 64 bits. It is written back only after a
    // good read, so a default beyond int range survives an absent or wrong member. INT32_MIN as
    // the minimum lets negative codes through.
    int code = static_cast<int>(error.code);
    if (reply.Read("code", code, INT32_MIN)) error.code = code;
    reply.Read("message", error.message);
    (void)reply.Member("value");  // the stand-in reads it
    reply.ReportUnknown();
    return true;
}

// Extends the path, so a bad "seconds" in "fetch" of "cloud" is reported as cloud.fetch.seconds.
// The returned reader has its own list of read keys, so it needs its own ReportUnknown call.
SettingsSection SettingsSection::Sub(std::string_view key) {
    static const runtime::Json kNone;
    const runtime::Json* member = Take(key);
    return SettingsSection(member != nullptr ? *member : kNone, engine::Concat({path_, ".", key}), origin_);
}

void SettingsSection::ReportUnknown() const {
    if (object_ == nullptr) return;
    for (const std::string& key : object_->Keys()) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end())
            engine::Log::Warning(
                engine::Concat({kPrefix, origin_, ": ", path_, ".", key, ": unknown setting, ignored"}));
    }
}

}  // namespace sdk

/*
 * Keeps int, float and text values in a map in memory, loads them from a JSON file on first use
 * and writes the whole map back after changes. The static Preferences calls forward to the
 * PreferenceStore that the engine core returns. Each change raises changeSequence_, and a
 * completed write raises savedSequence_ to the sequence it covered, so the store is dirty while
 * the second trails the first. The map stays with the calling thread: a frame boundary passes
 * finished text to the writer thread under mutex_, and fileMutex_ admits one file write at a time.
 * Flush waits for that thread and then writes on its own.
 */
#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/detail/EngineCore.h"
#include "engine/detail/PreferenceStore.h"
#include "runtime/Utf8.h"

namespace engine {
namespace detail {
namespace {

using Json = nlohmann::json;
constexpr int kFormat = 1;

std::string Quote(const std::filesystem::path& p) { return Concat({"\"", p.native(), "\""}); }

std::string Errno() {
    return std::strerror(errno);
}

// Non-finite floats have no JSON number form; they are stored as these words.
Json FloatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Widening to double is exact, and the library prints enough digits to read the same double
    // back, so the cast in FloatFromJson restores the same float: 0.1f is stored as
    // 0.10000000149011612.
    return static_cast<double>(v);
}

bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        // Only a float's own range was ever written; a larger number is damage, not a float.
        const double value = j.get<double>();
        // The negated <= would also refuse a NaN. A stored 1e39 is a valid JSON number but lies
        // above the float maximum of about 3.4e38, so it is refused before the cast, which would
        // be undefined for it.
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        out = static_cast<float>(value);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "nan")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf")
        out = std::numeric_limits<float>::infinity();
    else if (s == "-inf")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// Creates `path` anew (never following a link planted there), writes all bytes and makes them durable;
// false (errno set) on any failure. A leftover temporary file of an interrupted write is replaced; a link
// is removed, not followed, and reported.
bool WriteDurably(const std::filesystem::path& path, const std::string& bytes) {
    // O_EXCL makes the open fail with EEXIST when anything holds the name, even a dangling link,
    // and that leads into the branch below. Mode 0600 leaves the file to its owner alone.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            Log::Error(Concat({"Preferences: ", Quote(path), " is a link; it is removed, not written through"}));
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            // lstat succeeded, so errno has to be set by hand: WriteFile builds its log message
            // from it.
            errno = EISDIR;
            return false;
        }
        if (::unlink(path.c_str()) != 0) return false;
        // Tried once more with the same flags; if something takes the name again in between, this
        // open fails too and the write is given up.
        fd = ::open(path.c_str(), kFlags, 0600);
    }
    if (fd < 0) return false;
    size_t written = 0;
    // write may take fewer bytes than asked. If it takes 4096 of 10000, the next call continues at
    // offset 4096 with 5904 left. EINTR means that nothing was taken, so the same range is tried
    // again.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, and the caller must report what made the write fail.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The bytes must be on disk before WriteFile renames this file into place; otherwise a power
    // cut could leave the final name on incomplete content.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

}  // namespace

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a failed load is not repeated on each access; the store then goes on
    // from an empty map.
    loaded_ = true;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file_, ec);
    // A file that does not exist is the normal first run: the store starts empty and nothing is
    // logged.
    if (!std::filesystem::exists(status)) return;
    if (!std::filesystem::is_regular_file(status)) {
        // A folder or a pipe in its place: never opened (a pipe would block the read).
        SetAsideDamaged("it is not a file");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file does not stop here: copying nothing sets the fail bit on the output buffer,
    // not on the input. Parse then rejects the empty text as invalid JSON.
    if (!in.good() && !in.eof()) {
        SetAsideDamaged("it cannot be read");
        return;
    }
    Values values;
    std::string reason;
    if (!Parse(buffer.str(), values, reason)) {
        SetAsideDamaged(reason);
        return;
    }
    values_ = std::move(values);
}

// All or nothing: the first bad entry empties `out` and rejects the document, with `reason` worded
// to fit into the log line of SetAsideDamaged. Each entry is an object with exactly one member,
// whose name is the kind, such as {"int": 5}.
bool PreferenceStore::Parse(std::string_view text, Values& out, std::string& reason) {
    out.clear();
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        out.clear();
        return false;
    };
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("it is not valid JSON");
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
        return fail("it has no \"values\" object");
    for (const auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) return fail("entry \"" + key + "\" is malformed");
        // contains has to come first, because operator[] on a const Json needs an existing key.
        // {"int": 1.5} fails the integer test, matches neither later branch and ends as an unknown
        // kind.
        if (entry.contains("int") && entry["int"].is_number_integer()) {
            const Json& number = entry["int"];
            // The parser holds non-negative integers as unsigned 64-bit and negative ones as
            // signed, so each is compared in its own type. Read as int64_t straight away,
            // 18446744073709551615 would turn into -1 and pass the range test.
            const bool inRange = number.is_number_unsigned()
                                     ? number.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                     : number.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                           number.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!inRange) return fail("entry \"" + key + "\" is out of the int range");
            out[key] = static_cast<int>(number.get<int64_t>());
        } else if (entry.contains("float")) {
            float f = 0.0f;
            if (!FloatFromJson(entry["float"], f)) return fail("entry \"" + key + "\" is not a float");
            out[key] = f;
        } else if (entry.contains("text") && entry["text"].is_string()) {
            out[key] = entry["text"].get<std::string>();
        } else {
            return fail("entry \"" + key + "\" has an unknown kind");
        }
    }
    return true;
}

void PreferenceStore::SetAsideDamaged(const std::string& reason) {
    values_.clear();
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".damaged";
    // Looks for a free name. With .damaged and .damaged.1 taken, the first pass picks .damaged.1,
    // the second .damaged.2, and the loop ends because that one does not exist.
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = file_;
        aside += ".damaged.";
        aside += std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        // Keep the damaged file where it is and refuse to write over it.
        blocked_ = true;
        Log::Error(Concat({"Preferences: ", Quote(file_), " is damaged (", reason,
                           ") and could not be moved aside (", ec.message(),
                           "); the store starts empty and will not be saved"}));
        return;
    }
    Log::Error(Concat({"Preferences: ", Quote(file_), " is damaged (", reason, "); kept as ", Quote(aside),
                       ", the store starts empty"}));
}

// Returns a pointer into the map, or null for an unknown key. It must not be kept across a change
// to the store; the getters below copy the value out at once.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Writing an equal value causes no save. Values of different kinds compare unequal, so
        // setting 1.0f over the int 1 replaces it and changes the key's kind. A NaN is unequal to
        // itself and counts as a change each time.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    NoteChange();
}

bool PreferenceStore::Erase(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    NoteChange();
    return true;
}

void PreferenceStore::Clear() {
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    NoteChange();
}

PreferenceStore::PreferenceStore(std::filesystem::path file, std::function<double()> now)
    : file_(std::move(file)), now_(std::move(now)) {}

// The writer finishes a job already handed over before it sees stop_, and join waits for that.
// Changes not yet handed over are not written here, so a caller that needs them must call Flush
// first.
PreferenceStore::~PreferenceStore() {
    {
        std::lock_guard hold(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void PreferenceStore::NoteChange() {
    ++changeSequence_;
    // Keeps the time of the oldest unsaved change, so a steady run of changes cannot push the save
    // back: with changes at 10.0 and 10.6, the delay still counts from 10.0.
    if (!firstUnsavedAt_) firstUnsavedAt_ = now_ ? now_() : 0.0;
}

// Changes handed to the writer still count as unsaved until their write has succeeded. The lock is
// needed because the writer thread updates savedSequence_.
bool PreferenceStore::IsDirty() const {
    std::lock_guard hold(mutex_);
    return savedSequence_ < changeSequence_;
}

std::string PreferenceStore::Serialize() const {
    return Serialize(values_);
}

namespace {

// A JSON string as the library's dump writes it: printable ASCII other than the quote and the backslash
// stands as it is; anything else (escapes, UTF-8, invalid bytes, which become U+FFFD) is left to the
// library.
void AppendJsonString(std::string& out, std::string_view s) {
    const bool plain = std::all_of(s.begin(), s.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

// The text is written piece by piece, byte for byte what the library's indented dump of the document
// {"format": 1, "values": {key: {kind: value}}} gives (keys in the map's order, which is the library's),
// without building the document: the store is written out again within a second of every change.
std::string PreferenceStore::Serialize(const Values& stored) {
    std::string out;
    out.reserve(40 + stored.size() * 64);
    out += "{\n  \"format\": ";
    AppendInt(out, kFormat);
    out += ",\n  \"values\": ";
    if (stored.empty()) {
        out += "{}";
    } else {
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : stored) {
            if (!first) out += ",\n";
            first = false;
            out += "    ";
            AppendJsonString(out, key);
            if (const int* i = std::get_if<int>(&value)) {
                out += ": {\n      \"int\": ";
                AppendInt(out, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                out += ": {\n      \"float\": ";
                out += FloatToJson(*f).dump(-1, ' ', false, Json::error_handler_t::replace);
            } else {
                out += ": {\n      \"text\": ";
                AppendJsonString(out, std::get<std::string>(value));
            }
            out += "\n    }";
        }
        out += "\n  }";
    }
    out += "\n}\n";
    return out;
}

void PreferenceStore::OnFrameBoundary() {
    // Before the first access there is nothing to save, and returning here keeps the frame loop
    // from causing the file to be read.
    if (!loaded_ || blocked_) return;
    const double now = now_ ? now_() : 0.0;
    {
        std::lock_guard hold(mutex_);
        if (retry_) {
            retry_ = false;
            // Takes back the hand-over that failed. If sequence 5 failed and 3 is the last one
            // saved, handedSequence_ drops to 3 and the test below sees work again. The timer
            // starts from now unless a newer change already set it, which spaces out the attempts.
            handedSequence_ = savedSequence_;
            if (!firstUnsavedAt_) firstUnsavedAt_ = now;
        }
    }
    if (changeSequence_ == handedSequence_ || !firstUnsavedAt_) return;
    // The tolerance lets a frame that lands slightly before the full delay count as due.
    if (now - *firstUnsavedAt_ < kSaveDelaySeconds - kDueTolerance) return;
    // Serialized before taking the lock: the map belongs to this thread, and the writer receives a
    // finished string instead of reading the map.
    std::string text = Serialize();
    {
        std::lock_guard hold(mutex_);
        job_.emplace(changeSequence_, std::move(text));  // replaces a job not yet started: it is older
        // The thread starts with the first hand-over, so a store that is not changed runs without
        // one.
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    changed_.notify_all();
    handedSequence_ = changeSequence_;
    firstUnsavedAt_.reset();
}

void PreferenceStore::WriterLoop() {
    std::unique_lock hold(mutex_);
    for (;;) {
        // job_ is tested besides stop_, so a job posted just before the shutdown is still written.
        // The same condition variable also serves WaitForWriter, hence the notify_all calls.
        changed_.wait(hold, [&] { return job_.has_value() || stop_; });
        if (!job_) return;  // stopped with nothing left to write
        // The job is moved into locals and the slot emptied before unlocking, so the main thread
        // can post a newer job during the slow file write. writing_ shows WaitForWriter that the
        // empty slot does not yet mean idle.
        auto [sequence, text] = std::move(*job_);
        job_.reset();
        writing_ = true;
        hold.unlock();
        const bool written = WriteFile(text);
        hold.lock();
        writing_ = false;
        if (written && sequence > savedSequence_) savedSequence_ = sequence;
        // Left for the main thread to pick up: OnFrameBoundary schedules another attempt, or Flush
        // clears the flag and writes by itself.
        if (!written) retry_ = true;
        changed_.notify_all();
    }
}

void PreferenceStore::WaitForWriter() {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [&] { return !job_ && !writing_; });
}

bool PreferenceStore::Flush() {
    EnsureLoaded();
    // Waiting comes before comparing sequences, since the write in progress may already cover
    // every change. It also ensures that no older text can land on top of the one written below.
    WaitForWriter();
    {
        std::lock_guard hold(mutex_);
        retry_ = false;
        if (savedSequence_ == changeSequence_) return true;
    }
    if (blocked_) {
        Log::Error(Concat(
            {"Preferences: not saved, ", Quote(file_), " is a damaged file that could not be moved aside"}));
        return false;
    }
    const std::uint64_t sequence = changeSequence_;
    // Marks the current state as handed over, so the next frame boundary does not post the same
    // text again.
    handedSequence_ = sequence;
    firstUnsavedAt_.reset();
    if (!WriteFile(Serialize())) {
        firstUnsavedAt_ = now_ ? now_() : 0.0;  // the frame boundaries try again
        // Undoes that mark, so OnFrameBoundary finds a difference from changeSequence_ and posts
        // the text once the delay has passed.
        handedSequence_ = 0;
        return false;
    }
    std::lock_guard hold(mutex_);
    savedSequence_ = sequence;
    return true;
}

// Runs on the writer thread or, through Flush, on the calling thread. fileMutex_ keeps the two
// from sharing the temporary name and also guards failing_.
bool PreferenceStore::WriteFile(const std::string& text) {
    std::lock_guard hold(fileMutex_);
    const auto fail = [&](std::string_view what, const std::filesystem::path& path) {
        const std::string reason = Errno();
        // Logs the first failure of a series only; otherwise a full disk would add an error at
        // each retry. The next success logs one line and ends the series.
        if (!failing_) Log::Error(Concat({"Preferences: could not ", what, " ", Quote(path), ": ", reason}));
        failing_ = true;
        return false;
    };
    std::error_code ec;
    // The error code is left unread: if the folder cannot be made, opening the temporary file
    // fails and reports the reason.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    if (!WriteDurably(temporary, text)) {
        const bool result = fail("write", temporary);
        struct stat info {};
        // Removes a partly written temporary file. The type check leaves anything else at that
        // name alone, such as the folder that WriteDurably refuses.
        if (::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode)) (void)::unlink(temporary.c_str());
        return result;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        const bool result = fail("replace", file_);
        (void)::unlink(temporary.c_str());
        return result;
    }
    // Make the rename itself durable.
    const int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // A failed folder sync gives only a warning, because the new file is already in place
        // under its final name.
        if (::fsync(dir) != 0) Log::Warning(Concat({"Preferences: could not sync the data folder: ", Errno()}));
        ::close(dir);
    }
    if (failing_) Log::Info(Concat({"Preferences: ", Quote(file_), " written again"}));
    failing_ = false;
    return true;
}

}  // namespace detail

namespace {

detail::PreferenceStore& P() {
    return detail::Core().Prefs();
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto* v = P().Find(key);
    // get_if gives null when the key holds another kind, so nothing is converted: a key set to
    // 2.5f reads as defaultValue here, and the stored value stays as it was.
    const int* i = v != nullptr ? std::get_if<int>(v) : nullptr;
    return i != nullptr ? *i : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = P().Find(key);
    const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = P().Find(key);
    const std::string* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    P().Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    P().Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!runtime::IsValidUtf8(value) || !runtime::IsValidUtf8(key))
        Log::Warning(Concat({"Preferences: text of key \"", key,
                             "\" is not valid UTF-8; the file will hold U+FFFD instead"}));
    // The value is stored with its original bytes, so GetString returns them unchanged until the
    // store is loaded from the file again.
    P().Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    // True for a key of any kind, so a getter for another kind may still return its default.
    return P().Find(key) != nullptr;
}
void Preferences::DeleteKey(std::string_view key) {
    (void)P().Erase(key);
}
void Preferences::DeleteAll() {
    P().Clear();
}
bool Preferences::Flush() {
    return P().Flush();
}
std::filesystem::path Preferences::FilePath() {
    return P().File();
}

}  // namespace engine

#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    return static_cast<double>(v);
}

bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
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

// Writes all bytes to `path` and makes them durable; false (errno set) on any failure.
bool WriteDurably(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        written += static_cast<size_t>(n);
    }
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
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in.good() && !in.eof()) {
        SetAsideDamaged("it cannot be read");
        return;
    }
    const Json doc = Json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        SetAsideDamaged("it is not valid JSON");
        return;
    }
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        SetAsideDamaged("it has no \"values\" object");
        return;
    }
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
            SetAsideDamaged("entry \"" + key + "\" is malformed");
            return;
        }
        if (entry.contains("int") && entry["int"].is_number_integer()) {
            const auto v = entry["int"].get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                SetAsideDamaged("entry \"" + key + "\" is out of the int range");
                return;
            }
            values[key] = static_cast<int>(v);
        } else if (entry.contains("float")) {
            float f = 0.0f;
            if (!FloatFromJson(entry["float"], f)) {
                SetAsideDamaged("entry \"" + key + "\" is not a float");
                return;
            }
            values[key] = f;
        } else if (entry.contains("text") && entry["text"].is_string()) {
            values[key] = entry["text"].get<std::string>();
        } else {
            SetAsideDamaged("entry \"" + key + "\" has an unknown kind");
            return;
        }
    }
    values_ = std::move(values);
}

void PreferenceStore::SetAsideDamaged(const std::string& reason) {
    values_.clear();
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".damaged";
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

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

bool PreferenceStore::Erase(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    dirty_ = true;
    return true;
}

void PreferenceStore::Clear() {
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    EnsureLoaded();
    if (!dirty_) return true;
    if (blocked_) {
        Log::Error(Concat(
            {"Preferences: not saved, ", Quote(file_), " is a damaged file that could not be moved aside"}));
        return false;
    }
    Json values = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            values[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value))
            values[key] = {{"float", FloatToJson(*f)}};
        else
            values[key] = {{"text", std::get<std::string>(value)}};
    }
    const Json doc = {{"format", kFormat}, {"values", std::move(values)}};
    // Invalid UTF-8 cannot be stored in JSON; such bytes become U+FFFD (SetString warned already).
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    if (!WriteDurably(temporary, text)) {
        Log::Error(Concat({"Preferences: could not write ", Quote(temporary), ": ", Errno()}));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        Log::Error(Concat({"Preferences: could not replace ", Quote(file_), ": ", Errno()}));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (::fsync(dir) != 0)
            Log::Warning(Concat({"Preferences: could not sync the data folder: ", Errno()}));
        ::close(dir);
    }
    dirty_ = false;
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
    P().Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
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

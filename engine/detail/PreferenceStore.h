#pragma once
// Internal: the preference store of one engine instance (see engine/Preferences.h).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::detail {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    explicit PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

    const Value* Find(std::string_view key);
    void Set(std::string_view key, Value value);
    bool Erase(std::string_view key);
    void Clear();
    bool Flush();
    bool IsDirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    void EnsureLoaded();
    void SetAsideDamaged(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool blocked_ = false;  // a damaged file could not be moved aside: never write over it
};

}  // namespace engine::detail

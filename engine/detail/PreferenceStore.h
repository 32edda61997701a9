#pragma once
// Internal: the preference store of one engine instance (see engine/Preferences.h). Main thread only,
// except its writer thread, which only writes texts handed to it.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace engine::detail {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The values of a preference file's text; false with the reason when it is damaged (not JSON, no
    // "values" object, an entry of an unknown kind or out of range).
    static bool Parse(std::string_view text, Values& out, std::string& reason);
    // The file text of `values` (indented JSON, format 1).
    static std::string Serialize(const Values& values);
    // A change is handed to the writer thread this long after the first change not yet written.
    static constexpr double kSaveDelaySeconds = 1.0;

    // `now`: the engine's unscaled time in seconds (the frame clock), read when a change is made and at
    // each frame boundary.
    PreferenceStore(std::filesystem::path file, std::function<double()> now);
    // Waits for the writer thread to write what it was handed, then ends it.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const Value* Find(std::string_view key);
    void Set(std::string_view key, Value value);
    bool Erase(std::string_view key);
    void Clear();
    // Waits for the writer thread, then writes what is still unsaved on the calling thread.
    bool Flush();
    // At each frame boundary: once the oldest unsaved change is kSaveDelaySeconds old, the whole store's
    // text is handed to the writer thread (a failed background write is handed again a delay later).
    void OnFrameBoundary();
    // Changes not yet known to be on disk (a write in flight counts as unsaved).
    bool IsDirty() const;
    const std::filesystem::path& File() const { return file_; }

private:
    void EnsureLoaded();
    void SetAsideDamaged(const std::string& reason);
    std::string Serialize() const;
    void NoteChange();
    // Writes `text` as the file, atomically; false (logged, once per run of failures) on failure.
    bool WriteFile(const std::string& text);
    void WriterLoop();
    void WaitForWriter();

    const std::filesystem::path file_;
    const std::function<double()> now_;
    Values values_;
    bool loaded_ = false;
    bool blocked_ = false;  // a damaged file could not be moved aside: never write over it

    // Main thread.
    std::uint64_t changeSequence_ = 0;   // advanced by every change
    std::uint64_t handedSequence_ = 0;   // the newest change handed to the writer or flushed
    std::optional<double> firstUnsavedAt_;

    // Shared with the writer thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::pair<std::uint64_t, std::string>> job_;
    bool writing_ = false;
    bool stop_ = false;
    bool retry_ = false;                 // the last background write failed
    std::uint64_t savedSequence_ = 0;    // the newest change on disk
    std::mutex fileMutex_;               // one write of the file at a time
    bool failing_ = false;               // under fileMutex_: the last write failed (logged once)
    std::thread writer_;
};

}  // namespace engine::detail

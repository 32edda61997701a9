#pragma once
// Preferences: the key-value preference store (int, float, text). Main thread only.
//
// Reads see writes at once; writes stay in memory until Flush(), which the engine also calls at
// App::Pause(true) and App::Quit(). A key holds one kind: reading it as another kind gives the default.
// Backing file: <data folder>/preferences.json, read on first use. Flush writes a temporary file
// beside it, flushes and fsyncs it, then renames it over the old file (and fsyncs the folder), so the
// file on disk is always either the old or the new complete store. A file that cannot be read is logged,
// moved aside to preferences.json.damaged (…damaged.1, .2, … when taken) and the store starts empty; the
// damaged copy is never read or overwritten again.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes; true when the file now holds them (or nothing was pending). On failure the
    // error is logged, the previous file is left untouched and the changes stay pending.
    static bool Flush();
    static std::filesystem::path FilePath();
};

}  // namespace engine

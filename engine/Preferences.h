#pragma once
// Preferences: the key-value preference store (int, float, text). Main thread only.
//
// Reads see writes at once. A change is written one second after the oldest change not yet written, on the
// store's own writer thread (handed over at a frame boundary, so a crash loses at most about the last
// second), and at once by Flush(), which the engine also calls at App::Pause(true) and App::Quit(). A key
// holds one kind: reading it as another kind gives the default.
// Backing file: <data folder>/preferences.json, read on first use. Every write creates a temporary file
// beside it exclusively (whatever was at that name is removed first; a link is reported, never written
// through), flushes and fsyncs it, then renames it over the old file (and fsyncs the folder), so the file
// on disk is always either the old or the new complete store. A file that cannot be read (damaged, or not
// a file at all) is logged, moved aside to preferences.json.damaged (…damaged.1, .2, … when taken) and the
// store starts empty; the damaged copy is never read or overwritten again.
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
    // Waits for a background write in progress, then writes what is still pending on the calling thread;
    // true when the file now holds every change (or nothing was pending). On failure the error is logged,
    // the previous file is left untouched and the changes stay pending (the frame boundaries try again).
    static bool Flush();
    static std::filesystem::path FilePath();
};

}  // namespace engine

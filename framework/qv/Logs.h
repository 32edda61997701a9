#pragma once
// Qv::Logs: the switchable log wrapper the Qv library writes every message through. All three switches
// start off and nothing in the game turns them on, so only messages written with the force flag reach the
// engine log. Inside the desktop editor platform (engine::App::IsEditor) coloured messages are wrapped in
// rich-text colour tags; on a device they are written unchanged. Never throws. Main thread only.
#include <string>
#include <string_view>

namespace Qv {

class Logs {
public:
    struct Settings {
        static inline bool LogEnable = false;
        static inline bool CoreLogEnable = false;
        static inline bool ObserverLogEnable = false;
    };

    enum class Color { Yellow = 0, Red = 1, Green = 2, Blue = 3, Magenta = 4 };

    // Info entry when LogEnable is on.
    static void Log(std::string_view msg);
    // Info entry when forceLog or LogEnable is on; in the editor "<color=Green>msg</color>".
    static void Log(std::string_view msg, bool forceLog, Color color);
    // Error entry when LogEnable is on.
    static void LogError(std::string_view msg);
    // Error entry when forceLog or LogEnable is on.
    static void LogError(std::string_view msg, bool forceLog);
    static bool IsEnable() { return Settings::LogEnable; }

    // The colour's name as the enumeration spells it ("Green").
    static std::string_view ColorName(Color color);
};

}  // namespace Qv

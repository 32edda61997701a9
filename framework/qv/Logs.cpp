/*
 * Filters messages by the LogEnable switch and passes the rest to the engine log, adding colour
 * tags when running in the editor. The switch is read at each call, so a change applies from the
 * next message.
 */
#include "framework/qv/Logs.h"

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Qv {

std::string_view Logs::ColorName(Color color) {
    switch (color) {
        case Color::Yellow:
            return "Yellow";
        case Color::Red:
            return "Red";
        case Color::Green:
            return "Green";
        case Color::Blue:
            return "Blue";
        case Color::Magenta:
            return "Magenta";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; the tag
    // then still gets a colour name.
    return "White";
}

void Logs::Log(std::string_view msg) {
    if (Settings::LogEnable) engine::Log::Info(msg);
}

void Logs::Log(std::string_view msg, bool forceLog, Color color) {
    if (!forceLog && !Settings::LogEnable) return;
    // The platform flag lives on the engine instance; without one we are not in the editor.
    if (engine::Engine::Exists() && engine::App::IsEditor()) {
        std::string text = "<color=";
        text += ColorName(color);
        text += '>';
        text += msg;
        text += "</color>";
        engine::Log::Info(text);
    } else {
        engine::Log::Info(msg);
    }
}

void Logs::LogError(std::string_view msg) {
    if (Settings::LogEnable) engine::Log::Error(msg);
}

void Logs::LogError(std::string_view msg, bool forceLog) {
    if (forceLog || Settings::LogEnable) engine::Log::Error(msg);
}

}  // namespace Qv

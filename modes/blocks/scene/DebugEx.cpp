/*
 * Joins the items into one string first, so that each call writes a single log entry at its level.
 */
#include "modes/blocks/scene/DebugEx.h"

#include <string>

#include "engine/Log.h"

namespace BreakMode::Other {

namespace {

// An empty list gives an empty string, which Log and LogWarning still write.
std::string Line(std::initializer_list<std::string_view> items) {
    std::string line;
    for (std::string_view item : items) {
        line.append(item);
        line += '\t';
    }
    return line;
}

}  // namespace

void DebugEx::Log(std::initializer_list<std::string_view> items) {
    engine::Log::Info(Line(items));
}

void DebugEx::LogObject(std::initializer_list<runtime::Json> items) {
    std::string line;
    for (const runtime::Json& item : items) {
        line += item.Print();
        line += '\t';
    }
    engine::Log::Info(line);
}

void DebugEx::LogWarning(std::initializer_list<std::string_view> items) {
    engine::Log::Warning(Line(items));
}

// The message goes out as it stands, without the tab the list forms add.
void DebugEx::LogError(std::string_view message) {
    engine::Log::Error(message);
}

}  // namespace BreakMode::Other

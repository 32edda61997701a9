#pragma once
// DebugEx: log helpers. Log writes one line of each item followed by a tab; LogObject the same with each
// item's JSON text; LogWarning as Log at warning level; LogError one error line. Any thread.
#include <initializer_list>
#include <string_view>

#include "runtime/Json.h"

namespace BreakMode::Other {

class DebugEx {
public:
    DebugEx() = delete;

    static void Log(std::initializer_list<std::string_view> items);
    static void LogObject(std::initializer_list<runtime::Json> items);
    static void LogWarning(std::initializer_list<std::string_view> items);
    static void LogError(std::string_view message);
};

}  // namespace BreakMode::Other

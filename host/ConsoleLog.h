#pragma once
// The game's console: one line per log entry on stderr ("[kind] text (context)", Log::Format). On a
// terminal the entries' colour tags show as its colours; on anything else (a file, a pipe, CI's log), or
// with NO_COLOR set or TERM=dumb, the text reads without its tags. The entries themselves (what tests and
// other subscribers see) keep their tags.
#include "engine/Log.h"

namespace host {

// Whether stderr is a terminal that should get colours.
bool ConsoleHasColours();
// The console line of `entry`.
std::string ConsoleLine(const engine::LogEntry& entry, bool colours);
// Subscribes the console to the log; Unsubscribe the id when done.
[[nodiscard]] engine::LogSubscription AttachConsoleLog();

}  // namespace host

/*
 * Log entries go to stderr as formatted lines; whether they carry colours is decided once, on
 * subscription, and the handler captures that choice by value.
 */
#include "host/ConsoleLog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/present/ConsoleText.h"

namespace host {

bool ConsoleHasColours() {
    if (::isatty(STDERR_FILENO) == 0) return false;
    // An empty NO_COLOR counts as unset.
    if (const char* off = std::getenv("NO_COLOR"); off != nullptr && *off != '\0') return false;
    const char* term = std::getenv("TERM");
    // A terminal with no TERM set at all still gets colours.
    return term == nullptr || std::strcmp(term, "dumb") != 0;
}

std::string ConsoleLine(const engine::LogEntry& entry, bool colours) {
    return engine::ConsoleText(engine::Log::Format(entry), colours);
}

engine::LogSubscription AttachConsoleLog() {
    const bool colours = ConsoleHasColours();
    return engine::Log::Subscribe([colours](const engine::LogEntry& entry) {
        const std::string line = ConsoleLine(entry, colours);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
}

}  // namespace host

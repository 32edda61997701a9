// The game's console line of a log entry: the colour tags the log texts carry as terminal colours on a
// terminal, the words alone anywhere else; the words never change.
#include <gtest/gtest.h>

#include <string>

#include "host/ConsoleLog.h"

namespace host::test {
namespace {

engine::LogEntry Entry(engine::LogKind kind, std::string text) {
    engine::LogEntry entry;
    entry.kind = kind;
    entry.text = std::move(text);
    return entry;
}

// Each row is rendered twice, so one input pins both the terminal form and the plain form. The
// prefix with the entry's kind is in both.
TEST(ConsoleLogTest, ColourTagsAreTerminalColoursOnATerminalAndLeftOutElsewhere) {
    struct Case {
        const char* story;
        engine::LogKind kind;
        const char* text;
        const char* terminal;
        const char* plain;
    };
    // Closing a colour goes back to the one around it, not straight to the default. In the nested
    // row the first closing tag writes red (255;0;0) again before "c", and only the last one
    // writes \x1b[39m, the terminal's default foreground. The final row guards text that merely
    // contains "<": "(a < b)" must come through whole.
    const Case cases[] = {
        {"a named colour", engine::LogKind::Log, "<color=green>Đã login trước đó rồi</color>",
         "[log] \x1b[38;2;0;255;0mĐã login trước đó rồi\x1b[39m", "[log] Đã login trước đó rồi"},
        {"a colour inside the text, then the default again", engine::LogKind::Error,
         "Window name <color=#FF8000>popup a</color> is taken",
         "[error] Window name \x1b[38;2;255;128;0mpopup a\x1b[39m is taken", "[error] Window name popup a is taken"},
        {"nested colours restore the outer one", engine::LogKind::Warning,
         "<color=red>a<color=blue>b</color>c</color>",
         "[warning] \x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[38;2;255;0;0mc\x1b[39m", "[warning] abc"},
        {"other tags are left out", engine::LogKind::Log, "<b>bold</b> and <size=40>big</size>",
         "[log] bold and big", "[log] bold and big"},
        {"no tags: the line as it is", engine::LogKind::Log, "Retention: 0 (a < b)", "[log] Retention: 0 (a < b)",
         "[log] Retention: 0 (a < b)"},
    };
    for (const Case& c : cases) {
        // Both expectations below fail under the row's story, which tells which row broke.
        SCOPED_TRACE(c.story);
        EXPECT_EQ(ConsoleLine(Entry(c.kind, c.text), true), c.terminal);
        EXPECT_EQ(ConsoleLine(Entry(c.kind, c.text), false), c.plain);
    }
}

}  // namespace
}  // namespace host::test

/*
 * Turns rich text into a console string: markup parsed into runs becomes 24-bit foreground escape
 * sequences on a terminal, plain text elsewhere.
 */
#include "engine/present/ConsoleText.h"

#include "engine/present/detail/RichText.h"

namespace engine {

std::string ConsoleText(std::string_view text, bool terminal) {
    detail::RichText rich = detail::ParseRichText(text);
    if (!terminal || !rich.HasColor()) return std::move(rich.text);
    std::string out;
    out.reserve(rich.text.size() + rich.runs.size() * 20);
    bool coloured = false;
    for (const detail::RichRun& run : rich.runs) {
        if (run.color) {
            out += "\x1b[38;2;" + std::to_string(run.color->r) + ";" + std::to_string(run.color->g) + ";" +
                   std::to_string(run.color->b) + "m";
            coloured = true;
        } else if (coloured) {
            // Needed only on leaving colour: adjacent coloured runs override each other directly.
            // Code 39 resets just the foreground.
            out += "\x1b[39m";
            coloured = false;
        }
        out.append(rich.text, run.begin, run.end - run.begin);
    }
    // Otherwise a final coloured run would tint whatever is printed next.
    if (coloured) out += "\x1b[39m";
    return out;
}

}  // namespace engine

#pragma once
// Log texts on a console. The game's log lines carry rich-text colour tags ("<color=red>…</color>", as a
// label's text does); a terminal shows them as its colours, anything else (a file, a pipe) reads the text
// without the tags. The words themselves never change.
#include <string>
#include <string_view>

namespace engine {

// `text` with each colour tag as a 24-bit terminal colour (SGR 38;2) and the default colour back at its
// close and at the end; every other tag ("<b>", "<size=40>") is left out, as a label draws it. With
// `terminal` false: the text without its tags.
std::string ConsoleText(std::string_view text, bool terminal);

}  // namespace engine

/*
 * Turns script text into a Script, stopping at the first line it cannot accept. LoadScript checks
 * and reads a file, then hands its whole text to ParseScript, which walks it line by line, splits
 * each line with Words, reads values with Number and looks up most commands in kSyntaxes. Nothing
 * is kept between calls. A refusal yields no script at all, and its reason gains the line number
 * in ParseScript and the file name in LoadScript.
 */
#include "modes/merge/scenario/MergeScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Concat.h"

namespace MergeScenario {
namespace {

// The words are views into `line`, so they last only as long as the caller's text. Carriage
// returns count as blanks, so "at 1.4 up\r" from a CRLF file still gives "at", "1.4", "up".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be consumed: "2.5" read as an int stops at the point and gives none, as does
// a value too large for T or "-1" for an unsigned T.
template <class T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "nan" and "inf"; a NaN time would slip through the range and order
        // comparisons in ParseScript, which are all false for it.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

struct CommandSyntax {
    std::string_view name;
    CommandKind kind;
    size_t arguments;
};

// The count covers the words after the command name. "press" has no entry because its path may
// hold spaces, so ParseScript handles it before the lookup.
constexpr CommandSyntax kSyntaxes[] = {
    {"play", CommandKind::Play, 0},   {"down", CommandKind::Down, 2}, {"move", CommandKind::Move, 2},
    {"up", CommandKind::Up, 0},       {"drop", CommandKind::Drop, 1}, {"revive", CommandKind::Revive, 0},
    {"style", CommandKind::Style, 1}, {"quit", CommandKind::Quit, 0},
    {"coinrevive", CommandKind::CoinRevive, 0}, {"booster", CommandKind::Booster, 1},
    {"back", CommandKind::Back, 0},
};

}  // namespace

std::optional<Script> ParseScript(std::string_view text, std::string* error) {
    Script script;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read when it is
    // called.
    const auto fail = [&](std::string_view reason) {
        if (error != nullptr) *error = engine::Concat({"line ", std::to_string(lineNumber), ": ", reason});
        return std::nullopt;
    };
    size_t start = 0;
    // `<=` lets the last line through without a newline: for "a\nb" (size 3) start goes 0, 2, 4
    // and the loop ends. After a trailing newline it yields one empty line, which is skipped.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        if (words[0] == "seed") {
            // Only commands close the header: "seed" and "ads" may come in either order, and a
            // repeated one replaces the earlier value.
            if (!script.commands.empty()) return fail("\"seed\" comes before the first \"at\"");
            const std::optional<uint32_t> seed =
                words.size() == 2 ? Number<uint32_t>(words[1]) : std::nullopt;
            if (!seed) return fail("\"seed\" takes one whole number");
            script.seed = *seed;
            continue;
        }
        if (words[0] == "ads") {
            if (!script.commands.empty()) return fail("\"ads\" comes before the first \"at\"");
            if (words.size() != 2 || (words[1] != "script" && words[1] != "game"))
                return fail("\"ads\" takes \"script\" or \"game\"");
            script.gameAds = words[1] == "game";
            continue;
        }
        if (words[0] != "at" || words.size() < 3)
            return fail("expected \"at <seconds> <command>\", \"seed <n>\" or \"ads script|game\"");
        const std::optional<double> at = Number<double>(words[1]);
        if (!at || *at < 0.0 || *at > kMaxSeconds)
            return fail(engine::Concat({"the time is a number of seconds from 0 to ", std::to_string(
                                                                                            static_cast<int>(kMaxSeconds))}));
        if (script.commands.size() >= kMaxCommands)
            return fail(engine::Concat({"a script holds at most ", std::to_string(kMaxCommands), " commands"}));
        // Equal times pass, so several commands can share one moment and keep their file order.
        if (*at < script.EndTime()) return fail("times must not decrease");

        if (words[2] == "press") {
            // The path is the rest of the line: node names may hold spaces.
            const size_t from = line.find("press") + 5;
            // For "at 9.6 press Home Panel/BtnDaily", `from` is 12 and `first` 13; blanks inside
            // the path stay, those around it go. With nothing after "press", `first` is npos.
            const size_t first = line.find_first_not_of(" \t\r", from);
            const size_t last = line.find_last_not_of(" \t\r");
            if (first == std::string_view::npos || last < first) return fail("\"press\" takes a button's path");
            Command command;
            command.at = *at;
            command.kind = CommandKind::Press;
            command.path = std::string(line.substr(first, last - first + 1));
            command.line = lineNumber;
            script.commands.push_back(std::move(command));
            continue;
        }
        const CommandSyntax* syntax = nullptr;
        for (const CommandSyntax& s : kSyntaxes)
            if (s.name == words[2]) syntax = &s;
        if (syntax == nullptr) return fail(engine::Concat({"unknown command \"", words[2], "\""}));
        // The subtraction cannot wrap, since lines under three words were refused above. "at 1.0
        // down 540 1500" has 5 words, hence 2 arguments.
        if (words.size() - 3 != syntax->arguments)
            return fail(engine::Concat({"\"", syntax->name, "\" takes ", std::to_string(syntax->arguments),
                                        " argument", syntax->arguments == 1 ? "" : "s"}));
        Command command;
        command.at = *at;
        command.kind = syntax->kind;
        command.line = lineNumber;
        if (syntax->kind == CommandKind::Style) {
            const std::optional<int> style = Number<int>(words[3]);
            if (!style || *style < 0 || *style > kMaxStyle)
                return fail(engine::Concat({"\"style\" takes a style number from 0 to ", std::to_string(kMaxStyle)}));
            command.value = *style;
        } else if (syntax->kind == CommandKind::Booster) {
            const std::optional<int> booster = Number<int>(words[3]);
            if (!booster || *booster < 0 || *booster > 3)
                return fail("\"booster\" takes a booster number, 0 (destroy) to 3 (biggest pop)");
            command.value = *booster;
        } else if (syntax->arguments > 0) {
            const std::optional<float> x = Number<float>(words[3]);
            // "drop" has one argument, so words[4] does not exist for it and y stays 0.
            const std::optional<float> y =
                syntax->arguments > 1 ? Number<float>(words[4]) : std::optional<float>(0.0f);
            if (!x || !y) return fail("coordinates are numbers");
            command.x = *x;
            command.y = *y;
        }
        script.commands.push_back(command);
    }
    return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error) {
    const auto refuse = [&](std::string_view reason) {
        if (error != nullptr) *error = engine::Concat({file.string(), ": ", reason});
        return std::nullopt;
    };
    std::error_code ec;
    // Checked before opening, as opening something like a named pipe could block. A missing path
    // passes here and is reported as unreadable below.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return refuse("not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = engine::Concat({"cannot read ", file.string()});
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Tested before the text is read into memory; a file of exactly the limit is accepted.
    if (!ec && size > kMaxFileBytes)
        return refuse(engine::Concat({"larger than ", std::to_string(kMaxFileBytes >> 20), " MiB"}));
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    // An empty file reads as empty text and gives a valid script with no commands and the default
    // seed.
    std::optional<Script> script = ParseScript(text.str(), &reason);
    if (!script && error != nullptr) *error = engine::Concat({file.string(), ": ", reason});
    return script;
}

}  // namespace MergeScenario

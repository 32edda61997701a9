/*
 * Turns command-line arguments into an Options value, driven by a table with one row per option.
 * ParseOptions finds each argument's row, takes its text from after the equals sign or from the
 * next argument, and hands both to ReadValue, which checks the text by the row's kind and limits
 * and returns a typed OptionValue. The row's store function then puts that value into its field.
 * The first refusal ends parsing with one reason and no Options. Usage builds the help from such a
 * table too, so a new row of an existing kind needs no parser change.
 */
#include "host/Options.h"

#include <charconv>
#include <system_error>

#include "engine/Concat.h"

namespace host {
namespace {

// About 46 hours at 60 frames a second: far past any useful headless run, short of "for ever".
constexpr int64_t kMaxFrames = 10'000'000;
// Wider or taller than any phone or tablet screen, and a picture that still fits in memory.
constexpr int64_t kMaxScreenSide = 8192;

// Each store must std::get the type that ReadValue returns for the row's kind: int64_t for Count,
// a path for Path and File, ScreenSize for Size. A mismatch can compile and then throw
// std::bad_variant_access once the option is used. Limits are read for Count and Size alone, so
// the zeros in the other rows have no effect.
const OptionRow kTable[] = {
    {.name = "--help",
     .kind = ValueKind::Flag,
     .valueName = {},
     .help = "print this help and exit",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue&) { o.help = true; }},
    {.name = "--frames",
     .kind = ValueKind::Count,
     .valueName = "N",
     .help = "run N frames at the target frame rate without waiting, then quit",
     .minimum = 0,
     .maximum = kMaxFrames,
     .store = [](Options& o, const OptionValue& v) { o.frames = std::get<int64_t>(v); }},
    {.name = "--data-dir",
     .kind = ValueKind::Path,
     .valueName = "PATH",
     .help = "the app's data folder (default: $NIMBO_DATA_DIR, $XDG_DATA_HOME/nimbo\n"
             "or ~/.local/share/nimbo; with --script: a fresh temporary folder)",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue& v) { o.dataDir = std::get<std::filesystem::path>(v); }},
    {.name = "--script",
     .kind = ValueKind::File,
     .valueName = "FILE",
     .help = "play the merge game from a script of timed touches, without waiting, and\n"
             "print the board's hash at the end (format: modes/merge/scenario/MergeScript.h)",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue& v) { o.script = std::get<std::filesystem::path>(v); }},
    {.name = "--screenshot",
     .kind = ValueKind::Path,
     .valueName = "FILE",
     .help = "draw offscreen (no display needed) and write the last frame as a PNG; with\n"
             "--frames or --script as they say, else once the merge scene is up",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue& v) { o.screenshot = std::get<std::filesystem::path>(v); }},
    {.name = "--size",
     .kind = ValueKind::Size,
     .valueName = "WxH",
     .help = "the screen's size in pixels, e.g. 1080x1920 (default: 1080x1920 headless,\n"
             "a phone-shaped window fitted to the display)",
     .minimum = 1,
     .maximum = kMaxScreenSide,
     .store = [](Options& o, const OptionValue& v) { o.size = std::get<ScreenSize>(v); }},
    {.name = "--safe-insets",
     .kind = ValueKind::Size,
     .valueName = "TOPxBOTTOM",
     .help = "the screen's cut-outs: that many pixel rows at its top and bottom are outside\n"
             "its safe area (a notched phone: --size 1080x2400 --safe-insets 100x100)",
     .minimum = 0,
     .maximum = kMaxScreenSide,
     .store = [](Options& o, const OptionValue& v) { o.safeInsets = std::get<ScreenSize>(v); }},
    {.name = "--headless",
     .kind = ValueKind::Flag,
     .valueName = {},
     .help = "run without a window even where a display is available",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue&) { o.headless = true; }},
    {.name = "--sdk-config",
     .kind = ValueKind::File,
     .valueName = "FILE",
     .help = "settings of the stand-in SDKs (remote config values, ad fill and delays,\n"
             "consent; default: <data folder>/sdk.json when present; format: sdk/README.md)",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue& v) { o.sdkConfig = std::get<std::filesystem::path>(v); }},
    {.name = "--level",
     .kind = ValueKind::File,
     .valueName = "FILE",
     .help = "play this drop-ball level file once the boot is done (a file that is not a\n"
             "level is reported in one line and the game stays home)",
     .minimum = 0,
     .maximum = 0,
     .store = [](Options& o, const OptionValue& v) { o.level = std::get<std::filesystem::path>(v); }},
};

// `text` as a whole number, or none.
std::optional<int64_t> WholeNumber(std::string_view text, bool* outOfRange) {
    // On overflow from_chars leaves n untouched, so the result is 0 with *outOfRange set; callers
    // must look at the flag before using the number.
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    const bool digits = !text.empty() && end == text.data() + text.size();
    // Parsing stops at the first character that doesn't fit, so 12a is refused because end falls
    // short. An overflowing number still has all its digits consumed, which tells it apart from
    // text that is no number.
    if (!digits || (ec != std::errc() && ec != std::errc::result_out_of_range)) return std::nullopt;
    *outOfRange = ec == std::errc::result_out_of_range;
    return n;
}

// The value of `text` for `row`, or none with the reason in `error`.
std::optional<OptionValue> ReadValue(const OptionRow& row, std::string_view text, std::string* error) {
    // Writes through error without a null check, so ReadValue needs a real string; ParseOptions
    // passes its own and copies it out if the caller wants it.
    const auto fail = [&](std::string_view reason) {
        *error = engine::Concat({row.name, ": ", reason});
        return std::nullopt;
    };
    switch (row.kind) {
        case ValueKind::Flag:
            return OptionValue(true);
        case ValueKind::Count: {
            int64_t n = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            const bool digits = !text.empty() && end == text.data() + text.size();
            if (!digits || (ec != std::errc() && ec != std::errc::result_out_of_range))
                return fail(engine::Concat({"\"", text, "\" is not a whole number"}));
            // Form is checked before range so that the message fits the mistake: for --frames, abc
            // is not a whole number, while -5 parses and then falls below the minimum of 0.
            if (ec == std::errc::result_out_of_range || n < row.minimum || n > row.maximum)
                return fail(engine::Concat({text, " is out of range (", std::to_string(row.minimum), " to ",
                                            std::to_string(row.maximum), ")"}));
            return OptionValue(n);
        }
        case ValueKind::Path:
            if (text.empty()) return fail("needs a non-empty path");
            return OptionValue(std::filesystem::path(text));
        case ValueKind::File: {
            if (text.empty()) return fail("needs a file");
            const std::filesystem::path path(text);
            std::error_code ec;
            // The error_code overload keeps a failed query from throwing. Symbolic links are
            // followed, so a link to a regular file is accepted.
            const std::filesystem::file_status status = std::filesystem::status(path, ec);
            if (!std::filesystem::exists(status)) return fail(engine::Concat({"no such file: ", text}));
            if (!std::filesystem::is_regular_file(status))
                return fail(engine::Concat({text, " is not a regular file"}));
            return OptionValue(path);
        }
        case ValueKind::Size: {
            // Splits at the first lowercase x: 1080x1920 gives 1080 and 1920. 1080x leaves an
            // empty height and 1x2x3 a height of 2x3, and WholeNumber refuses both.
            const size_t x = text.find('x');
            bool wideOut = false;
            bool tallOut = false;
            const std::optional<int64_t> w =
                x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(0, x), &wideOut);
            const std::optional<int64_t> h =
                x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(x + 1), &tallOut);
            if (!w || !h) return fail(engine::Concat({"\"", text, "\" is not WIDTHxHEIGHT"}));
            // The overflow flag must count by itself: an overflowed side reads as 0, which the
            // minimum of 0 for --safe-insets would let through.
            const auto outside = [&](int64_t n, bool overflow) { return overflow || n < row.minimum || n > row.maximum; };
            if (outside(*w, wideOut) || outside(*h, tallOut))
                return fail(engine::Concat({text, " is out of range (", std::to_string(row.minimum), " to ",
                                            std::to_string(row.maximum), " pixels a side)"}));
            // Both sides are within the row's limits here, at most 8192 in this table, so
            // narrowing to int loses nothing.
            return OptionValue(ScreenSize{static_cast<int>(*w), static_cast<int>(*h)});
        }
    }
    return fail("unknown value kind");
}

}  // namespace

std::span<const OptionRow> OptionTable() {
    return kTable;
}

// Arguments are read left to right and a repeated option overwrites the earlier value: --frames 10
// --frames 20 keeps 20. args must leave out the program name, which would be refused as an unknown
// option. error may be null and is written only on refusal.
std::optional<Options> ParseOptions(std::span<const OptionRow> table, std::span<const std::string_view> args,
                                    std::string* error) {
    Options options;
    std::string reason;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The short form has no table row, so it is matched before the lookup and Usage doesn't
        // list it.
        if (arg == "-h") {
            options.help = true;
            continue;
        }
        // Without an equals sign, find gives npos and substr keeps the whole argument as the name.
        // Cutting at the first one leaves later ones in the value: --data-dir=/a=b gives /a=b.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionRow* row = nullptr;
        for (const OptionRow& r : table)
            if (r.name == name) row = &r;
        if (row == nullptr || !arg.starts_with("--")) {
            if (error != nullptr) *error = engine::Concat({"unknown option: ", arg});
            return std::nullopt;
        }
        std::string_view text;
        if (row->kind == ValueKind::Flag) {
            if (equals != std::string_view::npos) {
                if (error != nullptr) *error = engine::Concat({row->name, " takes no value"});
                return std::nullopt;
            }
        } else if (equals != std::string_view::npos) {
            text = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it stands, even with a leading dash, so --frames -1
            // gets as far as the range check. Advancing i keeps the loop from reading the value
            // again as an option.
            text = args[++i];
        } else {
            if (error != nullptr) *error = engine::Concat({row->name, " needs a value (", row->valueName, ")"});
            return std::nullopt;
        }
        std::optional<OptionValue> value = ReadValue(*row, text, &reason);
        if (!value) {
            if (error != nullptr) *error = reason;
            return std::nullopt;
        }
        row->store(options, *value);
    }
    return options;
}

std::string Usage(std::span<const OptionRow> table) {
    constexpr size_t kHelpColumn = 20;
    std::string synopsis = "usage: game";
    std::string lines;
    for (const OptionRow& row : table) {
        std::string left(row.name);
        if (!row.valueName.empty()) (left += ' ') += row.valueName;
        (synopsis += " [") += left;
        synopsis += ']';
        lines += "  ";
        lines += left;
        std::string_view help = row.help;
        // column is where the text on the current line ends: the indent of 2 plus the option for
        // the first help line, then 0 for each continuation line, which is therefore padded by the
        // full 20 spaces.
        for (size_t column = 2 + left.size();; column = 0) {
            // --help ends at column 8 and gets 12 spaces. --safe-insets TOPxBOTTOM ends at 26,
            // past the help column, and gets a single space; the comparison also keeps the
            // unsigned subtraction from wrapping there.
            lines.append(column + 1 < kHelpColumn ? kHelpColumn - column : 1, ' ');
            const size_t newline = help.find('\n');
            lines += help.substr(0, newline);
            lines += '\n';
            if (newline == std::string_view::npos) break;
            help = help.substr(newline + 1);
        }
    }
    synopsis += '\n';
    return synopsis + lines;
}

}  // namespace host

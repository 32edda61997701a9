#pragma once
// The game executable's command line: one table, one row per option (name, value kind, bounds, help).
// Parsing and the usage text both come from the table, so an option is added by adding its row and a
// field to Options. Values are given as "--name VALUE" or "--name=VALUE"; a flag takes none.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace host {

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct Options {
    std::optional<int64_t> frames;
    std::filesystem::path dataDir;
    std::filesystem::path script;
    // Where the last frame's picture goes as a PNG (offscreen, no display needed); empty: none.
    std::filesystem::path screenshot;
    // The screen's size in pixels (the window's, in a window).
    std::optional<ScreenSize> size;
    // The screen's cut-outs (a notch, a rounded bottom) as the rows of pixels outside its safe area at the
    // top (width) and at the bottom (height).
    std::optional<ScreenSize> safeInsets;
    bool headless = false;
    std::filesystem::path sdkConfig;
    // A drop-ball level file the game opens its puzzle scene with once the boot is done; empty: none.
    std::filesystem::path level;
    bool help = false;
};

enum class ValueKind {
    Flag,   // no value
    Count,  // a whole number within [minimum, maximum]
    Path,   // any non-empty path
    File,   // an existing regular file (not a folder or a device)
    Size,   // "WIDTHxHEIGHT", each a whole number within [minimum, maximum]
};

// The parsed value handed to a row's store: bool (Flag), int64_t (Count), path (Path, File), ScreenSize
// (Size).
using OptionValue = std::variant<bool, int64_t, std::filesystem::path, ScreenSize>;

struct OptionRow {
    std::string_view name;       // "--frames"
    ValueKind kind = ValueKind::Flag;
    std::string_view valueName;  // "N" in the usage text; empty for a flag
    std::string_view help;       // may hold '\n' for a continuation line
    int64_t minimum = 0;         // Count and Size only
    int64_t maximum = 0;         // Count and Size only
    std::function<void(Options&, const OptionValue&)> store;
};

// The game's options.
std::span<const OptionRow> OptionTable();

// The options of `args` (argv without the program name), or none with a one-line reason in `error`
// ("--frames needs a value", "--frames: 5x is not a whole number", "unknown option: --x", …).
std::optional<Options> ParseOptions(std::span<const OptionRow> table, std::span<const std::string_view> args,
                                    std::string* error);

// "usage: game [--frames N] …" followed by one line (or more) of help per row.
std::string Usage(std::span<const OptionRow> table);

}  // namespace host

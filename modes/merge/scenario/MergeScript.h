#pragma once
// MergeScript: a script of timed touches and commands that plays the merge game headless (the host's
// --script, the app tests). One command per line; blank lines and text after '#' are ignored:
//
//     seed 7                  # the random seed of the run (optional, before any "at"; default 1)
//     ads script              # whose ads (optional, before any "at"): "game" (default), the game's own,
//                             # through the boot's ads manager and its networks as the sdk settings make
//                             # them fill and show, each result logged; "script", the script's player who
//                             # watches every rewarded ad a second after it starts and is shown no
//                             # interstitial (the demo's, so its board hash stays the same on any ads)
//     at 0.5 play             # the home panel's play button
//     at 1.0 down 540 1500    # finger 0 goes down at screen pixel (540, 1500); origin bottom-left
//     at 1.2 move 700 1500    # finger 0 moves
//     at 1.4 up               # finger 0 is lifted where it is
//     at 2.0 drop -1.5        # finger 0 goes down and up at world x -1.5 on the spawn height
//     at 9.0 revive           # the result popup's rewarded-ad revive (its ad watched as the ads answer); a
//                             # revive due before the result popup is up waits for it
//     at 9.0 coinrevive       # the result popup's revive for coins
//     at 9.2 booster 0        # the booster bar's button 0 (destroy) .. 3 (biggest pop), then the
//                             # popup's confirm (owned) or its rewarded ad
//     at 9.4 back             # the back key (Escape)
//     at 9.5 style 2          # the shop's ball-style selection (0 Fruit .. 6 Vorla)
//     at 9.6 press Home Panel/BtnDaily  # a click on the panel-kit button at that path (the rest of the
//                             # line) under the HUD's canvas or the toolbar's, as a player's tap makes it
//     at 30 quit              # quits the app
//
// The script's player takes the plain way out of the game's own gifts 2.5 s after they come up (the in-game reward's claim, the new-ball popup's close).
//
// Times are seconds of unscaled time from the script's start, at most kMaxSeconds, and must not decrease.
// Touch events reach the game in the frame after the command runs (see engine/input/Input.h). Parsing
// refuses an unknown command, missing or extra arguments, numbers that do not read as such, a time or a
// style out of range, more than kMaxCommands commands, decreasing times, and "seed" after the first
// "at", naming the line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MergeScenario {

enum class CommandKind { Play, Down, Move, Up, Drop, Revive, Style, Quit, CoinRevive, Booster, Back, Press };

// A day of play (about 5 million frames): a script runs headless in minutes at most, never for ever.
inline constexpr double kMaxSeconds = 86400.0;
inline constexpr std::size_t kMaxCommands = 2'000'000;
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
inline constexpr int kMaxStyle = 6;  // BallStyle::Vorla

struct Command {
    double at = 0.0;
    CommandKind kind = CommandKind::Play;
    float x = 0.0f;  // Down/Move: screen pixels; Drop: world x
    float y = 0.0f;
    int value = 0;  // Style, Booster
    std::string path = {};  // Press
    int line = 0;
};

struct Script {
    uint32_t seed = 1;
    bool gameAds = true;
    std::vector<Command> commands;

    // The time of the last command (0 for an empty script).
    double EndTime() const { return commands.empty() ? 0.0 : commands.back().at; }
};

// The script of `text`, or none with "line N: reason" in `error`.
std::optional<Script> ParseScript(std::string_view text, std::string* error = nullptr);
// The same for a file; a file that cannot be read, is not a regular file or is larger than kMaxFileBytes
// gives none with a reason.
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace MergeScenario

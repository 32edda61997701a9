#pragma once
// MergeScenario: plays the merge game headless, shared by the host (--script) and the app tests.
//
//     MergeScenario::Play(script);               // Boot(script.seed), then StartScript(script)
//     while (engine::App::IsPlaying()) engine.Step(1.0 / 60);
//
// Started before the first frame of a fresh engine (and data folder) and stepped at one fixed delta, a
// script plays the same game on every run.
//
// The player runs in the update phase of each frame; with `narrate` it also logs what happens on the
// board ("[12.30] drop: level 2 at x=0.52", merges, score, coins, popups, game over). BoardHash sums
// the board up in one number, for comparing runs. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modes/merge/scenario/MergeScript.h"
#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace MergeScenario {

struct PlayOptions {
    // Log the board's events.
    bool narrate = true;
    // Quit the app this many seconds after the last command (negative: never; a "quit" command still
    // quits).
    double quitAfterEndSeconds = 1.0;
};

// The game's start-up through the shell's composition root (shell/AppStart.h): the run's hooks, the boot
// scene and the merge scene registered; then it seeds the shared generators (engine::Random, tween shakes)
// when a seed is given (otherwise they keep their entropy seeding), and loads the boot scene, whose
// timeline ends in "Game" (shell/boot/BootGame.h: about 6.5 s with no app-open ad, and the loading window
// gone about 1.5 s later).
void Boot(std::optional<uint32_t> seed);
// Starts `script` on a persistent object; its times count from the first frame in which the merge board
// is up (the boot has handed over), so a script plays the same game however long the boot takes.
void StartScript(Script script, const PlayOptions& options = {});
// Boot(script.seed), then StartScript(script, options): the host's --script and the scripted tests.
void Play(const Script& script, const PlayOptions& options = {});
// Whether the started script has run every command.
bool ScriptDone();
// Whether the merge board is up for a player: the merge scene's game manager exists and no loading
// window is up over it (the boot's closes about 1.5 s after the merge scene loaded).
bool IsBoardUp();

// The screen pixel over world point `world`, through the main camera (the origin without one).
engine::Vector2 ScreenPointOf(engine::Vector2 world);
// The spawn height's screen pixel at world x.
engine::Vector2 DropPointOf(float worldX);

// FNV-1a over the board: each ball's level, state and exact position in list order, the score and the
// coins.
uint64_t BoardHash();
std::string HashText(uint64_t hash);
// One line: "12 balls, score 340, best 340, coins 3".
std::string DescribeBoard();

// What the home panel's play button and the result popup's continue do, for scripts and tests.
void PlayGame();
// The result popup's revives (a rewarded ad, paid only when it was watched to the end; coins) and a booster of
// the bar (0 destroy .. 3 biggest pop) used from its popup: each presses the buttons as a player does.
void Revive();
void ReviveByCoin();
void UseBooster(int type);
// The shop's ball-style selection: the preference, then every ball redraws.
void SelectStyle(int style);
// A click on the panel-kit button at `path` under the HUD's canvas (or the toolbar's); logged when there is
// no such button or it is hidden.
void PressButton(std::string_view path);

}  // namespace MergeScenario

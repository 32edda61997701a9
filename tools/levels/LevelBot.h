#pragma once
// LevelBot: a simple player for the level check. Before each drop it tries every x of a grid across the
// shooter's reach, each on a copy of the whole run (a forked child process: the engine, the physics and
// the random numbers as they are), plays that one drop until the board settles and weighs what it left:
// goals first, then what the goals still need (hit points of the kinds to destroy, balls grown towards
// the levels asked for), then fewer balls on the board. The drop with the best weight is then played for
// real. A level is won when the game declares it won within the level's moves, in one of the seeds tried
// (the seed drives the shooter's draws). Linux only (fork); the runs must stay single-threaded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modes/pegfall/level/LevelData.h"
#include "tools/levels/LevelRun.h"

namespace PegfallLevels {

struct BotOptions {
    int grid = 11;  // drop positions tried, evenly across the shooter's reach
    int jobs = 4;   // forked trials at once
    std::vector<uint32_t> seeds{1, 2, 3};
    // A level's moves are replaced by this many when above 0 (the generator measures a level this way).
    int movesOverride = 0;
};

struct BotResult {
    bool won = false;
    bool broken = false;  // the scene refused the level
    uint32_t seed = 0;    // the seed of the result kept (the first win, else the last seed)
    int movesUsed = 0;
    int movesLeft = 0;
    std::vector<int> progress;         // per goal, at the end of the run kept
    std::vector<float> drops;          // the x of each drop of the run kept
    std::vector<std::string> errors;   // error lines logged while playing (any seed)
    std::string failure;               // why a trial could not be weighed, when one could not
};

class LevelBot {
public:
    LevelBot() = delete;

    static BotResult Play(std::shared_ptr<const Pegfall::LevelData> level, const BotOptions& options);
    // The weight of a board after a drop (higher is better).
    static double Weigh(const Pegfall::LevelData& level, const BoardView& view, RunState state, int movesLeft);
    // True when the process can fork its runs safely (it has one thread).
    static bool CanFork();
};

}  // namespace PegfallLevels

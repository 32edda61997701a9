#pragma once
// LevelRun: one level played headless on the real board. Each Start is a fresh engine run on the manual
// clock (frames of 0.02 s) with the engine's random numbers seeded, the puzzle scene built from the level
// with the game's own gameplay state machine and goal cells (no collect effect, so a goal counts the
// moment its piece dies, as the game does without one), and the state "playing" entered once the camera
// has reached the board. Balls are dropped as a player drops them, by a press at a board x, a slide and
// the release; after each drop time runs until the board has settled, so what the drop set going (merges,
// fuses, fireworks, eaters) has happened. The level ends as the game ends it: won when every goal is
// complete, lost by the gameplay's out-of-moves test. Main thread only, one run at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Vector3.h"
#include "modes/pegfall/level/LevelData.h"

namespace PegfallLevels {

enum class RunState { Playing, Won, Lost, Broken };

// What a bot can see of the board after a drop.
struct PieceView {
    Pegfall::PieceId kind = Pegfall::PieceId::box;
    int health = 1;
    int overlayHealth = 0;  // 0: no overlay
    int level = 0;          // the ball level of the kinds that show one (the eater's: the level it eats)
    engine::Vector3 position;
    // For a ball: the pieces (indices into BoardView::pieces, balls left out) a merge of it would burst.
    std::vector<size_t> inBurst;
};

struct BoardView {
    std::vector<int> progress;  // per goal of the level, in goal order
    std::vector<PieceView> pieces;  // the Alive pieces, balls included
    int waitingBall = 0;            // the level of the ball the next drop releases (0: none yet)
    int nextBall = 0;               // and of the one after it
};

class LevelRun {
public:
    static constexpr double kFrame = 0.02;
    // After a drop: at least this long, then until every ball moves slower than kQuietSpeed for
    // kQuietSeconds, at most kSettleLimit.
    static constexpr double kMinSettle = 1.0;
    static constexpr double kQuietSeconds = 0.2;
    static constexpr float kQuietSpeed = 0.5f;
    static constexpr double kSettleLimit = 5.0;
    // From the last drop, the game decides within 5 s (and a goal icon in flight); the run stops waiting
    // after this long.
    static constexpr double kEndLimit = 12.0;

    // The engine settings of every run of the tools: the manual clock, frames of kFrame, and a data
    // folder of this process's own under the temporary folder (DataFolder), never the player's.
    static engine::EngineConfig Config();
    static std::filesystem::path DataFolder();

    LevelRun() = default;
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Builds the level into a fresh run; false (Broken) when the scene refuses it.
    bool Start(std::shared_ptr<const Pegfall::LevelData> level, uint32_t seed);
    // Drops the waiting ball at board x (clamped to the shooter's reach) and runs until the board settles
    // or the level ends. False when no ball was dropped.
    bool Drop(float x);

    RunState State() const;
    int MovesLeft() const;
    int MovesUsed() const { return drops_; }
    // The shooter's reach along the board.
    float Low() const { return low_; }
    float High() const { return high_; }
    // The level of the ball the next drop releases (0 when none waits).
    int WaitingBall() const;
    BoardView View() const;
    // Whether the piece numbered `nftId` / a ball of `level` is on the board and Alive.
    bool IsPieceAlive(int nftId) const;
    bool IsBallAlive(int level) const;
    // The level's own pieces still on the board (the pieces made in play left out).
    size_t PlacedPieces() const;
    const Pegfall::LevelData& Level() const { return *level_; }
    // Error lines the game logged while this run played.
    const std::vector<std::string>& Errors() const { return errors_; }

    // Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

private:
    void Frame();
    bool Settled();
    void End();

    std::shared_ptr<const Pegfall::LevelData> level_;
    std::vector<std::string> errors_;
    uint64_t logSubscription_ = 0;
    float low_ = 0.0f;
    float high_ = 0.0f;
    int drops_ = 0;
    bool broken_ = false;
    double quiet_ = 0.0;
};

}  // namespace PegfallLevels

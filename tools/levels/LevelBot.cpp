/*
 * Plays a level greedily, one drop at a time. For each move WeighAll forks a child per grid
 * position; the child drops in its own copy of the run, weighs the board and sends one number back
 * through a pipe. The parent's run stays untouched until all the weights are in, and then Play
 * makes the best drop on it. Because a fork copies the whole run, no state is saved or restored,
 * and the scheme rests on CanFork.
 */
#include "tools/levels/LevelBot.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <string>

namespace PegfallLevels {
namespace {

using Pegfall::PieceId;

// Stands for a trial that gave no weight or broke the scene. It loses to every finite weight, so
// such a drop is picked only when no trial got one.
constexpr double kUnweighed = -std::numeric_limits<double>::infinity();
// A trial is one drop and its settling: well under a second of work; a child silent for this long is
// stuck and is stopped.
constexpr int kTrialTimeoutMs = 120000;

int GoalLevel(const Pegfall::GoalData& goal) {
    const auto* leveled = dynamic_cast<const Pegfall::LeveledPieceData*>(goal.PieceData.get());
    return leveled != nullptr ? leveled->Level : 0;
}

// The hits a piece of this kind still takes before it is gone for good (a rock splits into halves that
// each take their own).
double HitsLeft(const PieceView& piece) {
    // A rock of health 3 takes 1 + 2 + 4 = 2^3 - 1 = 7 hits, since each split doubles the pieces
    // to hit; other kinds take one hit per point of health.
    const double own = piece.kind == PieceId::rock ? std::ldexp(1.0, std::max(0, piece.health)) - 1.0 : piece.health;
    return own + piece.overlayHealth;
}

struct Trial {
    pid_t pid = -1;
    int fd = -1;
    size_t index = 0;
};

// Runs `drop x` in a child and hands back its weight through a pipe.
Trial Launch(LevelRun& run, float x, size_t index) {
    Trial trial;
    trial.index = index;
    int fds[2];
    if (::pipe(fds) != 0) return trial;
    // Buffered output would be copied into the child and could be printed twice, so the buffers
    // are emptied before the fork.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return trial;
    }
    if (pid == 0) {
        ::close(fds[0]);
        double weight = kUnweighed;
        if (run.Drop(x)) weight = LevelBot::Weigh(run.Level(), run.View(), run.State(), run.MovesLeft());
        // The child leaves through _exit, which skips the exit handlers and static destructors it
        // inherited from the parent.
        const ssize_t written = ::write(fds[1], &weight, sizeof weight);
        ::_exit(written == static_cast<ssize_t>(sizeof weight) ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent's write end is closed before the next fork, so neither it nor a later child keeps
    // the pipe open: a child that dies early shows up as end of file rather than as a long wait.
    trial.pid = pid;
    trial.fd = fds[0];
    return trial;
}

double Collect(Trial& trial, std::string& failure) {
    double weight = kUnweighed;
    if (trial.pid < 0) {
        failure = "a trial could not be started";
        return weight;
    }
    pollfd wait{trial.fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, kTrialTimeoutMs);
    if (ready <= 0) {
        ::kill(trial.pid, SIGKILL);
        failure = "a trial did not finish";
    } else if (::read(trial.fd, &weight, sizeof weight) != static_cast<ssize_t>(sizeof weight)) {
        // A short read may have overwritten part of the number.
        weight = kUnweighed;
        failure = "a trial ended without a weight";
    }
    ::close(trial.fd);
    // Waiting for the child, killed or finished, removes its process entry; without this every
    // trial would leave a zombie.
    int status = 0;
    (void)::waitpid(trial.pid, &status, 0);
    return weight;
}

// The weights of dropping at each of `xs`, `jobs` trials at a time.
std::vector<double> WeighAll(LevelRun& run, const std::vector<float>& xs, int jobs, std::string& failure) {
    std::vector<double> weights(xs.size(), kUnweighed);
    // With 11 positions and 4 jobs the batches are 4, 4 and 3. The run must not move between
    // launches, as every child starts from its present board.
    const size_t batch = static_cast<size_t>(std::max(1, jobs));
    for (size_t first = 0; first < xs.size(); first += batch) {
        std::vector<Trial> trials;
        for (size_t i = first; i < std::min(xs.size(), first + batch); ++i) trials.push_back(Launch(run, xs[i], i));
        for (Trial& trial : trials) weights[trial.index] = Collect(trial, failure);
    }
    return weights;
}

// Both ends are included: 5 positions from -2 to 2 are -2, -1, 0, 1 and 2. The result is never
// empty, which Play relies on when it reads the best position.
std::vector<float> Grid(const LevelRun& run, int count) {
    std::vector<float> xs;
    if (count <= 1 || run.High() <= run.Low()) {
        xs.push_back((run.Low() + run.High()) * 0.5f);
        return xs;
    }
    for (int i = 0; i < count; ++i)
        xs.push_back(run.Low() + (run.High() - run.Low()) * static_cast<float>(i) / static_cast<float>(count - 1));
    return xs;
}

}  // namespace

// A fork carries over only the calling thread, and a lock held by another thread would stay locked
// in the child. An unreadable status counts as no.
bool LevelBot::CanFork() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8)) == 1;
    }
    return false;
}

double LevelBot::Weigh(const Pegfall::LevelData& level, const BoardView& view, RunState state, int movesLeft) {
    if (state == RunState::Won) return 1e9 + movesLeft;
    if (state == RunState::Broken) return kUnweighed;
    double weight = 0.0;
    std::set<PieceId> kindsLeft;
    std::vector<int> levelsLeft;  // ball levels still asked for, by ball goals and by eaters
    bool chainsLeft = false;
    for (size_t i = 0; i < level.ListGoalData.size(); ++i) {
        const Pegfall::GoalData& goal = level.ListGoalData[i];
        if (goal.PieceData == nullptr) continue;
        const int progress = i < view.progress.size() ? view.progress[i] : 0;
        // Progress past the amount earns nothing: 7 of 5 still gives 5000, so only open goals can
        // raise this term.
        weight += 1000.0 * std::min(progress, goal.Amount);
        if (progress >= goal.Amount) continue;
        if (goal.PieceData->Id == PieceId::ball) {
            levelsLeft.push_back(GoalLevel(goal));
        } else if (goal.PieceData->Id == PieceId::chain) {
            chainsLeft = true;
        } else {
            kindsLeft.insert(goal.PieceData->Id);
        }
    }
    int balls = 0;
    std::set<int> ballLevels;
    for (const PieceView& piece : view.pieces) {
        if (piece.kind == PieceId::ball) {
            ++balls;
            ballLevels.insert(piece.level);
            continue;
        }
        if (kindsLeft.contains(piece.kind)) weight -= 100.0 * HitsLeft(piece);
        // This adds to the line above: a level-0 rock of health 2 that is itself wanted costs 100
        // * 3, and 30 * 3 more while a chain goal is open, 390 in all.
        if (chainsLeft && piece.kind != PieceId::chain && piece.level == 0) weight -= 30.0 * HitsLeft(piece);
        if (piece.kind == PieceId::ball_eater && kindsLeft.contains(PieceId::ball_eater)) levelsLeft.push_back(piece.level);
    }
    // Balls grown towards a level still asked for: each ball counts by how close it is.
    for (const int wanted : levelsLeft) {
        double grown = 0.0;
        for (const PieceView& piece : view.pieces) {
            if (piece.kind != PieceId::ball || piece.level > wanted) continue;
            // A ball one level short counts a third, two short a ninth. For level 5, balls of 5, 4
            // and 3 give 1 + 1/3 + 1/9, about 1.44, so 433 points; the cap of 3 holds the term at
            // 900, below the 1000 of one goal step.
            grown += std::pow(3.0, piece.level - wanted);
        }
        weight += 300.0 * std::min(grown, 3.0);
    }
    // Balls lying where a merge would burst a piece still to destroy: more when the next drop can merge.
    for (const PieceView& ball : view.pieces) {
        for (const size_t hit : ball.inBurst) {
            const PieceView& piece = view.pieces[hit];
            const bool wanted = kindsLeft.contains(piece.kind) || (chainsLeft && piece.kind != PieceId::chain) ||
                                piece.overlayHealth > 0;
            if (!wanted) continue;
            weight += 25.0;
            if (ball.level == view.waitingBall) weight += 25.0;
        }
    }
    // A ball that can set off a goal ball, a dynamite or a firework of its level.
    for (const PieceView& piece : view.pieces) {
        const bool leveledTarget = piece.kind == PieceId::goal || piece.kind == PieceId::dynamite || piece.kind == PieceId::firework;
        if (leveledTarget && kindsLeft.contains(piece.kind) && ballLevels.contains(piece.level)) weight += 20.0;
    }
    return weight - 3.0 * balls;
}

BotResult LevelBot::Play(std::shared_ptr<const Pegfall::LevelData> level, const BotOptions& options) {
    BotResult result;
    if (level == nullptr) {
        result.broken = true;
        return result;
    }
    std::shared_ptr<const Pegfall::LevelData> played = level;
    if (options.movesOverride > 0) {
        auto copy = std::make_shared<Pegfall::LevelData>(*level);
        copy->TotalMoves = options.movesOverride;
        played = copy;
    }
    const bool fork = CanFork();
    if (!fork) result.failure = "the process has more than one thread, so its runs cannot be forked";
    for (const uint32_t seed : options.seeds) {
        LevelRun run;
        BotResult attempt;
        attempt.seed = seed;
        if (!run.Start(played, seed)) {
            result.broken = true;
            result.errors.insert(result.errors.end(), run.Errors().begin(), run.Errors().end());
            return result;
        }
        const std::vector<float> xs = Grid(run, options.grid);
        // Without fork no drop is made: each seed ends with an empty drop list, and failure says
        // why.
        while (fork && run.State() == RunState::Playing && run.MovesLeft() > 0) {
            const std::vector<double> weights = WeighAll(run, xs, options.jobs, result.failure);
            size_t best = 0;
            for (size_t i = 1; i < weights.size(); ++i) {
                // Ties go to the drop nearer the middle.
                const bool nearer = std::fabs(xs[i]) < std::fabs(xs[best]);
                if (weights[i] > weights[best] || (weights[i] == weights[best] && nearer)) best = i;
            }
            if (std::getenv("LEVELBOT_TRACE") != nullptr) {
                std::fprintf(stderr, "seed %u move %d:", seed, run.MovesUsed() + 1);
                for (size_t i = 0; i < weights.size(); ++i) std::fprintf(stderr, " %.1f", weights[i]);
                std::fprintf(stderr, " -> x %.2f ball %d\n", static_cast<double>(xs[best]), run.WaitingBall());
            }
            if (!run.Drop(xs[best])) break;
            attempt.drops.push_back(xs[best]);
        }
        attempt.won = run.State() == RunState::Won;
        attempt.movesUsed = run.MovesUsed();
        attempt.movesLeft = run.MovesLeft();
        attempt.progress = run.View().progress;
        result.errors.insert(result.errors.end(), run.Errors().begin(), run.Errors().end());
        // The attempt is about to replace the result, so it takes over the errors and the failure
        // gathered across the seeds so far.
        attempt.errors = result.errors;
        attempt.failure = result.failure;
        result = attempt;
        if (result.won) break;
    }
    return result;
}

}  // namespace PegfallLevels

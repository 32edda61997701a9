/*
 * Draws campaign levels at random but repeatably, fits their move counts to the bot, and writes
 * them and the campaign table as JSON. Generate turns the level number into a difficulty, has Draw
 * build a candidate, and passes it through LevelCheck and, when measuring, LevelBot; a rejected
 * candidate leads to the next attempt. In Draw one stream of random numbers feeds every choice, so
 * the order of the draws is part of the result. Pieces come before chains, chains before goals and
 * goals before the move estimate, since each step reads what the earlier ones left in the level.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/tables/EnumNames.h"
#include "engine/Resources.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelGeometry.h"
#include "tools/levels/LevelWriter.h"

namespace PegfallLevels {
namespace {

using Pegfall::PieceId;

// A small generator of our own (splitmix64), so the files do not hang on a library's distributions.
class Draws {
public:
    explicit Draws(uint64_t seed) : state_(seed) {}

    // The state moves on by a fixed odd step and the output is a scramble of it, so neighbouring
    // seeds still give unrelated values. Changing a constant or a shift here changes the levels
    // drawn from every seed.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < 1.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    // from..to, both included.
    int Range(int from, int to) { return to <= from ? from : from + static_cast<int>(Next() % static_cast<uint64_t>(to - from + 1)); }
    // Takes one value from the stream whatever p is; p of 0 or less is never true and p of 1 or
    // more is always true, because Unit stays below 1.
    bool Chance(float p) { return Unit() < p; }
    // The list must not be empty, as its size is the divisor. The result is a reference into the
    // list, so a caller that passes a temporary has to copy the item within the same expression.
    template <class T>
    const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Next() % items.size())]; }

private:
    uint64_t state_;
};

// Gives each attempt of each level its own stream: the seed fills the upper half and the two
// products spread number and attempt over the bits. A retry therefore differs from the draw before
// it even at the same difficulty, and one level can be drawn again without drawing those before
// it.
uint64_t Mix(uint32_t seed, int number, int attempt) {
    return (uint64_t{seed} << 32) ^ (static_cast<uint64_t>(number) * uint64_t{0x100000001B3}) ^
           (static_cast<uint64_t>(attempt) * uint64_t{0xC2B2AE3D27D4EB4F});
}

enum class Outline { Full, Pyramid, Funnel, Sides, Middle, Bands, Low };
// Draw picks by position in this list, so adding, removing or reordering entries changes the
// levels that existing seeds give.
const std::vector<Outline> kOutlines{Outline::Full, Outline::Pyramid, Outline::Funnel, Outline::Sides, Outline::Middle, Outline::Bands, Outline::Low};

struct Board {
    std::string id;
    float half = 3.0f;    // half the inner width
    float bottom = -4.6f; // the lowest row
    float top = 2.6f;     // the highest row (the shooter's ball stays clear above it)
};

// At a difficulty of 0.35 or less the chance is not evaluated and no value is taken from the
// stream; above it, one is taken whichever board results.
Board BoardFor(Draws& draws, float difficulty) {
    // The narrow board comes in now and then once the campaign is under way.
    if (difficulty > 0.35f && draws.Chance(0.25f)) return {"LevelBoard_2", 2.5f, -4.1f, 2.1f};
    return {"LevelBoard_1", 3.0f, -4.6f, 2.6f};
}

// Decides whether a lattice cell belongs to the outline, from its place as a share of the board's
// width and height. Pyramid keeps the full width at the bottom and the middle fifth at the top;
// Funnel keeps only the outer 35% at the bottom and everything at the top.
bool Keeps(Outline shape, float x, float y, const Board& board) {
    const float across = std::fabs(x) / board.half;            // 0 middle .. 1 wall
    const float up = (y - board.bottom) / (board.top - board.bottom);  // 0 bottom .. 1 top
    switch (shape) {
        case Outline::Full: return true;
        case Outline::Pyramid: return across <= 1.0f - up * 0.8f;
        case Outline::Funnel: return across >= 0.65f - up * 0.65f;
        case Outline::Sides: return across >= 0.45f;
        case Outline::Middle: return across <= 0.5f;
        // Splits the height into fifths and keeps the first, third and fifth. On LevelBoard_1 the
        // six rows give up * 5 of about 0, 0.87, 1.74, 2.6, 3.47 and 4.34, so the third and fifth
        // rows drop out.
        case Outline::Bands: return static_cast<int>(std::floor(up * 5.0f)) % 2 == 0;
        case Outline::Low: return up <= 0.55f;
    }
    return true;
}

struct Cell {
    float x = 0.0f;
    float y = 0.0f;
};

// The lattice's cells with x >= 0 (the layout is mirrored), lowest rows first.
std::vector<Cell> Lattice(const Board& board, Outline shape) {
    constexpr float kRowStep = 1.25f;
    constexpr float kColumnStep = 1.3f;
    std::vector<Cell> cells;
    int row = 0;
    // The small tolerance keeps a row that should land exactly on the top from being lost to
    // rounding in the repeated addition. From -4.6 to 2.6 the rows run up to 1.65, since the next
    // would be 2.9.
    for (float y = board.bottom; y <= board.top + 1e-3f; y += kRowStep, ++row) {
        // Odd rows shift by half a column, which staggers the pieces. With a half width of 3 the
        // even rows have x = 0 and 1.3, the odd ones 0.65 and 1.95; only even rows have a cell on
        // the centre line.
        const float offset = row % 2 == 0 ? 0.0f : kColumnStep * 0.5f;
        for (float x = offset; x <= board.half - 0.55f; x += kColumnStep)
            if (Keeps(shape, x, y, board)) cells.push_back({x, y});
    }
    return cells;
}

// An element the rules do not introduce has no positive level here and counts as not available,
// however high the number.
bool Introduced(const CampaignRules& rules, const std::string& element, int number) {
    const int first = rules.IntroductionOf(element);
    return first > 0 && first <= number;
}

std::string Name(PieceId kind) {
    return Nimbo::DataTableSystem::EnumName(kind);
}

template <class Record>
std::shared_ptr<Pegfall::PieceData> Leveled(int level) {
    auto record = std::make_shared<Record>();
    record->Level = level;
    return record;
}

// Builds a bare piece of the kind. The level is used only by the ball, the leveled kinds and the
// eater, where it is the ball level to eat; the others ignore it. A kind without a case becomes a
// box, so a new placeable kind needs a case here, or Clone would mirror it as a box.
std::shared_ptr<Pegfall::PieceData> Make(PieceId kind, int level) {
    std::shared_ptr<Pegfall::PieceData> piece;
    switch (kind) {
        case PieceId::ball: piece = Pegfall::BallPieceData::Create(level); break;
        case PieceId::goal: piece = Leveled<Pegfall::GoalPieceData>(level); break;
        case PieceId::dynamite: piece = Leveled<Pegfall::DynamitePieceData>(level); break;
        case PieceId::firework: piece = Leveled<Pegfall::FireworkPieceData>(level); break;
        case PieceId::ball_eater: {
            auto eater = std::make_shared<Pegfall::BallEaterPieceData>();
            eater->BallLevelToEat = level;
            piece = eater;
            break;
        }
        case PieceId::barrel: piece = std::make_shared<Pegfall::BarrelPieceData>(); break;
        case PieceId::wall: piece = std::make_shared<Pegfall::WallPieceData>(); break;
        case PieceId::rock: piece = std::make_shared<Pegfall::RockPieceData>(); break;
        default: piece = std::make_shared<Pegfall::BoxPieceData>(); break;
    }
    return piece;
}

int MaxHealth(PieceId kind) {
    switch (kind) {
        case PieceId::box:
        case PieceId::barrel: return 3;
        case PieceId::wall: return 4;
        case PieceId::rock: return 3;
        default: return 1;
    }
}

bool HasHealth(PieceId kind) {
    return MaxHealth(kind) > 1;
}

// A goal's piece: the kind alone, or the ball level for the leveled kinds.
std::shared_ptr<const Pegfall::PieceData> GoalPiece(PieceId kind, int level) {
    std::shared_ptr<Pegfall::PieceData> piece = Make(kind, std::max(1, level));
    piece->Position = {};
    return piece;
}

// Adds pieces to the level while keeping the shapes already placed, so each new piece is tested
// against them. It holds references to the board and the level, which must outlive it. Pieces
// pushed straight into the level, as the chains are, are unknown to its overlap tests.
class Layout {
public:
    Layout(const Board& board, Pegfall::LevelData& level) : board_(board), level_(level) {}

    // Places `piece` at (x, y) and at (-x, y) unless x is 0; false when a copy does not fit.
    bool PlacePair(const std::shared_ptr<Pegfall::PieceData>& piece, float x, float y) {
        std::vector<std::shared_ptr<Pegfall::PieceData>> copies{piece};
        // Cell heights are half a unit below the piece's own position: a cell at y = -4.6 puts the
        // piece at -4.1. Code that looks pieces up by cell, such as the chain step in Draw, has to
        // add the same 0.5.
        piece->Position = {x, y + 0.5f, 0.0f};
        if (std::fabs(x) > 1e-3f) {
            auto mirror = Clone(*piece);
            mirror->Position = {-x, y + 0.5f, 0.0f};
            copies.push_back(mirror);
        }
        std::vector<Shape> shapes;
        for (const auto& copy : copies) {
            const Shape shape = ShapeOf(*copy);
            // A piece without a shape skips the wall and overlap tests and takes up no room for
            // later pieces, but is still added to the level.
            if (!shape.none) {
                if (std::fabs(shape.x) + shape.ExtentX() > board_.half - 0.02f) return false;
                for (const Shape& placed : shapes_)
                    if (Overlap(shape, placed) > -0.06f) return false;
                shapes.push_back(shape);
            }
        }
        // The two copies are not in shapes_ yet, so they are tested against each other here; a
        // wide piece close to the centre line would otherwise run into its own mirror image.
        if (shapes.size() == 2 && Overlap(shapes[0], shapes[1]) > -0.06f) return false;
        // The level is touched only after all tests have passed, so a refused pair leaves neither
        // a lone half nor a used id behind. Ids start at 1, which lets the chain step use 0 for a
        // box it did not find.
        for (auto& copy : copies) {
            copy->NftId = next_++;
            level_.ListPieceData.push_back(copy);
        }
        shapes_.insert(shapes_.end(), shapes.begin(), shapes.end());
        return true;
    }

    // Counts what can be destroyed, not entries in the list: a rock of health 1 counts once and
    // one of health 2 counts twice, for the pieces it breaks into. The goal amounts rest on this.
    int Count(PieceId kind) const {
        int count = 0;
        for (const auto& piece : level_.ListPieceData)
            if (piece->Id == kind) count += kind == PieceId::rock ? 1 << std::max(0, piece->Health - 1) : 1;
        return count;
    }

private:
    // Make restores the type and the level; the fields set afterwards are copied by hand, so a new
    // per-piece setting must be added here too, or the mirrored half will lack it. The overlay is
    // carried over as a pointer, so both halves refer to one overlay object.
    static std::shared_ptr<Pegfall::PieceData> Clone(const Pegfall::PieceData& piece) {
        std::shared_ptr<Pegfall::PieceData> copy = Make(piece.Id, BallLevelOf(piece));
        copy->Health = piece.Health;
        copy->Size = piece.Size;
        copy->EulerAngles = piece.EulerAngles;
        copy->OverlayData = piece.OverlayData;
        return copy;
    }

    const Board& board_;
    Pegfall::LevelData& level_;
    std::vector<Shape> shapes_;
    int next_ = 1;
};

// Hits the bot needs, roughly, to clear what the goals ask for: the basis of the moves when the bot does
// not measure them.
int GoalMoves(const Pegfall::LevelData& level) {
    double moves = 0.0;
    for (const Pegfall::GoalData& goal : level.ListGoalData) {
        const PieceId kind = goal.PieceData->Id;
        if (kind == PieceId::ball) {
            moves += goal.Amount * std::ldexp(1.0, BallLevelOf(*goal.PieceData) - 2);
            continue;
        }
        for (const auto& piece : level.ListPieceData)
            if (piece->Id == kind) moves += piece->Health + (piece->OverlayData != nullptr ? piece->OverlayData->Health : 0);
    }
    return static_cast<int>(std::ceil(moves * 0.8)) + 6;
}

}  // namespace

float LevelGenerator::Difficulty(int number, const CampaignRules& rules) {
    const CurveRules& curve = rules.curve;
    const float along = static_cast<float>(std::max(0, number - rules.handMade - 1));
    const float base = curve.end - (curve.end - curve.start) * std::exp(-along / std::max(1.0f, curve.span));
    float wave = 0.0f;
    if (!curve.wave.empty()) wave = curve.wave[static_cast<size_t>(number - 1) % curve.wave.size()];
    return std::clamp(base + wave, 0.0f, 1.0f);
}

// The same arguments and rules give the same level. A new draw anywhere in the body shifts all the
// later ones, and so does a condition that skips one. The result is only a candidate: whether it
// can be won is not tested here.
std::shared_ptr<Pegfall::LevelData> LevelGenerator::Draw(int number, float difficulty, uint32_t seed, int attempt,
                                                         const CampaignRules& rules) {
    Draws draws(Mix(seed, number, attempt));
    auto level = std::make_shared<Pegfall::LevelData>();
    const Board board = BoardFor(draws, difficulty);
    level->BoardId = board.id;

    // What this level may hold: the kinds its place in the campaign has introduced.
    const std::vector<PieceId> destroyable{PieceId::box, PieceId::barrel, PieceId::wall, PieceId::rock,
                                           PieceId::goal, PieceId::dynamite, PieceId::firework, PieceId::ball_eater};
    std::vector<PieceId> kinds;
    for (const PieceId kind : destroyable)
        if (Introduced(rules, Name(kind), number)) kinds.push_back(kind);
    if (kinds.empty()) kinds.push_back(PieceId::box);
    const bool ice = Introduced(rules, "ice", number);
    const bool chains = Introduced(rules, "chain", number);
    // Unlike the other elements, balls are also allowed when the rules have no introduction for
    // them.
    const bool balls = Introduced(rules, "ball", number) || rules.IntroductionOf("ball") == 0;

    // Goals: one, two or three kinds (or a ball to make), the rest of the board obstacles.
    const int goalCount = difficulty < 0.3f ? 1 : difficulty < 0.65f ? 2 : 3;
    std::vector<PieceId> goalKinds;
    std::vector<PieceId> pool = kinds;
    // Kinds are taken out of the pool as they are chosen, so no kind is asked for twice; when
    // fewer kinds are introduced than goals wanted, the level gets fewer.
    while (static_cast<int>(goalKinds.size()) < goalCount && !pool.empty()) {
        const size_t at = static_cast<size_t>(draws.Next() % pool.size());
        goalKinds.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const bool ballGoal = balls && goalCount >= 2 && draws.Chance(0.3f + difficulty * 0.3f);
    // The ball goal takes the place of the last kind, which keeps the total at goalCount. A lone
    // kind stays, so that the lattice still has a goal kind to favour.
    if (ballGoal && goalKinds.size() > 1) goalKinds.pop_back();
    const bool chainGoal = chains && draws.Chance(0.5f);

    const Outline shape = draws.Pick(kOutlines);
    std::vector<Cell> cells = Lattice(board, shape);
    // Fewer cells in use early; nearly all of them late.
    const float fill = 0.45f + 0.45f * difficulty;
    // Health tops out at 1 below a difficulty of about 0.385, at 2 up to about 0.77 and at 3
    // beyond that.
    const int maxHealth = 1 + static_cast<int>(difficulty * 2.6f);
    const int leveledTop = std::clamp(1 + static_cast<int>(difficulty * 3.0f), 1, 3);

    Layout layout(board, *level);
    // Rocks are held to 2, below their maximum of 3, because each further point of health doubles
    // the pieces to destroy.
    auto health = [&](PieceId kind) {
        if (!HasHealth(kind)) return 1;
        return std::clamp(draws.Range(1, maxHealth), 1, kind == PieceId::rock ? 2 : MaxHealth(kind));
    };
    // With leveledTop running from 1 to 3, eaters want a ball of level 2..3 at the easy end and
    // 2..5 at the hard end. The 0 for the other kinds is ignored by Make.
    auto leveled = [&](PieceId kind) {
        if (kind == PieceId::ball_eater) return draws.Range(2, std::min(5, 2 + leveledTop));
        if (kind == PieceId::goal || kind == PieceId::dynamite || kind == PieceId::firework) return draws.Range(1, leveledTop);
        return 0;
    };
    std::vector<std::pair<float, float>> chainRows;  // rows that hold a mirrored pair of boxes, for chains
    for (const Cell& cell : cells) {
        if (!draws.Chance(fill)) continue;
        // Goal kinds take most of the lattice; eaters and the leveled kinds stay few.
        PieceId kind = goalKinds.empty() || draws.Chance(0.3f) ? draws.Pick(kinds) : draws.Pick(goalKinds);
        // The count is taken before placing and an off-centre cell adds two, so with one eater on
        // the board a pair can still bring it to three.
        if ((kind == PieceId::ball_eater && layout.Count(PieceId::ball_eater) >= 2) ||
            (kind == PieceId::firework && layout.Count(PieceId::firework) >= 4) ||
            (kind == PieceId::dynamite && layout.Count(PieceId::dynamite) >= 4))
            kind = PieceId::box;
        std::shared_ptr<Pegfall::PieceData> piece = Make(kind, leveled(kind));
        piece->Health = health(kind);
        if (ice && (kind == PieceId::box || kind == PieceId::barrel) && draws.Chance(0.15f + 0.25f * difficulty)) {
            auto overlay = std::make_shared<Pegfall::IcePieceOverlayData>();
            overlay->Health = draws.Range(1, std::min(3, maxHealth));
            piece->OverlayData = overlay;
        }
        // Lattice columns are at 0 or at least 0.65 out, so this leaves walls on the centre line
        // only. The cell stays empty, and the values already drawn for the piece are spent.
        if (kind == PieceId::wall && cell.x > 0.1f) continue;  // walls only across the middle
        const bool placed = layout.PlacePair(piece, cell.x, cell.y);
        if (placed && kind == PieceId::box && cell.x > 0.6f) chainRows.emplace_back(cell.x, cell.y);
    }
    // A few balls on the board to merge with, from the level the balls are introduced.
    if (balls) {
        const int loose = draws.Range(0, 2);
        for (int i = 0; i < loose; ++i) {
            // The cell is copied, since Pick returns a reference into a lattice that is gone after
            // this statement. A ball that does not fit is dropped without another try, and one off
            // the centre line brings its mirror image.
            const Cell cell = draws.Pick(Lattice(board, Outline::Full));
            (void)layout.PlacePair(Make(PieceId::ball, draws.Range(1, 2)), cell.x, cell.y);
        }
    }
    // Chains across pairs of boxes.
    int chainCount = 0;
    if (chains && !chainRows.empty()) {
        const int wanted = draws.Range(1, std::min<int>(2, static_cast<int>(chainRows.size())));
        for (int i = 0; i < wanted; ++i) {
            // Rows are drawn with replacement, so the same pair can come up twice; the second time
            // it is found taken and skipped, and the level ends up with fewer chains than wanted.
            const auto [x, y] = chainRows[static_cast<size_t>(draws.Next() % chainRows.size())];
            int left = 0;
            int right = 0;
            for (const auto& piece : level->ListPieceData) {
                // Finds the two boxes by position, as chainRows keeps only cells. For the cell
                // (1.3, -2.1) they are the boxes at (-1.3, -1.6) and (1.3, -1.6), and their ids
                // become the chain's anchors.
                if (piece->Id != PieceId::box || std::fabs(piece->Position.y - (y + 0.5f)) > 1e-3f) continue;
                if (std::fabs(piece->Position.x + x) < 1e-3f) left = piece->NftId;
                if (std::fabs(piece->Position.x - x) < 1e-3f) right = piece->NftId;
            }
            bool taken = false;
            for (const auto& piece : level->ListPieceData) {
                const auto* chain = dynamic_cast<const Pegfall::ChainPieceData*>(piece.get());
                taken = taken || (chain != nullptr && chain->Anchor1NftId == left);
            }
            if (left == 0 || right == 0 || taken) continue;
            auto chain = std::make_shared<Pegfall::ChainPieceData>();
            chain->Position = {0.0f, y + 0.5f, 0.0f};
            chain->Anchor1NftId = left;
            chain->Anchor2NftId = right;
            chain->Anchor1Pos = {-x, y + 0.5f, 0.0f};
            chain->Anchor2Pos = {x, y + 0.5f, 0.0f};
            // Chains are numbered from 1000 to stay clear of the ids Layout hands out from 1.
            chain->NftId = 1000 + chainCount;
            level->ListPieceData.push_back(chain);
            ++chainCount;
        }
    }
    // A sparse outline with unlucky draws can leave the board bare; one box in the middle keeps
    // the level from being empty.
    if (level->ListPieceData.empty()) (void)layout.PlacePair(Make(PieceId::box, 0), 0.0f, 0.0f);

    // The goals: every piece of each goal kind on the board.
    for (const PieceId kind : goalKinds) {
        const int count = layout.Count(kind);
        // A chosen kind may have found no place on the board; a goal of amount 0 is left out
        // rather than written.
        if (count == 0) continue;
        int goalLevel = 0;
        if (kind == PieceId::goal || kind == PieceId::dynamite || kind == PieceId::firework || kind == PieceId::ball_eater) goalLevel = 1;
        Pegfall::GoalData goal;
        goal.Amount = count;
        goal.PieceData = GoalPiece(kind, goalLevel);
        // A leveled kind's goal (and an eater's) counts its pieces of any level; it names the first one's.
        for (const auto& piece : level->ListPieceData)
            if (piece->Id == kind && goalLevel > 0) {
                goal.PieceData = GoalPiece(kind, BallLevelOf(*piece));
                break;
            }
        level->ListGoalData.push_back(goal);
    }
    if (chainGoal && chainCount > 0) {
        Pegfall::GoalData goal;
        goal.Amount = chainCount;
        goal.PieceData = std::make_shared<Pegfall::ChainPieceData>();
        level->ListGoalData.push_back(goal);
    }
    // Also the fallback when no goal kind ended up on the board, so a level always has at least
    // one goal, even at difficulties that would not ask for a ball.
    if (ballGoal || level->ListGoalData.empty()) {
        Pegfall::GoalData goal;
        // The highest level asked for grows from 4 to 7: at difficulty 0.5 it is 4 + 1 = 5. Balls
        // above level 5 are asked for once only, since each level doubles the cost in GoalMoves.
        const int top = std::clamp(4 + static_cast<int>(difficulty * 3.5f), 4, 7);
        const int ballLevel = draws.Range(4, top);
        goal.Amount = ballLevel <= 5 ? draws.Range(1, 2) : 1;
        goal.PieceData = GoalPiece(PieceId::ball, ballLevel);
        level->ListGoalData.push_back(goal);
    }

    // The shooter: level 1 and 2 balls first, then draws over the first few levels.
    Pegfall::PieceShooterData& shooter = level->ShooterData;
    shooter.BallLevelStart = 1;
    shooter.ListBallLevelManual = {1, 1, 2};
    const int drawn = difficulty < 0.4f ? 3 : 4;
    shooter.ListBallLevelPriority = drawn == 3 ? std::vector<int>{50, 30, 20} : std::vector<int>{40, 30, 20, 10};
    // Must come after the goals and pieces are complete, because GoalMoves reads both. Generate
    // replaces this number when it measures with the bot.
    level->TotalMoves = GoalMoves(*level);
    return level;
}

GeneratedLevel LevelGenerator::Generate(int number, const CampaignRules& rules, const GenerateOptions& options) {
    const uint32_t seed = options.seed.value_or(rules.seed);
    const float difficulty = Difficulty(number, rules);
    GeneratedLevel result;
    result.difficulty = difficulty;
    const int attempts = std::max(1, rules.curve.attempts);
    // A draw the bot cannot win, or only in too many moves, is followed by an easier one; one that is
    // over too soon by another of the same difficulty. After `attempts` draws, as many more of the
    // easiest, the first the bot wins kept.
    float eased = difficulty;
    // With 4 attempts, numbers 0 to 3 start from the wanted difficulty and 4 to 7 use 0. The
    // attempt number goes into the seed, so each pass draws a different level.
    for (int attempt = 0; attempt < 2 * attempts; ++attempt) {
        if (attempt >= attempts) eased = 0.0f;
        std::shared_ptr<Pegfall::LevelData> level = LevelGenerator::Draw(number, eased, seed, attempt, rules);
        std::vector<std::string> problems;
        LevelCheck::Inspect(*level, problems);
        LevelCheck::InspectIntroductions(number, *level, rules, problems);
        // What is measured is the file as the game will read it (its numbers rounded), which must read
        // back without a line from the reader.
        const std::shared_ptr<const Pegfall::LevelData> written = LevelCheck::Read(LevelWriter::Write(*level), problems);
        if (written != nullptr && problems.empty()) LevelCheck::InspectStill(written, 1u, problems);
        // A draw that fails inspection says nothing about being too hard, so the next one keeps
        // the same difficulty.
        if (!problems.empty() || written == nullptr) continue;
        result.data = *written;
        result.attempt = attempt;
        if (!options.measure) return result;
        BotOptions bot = options.bot;
        bot.seeds = {rules.botSeeds.empty() ? 1u : rules.botSeeds.front()};
        // The bot gets at least probeMoves, so that a low estimate does not cut the game short
        // before its real number of moves is known.
        bot.movesOverride = std::max(written->TotalMoves, rules.curve.probeMoves);
        const BotResult played = LevelBot::Play(written, bot);
        // True from the last regular attempt on, through all the easiest ones. From there the
        // limits on too many and too few moves no longer apply and any win without errors is
        // accepted.
        const bool last = attempt + 1 >= attempts;
        if (!played.won || !played.errors.empty() || (!last && played.movesUsed > rules.curve.mostMoves)) {
            eased = std::max(0.0f, eased - 0.08f);
            continue;
        }
        if (!last && played.movesUsed < rules.curve.fewestMoves) continue;
        // The spare share runs from slackEasy at difficulty 0 to slackHard at 1, using the eased
        // difficulty the level was really drawn with. A win in 20 moves with a slack of 0.25 and 2
        // extra moves gives 20 + 5 + 2 = 27.
        const float slack = rules.curve.slackEasy + (rules.curve.slackHard - rules.curve.slackEasy) * eased;
        result.botMoves = played.movesUsed;
        result.data.TotalMoves =
            played.movesUsed + static_cast<int>(std::ceil(static_cast<float>(played.movesUsed) * slack)) + rules.curve.extraMoves;
        return result;
    }
    // No draw passed: the last one with generous moves, for the check to report.
    result.data = *LevelGenerator::Draw(number, 0.0f, seed, 2 * attempts, rules);
    result.data.TotalMoves = std::max(result.data.TotalMoves, rules.curve.probeMoves);
    result.attempt = 2 * attempts;
    return result;
}

// Both the level files and the linkData entries of the table take their name from here, so the two
// stay in step. WriteLevel adds the extension; the table goes without it.
std::string LevelGenerator::FileName(int number) {
    return "Level " + std::to_string(number);
}

std::filesystem::path LevelGenerator::CampaignFolder() {
    return engine::Resources::Root() / CampaignModeSystem::CampaignLevelRow::kLevelDataFolder;
}

bool LevelGenerator::WriteLevel(const std::filesystem::path& folder, int number, const GeneratedLevel& level) {
    std::error_code error;
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed open below. An existing file of the same level is replaced.
    std::filesystem::create_directories(folder, error);
    std::ofstream out(folder / (FileName(number) + ".json"), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << LevelWriter::Write(level.data) << '\n';
    return static_cast<bool>(out);
}

// Rows run from 1 to `levels` in order, with a comma after each but the last, as JSON requires.
// Row 2 reads {"level": 2, "linkData": "Level 2"}; with 0 levels the list is empty.
std::string LevelGenerator::TableText(int levels) {
    std::string text = "{\n  \"rows\": [\n";
    for (int level = 1; level <= levels; ++level) {
        text += "    {\"level\": " + std::to_string(level) + ", \"linkData\": \"" + FileName(level) + "\"}";
        text += level < levels ? ",\n" : "\n";
    }
    text += "  ]\n}\n";
    return text;
}

// Replaces the whole table with one row per level of the rules' length, without looking whether
// the level files exist.
bool LevelGenerator::WriteTable(const CampaignRules& rules) {
    const std::filesystem::path file =
        engine::Resources::Root() / (std::string(CampaignModeSystem::CampaignLevelTable::kMainPath) + ".json");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << TableText(rules.levels);
    return static_cast<bool>(out);
}

}  // namespace PegfallLevels

/*
 * Checks campaign levels and gathers what is wrong as plain sentences. CheckText takes one level
 * through stages that grow costlier: parsing, static checks of tables, shooter, places and goals,
 * the introductions, then short runs of the real scene and finally the bot. The scene is started
 * only while the report still passes, so a level with a known problem is not simulated.
 * InspectTable compares the campaign table with the rules and the files on disk, and CheckCampaign
 * resets the engine for each level before handing its text to CheckText.
 */
#include "tools/levels/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/tables/EnumNames.h"
#include "engine/Engine.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "modes/pegfall/level/LevelDataParser.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "tools/levels/LevelGeometry.h"

namespace PegfallLevels {
namespace {

using Pegfall::PieceId;
using CampaignModeSystem::CampaignLevelRow;
using CampaignModeSystem::CampaignLevelTable;

constexpr float kTouch = 0.02f;           // shapes may touch by this much
constexpr float kShooterClearance = 0.8f;  // a piece's top stays this far below the shooter's ball
constexpr const char* kSkinPrefix = "ball_model_";
constexpr int kSkins = 7;

std::string Name(PieceId kind) {
    return Nimbo::DataTableSystem::EnumName(kind);
}

std::string Describe(size_t index, const Pegfall::PieceData& piece) {
    return "piece " + std::to_string(index + 1) + " (" + Name(piece.Id) + ")";
}

int LevelOf(const Pegfall::PieceData& piece) {
    return BallLevelOf(piece);
}

// Gathers the kinds and ball levels used by pieces, goals and shooter into sets first, so a
// missing row is reported once however many pieces share it. A template is looked for only when
// the row exists, which keeps one cause to one problem.
void InspectRows(const Pegfall::LevelData& level, std::vector<std::string>& problems) {
    const Pegfall::BoardTable::RowRef board = Pegfall::BoardTable::GetRowById(level.BoardId);
    if (board == nullptr) {
        problems.push_back("the board \"" + level.BoardId + "\" has no row in " + std::string(Pegfall::BoardTable::kMainPath));
    } else if (Pegfall::BoardTable::GetTemplate(level.BoardId) == nullptr) {
        problems.push_back("the board \"" + level.BoardId + "\" has no template");
    }
    std::set<PieceId> kinds;
    std::set<int> levels;
    bool overlay = false;
    for (const auto& piece : level.ListPieceData) {
        kinds.insert(piece->Id);
        overlay = overlay || piece->OverlayData != nullptr;
        if (const int ballLevel = LevelOf(*piece); ballLevel > 0) levels.insert(ballLevel);
    }
    for (const Pegfall::GoalData& goal : level.ListGoalData) {
        kinds.insert(goal.PieceData->Id);
        if (const int ballLevel = LevelOf(*goal.PieceData); ballLevel > 0) levels.insert(ballLevel);
    }
    for (const PieceId kind : kinds) {
        if (Pegfall::PieceTable::GetRowById(kind) == nullptr) {
            problems.push_back("the kind " + Name(kind) + " has no row in " + std::string(Pegfall::PieceTable::kMainPath));
        } else if (Pegfall::PieceTable::GetTemplate(kind) == nullptr) {
            problems.push_back("the kind " + Name(kind) + " has no template");
        }
    }
    if (overlay) {
        if (Pegfall::PieceOverlayTable::GetRowById(Pegfall::PieceOverlayId::ice) == nullptr) {
            problems.push_back("the ice overlay has no row in " + std::string(Pegfall::PieceOverlayTable::kMainPath));
        } else if (Pegfall::PieceOverlayTable::GetTemplate(Pegfall::PieceOverlayId::ice) == nullptr) {
            problems.push_back("the ice overlay has no template");
        }
    }
    const Pegfall::PieceShooterData& shooter = level.ShooterData;
    levels.insert(shooter.ListBallLevelManual.begin(), shooter.ListBallLevelManual.end());
    levels.insert(shooter.BallLevelStart);
    // Entry i weighs level i + 1: weights {0, 5, 3} add levels 2 and 3.
    for (size_t i = 0; i < shooter.ListBallLevelPriority.size(); ++i)
        if (shooter.ListBallLevelPriority[i] > 0) levels.insert(static_cast<int>(i) + 1);
    for (const int ballLevel : levels) {
        for (int skin = 1; skin <= kSkins; ++skin) {
            const std::string model = kSkinPrefix + std::to_string(skin);
            if (Pegfall::BallPieceModelTable::GetRowById(model, ballLevel) == nullptr) {
                problems.push_back("the ball " + model + " of level " + std::to_string(ballLevel) + " has no row in " +
                                   std::string(Pegfall::BallPieceModelTable::kMainPath));
                // One missing skin is enough to report this ball level.
                break;
            }
        }
    }
}

void InspectShooter(const Pegfall::LevelData& level, std::vector<std::string>& problems) {
    const Pegfall::PieceShooterData& shooter = level.ShooterData;
    auto real = [](int ballLevel) { return ballLevel >= 1 && ballLevel <= Pegfall::PegfallConst::MaxBallLevel; };
    if (level.TotalMoves < 1) problems.push_back("the level has no moves");
    if (!real(shooter.BallLevelStart)) problems.push_back("the shooter's start level " + std::to_string(shooter.BallLevelStart) + " is no ball level");
    for (const int ball : shooter.ListBallLevelManual)
        if (!real(ball)) problems.push_back("the shooter's first balls hold level " + std::to_string(ball) + ", no ball level");
    // Entry i stands for level i + 1, so a longer list would weigh levels that do not exist; a
    // shorter one just leaves the higher levels out.
    if (shooter.ListBallLevelPriority.size() > static_cast<size_t>(Pegfall::PegfallConst::MaxBallLevel))
        problems.push_back("the shooter weighs levels above " + std::to_string(Pegfall::PegfallConst::MaxBallLevel));
    for (const int weight : shooter.ListBallLevelPriority)
        if (weight < 0) problems.push_back("the shooter has a negative weight");
}

void InspectPlaces(const Pegfall::LevelData& level, std::vector<std::string>& problems) {
    const Pegfall::BoardTable::RowRef row = Pegfall::BoardTable::GetRowById(level.BoardId);
    const Pegfall::BoardLook* board = row != nullptr ? Pegfall::PegfallLook::Current().FindBoard(row->linkTemplate) : nullptr;
    // Without the look there is no size to test against; a missing row is already reported by
    // InspectRows.
    if (board == nullptr) return;
    const float half = board->width * 0.5f;
    const float top = board->shooterY - kShooterClearance;
    // The board is centred on x = 0. Walls and floor forgive kTouch, the top does not. With a
    // width of 10, a piece at x = 4.5 with extent 0.5 reaches 5.0 and fits, while extent 0.6
    // reaches 5.1, past the limit of 5.02.
    auto inside = [&](float x, float y, float ex, float ey) {
        return x - ex >= -half - kTouch && x + ex <= half + kTouch && y - ey >= board->floorY - kTouch && y + ey <= top;
    };
    std::vector<Shape> shapes;
    std::map<int, size_t> byId;
    for (size_t i = 0; i < level.ListPieceData.size(); ++i) {
        const Pegfall::PieceData& piece = *level.ListPieceData[i];
        // Pushed for every piece, even one without a shape, so that shapes and ListPieceData share
        // their indices.
        shapes.push_back(ShapeOf(piece));
        const Shape& shape = shapes.back();
        if (!shape.none && !inside(shape.x, shape.y, shape.ExtentX(), shape.ExtentY()))
            problems.push_back(Describe(i, piece) + " lies outside the board");
        // emplace fails on a number already taken and keeps the first holder. The order of the
        // tests matters: pieces without a number must not enter the map, or they would all seem to
        // share one.
        if (piece.NftId != 0 && piece.NftId != Pegfall::kNoNftId && !byId.emplace(piece.NftId, i).second)
            problems.push_back(Describe(i, piece) + " shares its number " + std::to_string(piece.NftId));
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            if (shapes[i].none || shapes[j].none) continue;
            if (Overlap(shapes[i], shapes[j]) > kTouch)
                problems.push_back(Describe(i, *level.ListPieceData[i]) + " overlaps " + Describe(j, *level.ListPieceData[j]));
        }
    }
    // A separate pass, since a chain may hang on a piece listed after it and byId has to be
    // complete.
    for (size_t i = 0; i < level.ListPieceData.size(); ++i) {
        const auto* chain = dynamic_cast<const Pegfall::ChainPieceData*>(level.ListPieceData[i].get());
        if (chain == nullptr) continue;
        const std::pair<int, engine::Vector3> ends[] = {{chain->Anchor1NftId, chain->Anchor1Pos}, {chain->Anchor2NftId, chain->Anchor2Pos}};
        for (const auto& [id, at] : ends) {
            const auto anchor = byId.find(id);
            if (anchor != byId.end() && level.ListPieceData[anchor->second]->Id == PieceId::chain)
                problems.push_back(Describe(i, *chain) + " hangs on another chain");
            // An end whose number matches no piece is taken as fixed at its position, a bare point
            // with no extent.
            if (anchor == byId.end() && !inside(at.x, at.y, 0.0f, 0.0f))
                problems.push_back(Describe(i, *chain) + " is fixed outside the board");
        }
    }
}

// Chains that go when a piece they hang on goes.
int BreakableChains(const Pegfall::LevelData& level) {
    // Chains are left out, so one that hangs only on another chain does not count as breakable.
    std::set<int> ids;
    for (const auto& piece : level.ListPieceData)
        if (piece->Id != PieceId::chain && piece->NftId != 0) ids.insert(piece->NftId);
    int count = 0;
    for (const auto& piece : level.ListPieceData) {
        const auto* chain = dynamic_cast<const Pegfall::ChainPieceData*>(piece.get());
        if (chain != nullptr && (ids.contains(chain->Anchor1NftId) || ids.contains(chain->Anchor2NftId))) ++count;
    }
    return count;
}

// Sets two supplies against the goals: how many pieces of each kind the board can give up, and
// what all the balls are worth in level-1 balls. Two balls of level n merge into one of level n +
// 1, so a ball is worth 2^(level - 1). The value assumes that every ball can be merged, so passing
// means only that the level is not ruled out; whether it can be won is left to the bot.
void InspectGoals(const Pegfall::LevelData& level, std::vector<std::string>& problems) {
    const int maxLevel = Pegfall::PegfallConst::MaxBallLevel;
    std::map<PieceId, int> supply;
    double value = 0.0;  // what the board's balls and ball-like pieces are worth, in level-1 balls
    for (const auto& piece : level.ListPieceData) {
        // A rock doubles each time it splits: health 3 gives 1 << 2 = 4 final pieces, health 1
        // just one. The clamp keeps the shift between 0 and 20, so neither zero nor a huge health
        // can shift out of range.
        supply[piece->Id] += piece->Id == PieceId::rock ? 1 << std::clamp(piece->Health - 1, 0, 20) : 1;
        const int ballLevel = LevelOf(*piece);
        if (piece->Id == PieceId::ball) value += std::ldexp(1.0, ballLevel - 1);
        // A level-3 piece of these kinds adds 2^3 = 8, twice what a level-3 ball adds.
        if (piece->Id == PieceId::goal || piece->Id == PieceId::dynamite || piece->Id == PieceId::firework) value += std::ldexp(1.0, ballLevel);
        if (piece->Id == PieceId::goal || piece->Id == PieceId::dynamite || piece->Id == PieceId::firework || piece->Id == PieceId::ball_eater) {
            if (ballLevel < 1 || ballLevel > maxLevel || (piece->Id == PieceId::ball_eater && ballLevel < 2))
                problems.push_back("a " + Name(piece->Id) + " of level " + std::to_string(ballLevel) + " can never be set off");
        }
    }
    // Replaces the plain count from the loop above, as a chain goal is fed only by chains that
    // hang on a piece.
    supply[PieceId::chain] = BreakableChains(level);
    // The highest level the shooter can drop, from its start, manual and weighted levels. Every
    // move is valued at it, which keeps the estimate at or above what the draws give: 20 moves
    // with a top of 3 add 20 * 4 = 80.
    int shooterTop = std::max(1, level.ShooterData.BallLevelStart);
    for (const int ball : level.ShooterData.ListBallLevelManual) shooterTop = std::max(shooterTop, ball);
    for (size_t i = 0; i < level.ShooterData.ListBallLevelPriority.size(); ++i)
        if (level.ShooterData.ListBallLevelPriority[i] > 0) shooterTop = std::max(shooterTop, static_cast<int>(i) + 1);
    value += std::max(0, level.TotalMoves) * std::ldexp(1.0, std::min(shooterTop, maxLevel) - 1);
    double asked = 0.0;
    for (size_t i = 0; i < level.ListGoalData.size(); ++i) {
        const Pegfall::GoalData& goal = level.ListGoalData[i];
        const PieceId kind = goal.PieceData->Id;
        const std::string what = "goal " + std::to_string(i + 1) + " (" + std::to_string(goal.Amount) + " " + Name(kind) + ")";
        if (goal.Amount < 1) {
            problems.push_back(what + " asks for nothing");
        } else if (kind == PieceId::ball) {
            const int wanted = LevelOf(*goal.PieceData);
            if (wanted < 2 || wanted > maxLevel) {
                problems.push_back(what + " asks for balls of level " + std::to_string(wanted) + ", which merges never make");
            } else {
                // Three balls of level 5 ask for 3 * 16 = 48. All ball goals draw on one pool, so
                // their sum is compared after the loop.
                asked += goal.Amount * std::ldexp(1.0, wanted - 1);
            }
        } else if (supply[kind] < goal.Amount) {
            problems.push_back(what + " asks for more than the board holds (" + std::to_string(supply[kind]) + ")");
        }
    }
    if (asked > value) problems.push_back("the balls the goals ask for cannot be made within the moves");
}

// Goal kinds count as well, so a goal that names a kind before its introduction is caught even
// with none on the board.
std::set<std::string> ElementsOf(const Pegfall::LevelData& level) {
    std::set<std::string> elements;
    for (const auto& piece : level.ListPieceData) {
        elements.insert(Name(piece->Id));
        if (piece->OverlayData != nullptr) elements.insert("ice");
    }
    for (const Pegfall::GoalData& goal : level.ListGoalData) elements.insert(Name(goal.PieceData->Id));
    return elements;
}

bool IsKindName(const std::string& element) {
    for (const auto& entry : Nimbo::DataTableSystem::kEnumNames<PieceId>.entries)
        if (entry.name == element) return true;
    return false;
}

bool IsBooster(const std::string& element) {
    return element == "hammer" || element == "upgrade" || element == "biggest_ball" || element == "reroll";
}

// The targets the guided boosters look for, alive in a run of the level that has just begun.
void InspectTutorialTargets(int number, const std::shared_ptr<const Pegfall::LevelData>& level, const CampaignRules& rules,
                            std::vector<std::string>& problems) {
    // The number passed in is above 0, so a booster the rules do not name (0) never matches and no
    // run is started for it.
    const bool hammer = rules.IntroductionOf("hammer") == number;
    const bool upgrade = rules.IntroductionOf("upgrade") == number;
    if (!hammer && !upgrade) return;
    LevelRun run;
    // Uses the bot's first seed, or 1 when the rules have none. A level the scene refuses is left
    // to the bot, which reports it.
    if (!run.Start(level, rules.botSeeds.empty() ? 1u : rules.botSeeds.front())) return;
    if (hammer && !run.IsPieceAlive(rules.hammerPiece))
        problems.push_back("the guided hammer finds no piece " + std::to_string(rules.hammerPiece) + " once play begins");
    if (upgrade && !run.IsBallAlive(rules.upgradeBallLevel))
        problems.push_back("the guided upgrade finds no ball of level " + std::to_string(rules.upgradeBallLevel) + " once play begins");
}

std::string SeedList(const std::vector<uint32_t>& seeds) {
    std::string text;
    for (const uint32_t seed : seeds) text += (text.empty() ? "" : ", ") + std::to_string(seed);
    return text;
}

}  // namespace

// Any line the parser logs, of whatever kind, becomes a problem even if a level still comes out,
// so the caller has to test both the pointer and the problems. The capture must exist before Parse
// runs.
std::shared_ptr<const Pegfall::LevelData> LevelCheck::Read(std::string_view text, std::vector<std::string>& problems) {
    const engine::LogCapture log;
    std::shared_ptr<const Pegfall::LevelData> level = Pegfall::LevelDataParser::Parse(text);
    for (const std::string& line : log.Texts()) problems.push_back("the reader logs \"" + line + "\"");
    if (level == nullptr && log.Texts().empty()) problems.push_back("the text is no level");
    return level;
}

// One capture spans all four checks, because their table lookups can log errors of their own;
// those are added last. The pieces and the goals' PieceData must not be null, as the checks follow
// these pointers untested.
void LevelCheck::Inspect(const Pegfall::LevelData& level, std::vector<std::string>& problems) {
    const engine::LogCapture log;
    InspectRows(level, problems);
    InspectShooter(level, problems);
    InspectPlaces(level, problems);
    InspectGoals(level, problems);
    for (const std::string& line : log.Texts(engine::LogKind::Error)) problems.push_back("the catalogues log \"" + line + "\"");
}

void LevelCheck::InspectIntroductions(int number, const Pegfall::LevelData& level, const CampaignRules& rules,
                                      std::vector<std::string>& problems) {
    const std::set<std::string> elements = ElementsOf(level);
    for (const std::string& element : elements) {
        // With an element introduced on level 12, finding it on level 9 is a problem (12 > 9). One
        // the rules do not name gives 0 and passes on every level.
        const int first = rules.IntroductionOf(element);
        if (first > number) problems.push_back(element + " appears before level " + std::to_string(first) + ", which introduces it");
    }
    for (const Introduction& introduction : rules.introductions) {
        if (introduction.level != number) continue;
        const std::string& element = introduction.element;
        if (!IsBooster(element)) {
            // A goal does not count here, unlike in ElementsOf: the element itself has to be on
            // the board, for ice as an overlay on some piece.
            bool placed = false;
            for (const auto& piece : level.ListPieceData)
                placed = placed || Name(piece->Id) == element || (element == "ice" && piece->OverlayData != nullptr);
            if (!placed) problems.push_back("the level introduces " + element + " but holds none");
            continue;
        }
        // Looks at the level as written: a numbered piece other than a chain for the hammer, a
        // ball of the set level for the upgrade, any ball for the rest. InspectTutorialTargets
        // later asks the first two of a started run, where the target may be gone.
        bool found = false;
        for (const auto& piece : level.ListPieceData) {
            if (element == "hammer") found = found || (piece->NftId == rules.hammerPiece && piece->Id != PieceId::chain);
            else if (element == "upgrade") found = found || (piece->Id == PieceId::ball && LevelOf(*piece) == rules.upgradeBallLevel);
            else found = found || piece->Id == PieceId::ball;
        }
        if (!found) {
            if (element == "hammer") problems.push_back("the hammer's tutorial level holds no piece " + std::to_string(rules.hammerPiece) + " to hit");
            else if (element == "upgrade") problems.push_back("the upgrade's tutorial level holds no ball of level " + std::to_string(rules.upgradeBallLevel));
            else problems.push_back("the " + element + " booster's first level holds no ball for it");
        }
    }
}

// Runs the board for a second without a drop and reports the pieces lost by then. The condition
// handed to RunUntil never turns true, so the time limit ends the wait. With 40 pieces listed and
// 38 still placed, it reports 2.
void LevelCheck::InspectStill(const std::shared_ptr<const Pegfall::LevelData>& level, uint32_t seed,
                              std::vector<std::string>& problems) {
    constexpr double kStillSeconds = 1.0;
    LevelRun run;
    if (!run.Start(level, seed)) return;  // the bot reports a level the scene refuses
    (void)run.RunUntil([] { return false; }, kStillSeconds);
    const size_t placed = run.PlacedPieces();
    // Compared before subtracting, since both counts are unsigned and the difference would wrap.
    if (placed < level->ListPieceData.size())
        problems.push_back(std::to_string(level->ListPieceData.size() - placed) + " of its pieces go before the first drop");
}

// A number of 0 or less stands for a level outside the campaign and skips the introductions and
// the tutorial targets. An existing engine is reused, so a caller who needs a fresh one resets it
// first, as CheckCampaign does.
LevelReport LevelCheck::CheckText(int number, std::string_view text, const CampaignRules& rules, const CheckOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    LevelReport report;
    report.level = number;
    if (!engine::Engine::Exists()) engine::Engine::Reset(LevelRun::Config());
    const std::shared_ptr<const Pegfall::LevelData> level = Read(text, report.problems);
    if (level != nullptr) {
        Inspect(*level, report.problems);
        if (number > 0) InspectIntroductions(number, *level, rules, report.problems);
        // This starts a real scene, so it waits until the static checks found nothing; a problem
        // found here in turn keeps the bot from playing.
        if (report.Passed()) InspectStill(level, rules.botSeeds.empty() ? 1u : rules.botSeeds.front(), report.problems);
    }
    if (level != nullptr && report.Passed() && options.play) {
        if (number > 0) InspectTutorialTargets(number, level, rules, report.problems);
        BotOptions bot = options.bot;
        // The rules' seeds win; those in the options are used only when the rules have none.
        if (!rules.botSeeds.empty()) bot.seeds = rules.botSeeds;
        report.bot = LevelBot::Play(level, bot);
        report.played = true;
        // Errors count even on a level the bot wins, and they come from every seed it tried.
        for (const std::string& line : report.bot.errors) report.problems.push_back("the game logs \"" + line + "\" while it is played");
        if (report.bot.broken) {
            report.problems.push_back("the puzzle scene refuses it");
        } else if (!report.bot.won) {
            std::string progress;
            for (size_t i = 0; i < level->ListGoalData.size(); ++i)
                progress += (i == 0 ? "" : ", ") + std::to_string(i < report.bot.progress.size() ? report.bot.progress[i] : 0) + "/" +
                            std::to_string(level->ListGoalData[i].Amount);
            report.problems.push_back("the bot does not win it within its " + std::to_string(level->TotalMoves) + " moves (seeds " +
                                      SeedList(bot.seeds) + "; goals " + progress + ")" +
                                      (report.bot.failure.empty() ? "" : "; " + report.bot.failure));
        }
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

// An unknown number and a missing file both give an empty string. The name is set as soon as the
// row is found, so a report can still name a level whose file cannot be loaded.
std::string LevelCheck::CampaignText(int number, std::string* name) {
    const CampaignLevelTable::RowRef row = CampaignLevelTable::GetRowById(number);
    if (row == nullptr) return {};
    if (name != nullptr) *name = row->linkData;
    const engine::Ref<engine::TextAsset> text = engine::Resources::LoadText(std::string(CampaignLevelRow::kLevelDataFolder) + row->linkData);
    return text != nullptr ? std::string(text->Text()) : std::string();
}

// Checks the campaign as a whole without parsing a level: the table's numbering, its length
// against the rules, the level files in both directions and the introductions.
std::vector<std::string> LevelCheck::InspectTable(const CampaignRules& rules) {
    std::vector<std::string> problems;
    if (!engine::Engine::Exists()) engine::Engine::Reset(LevelRun::Config());
    const engine::LogCapture log;
    const auto& rows = CampaignLevelTable::Rows();
    std::set<std::string> named;
    // Rows must run 1, 2, 3 and so on. One gap shifts the rows after it, so the loop stops at the
    // first instead of reporting them all.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int expected = static_cast<int>(i) + 1;
        if (rows[i]->level != expected) {
            problems.push_back("row " + std::to_string(expected) + " of the campaign table is level " + std::to_string(rows[i]->level));
            break;
        }
        named.insert(rows[i]->linkData + ".json");
    }
    if (static_cast<int>(rows.size()) != rules.levels)
        problems.push_back("the campaign table holds " + std::to_string(rows.size()) + " levels, the rules " + std::to_string(rules.levels));
    if (CampaignLevelTable::MaxLevel() != static_cast<int>(rows.size()))
        problems.push_back("the campaign's last level is " + std::to_string(CampaignLevelTable::MaxLevel()));
    const std::filesystem::path folder = engine::Resources::Root() / CampaignLevelRow::kLevelDataFolder;
    // With an error code a missing folder gives an empty walk instead of an exception, and the
    // loop after it then reports each file as missing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (!named.contains(file)) problems.push_back("the level file \"" + file + "\" belongs to no row");
    }
    for (const std::string& file : named)
        if (!std::filesystem::exists(folder / file)) problems.push_back("the row's level file \"" + file + "\" is missing");
    for (const Introduction& introduction : rules.introductions) {
        const bool known = IsBooster(introduction.element) || introduction.element == "ice" ||
                           IsKindName(introduction.element);
        if (!known) problems.push_back("the rules introduce \"" + introduction.element + "\", which is no element");
        if (introduction.level < 1 || introduction.level > rules.levels)
            problems.push_back("the rules introduce " + introduction.element + " outside the campaign");
    }
    for (const std::string& line : log.Texts(engine::LogKind::Error)) problems.push_back("the campaign table logs \"" + line + "\"");
    return problems;
}

// done may be empty. It is called after each level, before the report is moved into the list, so a
// caller can show progress during a long check.
std::vector<LevelReport> LevelCheck::CheckCampaign(const std::vector<int>& numbers, const CampaignRules& rules,
                                                   const CheckOptions& options,
                                                   const std::function<void(const LevelReport&)>& done) {
    std::vector<LevelReport> reports;
    for (const int number : numbers) {
        // Each level is read in a run of its own, as the game reads it after a scene load.
        engine::Engine::Reset(LevelRun::Config());
        std::string name;
        const std::string text = CampaignText(number, &name);
        LevelReport report;
        if (text.empty()) {
            report.level = number;
            report.problems.push_back("the campaign has no file for it");
        } else {
            report = CheckText(number, text, rules, options);
        }
        // Set after CheckText, whose result replaces the whole report and carries no name.
        report.name = name;
        if (done) done(report);
        reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace PegfallLevels

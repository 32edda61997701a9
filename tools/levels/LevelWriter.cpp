/*
 * Builds the JSON text of a level file from the level data; saving it is left to the caller.
 * Document puts together the shooter, the layout and the goals, with Piece for what stands on the
 * board and GoalPiece for what a goal asks for. Both use the same helpers for layer names and ball
 * values, so a kind is written alike in either place. Fields at their usual value are left out, so
 * a reader has to fill in the same defaults.
 */
#include "tools/levels/LevelWriter.h"

#include <cmath>
#include <numbers>

#include "modes/pegfall/level/LevelDataParser.h"

namespace PegfallLevels {
namespace {

using Pegfall::PieceId;
using runtime::Json;

// Follows every layer's type name, as in "PieceLayerBoxDef, Pieces".
constexpr const char* kQualifier = ", Pieces";

// A number rounded to 1/1000, written as a whole number when it is one.
Json Number(double value) {
    // 1.23456 becomes 1.235 and 2.0004 becomes the whole number 2. A tiny negative such as -0.0002
    // comes out as a plain 0, without its sign. The size limit keeps the cast well inside the
    // 64-bit range.
    const double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e9) return Json(static_cast<int64_t>(rounded));
    return Json(rounded);
}

Json Vector2(double x, double y) {
    Json vector = Json::Array();
    vector.Push(Number(x));
    vector.Push(Number(y));
    return vector;
}

Json Layer(PieceId kind) {
    Json layer = Json::Object();
    layer.Set("$type", LevelWriter::LayerTypeName(kind) + kQualifier);
    return layer;
}

// The file's face value of a ball level: 2^level.
Json BallValue(int level) {
    // Level 0 gives 1 and level 3 gives 8. The shift is done in 64 bits and needs a level from 0
    // to 62.
    Json value = Json::Object();
    value.Set("_pieceValueInScale", Json(int64_t{1} << level));
    return value;
}

// Null for data without a ball level of its own, which makes both callers leave out `_pieceValue`.
const Pegfall::LeveledPieceData* Leveled(const Pegfall::PieceData& piece) {
    return dynamic_cast<const Pegfall::LeveledPieceData*>(&piece);
}

Json Overlay(const Pegfall::PieceOverlayData& overlay) {
    Json layer = Json::Object();
    layer.Set("$type", std::string("PieceLayerIceDef") + kQualifier);
    // A health or size of 1 is not written, here or in Piece, so a missing field means 1.
    if (overlay.Health != 1) layer.Set("_health", Json(overlay.Health));
    if (overlay.Size != 1.0f) layer.Set("_size", Number(overlay.Size));
    return layer;
}

// The ball an eater eats, as its layer names it.
void SetEaten(Json& layer, const Pegfall::PieceData& piece) {
    // Does nothing for the other kinds, so callers need not check first. The file holds a list,
    // written here with one ball.
    if (const auto* eater = dynamic_cast<const Pegfall::BallEaterPieceData*>(&piece)) {
        Json eaten = Json::Array();
        eaten.Push(BallValue(eater->BallLevelToEat));
        layer.Set("_ballsToEat", std::move(eaten));
    }
}

// A goal's piece: its kind and, for the kinds with a ball, the ball's value (an eater's: the ball it eats,
// which the reader reads for every eater); nothing of a place.
Json GoalPiece(const Pegfall::PieceData& piece) {
    Json object = Json::Object();
    if (const Pegfall::LeveledPieceData* leveled = Leveled(piece)) object.Set("_pieceValue", BallValue(leveled->Level));
    Json layers = Json::Array();
    Json layer = Layer(piece.Id);
    // Must come before the layer is moved into the list on the next line.
    SetEaten(layer, piece);
    layers.Push(std::move(layer));
    object.Set("_pieceLayerDefinitions", std::move(layers));
    return object;
}

}  // namespace

// The names cannot be worked out from the kind: a ball is a "Merge" layer and the chain's name
// ends in "V2". A new kind needs its own case, or its layer's type has nothing before the
// qualifier.
std::string LevelWriter::LayerTypeName(PieceId kind) {
    switch (kind) {
        case PieceId::box: return "PieceLayerBoxDef";
        case PieceId::ball: return "PieceLayerMergeDef";
        case PieceId::barrel: return "PieceLayerBarrelDef";
        case PieceId::wall: return "PieceLayerDestructibleBoardWallDef";
        case PieceId::ball_eater: return "PieceLayerBallEaterDef";
        case PieceId::goal: return "PieceLayerGoalDef";
        case PieceId::rock: return "PieceLayerRockDef";
        case PieceId::firework: return "PieceLayerFireworkDef";
        case PieceId::dynamite: return "PieceLayerDynamiteDef";
        case PieceId::chain: return "PieceLayerChainDefV2";
        default: return "";
    }
}

Json LevelWriter::Piece(const Pegfall::PieceData& piece) {
    Json object = Json::Object();
    // The file's y lies half a unit below the level data's, so a piece at y 3.5 is written at 3.
    object.Set("_position", Vector2(piece.Position.x, static_cast<double>(piece.Position.y) - 0.5));
    // Drops whole turns and keeps the sign: 450 becomes 90, 360 becomes 0 and -30 stays. An angle
    // that rounds to 0 at three decimals gets no `_rotation` at all.
    const double angle = std::fmod(static_cast<double>(piece.EulerAngles.z), 360.0);
    if (std::round(angle * 1000.0) != 0.0) {
        // Half the angle in radians, as a quaternion about z needs: 90 degrees gives 0.785, and so
        // 0.707107 for both the sine and the cosine. The order written is x, y, z, w.
        const double half = angle * std::numbers::pi / 360.0;
        Json rotation = Json::Array();
        rotation.Push(Json(0));
        rotation.Push(Json(0));
        // Six decimals and not the three of Number, since an error of 0.0005 in the sine can
        // already turn a piece by about 0.06 degrees.
        rotation.Push(Json(std::round(std::sin(half) * 1e6) / 1e6));
        rotation.Push(Json(std::round(std::cos(half) * 1e6) / 1e6));
        object.Set("_rotation", std::move(rotation));
    }
    // An id of 0 is left out. Chains refer to their two pieces by these ids, so the numbers must
    // go out unchanged.
    if (piece.NftId != 0) object.Set("_id", Json(piece.NftId));
    if (const Pegfall::LeveledPieceData* leveled = Leveled(piece)) object.Set("_pieceValue", BallValue(leveled->Level));
    Json layer = Layer(piece.Id);
    if (piece.Health != 1) layer.Set("_health", Json(piece.Health));
    if (piece.Size != 1.0f) layer.Set("_size", Number(piece.Size));
    SetEaten(layer, piece);
    if (const auto* chain = dynamic_cast<const Pegfall::ChainPieceData*>(&piece)) {
        // The anchors are written as they are, without the half unit taken off `_position`.
        layer.Set("_anchor1Pos", Vector2(chain->Anchor1Pos.x, chain->Anchor1Pos.y));
        layer.Set("_anchor2Pos", Vector2(chain->Anchor2Pos.x, chain->Anchor2Pos.y));
        layer.Set("_anchor1Id", Json(chain->Anchor1NftId));
        layer.Set("_anchor2Id", Json(chain->Anchor2NftId));
    }
    Json layers = Json::Array();
    layers.Push(std::move(layer));
    // The piece's own layer comes first and the ice over it second.
    if (piece.OverlayData != nullptr) layers.Push(Overlay(*piece.OverlayData));
    object.Set("_pieceLayerDefinitions", std::move(layers));
    return object;
}

Json LevelWriter::Document(const Pegfall::LevelData& level) {
    Json shooter = Json::Object();
    shooter.Set("_startTier", Json(level.ShooterData.BallLevelStart));
    Json weights = Json::Array();
    for (const int weight : level.ShooterData.ListBallLevelPriority) weights.Push(Json(weight));
    shooter.Set("_weightsPiecesBag", std::move(weights));
    Json manual = Json::Array();
    for (const int ball : level.ShooterData.ListBallLevelManual) manual.Push(Json(ball));
    shooter.Set("_customSpawnPieces", std::move(manual));

    Json room = Json::Object();
    // The level always gets a single room, named by its board: the id is joined to a fixed folder.
    room.Set("LevelBoardPartPath", "Boards/" + level.BoardId);
    Json rooms = Json::Array();
    rooms.Push(std::move(room));
    Json pieces = Json::Array();
    for (const std::shared_ptr<const Pegfall::PieceData>& piece : level.ListPieceData)
        if (piece != nullptr) pieces.Push(Piece(*piece));
    Json layout = Json::Object();
    layout.Set("_levelRooms", std::move(rooms));
    layout.Set("_pieces", std::move(pieces));

    Json goals = Json::Array();
    for (const Pegfall::GoalData& goal : level.ListGoalData) {
        // A goal without a piece is skipped, which moves the goals after it up one place in the
        // file.
        if (goal.PieceData == nullptr) continue;
        Json object = Json::Object();
        object.Set("_amount", Json(goal.Amount));
        object.Set("_pieceDef", GoalPiece(*goal.PieceData));
        goals.Push(std::move(object));
    }
    Json goalsData = Json::Object();
    goalsData.Set("_goals", std::move(goals));

    Json data = Json::Object();
    data.Set("_availableMoves", Json(level.TotalMoves));
    data.Set("_levelShooterData", std::move(shooter));
    data.Set("_levelLayout", std::move(layout));
    data.Set("_levelGoalsData", std::move(goalsData));
    Json document = Json::Object();
    document.Set("_levelData", std::move(data));
    return document;
}

std::string LevelWriter::Write(const Pegfall::LevelData& level) {
    // The line break ends the file's last line.
    return Document(level).Print() + "\n";
}

}  // namespace PegfallLevels

/*
 * Turns the text of a level file into a LevelData. The "$type" of a layer is looked up in a name
 * table, the kind found there picks a reader, and every piece reader starts with ParseBasic before
 * it adds the fields of its kind. Goals send their piece through the same piece parser, so a kind
 * without a reader is refused in both places. Bad text or a missing level object ends the parse
 * with null, while a refused piece or goal just drops out of its list. No state is kept between
 * calls.
 */
#include "modes/pegfall/level/LevelDataParser.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "data/json/JsonReader.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Pegfall {
namespace {

using runtime::Json;
using R = Nimbo::JsonReader;

// One row of the lookup table. The name views a string literal, which lives as long as the
// program, so a row owns nothing. The table names more kinds than PieceDataParser::Parse has cases
// for: a name listed here is recognized, which does not mean that its piece is built.
struct LayerName {
    std::string_view name;
    PieceId kind;
};

// Layer type names of layer 0.
constexpr std::array<LayerName, 22> kLayerNames{{
    {"PieceLayerBoxDef", PieceId::box},
    {"PieceLayerMergeDef", PieceId::ball},
    {"PieceLayerBarrelDef", PieceId::barrel},
    {"PieceLayerDestructibleBoardWallDef", PieceId::wall},
    {"PieceLayerBallEaterDef", PieceId::ball_eater},
    {"PieceLayerGoalDef", PieceId::goal},
    {"PieceLayerRockDef", PieceId::rock},
    {"PieceLayerSuperStarDef", PieceId::super_star},
    {"PieceLayerCannonDef", PieceId::cannon},
    {"PieceLayerGrassDef", PieceId::grass},
    {"PieceLayerFlowerBoxDef", PieceId::flower_box},
    {"PieceLayerBoxMetalDef", PieceId::box_metal},
    {"PieceLayerBombDef", PieceId::bomb},
    {"PieceLayerFireworkDef", PieceId::firework},
    {"PieceLayerDynamiteDef", PieceId::dynamite},
    {"PieceLayerIceDef", PieceId::ice},
    {"PieceLayerFanDef", PieceId::fan},
    {"PieceLayerYarnBallDef", PieceId::yarn},
    {"PieceLayerStarDef", PieceId::star},
    {"PieceLayerChainDefV2", PieceId::chain},
    {"PieceLayerTrunkDef", PieceId::trunk},
    {"PieceLayerPresentBoxDef", PieceId::present_box},
}};

// The same name stands in kLayerNames. In layer 0 it gives the kind ice, which has no reader, and
// in layer 1 the ice overlay, which has one.
constexpr std::string_view kIceLayer = "PieceLayerIceDef";
constexpr std::string_view kFlowerLayer = "PieceLayerFlowerBoxLeadDef";
// The last power GetLevelByScaleValue tries: 1 << 19 is 524288. It has to stay below 31 for the
// shift to fit in an int.
constexpr int kHighestFileLevel = 19;

// The number of the named member of an object, or item `index` of an array of numbers.
float Component(const Json& node, std::string_view key, size_t index) {
    if (node.IsObject()) return R::LenientFloat(R::LenientMember(node, key));
    return R::LenientFloat(R::LenientItem(node, index));
}

// {"x", "y"} or [x, y]; anything else is zero. z is always 0.
engine::Vector3 Vector2(const Json& node) {
    if (!node.IsObject() && !node.IsArray()) return engine::Vector3::Zero();
    return {Component(node, "x", 0), Component(node, "y", 1), 0.0f};
}

// {"x", "y", "z", "w"} or [x, y, z, w]; anything else is all zeros.
engine::Quaternion Quaternion(const Json& node) {
    if (!node.IsObject() && !node.IsArray()) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {Component(node, "x", 0), Component(node, "y", 1), Component(node, "z", 2), Component(node, "w", 3)};
}

void Error(std::string_view text) {
    engine::Log::Error(text);
}

// "$type" up to its first comma, untrimmed.
std::string_view LayerTypeName(const Json& layer) {
    const std::string_view type = R::LenientText(R::LenientMember(layer, "$type"));
    // Without a comma find gives npos and substr keeps the whole text. "PieceLayerBoxDef, Game"
    // becomes "PieceLayerBoxDef"; a blank before the comma would stay and make the table lookup
    // miss. The result is a view, good only while the text it was cut from exists.
    return type.substr(0, type.find(','));
}

// The rotation about z of a file quaternion, in degrees from 0 to 360.
float ZAngle(const engine::Quaternion& file) {
    // The file's quaternion need not have length 1, so it is scaled to that before the angles are
    // taken. For example (0, 0, 1, 1) has norm 1.414 and becomes (0, 0, 0.707, 0.707), a turn of
    // 90 degrees.
    const float norm = std::sqrt(file.x * file.x + file.y * file.y + file.z * file.z + file.w * file.w);
    // Catches the all-zero quaternion that stands for a missing rotation, before the division.
    // Written as a negation so that a NaN norm, which fails every comparison, also ends here as
    // angle 0.
    if (!(norm > 1e-6f)) return 0.0f;
    const engine::Quaternion unit{file.x / norm, file.y / norm, file.z / norm, file.w / norm};
    return unit.EulerAngles().z;
}

// The fields every kind shares: position raised by 0.5, the z angle, the number, size and health.
void ParseBasic(PieceId id, const Json& pieceObject, const Json& layer0, PieceData& record) {
    // Position, rotation and number come from the piece object, size and health from its layer 0,
    // which is why both nodes are passed in.
    record.Id = id;
    const engine::Vector3 position = Vector2(R::LenientMember(pieceObject, "_position"));
    // A file position of (3, 2) is stored as (3, 2.5, 0).
    record.Position = {position.x, position.y + 0.5f, 0.0f};
    record.EulerAngles = {0.0f, 0.0f, ZAngle(Quaternion(R::LenientMember(pieceObject, "_rotation")))};
    record.NftId = R::LenientInt(R::LenientMember(pieceObject, "_id"));
    // Presence is tested first so that the default of 1 applies just to a missing key; a size or
    // health written as 0 is not replaced by 1.
    record.Size = R::HasMember(layer0, "_size") ? R::LenientFloat(R::LenientMember(layer0, "_size")) : 1.0f;
    record.Health = R::HasMember(layer0, "_health") ? R::LenientInt(R::LenientMember(layer0, "_health")) : 1;
}

// The face value sits two members deep in the owner: a "_pieceValueInScale" of 8 gives level 3.
int BallValueLevel(const Json& owner) {
    return PieceDataParser::GetLevelByScaleValue(R::LenientInt(R::LenientMember(R::LenientMember(owner, "_pieceValue"), "_pieceValueInScale")));
}

// For kinds with no fields of their own to read. Record sets the concrete type behind the returned
// base pointer, and pieces find their data by dynamic_cast, so the type and the id paired in
// PieceDataParser::Parse must belong together.
template <class Record>
std::shared_ptr<PieceData> Plain(PieceId id, const Json& pieceObject, const Json& layer0) {
    auto record = std::make_shared<Record>();
    ParseBasic(id, pieceObject, layer0, *record);
    return record;
}

// For kinds that carry a ball level; Record needs a Level member. The level is read from the piece
// object, not from layer 0.
template <class Record>
std::shared_ptr<PieceData> Leveled(PieceId id, const Json& pieceObject, const Json& layer0) {
    auto record = std::make_shared<Record>();
    ParseBasic(id, pieceObject, layer0, *record);
    record->Level = BallValueLevel(pieceObject);
    return record;
}

std::shared_ptr<PieceData> ParseBallEater(const Json& pieceObject, const Json& layer0) {
    auto record = std::make_shared<BallEaterPieceData>();
    ParseBasic(PieceId::ball_eater, pieceObject, layer0, *record);
    // The first entry of the list alone decides what is eaten. The scale lies directly in the
    // entry, without the "_pieceValue" step that BallValueLevel takes, so an entry with 16 gives
    // level 4.
    const Json& eaten = R::LenientItem(R::LenientMember(layer0, "_ballsToEat"), 0);
    record->BallLevelToEat = PieceDataParser::GetLevelByScaleValue(R::LenientInt(R::LenientMember(eaten, "_pieceValueInScale")));
    return record;
}

std::shared_ptr<PieceData> ParseChain(const Json& pieceObject, const Json& layer0) {
    auto record = std::make_shared<ChainPieceData>();
    ParseBasic(PieceId::chain, pieceObject, layer0, *record);
    // Anchor positions are kept as written, without the 0.5 that ParseBasic adds to the piece's
    // own position.
    record->Anchor1Pos = Vector2(R::LenientMember(layer0, "_anchor1Pos"));
    record->Anchor2Pos = Vector2(R::LenientMember(layer0, "_anchor2Pos"));
    // The two ids are just stored; nothing here checks that a piece with such a number was read.
    record->Anchor1NftId = R::LenientInt(R::LenientMember(layer0, "_anchor1Id"));
    record->Anchor2NftId = R::LenientInt(R::LenientMember(layer0, "_anchor2Id"));
    return record;
}

void ParseShooter(const Json& shooter, PieceShooterData& record) {
    // These numbers are stored as they are, with no conversion through GetLevelByScaleValue: a 3
    // in the file stays 3, where a piece's scale of 8 would become 3.
    record.BallLevelStart = R::LenientInt(R::LenientMember(shooter, "_startTier"));
    record.ListBallLevelPriority = R::LenientIntList(R::LenientMember(shooter, "_weightsPiecesBag"));
    record.ListBallLevelManual = R::LenientIntList(R::LenientMember(shooter, "_customSpawnPieces"));
}

// The text after the last "/" of the first room's board path (all of it without a "/").
std::string BoardIdOf(const Json& layout) {
    const std::string& path = R::LenientText(R::LenientMember(R::LenientItem(R::LenientMember(layout, "_levelRooms"), 0), "LevelBoardPartPath"));
    const size_t slash = path.rfind('/');
    // "Boards/Set/Board_07" gives "Board_07"; a path that ends in "/" gives an empty id.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<LevelData> LevelDataParser::Parse(std::string_view json) {
    std::string reason;
    const std::optional<Json> document = Json::Parse(json, &reason);
    if (!document) {
        Error(engine::Concat({"LevelDataParser: the level file is not valid JSON (", reason, ")"}));
        return nullptr;
    }
    const Json& level = R::LenientMember(*document, "_levelData");
    // One test covers both a missing "_levelData" and one of another kind.
    if (!level.IsObject()) {
        Error("LevelDataParser: the level file has no \"_levelData\" object");
        return nullptr;
    }
    // From here on the result is never null; whatever is refused below costs one list entry at
    // most.
    auto record = std::make_shared<LevelData>();
    record->TotalMoves = R::LenientInt(R::LenientMember(level, "_availableMoves"));
    ParseShooter(R::LenientMember(level, "_levelShooterData"), record->ShooterData);
    const Json& layout = R::LenientMember(level, "_levelLayout");
    for (const Json& piece : R::LenientItems(R::LenientMember(layout, "_pieces"))) {
        // Refused pieces leave no gap, so the list keeps the file's order but may be shorter than
        // "_pieces". An index into one is not an index into the other.
        if (std::shared_ptr<PieceData> data = PieceDataParser::Parse(piece)) record->ListPieceData.push_back(std::move(data));
    }
    for (const Json& goal : R::LenientItems(R::LenientMember(R::LenientMember(level, "_levelGoalsData"), "_goals"))) {
        if (std::optional<GoalData> data = GoalDataParser::Parse(goal)) record->ListGoalData.push_back(std::move(*data));
    }
    record->BoardId = BoardIdOf(layout);
    return record;
}

std::shared_ptr<PieceData> PieceDataParser::Parse(const Json& pieceObject) {
    const Json& layers = R::LenientMember(pieceObject, "_pieceLayerDefinitions");
    // Layer 0 decides whether there is a piece at all, so the overlay is not looked at for a
    // refused kind.
    std::shared_ptr<PieceData> record = Parse(pieceObject, R::LenientItem(layers, 0));
    if (record == nullptr) return nullptr;
    const Json& overlay = R::LenientItem(layers, 1);
    // The null test matters because PieceOverlayIdParser reads an unknown name as ice: without it
    // a piece with a single layer would be given an ice overlay. When the overlay parser itself
    // returns null, the piece is kept without one.
    if (!overlay.IsNull()) record->OverlayData = PieceOverlayDataParser::Parse(overlay);
    return record;
}

std::shared_ptr<PieceData> PieceDataParser::Parse(const Json& pieceObject, const Json& layer0) {
    // A misspelled type name comes back as ball, so such a piece is built as a ball and not
    // dropped.
    const PieceId id = PieceIdParser::ParseFromString(LayerTypeName(layer0));
    switch (id) {
        case PieceId::box: return Plain<BoxPieceData>(id, pieceObject, layer0);
        case PieceId::ball: return Leveled<BallPieceData>(id, pieceObject, layer0);
        case PieceId::barrel: return Plain<BarrelPieceData>(id, pieceObject, layer0);
        case PieceId::wall: return Plain<WallPieceData>(id, pieceObject, layer0);
        case PieceId::ball_eater: return ParseBallEater(pieceObject, layer0);
        case PieceId::goal: return Leveled<GoalPieceData>(id, pieceObject, layer0);
        case PieceId::rock: return Plain<RockPieceData>(id, pieceObject, layer0);
        case PieceId::firework: return Leveled<FireworkPieceData>(id, pieceObject, layer0);
        case PieceId::dynamite: return Leveled<DynamitePieceData>(id, pieceObject, layer0);
        case PieceId::chain: return ParseChain(pieceObject, layer0);
        // Reached by kinds that kLayerNames knows but no case reads, such as cannon or fan. To
        // make one playable, give it a case here with its own record type.
        default: break;
    }
    Error(engine::Concat({"Not code for pieceId: ", Nimbo::DataTableSystem::EnumName(id)}));
    return nullptr;
}

int PieceDataParser::GetLevelByScaleValue(int scaleValue) {
    if (scaleValue == 2) return 1;
    // Tries 4, 8, 16 and so on until one matches: 32 is met at level 5. Values such as 0, 6 or
    // 1048576 match nothing and end in the logged fallback.
    for (int level = 2; level <= kHighestFileLevel; ++level) {
        if (scaleValue == (1 << level)) return level;
    }
    Error("Cannot convert scale to ball level");
    return 1;
}

PieceId PieceIdParser::ParseFromString(std::string_view layerTypeName) {
    for (const LayerName& entry : kLayerNames) {
        // The match is exact and case-sensitive, and the first row that fits wins.
        if (entry.name == layerTypeName) return entry.kind;
    }
    Error(engine::Concat({"Not code for pieceId string: ", layerTypeName}));
    return PieceId::ball;
}

PieceOverlayId PieceOverlayIdParser::ParseFromString(std::string_view layerTypeName) {
    if (layerTypeName == kIceLayer) return PieceOverlayId::ice;
    if (layerTypeName == kFlowerLayer) return PieceOverlayId::flower;
    Error(engine::Concat({"Not code for pieceOverlayId: ", layerTypeName}));
    // As ice has a reader, the caller goes on to build an ice overlay from this layer's own size
    // and health.
    return PieceOverlayId::ice;
}

std::shared_ptr<PieceOverlayData> PieceOverlayDataParser::Parse(const Json& layer) {
    const PieceOverlayId id = PieceOverlayIdParser::ParseFromString(LayerTypeName(layer));
    // Flower is a known name without a reader, so it is refused here; an unknown name has already
    // become ice and passes.
    if (id != PieceOverlayId::ice) {
        Error(engine::Concat({"Not code for pieceOverlayId: ", Nimbo::DataTableSystem::EnumName(id)}));
        return nullptr;
    }
    auto record = std::make_shared<IcePieceOverlayData>();
    record->Id = id;
    record->Size = R::HasMember(layer, "_size") ? R::LenientFloat(R::LenientMember(layer, "_size")) : 1.0f;
    // Same rule as in ParseBasic: 1 stands in for a missing key, not for a written 0.
    record->Health = R::HasMember(layer, "_health") ? R::LenientInt(R::LenientMember(layer, "_health")) : 1;
    return record;
}

std::optional<GoalData> GoalDataParser::Parse(const Json& goalObject) {
    GoalData goal;
    goal.Amount = R::LenientInt(R::LenientMember(goalObject, "_amount"));
    // Caught before the piece parser runs, since that parser reads a type name it does not know as
    // a ball and could turn a goal without a piece into a goal for balls.
    if (!R::HasMember(goalObject, "_pieceDef")) {
        Error("GoalDataJson không có key _pieceDef");
        return std::nullopt;
    }
    goal.PieceData = PieceDataParser::Parse(R::LenientMember(goalObject, "_pieceDef"));
    // Happens for a kind without a reader, such as cannon. Dropping the goal here means that each
    // GoalData handed out has its PieceData set.
    if (goal.PieceData == nullptr) {
        Error("PieceData lấy từ GoalDataJson null");
        return std::nullopt;
    }
    return goal;
}

// Builds a record without a file. Just the id and level are set, the other fields keep their
// initial values, and the level is not checked.
std::shared_ptr<BallPieceData> BallPieceData::Create(int level) {
    auto record = std::make_shared<BallPieceData>();
    record->Id = PieceId::ball;
    record->Level = level;
    return record;
}

// The rock counterpart: health and size are taken as given, with no range check.
std::shared_ptr<RockPieceData> RockPieceData::Create(int health, float size) {
    auto record = std::make_shared<RockPieceData>();
    record->Id = PieceId::rock;
    record->Health = health;
    record->Size = size;
    return record;
}

}  // namespace Pegfall

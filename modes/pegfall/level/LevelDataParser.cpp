#include "modes/pegfall/level/LevelDataParser.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "modes/pegfall/level/LevelJson.h"

namespace Pegfall {
namespace {

using runtime::Json;
namespace J = LevelJson;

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

constexpr std::string_view kIceLayer = "PieceLayerIceDef";
constexpr std::string_view kFlowerLayer = "PieceLayerFlowerBoxLeadDef";
constexpr int kHighestFileLevel = 19;

void Error(std::string_view text) {
    engine::Log::Error(text);
}

// "$type" up to its first comma, untrimmed.
std::string_view LayerTypeName(const Json& layer) {
    const std::string_view type = J::Text(J::Member(layer, "$type"));
    return type.substr(0, type.find(','));
}

// The rotation about z of a file quaternion, in degrees from 0 to 360.
float ZAngle(const engine::Quaternion& file) {
    const float norm = std::sqrt(file.x * file.x + file.y * file.y + file.z * file.z + file.w * file.w);
    if (!(norm > 1e-6f)) return 0.0f;
    const engine::Quaternion unit{file.x / norm, file.y / norm, file.z / norm, file.w / norm};
    return unit.EulerAngles().z;
}

// The fields every kind shares: position raised by 0.5, the z angle, the number, size and health.
void ParseBasic(PieceId id, const Json& pieceObject, const Json& layer0, PieceData& record) {
    record.Id = id;
    const engine::Vector3 position = J::Vector2(J::Member(pieceObject, "_position"));
    record.Position = {position.x, position.y + 0.5f, 0.0f};
    record.EulerAngles = {0.0f, 0.0f, ZAngle(J::Quaternion(J::Member(pieceObject, "_rotation")))};
    record.NftId = J::Int(J::Member(pieceObject, "_id"));
    record.Size = J::Has(layer0, "_size") ? J::Float(J::Member(layer0, "_size")) : 1.0f;
    record.Health = J::Has(layer0, "_health") ? J::Int(J::Member(layer0, "_health")) : 1;
}

int BallValueLevel(const Json& owner) {
    return PieceDataParser::GetLevelByScaleValue(J::Int(J::Member(J::Member(owner, "_pieceValue"), "_pieceValueInScale")));
}

template <class Record>
std::shared_ptr<PieceData> Plain(PieceId id, const Json& pieceObject, const Json& layer0) {
    auto record = std::make_shared<Record>();
    ParseBasic(id, pieceObject, layer0, *record);
    return record;
}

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
    const Json& eaten = J::Item(J::Member(layer0, "_ballsToEat"), 0);
    record->BallLevelToEat = PieceDataParser::GetLevelByScaleValue(J::Int(J::Member(eaten, "_pieceValueInScale")));
    return record;
}

std::shared_ptr<PieceData> ParseChain(const Json& pieceObject, const Json& layer0) {
    auto record = std::make_shared<ChainPieceData>();
    ParseBasic(PieceId::chain, pieceObject, layer0, *record);
    record->Anchor1Pos = J::Vector2(J::Member(layer0, "_anchor1Pos"));
    record->Anchor2Pos = J::Vector2(J::Member(layer0, "_anchor2Pos"));
    record->Anchor1NftId = J::Int(J::Member(layer0, "_anchor1Id"));
    record->Anchor2NftId = J::Int(J::Member(layer0, "_anchor2Id"));
    return record;
}

void ParseShooter(const Json& shooter, PieceShooterData& record) {
    record.BallLevelStart = J::Int(J::Member(shooter, "_startTier"));
    record.ListBallLevelPriority = J::IntList(J::Member(shooter, "_weightsPiecesBag"));
    record.ListBallLevelManual = J::IntList(J::Member(shooter, "_customSpawnPieces"));
}

// The text after the last "/" of the first room's board path (all of it without a "/").
std::string BoardIdOf(const Json& layout) {
    const std::string& path = J::Text(J::Member(J::Item(J::Member(layout, "_levelRooms"), 0), "LevelBoardPartPath"));
    const size_t slash = path.rfind('/');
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
    const Json& level = J::Member(*document, "_levelData");
    if (!level.IsObject()) {
        Error("LevelDataParser: the level file has no \"_levelData\" object");
        return nullptr;
    }
    auto record = std::make_shared<LevelData>();
    record->TotalMoves = J::Int(J::Member(level, "_availableMoves"));
    ParseShooter(J::Member(level, "_levelShooterData"), record->ShooterData);
    const Json& layout = J::Member(level, "_levelLayout");
    for (const Json& piece : J::Items(J::Member(layout, "_pieces"))) {
        if (std::shared_ptr<PieceData> data = PieceDataParser::Parse(piece)) record->ListPieceData.push_back(std::move(data));
    }
    for (const Json& goal : J::Items(J::Member(J::Member(level, "_levelGoalsData"), "_goals"))) {
        if (std::optional<GoalData> data = GoalDataParser::Parse(goal)) record->ListGoalData.push_back(std::move(*data));
    }
    record->BoardId = BoardIdOf(layout);
    return record;
}

std::shared_ptr<PieceData> PieceDataParser::Parse(const Json& pieceObject) {
    const Json& layers = J::Member(pieceObject, "_pieceLayerDefinitions");
    std::shared_ptr<PieceData> record = Parse(pieceObject, J::Item(layers, 0));
    if (record == nullptr) return nullptr;
    const Json& overlay = J::Item(layers, 1);
    if (!overlay.IsNull()) record->OverlayData = PieceOverlayDataParser::Parse(overlay);
    return record;
}

std::shared_ptr<PieceData> PieceDataParser::Parse(const Json& pieceObject, const Json& layer0) {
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
        default: break;
    }
    Error(engine::Concat({"Not code for pieceId: ", Nimbo::DataTableSystem::EnumName(id)}));
    return nullptr;
}

int PieceDataParser::GetLevelByScaleValue(int scaleValue) {
    if (scaleValue == 2) return 1;
    for (int level = 2; level <= kHighestFileLevel; ++level) {
        if (scaleValue == (1 << level)) return level;
    }
    Error("Cannot convert scale to ball level");
    return 1;
}

PieceId PieceIdParser::ParseFromString(std::string_view layerTypeName) {
    for (const LayerName& entry : kLayerNames) {
        if (entry.name == layerTypeName) return entry.kind;
    }
    Error(engine::Concat({"Not code for pieceId string: ", layerTypeName}));
    return PieceId::ball;
}

PieceOverlayId PieceOverlayIdParser::ParseFromString(std::string_view layerTypeName) {
    if (layerTypeName == kIceLayer) return PieceOverlayId::ice;
    if (layerTypeName == kFlowerLayer) return PieceOverlayId::flower;
    Error(engine::Concat({"Not code for pieceOverlayId: ", layerTypeName}));
    return PieceOverlayId::ice;
}

std::shared_ptr<PieceOverlayData> PieceOverlayDataParser::Parse(const Json& layer) {
    const PieceOverlayId id = PieceOverlayIdParser::ParseFromString(LayerTypeName(layer));
    if (id != PieceOverlayId::ice) {
        Error(engine::Concat({"Not code for pieceOverlayId: ", Nimbo::DataTableSystem::EnumName(id)}));
        return nullptr;
    }
    auto record = std::make_shared<IcePieceOverlayData>();
    record->Id = id;
    record->Size = J::Has(layer, "_size") ? J::Float(J::Member(layer, "_size")) : 1.0f;
    record->Health = J::Has(layer, "_health") ? J::Int(J::Member(layer, "_health")) : 1;
    return record;
}

std::optional<GoalData> GoalDataParser::Parse(const Json& goalObject) {
    GoalData goal;
    goal.Amount = J::Int(J::Member(goalObject, "_amount"));
    if (!J::Has(goalObject, "_pieceDef")) {
        Error("GoalDataJson không có key _pieceDef");
        return std::nullopt;
    }
    goal.PieceData = PieceDataParser::Parse(J::Member(goalObject, "_pieceDef"));
    if (goal.PieceData == nullptr) {
        Error("PieceData lấy từ GoalDataJson null");
        return std::nullopt;
    }
    return goal;
}

std::shared_ptr<BallPieceData> BallPieceData::Create(int level) {
    auto record = std::make_shared<BallPieceData>();
    record->Id = PieceId::ball;
    record->Level = level;
    return record;
}

std::shared_ptr<RockPieceData> RockPieceData::Create(int health, float size) {
    auto record = std::make_shared<RockPieceData>();
    record->Id = PieceId::rock;
    record->Health = health;
    record->Size = size;
    return record;
}

}  // namespace Pegfall

#pragma once
// The level file reader: one JSON document written by the level designers' tool, read into a new
// LevelData (LevelData.h). Every field, its default and every refusal is described in README.md
// ("The level file"); the document is only ever read through LevelJson.h.
//
// A text that is not valid JSON, or whose root holds no "_levelData" object, is no level: Parse logs one
// error and answers null (an empty level would be won at once). Inside the level nothing is refused as a
// whole: a piece of a kind the mode does not play, or a goal that names one, is left out with its log
// line and the rest is read. Every message goes to the engine log as an error. Pure; any thread.
#include <memory>
#include <optional>
#include <string_view>

#include "modes/pegfall/level/LevelData.h"
#include "runtime/Json.h"

namespace Pegfall {

class LevelDataParser final {
public:
    LevelDataParser() = delete;
    // Reads, in this order, the moves, the shooter record, the pieces, the goals and the board id.
    static std::shared_ptr<LevelData> Parse(std::string_view json);
};

class PieceDataParser final {
public:
    PieceDataParser() = delete;
    // A piece object: the kind and its fields from layer 0 of "_pieceLayerDefinitions", then, when that
    // made a record and a layer 1 is present, its overlay. None for a kind the mode does not play.
    static std::shared_ptr<PieceData> Parse(const runtime::Json& pieceObject);
    // The kind from layer 0's "$type", then that kind's reader.
    static std::shared_ptr<PieceData> Parse(const runtime::Json& pieceObject, const runtime::Json& layer0);
    // A ball's face value 2^L to its level L (2 gives 1, 4 to 2^19 their power); any other value is
    // logged "Cannot convert scale to ball level" and gives 1.
    static int GetLevelByScaleValue(int scaleValue);
};

class PieceIdParser final {
public:
    PieceIdParser() = delete;
    // A layer type name (the text before the first comma of "$type") to its kind; an unknown name is
    // logged "Not code for pieceId string: <name>" and read as a ball.
    static PieceId ParseFromString(std::string_view layerTypeName);
};

class PieceOverlayIdParser final {
public:
    PieceOverlayIdParser() = delete;
    // "PieceLayerIceDef" is ice, "PieceLayerFlowerBoxLeadDef" flower; any other name is logged
    // "Not code for pieceOverlayId: <name>" and read as ice.
    static PieceOverlayId ParseFromString(std::string_view layerTypeName);
};

class PieceOverlayDataParser final {
public:
    PieceOverlayDataParser() = delete;
    // Layer 1 of a piece: an ice overlay, or none (the flower overlay, logged).
    static std::shared_ptr<PieceOverlayData> Parse(const runtime::Json& layer);
};

class GoalDataParser final {
public:
    GoalDataParser() = delete;
    // "_amount" and the piece of "_pieceDef"; none (logged) without "_pieceDef" or when it names no
    // piece the mode plays.
    static std::optional<GoalData> Parse(const runtime::Json& goalObject);
};

}  // namespace Pegfall

#pragma once
// LevelWriter: a level record written as a level file (modes/pegfall/README.md, "The level file"), the
// inverse of Pegfall::LevelDataParser: parsing the text gives back the same record. The text is compact
// (one line, vectors as arrays, the layers' type names with their qualifier); a field that holds what a
// missing key reads as (health 1, size 1, angle 0) is left out. Positions are written in file space (the
// record's 0.5 raise taken off) and every number is rounded to 1/1000, the designers' precision.
#include <string>

#include "modes/pegfall/level/LevelData.h"
#include "runtime/Json.h"

namespace PegfallLevels {

class LevelWriter final {
public:
    LevelWriter() = delete;

    // The whole document: {"_levelData": {...}}.
    static runtime::Json Document(const Pegfall::LevelData& level);
    static std::string Write(const Pegfall::LevelData& level);
    // One piece object (an element of "_pieces", or a goal's "_pieceDef").
    static runtime::Json Piece(const Pegfall::PieceData& piece);
    // The layer type name of a kind the reader keeps ("PieceLayerBoxDef"); empty for any other kind.
    static std::string LayerTypeName(Pegfall::PieceId kind);
};

}  // namespace PegfallLevels

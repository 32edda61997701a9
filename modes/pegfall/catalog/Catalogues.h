#pragma once
// The four catalogues that map what a level names to templates (designer data under
// resources/Pegfall/Database/), and the ball skin. Each answers by id; a missing id is logged by its table
// ("Cannot find row with id: ", "Id1 not exist: ", "Id2 not exist: ") and answers none. Each row builds
// its template (Templates.h) on first use and keeps it for the rest of the run. Main thread only.
//
//   board            id                  → "Pegfall/Database/Board/" + linkTemplate
//   piece            kind                → "Pegfall/Database/Piece/Template/" + linkTemplate,
//                                          goal icon "Pegfall/Database/Piece/Icon/" + linkIcon
//   piece overlay    overlay kind        → "Pegfall/Database/Piece Overlay/Template/" + linkTemplate
//   ball piece model skin id and level   → "Pegfall/Database/Ball Piece Model/<id>/<linkTemplate>"
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"
#include "data/tables/SoTableTwoId.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "modes/pegfall/level/PieceId.h"

namespace Pegfall {

class Board;
class BallPieceModel;
class Piece;
class PieceOverlay;

struct BoardRow {
    std::string id;
    std::string linkTemplate;
    engine::Ref<Board> cachedTemplate;  // run-time cache, filled by no data
};
NIMBO_RECORD(BoardRow, id, linkTemplate);

class BoardTable final
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<BoardTable, BoardRow, std::string> {
public:
    static constexpr std::string_view kMainPath = "Pegfall/Database/Board";
    static constexpr std::string_view kTemplateFolder = "Pegfall/Database/Board/";
    // The board a level falls back on when its own is missing.
    static constexpr std::string_view kFallbackBoardId = "LevelBoard_1";

    std::string MainPath() const override { return std::string(kMainPath); }
    std::string GetRowId(const BoardRow& row) const override { return row.id; }

    // The board template of `id`; none (logged) without a row or a template.
    static engine::Ref<Board> GetTemplate(const std::string& id);
};

struct PieceRow {
    PieceId id = PieceId::box;
    std::string linkTemplate;
    std::string linkIcon;
    engine::Ref<Piece> cachedTemplate;
    engine::SpriteRef cachedIcon;
};
NIMBO_RECORD(PieceRow, id, linkTemplate, linkIcon);

class PieceTable final : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<PieceTable, PieceRow, PieceId> {
public:
    static constexpr std::string_view kMainPath = "Pegfall/Database/Piece";
    static constexpr std::string_view kTemplateFolder = "Pegfall/Database/Piece/Template/";
    static constexpr std::string_view kIconFolder = "Pegfall/Database/Piece/Icon/";

    std::string MainPath() const override { return std::string(kMainPath); }
    PieceId GetRowId(const PieceRow& row) const override { return row.id; }

    // The kind's template; none without a row (logged by the table) or a template (not logged).
    static engine::Ref<Piece> GetTemplate(PieceId id);
    // The kind's goal icon; none without a row or a sprite.
    static engine::SpriteRef GetIcon(PieceId id);
};

struct PieceOverlayRow {
    PieceOverlayId id = PieceOverlayId::ice;
    std::string linkTemplate;
    engine::Ref<PieceOverlay> cachedTemplate;
};
NIMBO_RECORD(PieceOverlayRow, id, linkTemplate);

class PieceOverlayTable final
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<PieceOverlayTable, PieceOverlayRow, PieceOverlayId> {
public:
    static constexpr std::string_view kMainPath = "Pegfall/Database/Piece Overlay";
    static constexpr std::string_view kTemplateFolder = "Pegfall/Database/Piece Overlay/Template/";

    std::string MainPath() const override { return std::string(kMainPath); }
    PieceOverlayId GetRowId(const PieceOverlayRow& row) const override { return row.id; }

    static engine::Ref<PieceOverlay> GetTemplate(PieceOverlayId id);
};

struct BallPieceModelRow {
    std::string id;  // the skin: "ball_model_1" to "ball_model_7"
    int level = 1;
    std::string linkTemplate;
    engine::Ref<BallPieceModel> cachedTemplate;
};
NIMBO_RECORD(BallPieceModelRow, id, level, linkTemplate);

class BallPieceModelTable final
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableTwoId<BallPieceModelTable, BallPieceModelRow, std::string, int> {
public:
    static constexpr std::string_view kMainPath = "Pegfall/Database/Ball Piece Model";
    static constexpr std::string_view kTemplateFolder = "Pegfall/Database/Ball Piece Model/";

    std::string MainPath() const override { return std::string(kMainPath); }
    void GetRowId(const BallPieceModelRow& row, std::string& id1, int& id2) const override {
        id1 = row.id;
        id2 = row.level;
    }

    // The template of the skin and level; none (logged: the table's miss, or "Ball piece model not exist
    // at: <path>") when missing.
    static engine::Ref<BallPieceModel> GetTemplate(const std::string& modelId, int level);
    // A model out of the pool of that template, showing 2^level; none when the template is missing.
    static engine::Ref<BallPieceModel> Spawn(const std::string& modelId, int level);
};

// The ball skin follows the merge game's ball style: "ball_model_" + (style + 1). The mode keeps no
// choice of its own (the save node "ballPiece" with "modelIdSelected" is declared, never read).
class BallPieceDI final {
public:
    BallPieceDI() = delete;
    static constexpr std::string_view kSaveNode = "ballPiece";
    static constexpr std::string_view kModelIdSelectedKey = "modelIdSelected";
    static constexpr std::string_view kDefaultModelId = "ball_model_1";
    static std::string ModelIdSelected();
};

// 2^level, the number a ball of that level shows.
int LevelToNumber(int level);

// The picture of a ball of `level` in the skin `modelId`, showing 2^level. A skin without that level
// falls back on the default skin, and a level the table lacks (a file may name 0 or up to 19) on the
// nearest level the table holds; the table has logged the miss, and the ball is still drawn.
engine::Ref<BallPieceModel> SpawnBallPicture(const std::string& modelId, int level);

}  // namespace Pegfall

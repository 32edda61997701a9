#pragma once
// GameItemTable: the designer's item table, resource "Database/Game Item" (rows: GameItemRow, keyed by
// their text id, compared exactly), loaded on first use.
//
// Misses: the lookups that log write "Cannot find row with id: <id>" (GetIcon, SetIcon, GetDataHandler,
// CreateDataInstance and the JSON forms); GetAmountType, GetType, IsSingleton and IsNested raise
// GameItemException "Cannot find GameItem row with id: <id>"; GetDataHandler and the Create forms raise it
// after their log. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/SoTableOneId.h"
#include "engine/Sprite.h"
#include "meta/items/AmountType.h"
#include "meta/items/GameItemRow.h"
#include "meta/items/GameItemType.h"

namespace GameItemSystem {

class GameItemData;
class GameItemDataHandler;

class GameItemTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<GameItemTable, GameItemRow, std::string> {
public:
    static constexpr std::string_view kMainPath = "Database/Game Item";

    std::string MainPath() const override { return std::string(kMainPath); }
    std::string GetRowId(const GameItemRow& row) const override { return row.id; }

    // The row's icon (GameItemRow::Icon); none when the id has no row.
    static engine::SpriteRef GetIcon(std::string_view id);
    static GameItemSystem::AmountType GetAmountType(std::string_view id);
    static GameItemType GetType(std::string_view id);
    static bool IsSingleton(std::string_view id);
    static bool IsNested(std::string_view id);
    // Replaces the row's icon for the rest of the run; nothing for an id without a row.
    static void SetIcon(std::string_view id, engine::SpriteRef sprite);
    // The row's handler, made on first use.
    static GameItemDataHandler& GetDataHandler(std::string_view id);
    static std::shared_ptr<GameItemData> CreateDataInstance(std::string_view id);
    // Item JSON: {"id": …, "amount": …, "overrideIcon"?: …, "overrideIconFolder"?: …, handler fields}, read
    // by the save JSON reader (its SGJsonParseException propagates); the list form is an array of them.
    static std::shared_ptr<GameItemData> CreateDataInstanceFromJson(std::string_view json);
    static std::vector<std::shared_ptr<GameItemData>> CreateListDataInstanceFromJson(std::string_view json);

    // The row of `id`, raising GameItemException "Cannot find GameItem row with id: <id>" when missing;
    // with `log` the miss is also logged as "Cannot find row with id: <id>" first.
    static RowRef RequireRow(std::string_view id, bool log);
};

}  // namespace GameItemSystem

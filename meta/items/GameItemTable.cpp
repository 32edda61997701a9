/*
 * Static lookups turn an item id into its row and from there into the icon, the column values, the
 * data handler or a new data instance. Those that cannot answer without a row go through
 * RequireRow, which raises, while the icon calls accept a miss. JSON items take the same path: the
 * id in the node picks the handler, and the handler builds the data.
 */
#include "meta/items/GameItemTable.h"

#include "data/SaveGame/SGJson.h"
#include "engine/Concat.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemDataHandler.h"
#include "meta/items/GameItemException.h"

namespace GameItemSystem {

using Nimbo::SaveGameSystem::SGJson;
using Nimbo::SaveGameSystem::SGJsonNode;

GameItemTable::RowRef GameItemTable::RequireRow(std::string_view id, bool log) {
    // The table is keyed by std::string, so the view is copied into a key first.
    const std::string key(id);
    RowRef row = log ? GetRowByIdWithLog(key) : GetRowById(key);
    if (!row) throw GameItemException(engine::Concat({"Cannot find GameItem row with id: ", id}));
    return row;
}

engine::SpriteRef GameItemTable::GetIcon(std::string_view id) {
    const RowRef row = GetRowByIdWithLog(std::string(id));
    return row ? row->Icon() : engine::SpriteRef{};
}

GameItemSystem::AmountType GameItemTable::GetAmountType(std::string_view id) {
    return RequireRow(id, false)->amountType;
}

GameItemType GameItemTable::GetType(std::string_view id) {
    return RequireRow(id, false)->type;
}

bool GameItemTable::IsSingleton(std::string_view id) {
    return RequireRow(id, true)->isSingleton;
}

bool GameItemTable::IsNested(std::string_view id) {
    return RequireRow(id, true)->isNested;
}

void GameItemTable::SetIcon(std::string_view id, engine::SpriteRef sprite) {
    if (const RowRef row = GetRowByIdWithLog(std::string(id))) row->SetIcon(std::move(sprite));
}

GameItemDataHandler& GameItemTable::GetDataHandler(std::string_view id) {
    // The reference points into the handler owned by the row, so GenerateDataHandler on that row,
    // which replaces it, ends its validity.
    return RequireRow(id, true)->DataHandler();
}

std::shared_ptr<GameItemData> GameItemTable::CreateDataInstance(std::string_view id) {
    return GetDataHandler(id).CreateGameItemDataInstance();
}

namespace {

// A null node or one without "id" is looked up under an empty id, so it meets the same miss
// handling as an unknown item.
std::shared_ptr<GameItemData> FromJsonNode(const SGJsonNode::Ptr& node) {
    const SGJsonNode::Ptr idNode = node ? (*node)["id"] : SGJsonNode::Ptr();
    const std::string id = idNode ? idNode->Value() : std::string();
    return GameItemTable::GetDataHandler(id).CreateGameItemDataInstance_FromJsonNode(node);
}

}  // namespace

std::shared_ptr<GameItemData> GameItemTable::CreateDataInstanceFromJson(std::string_view json) {
    return FromJsonNode(SGJson::Parse(json));
}

std::vector<std::shared_ptr<GameItemData>> GameItemTable::CreateListDataInstanceFromJson(
    std::string_view json) {
    const SGJsonNode::Ptr document = SGJson::Parse(json);
    std::vector<std::shared_ptr<GameItemData>> out;
    // A document that is not an array gives an empty list, not an error.
    if (!document || !document->IsArray()) return out;
    // An element whose id has no row raises out of the loop, so the caller gets no partial list.
    for (const SGJsonNode::Ptr& element : document->Children()) out.push_back(FromJsonNode(element));
    return out;
}

}  // namespace GameItemSystem

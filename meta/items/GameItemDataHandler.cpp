/*
 * Creates item instances for the row set by SetInfoToHandle, fills them from JSON, and takes packs
 * apart. Creation and unpacking run through virtual functions, so a derived handler changes single
 * steps while the order stays fixed here. Unpacking a list asks the table for each element's
 * handler, since parts may be of different kinds. The registry at the end maps class names to
 * functions that make handlers.
 */
#include "meta/items/GameItemDataHandler.h"

#include <map>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "meta/items/AmountHandlerPro.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemRow.h"
#include "meta/items/GameItemTable.h"

namespace GameItemSystem {

namespace {

// A function-local static is built on first use, so Register can be called from another file's
// static initialiser. The transparent comparator lets Create search by string_view without making
// a string.
std::map<std::string, GameItemDataHandlerRegistry::Maker, std::less<>>& Makers() {
    static std::map<std::string, GameItemDataHandlerRegistry::Maker, std::less<>> makers{
        {std::string(GameItemRow::defaultDataHandlerClassName),
         [] { return std::make_shared<GameItemDataHandler>(); }},
    };
    return makers;
}

bool AnyNested(const GameItemDataHandler::DataList& list) {
    for (const auto& data : list)
        if (data && GameItemTable::IsNested(data->id)) return true;
    return false;
}

// Compares pointers, not contents: a pack that yields a fresh copy of itself counts as a change,
// and only the pass limit stops it.
bool SameItems(const GameItemDataHandler::DataList& a, const GameItemDataHandler::DataList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

// Uses the type and id stored by SetInfoToHandle, which must therefore run first.
GameItemDataHandler::DataPtr GameItemDataHandler::CreateGameItemDataInstance() {
    return std::make_shared<GameItemData>(amountTypeToHandle, idToHandle);
}

void GameItemDataHandler::GameItemData_To_GameItemNode(GameItemData&, SGNode&) {}
void GameItemDataHandler::GameItemNode_To_GameItemData(SGNode&, GameItemData&) {}
void GameItemDataHandler::JsonNode_To_GameItemData(const JsonPtr&, GameItemData&) {}

// Returns the same pointer it was given, which is how SameItems recognises a pack that does not
// come apart.
GameItemDataHandler::DataList GameItemDataHandler::ExecuteUnpack(const DataPtr& data) {
    return DataList{data};
}

void GameItemDataHandler::SetInfoToHandle(GameItemDataHandler& dataHandler,
                                          GameItemSystem::AmountType amountType, std::string id) {
    dataHandler.amountTypeToHandle = amountType;
    dataHandler.idToHandle = std::move(id);
}

// A null node still gives an instance, and the null is passed on to the amount step and to
// JsonNode_To_GameItemData, so overrides must accept it. The handler's own step runs last and can
// replace the amount or icon paths set before it.
GameItemDataHandler::DataPtr GameItemDataHandler::CreateGameItemDataInstance_FromJsonNode(
    const JsonPtr& jsonNode) {
    DataPtr data = CreateGameItemDataInstance();
    AmountHandlerPro::Set_AmountJsonNode_To_AmountData(jsonNode ? (*jsonNode)["amount"] : JsonPtr(), *data);
    SetOverrideIconPath_FromJsonNode(jsonNode, *data);
    JsonNode_To_GameItemData(jsonNode, *data);
    return data;
}

// An absent key leaves its field untouched. Must run before the instance's first OverrideIcon
// call, which fixes the icon.
void GameItemDataHandler::SetOverrideIconPath_FromJsonNode(const JsonPtr& jsonNode, GameItemData& data) {
    if (!jsonNode) return;
    if (jsonNode->HasKey(GameItemData::fn_overrideIcon))
        data.overrideIconPath = (*jsonNode)[GameItemData::fn_overrideIcon]->Value();
    if (jsonNode->HasKey(GameItemData::fn_overrideIconFolder))
        data.overrideIconParentPath = (*jsonNode)[GameItemData::fn_overrideIconFolder]->Value();
}

// The error does not end the call: ExecuteUnpack still runs, and by default gives the item back.
GameItemDataHandler::DataList GameItemDataHandler::Unpack(const DataPtr& data) {
    if (!GameItemTable::IsNested(data->id))
        engine::Log::Error(engine::Concat({"Cannot unpack because GameItem '", data->id, "' is not nested"}));
    return ExecuteUnpack(data);
}

GameItemDataHandler::DataList GameItemDataHandler::Unpack(const DataList& list) {
    DataList out;
    for (const DataPtr& data : list) {
        DataList parts = GameItemTable::GetDataHandler(data->id).Unpack(data);
        out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
}

// The first step uses this handler, later ones each element's own. A pack giving pack B and item c
// starts as [B, c]; if B gives d, pass 1 makes [d, c] and the loop ends. A pack returning itself
// is caught in pass 1, because next equals list.
GameItemDataHandler::DataList GameItemDataHandler::UnpackComplete(const DataPtr& data) {
    DataList list = Unpack(data);
    for (int pass = 1; AnyNested(list); ++pass) {
        DataList next = Unpack(list);
        if (pass >= kMaxUnpackPasses || SameItems(next, list)) {
            engine::Log::Error(engine::Concat({"Cannot unpack completely GameItem '", data->id, "'"}));
            return next;
        }
        list = std::move(next);
    }
    return list;
}

void GameItemDataHandlerRegistry::Register(std::string className, Maker maker) {
    Makers()[std::move(className)] = std::move(maker);
}

std::shared_ptr<GameItemDataHandler> GameItemDataHandlerRegistry::Create(std::string_view className) {
    const auto it = Makers().find(className);
    // An empty function stored under a name is treated like an unknown name, since calling it
    // would throw.
    if (it == Makers().end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace GameItemSystem

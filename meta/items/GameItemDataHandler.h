#pragma once
// GameItemDataHandler: makes the instances of one item kind and converts them to and from inventory nodes
// and JSON. Each table row names its handler class (GameItemRow::dataHandlerClass); the default class
// stores no fields of its own and unpacks an item into itself. A handler class is known by the name it
// is registered under in GameItemDataHandlerRegistry.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveGame/SGJsonNode.h"
#include "meta/items/AmountType.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace GameItemSystem {

class GameItemData;

class GameItemDataHandler {
public:
    using DataPtr = std::shared_ptr<GameItemData>;
    using DataList = std::vector<DataPtr>;
    using SGNode = Nimbo::SaveGameSystem::SGNode;
    using JsonPtr = Nimbo::SaveGameSystem::SGJsonNode::Ptr;

    // Passes an unpack may take before UnpackComplete gives up on a pack that never comes apart.
    static constexpr int kMaxUnpackPasses = 32;

    GameItemDataHandler() = default;
    GameItemDataHandler(const GameItemDataHandler&) = delete;
    GameItemDataHandler& operator=(const GameItemDataHandler&) = delete;
    virtual ~GameItemDataHandler() = default;

    // A new instance of the served row (amount 1 of its type).
    virtual DataPtr CreateGameItemDataInstance();
    // The handler's own fields of `data` into the item's inventory node, and back; the default has none.
    virtual void GameItemData_To_GameItemNode(GameItemData& data, SGNode& gameItemNode);
    virtual void GameItemNode_To_GameItemData(SGNode& gameItemNode, GameItemData& data);
    // The handler's own fields from item JSON; the default has none.
    virtual void JsonNode_To_GameItemData(const JsonPtr& jsonNode, GameItemData& data);
    // The parts of a pack; the default: a list holding `data` itself.
    virtual DataList ExecuteUnpack(const DataPtr& data);

    GameItemSystem::AmountType AmountTypeToHandle() const { return amountTypeToHandle; }
    const std::string& IdToHandle() const { return idToHandle; }
    static void SetInfoToHandle(GameItemDataHandler& dataHandler, GameItemSystem::AmountType amountType,
                                std::string id);

    // A new instance with its amount from "amount" (AmountHandlerPro::Set_AmountJsonNode_To_AmountData),
    // the override icon from "overrideIcon" / "overrideIconFolder" when present, then the handler's fields.
    DataPtr CreateGameItemDataInstance_FromJsonNode(const JsonPtr& jsonNode);
    static void SetOverrideIconPath_FromJsonNode(const JsonPtr& jsonNode, GameItemData& data);

    // ExecuteUnpack(data), after logging "Cannot unpack because GameItem '<id>' is not nested" for an item
    // whose row is not a pack.
    DataList Unpack(const DataPtr& data);
    // The Unpack results of every element, joined in order.
    DataList Unpack(const DataList& list);
    // Unpacks until no element's row is a pack. A pass that changes nothing (a pack that unpacks into
    // itself) or kMaxUnpackPasses passes end it with the error "Cannot unpack completely GameItem '<id>'"
    // and the last list.
    DataList UnpackComplete(const DataPtr& data);

protected:
    GameItemSystem::AmountType amountTypeToHandle = GameItemSystem::AmountType::Undefined;
    std::string idToHandle;
};

// Handler classes by name. "GameItemSystem.GameItemDataHandler" (the default class) is always there.
class GameItemDataHandlerRegistry final {
public:
    using Maker = std::function<std::shared_ptr<GameItemDataHandler>()>;

    GameItemDataHandlerRegistry() = delete;

    // Adds or replaces the class `className`.
    static void Register(std::string className, Maker maker);
    // A new handler of that class, or none for a name not registered.
    static std::shared_ptr<GameItemDataHandler> Create(std::string_view className);
};

}  // namespace GameItemSystem

#pragma once
// GameItemRow: one row of the item table "Database/Game Item": an item kind, its amount representation,
// whether one inventory node holds its whole amount (singleton) and whether it is a pack (nested), its
// icon and the class of its data handler.
//
// The first nine members are the table's columns; the icon and the handler are run-time caches that no
// data fills (a row copied by the table shares them). Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "engine/Sprite.h"
#include "meta/items/AmountType.h"
#include "meta/items/GameItemType.h"

namespace GameItemSystem {

class GameItemDataHandler;

struct GameItemRow {
    static constexpr std::string_view defaultDataHandlerClassName = "GameItemSystem.GameItemDataHandler";
    static constexpr std::string_view defaultParentLinkIcon = "Database/Game Item/Icon";

    std::string id;
    GameItemType type = GameItemType::Normal;
    GameItemSystem::AmountType amountType = GameItemSystem::AmountType::Long;
    bool isSingleton = true;
    bool isNested = false;
    std::string keyName;
    std::string parentLinkIcon;    // empty: defaultParentLinkIcon
    std::string linkIcon;          // the icon's path inside the folder
    std::string dataHandlerClass;  // empty: defaultDataHandlerClassName

    engine::SpriteRef iconCached;
    std::shared_ptr<GameItemDataHandler> dataHandler;

    const std::string& Id() const { return id; }
    GameItemType Type() const { return type; }
    GameItemSystem::AmountType GetAmountType() const { return amountType; }
    bool IsSingleton() const { return isSingleton; }
    bool IsNested() const { return isNested; }
    const std::string& KeyName() const { return keyName; }

    // The cached icon, else the sprite at the folder and linkIcon joined with "/" (Meta::IconSprites),
    // cached; none when it does not load (tried again at the next read, nothing logged).
    engine::SpriteRef Icon();
    void SetIcon(engine::SpriteRef sprite) { iconCached = std::move(sprite); }

    // The row's handler, made on first use (GenerateDataHandler).
    GameItemDataHandler& DataHandler();
    // A new handler of dataHandlerClass (or the default class) serving this row. An unknown class name
    // raises GameItemException "Cannot found GameItemDataHandler class type: <name>".
    void GenerateDataHandler();
};
NIMBO_RECORD(GameItemRow, id, type, amountType, isSingleton, isNested, keyName, parentLinkIcon, linkIcon,
             dataHandlerClass);

}  // namespace GameItemSystem

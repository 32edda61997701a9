/*
 * Resolves a row's icon and data handler on first use and keeps both in the row.
 */
#include "meta/items/GameItemRow.h"

#include "engine/Concat.h"
#include "meta/common/IconSprites.h"
#include "meta/items/GameItemDataHandler.h"
#include "meta/items/GameItemException.h"

namespace GameItemSystem {

engine::SpriteRef GameItemRow::Icon() {
    if (!iconCached) {
        // With parentLinkIcon empty and linkIcon "coin", the path becomes "Database/Game
        // Item/Icon/coin".
        const std::string_view folder = parentLinkIcon.empty() ? defaultParentLinkIcon : parentLinkIcon;
        iconCached = Meta::IconSprites::Load(engine::Concat({folder, "/", linkIcon}));
    }
    return iconCached;
}

GameItemDataHandler& GameItemRow::DataHandler() {
    if (!dataHandler) GenerateDataHandler();
    return *dataHandler;
}

void GameItemRow::GenerateDataHandler() {
    const std::string_view className =
        dataHandlerClass.empty() ? defaultDataHandlerClassName : dataHandlerClass;
    std::shared_ptr<GameItemDataHandler> handler = GameItemDataHandlerRegistry::Create(className);
    if (!handler)
        throw GameItemException(engine::Concat({"Cannot found GameItemDataHandler class type: ", className}));
    // The handler is bound to the row's amount type and id before it is stored, so a throw up to
    // here leaves the row's previous handler, or none, in place.
    GameItemDataHandler::SetInfoToHandle(*handler, amountType, id);
    dataHandler = std::move(handler);
}

}  // namespace GameItemSystem

#pragma once
// Small views of game items, placed on screens by code:
// - GameItemSystem::UI::GameItemAmountDisplayer: a label that shows one item's amount (InventoryDI::GetAmount)
//   through a composite format ("{0}" by default), written when it starts and on every inventory change
//   of that item.
// - GameItemSystem::UI::GameItemUI: an item cell: the icon and the amount (as a whole number) of a GameItemData.
// Main thread only.
#include <memory>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "meta/items/GameItemData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace GameItemSystem::UI {

class GameItemAmountDisplayer : public engine::Component {
public:
    std::string id;
    engine::Ref<engine::Text> textAmount;
    std::string textAmountFormat = "{0}";

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override { textAmount = map.Map(textAmount); }

private:
    void Show();
};

class GameItemUI : public engine::Component {
public:
    std::string id;
    engine::Ref<engine::Image> imageIcon;
    engine::Ref<engine::Text> textAmount;
    std::string amountFormat = "{0}";
    std::shared_ptr<GameItemData> gameItemData;

    // The data's id when a data is set, else `id`.
    std::string Id() const { return gameItemData ? gameItemData->id : id; }
    engine::SpriteRef Icon() const;
    void SetIcon(engine::SpriteRef sprite);
    // Shows the data: its id, its icon (GameItemData::Icon) and its amount; nothing without a data.
    virtual void UpdateUI();

protected:
    void OnCloned(const engine::CloneMap& map) override {
        imageIcon = map.Map(imageIcon);
        textAmount = map.Map(textAmount);
    }
};

}  // namespace GameItemSystem::UI

/*
 * Both views push item data into engine widgets and skip a widget that is not set. The amount
 * label pulls its value from the inventory when started and again on change events, while the item
 * cell copies from its data object when UpdateUI is called.
 */
#include "meta/items/GameItemViews.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/items/InventoryDI.h"
#include "runtime/CompositeFormat.h"

namespace GameItemSystem::UI {

void GameItemAmountDisplayer::OnCreate() {
    (void)Nimbo::RxSystem::SubscribeExtension::SubscribeUntilDestroy(
        InventoryDI::OnGameItemChanged(),
        [this](const OnGameItemChangedData& data) {
            // Events arrive for all items; the id is compared at that moment, so changing `id`
            // later needs no new subscription.
            if (data.id == id) Show();
        },
        engine::Ref<engine::Object>(this));
}

void GameItemAmountDisplayer::OnStart() {
    Show();
}

void GameItemAmountDisplayer::Show() {
    if (engine::Text* label = textAmount.Get())
        label->SetText(runtime::Format(textAmountFormat, InventoryDI::GetAmount(id)));
}

engine::SpriteRef GameItemUI::Icon() const {
    const engine::Image* image = imageIcon.Get();
    return image != nullptr ? image->GetSprite() : engine::SpriteRef{};
}

void GameItemUI::SetIcon(engine::SpriteRef sprite) {
    if (engine::Image* image = imageIcon.Get()) image->SetSprite(std::move(sprite));
}

void GameItemUI::UpdateUI() {
    if (!gameItemData) return;
    // Copied so that Id() still answers with this item after the data is cleared.
    id = gameItemData->id;
    SetIcon(gameItemData->Icon());
    if (engine::Text* label = textAmount.Get())
        label->SetText(runtime::Format(amountFormat, gameItemData->Amount()));
}

}  // namespace GameItemSystem::UI

/*
 * Three Play forms resolve an item id to its table icon, keep it in currentGameItemIcon and then
 * hand the animation to the base effect. The base asks for cells through the virtual CreateCell,
 * and the override here paints the kept icon on them. The icon is one shared field, so a later
 * Play replaces it for cells created from then on, while cells already painted keep the sprite
 * they were given.
 */
#include "meta/items/GameItemEmissionAndFlyEffectUI.h"

#include <utility>

#include "engine/ui/Image.h"
#include "meta/items/GameItemTable.h"

namespace Nimbo::UI {

void GameItemEmissionAndFlyEffectUI::Play(std::string_view gameItemId,
                                          const engine::Camera* cameraOfEmissionWorldPoint,
                                          engine::Vector3 emissionWorldPoint,
                                          const engine::Camera* canvasCameraOfDestFlyWorldPoint,
                                          engine::Vector3 destFlyWorldPoint, std::int64_t totalCellValue,
                                          int maxCell, CellFinished onCellFinished, Finished onFinished) {
    // Set before the base call, so that cells created during it already find this item's icon.
    currentGameItemIcon = GameItemSystem::GameItemTable::GetIcon(gameItemId);
    EmissionAndFlyEffectUI::Play(cameraOfEmissionWorldPoint, emissionWorldPoint,
                                 canvasCameraOfDestFlyWorldPoint, destFlyWorldPoint, totalCellValue, maxCell,
                                 std::move(onCellFinished), std::move(onFinished));
}

void GameItemEmissionAndFlyEffectUI::Play(std::string_view gameItemId, const engine::SceneObject& emission,
                                          const engine::SceneObject& destFly, std::int64_t totalCellValue,
                                          int maxCell, CellFinished onCellFinished, Finished onFinished) {
    currentGameItemIcon = GameItemSystem::GameItemTable::GetIcon(gameItemId);
    EmissionAndFlyEffectUI::Play(emission, destFly, totalCellValue, maxCell, std::move(onCellFinished),
                                 std::move(onFinished));
}

void GameItemEmissionAndFlyEffectUI::Play(std::string_view gameItemId, const engine::SceneObject& emission,
                                          const engine::SceneObject& destFly, std::int64_t totalCellValue,
                                          CellFinished onCellFinished, Finished onFinished) {
    currentGameItemIcon = GameItemSystem::GameItemTable::GetIcon(gameItemId);
    EmissionAndFlyEffectUI::Play(emission, destFly, totalCellValue, std::move(onCellFinished),
                                 std::move(onFinished));
}

engine::Ref<engine::SceneObject> GameItemEmissionAndFlyEffectUI::CreateCell() {
    // The base builds the cell; this override changes nothing but the sprite. A missing object or
    // one without an Image in its children is passed through unpainted, not treated as an error.
    engine::Ref<engine::SceneObject> cell = EmissionAndFlyEffectUI::CreateCell();
    if (engine::SceneObject* object = cell.Get())
        if (engine::Image* image = object->GetComponentInChildren<engine::Image>(true))
            image->SetSprite(currentGameItemIcon);
    return cell;
}

}  // namespace Nimbo::UI

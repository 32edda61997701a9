#pragma once
// GameItemEmissionAndFlyEffectUI: the reward fly effect whose cells show a game item's icon (the table
// icon, GameItemTable::GetIcon). The drop-ball mode flies trophies with it. Main thread only.
#include <cstdint>
#include <string_view>

#include "engine/Sprite.h"
#include "ui/fly/EmissionAndFlyEffectUI.h"

namespace Nimbo::UI {

class GameItemEmissionAndFlyEffectUI : public EmissionAndFlyEffectUI {
public:
    using EmissionAndFlyEffectUI::Play;

    engine::SpriteRef currentGameItemIcon;

    // The base forms with the item's icon on every cell.
    void Play(std::string_view gameItemId, const engine::Camera* cameraOfEmissionWorldPoint,
              engine::Vector3 emissionWorldPoint, const engine::Camera* canvasCameraOfDestFlyWorldPoint,
              engine::Vector3 destFlyWorldPoint, std::int64_t totalCellValue, int maxCell,
              CellFinished onCellFinished, Finished onFinished);
    void Play(std::string_view gameItemId, const engine::SceneObject& emission,
              const engine::SceneObject& destFly, std::int64_t totalCellValue, int maxCell,
              CellFinished onCellFinished, Finished onFinished);
    void Play(std::string_view gameItemId, const engine::SceneObject& emission,
              const engine::SceneObject& destFly, std::int64_t totalCellValue, CellFinished onCellFinished,
              Finished onFinished);

protected:
    engine::Ref<engine::SceneObject> CreateCell() override;
};

}  // namespace Nimbo::UI

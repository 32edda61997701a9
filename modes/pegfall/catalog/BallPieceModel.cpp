/*
 * Shows a ball's number on a text label, and ends the model's use by handing it back to its pool
 * or destroying it.
 */
#include "modes/pegfall/catalog/BallPieceModel.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Object.h"
#include "engine/render/TextRenderer.h"

namespace Pegfall {

void BallPieceModel::SetNumber(int number) {
    if (engine::TextRenderer* label = textNumber.Get()) label->SetText(std::to_string(number));
}

void BallPieceModel::SetActiveTextNumber(bool active) {
    if (engine::TextRenderer* label = textNumber.Get()) label->Owner().SetActive(active);
}

void BallPieceModel::DestroySelf() {
    GetTransform().SetParent(nullptr, true);
    if (pool_ != nullptr) {
        // Moving pool_ out leaves a model at rest in the pool without a reference to it; the local
        // one keeps the pool alive through PutIn.
        const std::shared_ptr<ModelPool> pool = std::move(pool_);
        pool->PutIn(engine::Ref<BallPieceModel>(this));
        return;
    }
    engine::Destroy(&Owner());
}

void BallPieceModel::OnCloned(const engine::CloneMap& map) {
    textNumber = map.Map(textNumber);
}

}  // namespace Pegfall

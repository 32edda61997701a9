#pragma once
// BallPieceModel: the picture of a numbered ball (a disc in its level's colour with its number), pooled
// by its template; the ball, goal ball, dynamite, firework and ball eater show one. Main thread only.
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/pool/Pool.h"

namespace engine {
class TextRenderer;
}

namespace Pegfall {

class BallPieceModel final : public engine::Component {
public:
    using ModelPool = Nimbo::PoolSystem::Pool<BallPieceModel>;

    engine::Ref<engine::TextRenderer> textNumber;

    // The number in decimal.
    void SetNumber(int number);
    void SetActiveTextNumber(bool active);
    // Back to the pool it came from, or destroyed without one.
    void DestroySelf();
    void SetPool(std::shared_ptr<ModelPool> pool) { pool_ = std::move(pool); }

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::shared_ptr<ModelPool> pool_;
};

}  // namespace Pegfall

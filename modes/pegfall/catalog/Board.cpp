/*
 * Answers where a board's pieces and shooter belong, reading linked scene objects and falling back
 * on the board's own transform, centre and size when a link is empty.
 */
#include "modes/pegfall/catalog/Board.h"

#include "engine/CloneMap.h"
#include "engine/Object.h"

namespace Pegfall {
namespace {

float WorldX(const engine::Ref<engine::SceneObject>& point, float fallback) {
    const engine::SceneObject* object = point.Get();
    return object != nullptr ? object->GetTransform().Position().x : fallback;
}

}  // namespace

float Board::MinPosX() const {
    // Without a limit point the edge is half the width from the centre: a centre at x 0 and size.x
    // 5 give -2.5 here and 2.5 in MaxPosX.
    return WorldX(leftShooterLimitPoint, Center().x - size.x * 0.5f);
}

float Board::MaxPosX() const {
    return WorldX(rightShooterLimitPoint, Center().x + size.x * 0.5f);
}

engine::Transform& Board::PieceContainer() const {
    engine::SceneObject* container = pieceContainer.Get();
    return container != nullptr ? container->GetTransform() : GetTransform();
}

engine::Vector3 Board::ShooterPos() const {
    const engine::SceneObject* point = shooterPoint.Get();
    return point != nullptr ? point->GetTransform().Position() : Center();
}

void Board::DestroySelf() {
    engine::Destroy(&Owner());
}

// Points the four links at the clone's own objects; otherwise a cloned board would still use those
// of its source.
void Board::OnCloned(const engine::CloneMap& map) {
    pieceContainer = map.Map(pieceContainer);
    shooterPoint = map.Map(shooterPoint);
    leftShooterLimitPoint = map.Map(leftShooterLimitPoint);
    rightShooterLimitPoint = map.Map(rightShooterLimitPoint);
}

}  // namespace Pegfall

#pragma once
// Board: the root of a board template. Piece positions of a level file are in the space of its piece
// container; the limit points bound the shooter, the shooter point is where it stands; `size` is the
// board's extent for the camera fit. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"

namespace Pegfall {

class Board final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> pieceContainer;
    engine::Vector3 size{5.0f, 5.0f, 1.0f};
    // The extent's centre from the board's origin (the room above the walls for the shooter's next ball).
    engine::Vector3 centerOffset;
    engine::Ref<engine::SceneObject> shooterPoint;
    engine::Ref<engine::SceneObject> leftShooterLimitPoint;
    engine::Ref<engine::SceneObject> rightShooterLimitPoint;

    // World x of the left and right limit points.
    float MinPosX() const;
    float MaxPosX() const;
    // The piece container's transform (the board's own without one).
    engine::Transform& PieceContainer() const;
    engine::Vector3 Center() const { return GetTransform().TransformPoint(centerOffset); }
    engine::Vector3 ShooterPos() const;
    engine::Vector3 Size() const { return size; }
    void DestroySelf();

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Pegfall

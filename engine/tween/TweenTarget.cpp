/*
 * Resolves a transform to the id of its owning scene object; a null pointer gives no target.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/SceneObject.h"

namespace engine {

TweenTarget::TweenTarget(const Transform& transform) : id_(transform.Owner().Id()) {}

TweenTarget::TweenTarget(const Transform* transform)
    : id_(transform ? transform->Owner().Id() : ObjectId{}) {}

}  // namespace engine

/*
 * Decides which sorting positions a mask covers and how large it is in the world.
 */
#include "engine/render/SpriteMask.h"

#include <utility>

#include "engine/render/detail/WorldBox.h"

namespace engine {

bool SpriteMask::AffectsPosition(int layerValue, int order) const {
    if (!customRange_) return true;
    // Pairs compare layer first: with back (1, 5) and front (2, 0), (1, 6) is inside and (1, 5)
    // outside.
    const auto position = std::make_pair(layerValue, order);
    return position > std::make_pair(back_.Value(), backOrder_) &&
           position <= std::make_pair(front_.Value(), frontOrder_);
}

Bounds SpriteMask::WorldBounds() const {
    if (!sprite_) return Renderer::WorldBounds();
    return detail::WorldBoxOfRect(GetTransform(), sprite_->SizeUnits(), sprite_->pivot);
}

}  // namespace engine

/*
 * Works out a sprite's drawn size and, from it, the pivot and the flips, its world box.
 */
#include "engine/render/SpriteView.h"

#include "engine/render/detail/WorldBox.h"

namespace engine {

Vector2 SpriteView::Size() const {
    const Vector2 spriteSize = sprite_ ? sprite_->SizeUnits() : Vector2{0.0f, 0.0f};
    if (drawMode_ == SpriteDrawMode::Simple || !sizeSet_) return spriteSize;
    return size_;
}

void SpriteView::SetSize(Vector2 size) {
    size_ = size;
    sizeSet_ = true;
}

Bounds SpriteView::WorldBounds() const {
    // With no sprite there is no pivot to read, so the base box serves.
    if (!sprite_) return Renderer::WorldBounds();
    return detail::WorldBoxOfRect(GetTransform(), Size(), sprite_->pivot, flipX_, flipY_);
}

}  // namespace engine

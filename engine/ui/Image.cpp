/*
 * Reports a layout change when the sprite changes, since the preferred size follows it, and
 * converts sprite pixels to canvas units.
 */
#include "engine/ui/Image.h"

#include "engine/math/Scalar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

void Image::SetSprite(SpriteRef sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    detail::UiSystem::NoteLayoutChanged();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = math::Clamp01(amount);
}

Vector2 Image::NativeSize() const {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!sprite_ || !(sprite_->pixelsPerUnit > 0.0f)) return Vector2::Zero();
    const Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // 200 pixels at 50 per unit under a reference of 100 become 400 units.
    return sprite_->sizePixels * (reference / sprite_->pixelsPerUnit);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(NativeSize());
}

}  // namespace engine

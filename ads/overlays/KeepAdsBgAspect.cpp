/*
 * Polls the image for a changed sprite and remembers the last one seen, so an unchanged picture
 * costs one comparison a frame.
 */
#include "ads/overlays/KeepAdsBgAspect.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"

namespace Nimbo::AdsSystem {

void KeepAdsBgAspect::OnCreate() {
    aspectRatioFitter = GetComponent<engine::AspectRatioFitter>();
    rawImage = GetComponent<engine::Image>();
}

void KeepAdsBgAspect::OnUpdate() {
    const engine::Image* image = rawImage.Get();
    if (image == nullptr || image->GetSprite() == oldTexture) return;
    // Stored before the test, so an emptied image is remembered too; the fitter then keeps its
    // last ratio.
    oldTexture = image->GetSprite();
    if (oldTexture) AdjustAspect();
}

void KeepAdsBgAspect::AdjustAspect() {
    engine::AspectRatioFitter* fitter = aspectRatioFitter.Get();
    // The height is a divisor, so zero is refused; 1200 by 600 gives 2.
    if (fitter == nullptr || !oldTexture || oldTexture->sizePixels.y <= 0.0f) return;
    fitter->SetAspectRatio(oldTexture->sizePixels.x / oldTexture->sizePixels.y);
}

}  // namespace Nimbo::AdsSystem

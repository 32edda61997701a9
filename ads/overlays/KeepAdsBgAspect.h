#pragma once
// KeepAdsBgAspect: keeps the aspect-ratio fitter on its object at the shape of the texture its image shows
// (an ad's main image, shown as a sprite of the texture's size): each frame, when the image shows another
// texture than last seen, the fitter's ratio becomes its width / height. Main thread.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class AspectRatioFitter;
class Image;
}  // namespace engine

namespace Nimbo::AdsSystem {

class KeepAdsBgAspect final : public engine::Component {
public:
    void AdjustAspect();

    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
    engine::Ref<engine::Image> rawImage;
    engine::SpriteRef oldTexture;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Nimbo::AdsSystem

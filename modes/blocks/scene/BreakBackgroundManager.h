#pragma once
// BreakBackgroundManager: the block-puzzle scene's background: the picture of the background chosen in
// the shop (PrefData::CurrentBackground, the shop data's list), or the seasonal scene with its snow when
// that choice is background 5. Applied whenever the component is enabled. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "meta/shop/ShopData.h"

namespace BreakMode {

class BreakBackgroundManager final : public engine::Component {
public:
    // The background choice that shows the seasonal scene.
    static constexpr int kSeasonalBackground = 5;

    engine::Ref<engine::Image> scrollImage;
    engine::Ref<engine::SceneObject> xmasBackground;
    engine::Ref<engine::SceneObject> snowEffect;
    // The shop data; null: the shipped shop (ShopData::Load).
    engine::Ref<ShopData> shop;

    // The picture shows the chosen background's icon; the seasonal object is active exactly when the
    // choice is 5 and the picture's object exactly when the seasonal object is not.
    void ChangeBackground();
    // true hides the snow, false shows it.
    void HideSnowEffect(bool status);

protected:
    void OnEnable() override { ChangeBackground(); }
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace BreakMode

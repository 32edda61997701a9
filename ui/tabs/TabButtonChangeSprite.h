#pragma once
// TabButtonChangeSprite: at every switch the button's background shows selectedSprite when its tab is
// selected, else normalSprite.
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/tabs/TabButton.h"

namespace Nimbo::TabSystem {

class TabButtonChangeSprite final : public TabButton {
public:
    // Reset() takes the image on this object.
    engine::Ref<engine::Image> imageBackground;
    engine::SpriteRef normalSprite;
    engine::SpriteRef selectedSprite;

    void Reset() override;
    void OnTabViewSwitchTab() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem

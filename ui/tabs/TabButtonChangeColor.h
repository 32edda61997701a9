#pragma once
// TabButtonChangeColor: at every switch the button's background takes selectedColor when its tab is
// selected, else normalColor.
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "ui/tabs/TabButton.h"

namespace Nimbo::TabSystem {

class TabButtonChangeColor final : public TabButton {
public:
    // Reset() takes the image on this object.
    engine::Ref<engine::Image> imageBackground;
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color selectedColor{0.0f, 1.0f, 0.0f, 1.0f};

    void Reset() override;
    void OnTabViewSwitchTab() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem

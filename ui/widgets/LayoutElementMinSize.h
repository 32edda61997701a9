#pragma once
// LayoutElementMinSize: keeps its rectangle at least minWidth wide and minHeight high (each only when
// switched on), keeping the anchors. It takes part in the layout passes as a self controller: a rebuild
// is asked when it is enabled and disabled, and the layout system rebuilds whenever its rectangle
// changes. Main thread only.
#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Nimbo::UI {

class LayoutElementMinSize final : public engine::Component, public engine::ILayoutSelfController {
public:
    bool useMinWidth = false;
    float minWidth = 500.0f;
    bool useMinHeight = false;
    float minHeight = 100.0f;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Nimbo::UI

#pragma once
// AspectRatioFitter: keeps its own rectangle at AspectRatio (width / height).
//   WidthControlsHeight / HeightControlsWidth   one side follows the other (anchors kept);
//   FitInParent      the largest rectangle of that ratio inside the parent, centred;
//   EnvelopeParent   the smallest rectangle of that ratio covering the parent, centred.
// Applied at the UI's update points when its inputs change, and by layout rebuilds.
#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter final : public Component, public ILayoutSelfController {
public:
    AspectMode Mode() const { return mode_; }
    void SetMode(AspectMode mode);
    float AspectRatio() const { return aspectRatio_; }
    // Kept at least 0.001.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override {}

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    AspectMode mode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
};

}  // namespace engine

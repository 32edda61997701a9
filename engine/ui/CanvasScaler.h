#pragma once
// CanvasScaler: decides the scale factor of the root canvas on the same object.
//   ConstantPixelSize    the factor is ScaleFactor().
//   ScaleWithScreenSize  the factor fits ReferenceResolution to the screen:
//     MatchWidthOrHeight: 2 ^ Lerp(log2(screen w / ref w), log2(screen h / ref h), MatchWidthOrHeight)
//                         (0 matches the width, 1 the height);
//     Expand: min(w / ref w, h / ref h);   Shrink: max(w / ref w, h / ref h).
// Changes (and enabling or disabling the scaler) update the canvas's placement at once. Main thread only.
#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
public:
    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float MatchWidthOrHeight() const { return match_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // The factor for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine

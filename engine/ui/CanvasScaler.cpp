/*
 * Works out a canvas scale factor on demand from the settings stored here; the setters defined
 * below, like enabling and disabling, end in Refresh, which asks the canvas on the same object to
 * update its placement.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::Refresh() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdatePlacement();
}

void CanvasScaler::OnEnable() {
    Refresh();
}

void CanvasScaler::OnDisable() {
    Refresh();
}

void CanvasScaler::SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    Refresh();
}

void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
    Refresh();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Refresh();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Refresh();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = math::Clamp01(match);
    Refresh();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_;
    // The negated comparisons also catch NaN, so neither the divisions nor the logarithms below
    // see a zero, negative or NaN size.
    if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f) || !(screenSize.x > 0.0f) ||
        !(screenSize.y > 0.0f))
        return 1.0f;
    const float w = screenSize.x / referenceResolution_.x;
    const float h = screenSize.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms makes opposite ratios cancel: w = 2 and h = 0.5 at match 0.5
            // give 2^0 = 1, where a linear blend would give 1.25.
            return std::exp2(math::LerpUnclamped(std::log2(w), std::log2(h), match_));
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
    }
    return 1.0f;
}

}  // namespace engine

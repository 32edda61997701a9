#pragma once
// BannerRoom: the room a banner takes at the bottom of the screen, and a component that keeps a
// bottom-anchored panel above it.
//
// A banner is 50 units high on a 360-unit-wide phone and scales with the screen's width, as the networks
// draw it: 150 pixels on a 1080-pixel-wide screen, 213 on a 1536-wide tablet. Canvases that match the
// screen's height on wide screens see it taller in their own units, so a fixed offset leaves it covering
// their bottom row. Main thread.
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::AdsSystem {

class BannerRoom {
public:
    BannerRoom() = delete;

    static constexpr float kPixelsAt1080 = 150.0f;

    // Screen pixels per unit of `space` (a rect whose world corners are in screen pixels); 0 while it has
    // no width.
    static float PixelsPerUnit(const engine::RectTransform& space);
    // `root` spans the screen as it is now: its canvas has been laid out for the current screen (before
    // that its rect is a default).
    static bool SpansScreen(const engine::RectTransform& root);
    // The banner's height in the units of `space`.
    static float HeightIn(const engine::RectTransform& space);
};

// Keeps the rect it sits on (anchored at its parent's bottom) at least the banner's height above the
// bottom: its laid-out height, or the banner's when that is more. Its parent spans the screen's width;
// placed once the parent is laid out for the screen, and again whenever the screen changes.
// While ads are removed it leaves the rect where FitPositionRemoveAds puts it.
class KeepAboveBanner final : public engine::Component {
public:
    // The height its layout gives it with no banner.
    float laidOutY = 0.0f;

protected:
    void OnLateUpdate() override;

private:
    int placedWidth_ = -1;
    int placedHeight_ = -1;
};

}  // namespace Nimbo::AdsSystem

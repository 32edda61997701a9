#pragma once
// BoardFit: keeps the board clear of the banner at the bottom of the screen. The booster bar sits the
// banner's height higher than its layout puts it (`bannerTop` pixels on a 1080-pixel-wide screen, in
// proportion to the screen's width on others: ads/overlays/BannerRoom.h), and the board (its queued row
// hanging below it) is scaled down, never up, and centred in the room left between the score panel and
// the bar. The board's own coordinates do not change: its blocks, effects and touches work in them as
// before. Placed again whenever the screen's width or its height in canvas units changes. Main thread.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

namespace BreakMode::UI {

class BoardFit final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> board;
    engine::Ref<engine::RectTransform> scorePanel;
    engine::Ref<engine::RectTransform> boosterBar;
    float bannerTop = 150.0f;
    float margin = 10.0f;
    // The board's reach above and below its centre at scale 1, in its own units (the queued row's back
    // plate is its lowest part).
    float above = 580.0f;
    float below = 729.0f;

    // The board's scale as last placed (1 until then).
    float Scale() const { return scale_; }

protected:
    void OnLateUpdate() override;

private:
    bool measured_ = false;
    float barY_ = 0.0f;          // the bar's anchored height as laid out
    float barTop_ = 0.0f;        // its top edge above the screen's bottom, as laid out
    float scoreBottom_ = 0.0f;   // the score panel's bottom edge below the screen's top
    float placedFor_ = -1.0f;    // the canvas height last placed for
    float placedWidth_ = -1.0f;  // and the screen's width in pixels
    float scale_ = 1.0f;
};

}  // namespace BreakMode::UI

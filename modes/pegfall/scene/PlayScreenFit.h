#pragma once
// PlayScreenFit: keeps the play screen's booster bar above the banner and the board's area above the bar.
// A banner's room grows with the screen's width (ads/overlays/BannerRoom.h): where it is taller than the
// room the layout leaves under the bar (on a tablet, in a wide window), the bar rises by the difference
// and the area's bottom with it, and the camera fits the board into the smaller area. On a phone the
// layout stays as it is. Placed again whenever the screen changes. Main thread.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Pegfall {

class PlayScreenFit final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> boosters;
    engine::Ref<engine::RectTransform> boardArea;
    float margin = 12.0f;

    // How far the bar and the area's bottom stand above their layout (0 until placed).
    float Lift() const { return lift_; }

protected:
    void OnLateUpdate() override;

private:
    bool measured_ = false;
    engine::Vector2 barAt_;
    engine::Vector2 areaAt_;
    engine::Vector2 areaSize_;
    int placedWidth_ = -1;
    int placedHeight_ = -1;
    float lift_ = 0.0f;
};

}  // namespace Pegfall

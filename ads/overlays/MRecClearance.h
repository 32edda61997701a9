#pragma once
// MRecClearance: keeps a popup's content clear of the medium rectangle the game shows at the bottom centre
// of the screen. While an MRec is on screen (MRecAdsManager::IsAnyShowing) the content, on this object, is
// raised and, when it does not fit above the MRec, scaled down, so that its bottom sits `margin` above the
// MRec's top; with none it is back where its layout put it. Checked each frame; the object's parent spans
// the screen (a popup's full-screen root on a screen canvas), in the canvas's units. Main thread.
#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Nimbo::AdsSystem {

class MRecClearance final : public engine::Component {
public:
    // The MRec's height in canvas units: 250 of a phone's 360-unit width on the 1080-wide reference screen.
    float mRecHeight = 750.0f;
    float margin = 24.0f;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    engine::Vector2 origin_;
    engine::Vector3 scale_{1.0f, 1.0f, 1.0f};
    bool cleared_ = false;
};

}  // namespace Nimbo::AdsSystem

#pragma once
// MRecClearance: keeps a popup's content clear of the medium rectangle the game shows at the bottom centre
// of the screen. While an MRec is on screen (MRecAdsManager::IsAnyShowing) the content, on this object, is
// raised and, when it does not fit above the MRec, scaled down, so that its bottom sits `margin` above the
// MRec's top; with none it is back where its layout put it. Checked each frame; the object's parent spans
// the screen (a popup's full-screen root on a screen canvas), in the canvas's units. Main thread.
#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/LayoutStamp.h"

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
    // Taken when the content sat where it belongs and a frame more would move nothing: while it holds and
    // the MRec's height and the margin are the same, the next frame would read the same sizes and places.
    engine::LayoutStamp settled_;
    float settledHeight_ = 0.0f;
    float settledMargin_ = 0.0f;
};

}  // namespace Nimbo::AdsSystem

#include "ads/overlays/MRecClearance.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::AdsSystem {

void MRecClearance::OnCreate() {
    if (const engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        origin_ = rect->AnchoredPosition();
        scale_ = GetTransform().LocalScale();
    }
}

void MRecClearance::OnLateUpdate() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Transform* parentTransform = rect != nullptr ? GetTransform().Parent() : nullptr;
    const engine::RectTransform* parent =
        parentTransform != nullptr ? parentTransform->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (parent == nullptr) return;
    MRecAdsManager* mRec = AdsManager::MRec();
    const bool clear = mRec != nullptr && mRec->IsAnyShowing();
    if (!clear) {
        if (cleared_) {
            rect->SetAnchoredPosition(origin_);
            GetTransform().SetLocalScale(scale_);
            cleared_ = false;
        }
        return;
    }
    const float screen = parent->Height();
    const float height = rect->Height() * scale_.y;
    if (screen <= 0.0f || height <= 0.0f) return;
    const float above = screen - mRecHeight - 2.0f * margin;
    const float fit = std::clamp(above / height, 0.1f, 1.0f);
    // The content's bottom from the screen's bottom, as laid out (its pivot and anchor at the centre).
    const float bottom = screen / 2.0f + origin_.y - height / 2.0f;
    const float floor = mRecHeight + margin;
    engine::Vector2 at = origin_;
    if (bottom < floor || fit < 1.0f) at.y = floor + height * fit / 2.0f - screen / 2.0f;
    GetTransform().SetLocalScale({scale_.x * fit, scale_.y * fit, scale_.z});
    rect->SetAnchoredPosition(at);
    cleared_ = true;
}

}  // namespace Nimbo::AdsSystem

#include "ads/overlays/MRecClearance.h"

#include <algorithm>
#include <cmath>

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
    // Asked first: with no MRec on screen and the content where its layout put it, nothing else is read.
    MRecAdsManager* mRec = AdsManager::MRec();
    const bool clear = mRec != nullptr && mRec->IsAnyShowing();
    if (!clear && !cleared_) return;
    if (clear && cleared_ && settled_.Holds(GetTransform()) && settledHeight_ == mRecHeight && settledMargin_ == margin)
        return;
    settled_.Clear();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Transform* parentTransform = rect != nullptr ? GetTransform().Parent() : nullptr;
    const engine::RectTransform* parent =
        parentTransform != nullptr ? parentTransform->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (parent == nullptr) return;
    if (!clear) {
        rect->SetAnchoredPosition(origin_);
        GetTransform().SetLocalScale(scale_);
        cleared_ = false;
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
    const engine::Vector3 scale{scale_.x * fit, scale_.y * fit, scale_.z};
    // Written only when it moves: a write marks the content's layout for recomputing.
    if (!cleared_ || !(GetTransform().LocalScale() == scale)) GetTransform().SetLocalScale(scale);
    const engine::Vector2 now = rect->AnchoredPosition();
    if (!cleared_ || std::fabs(now.x - at.x) > 1e-3f || std::fabs(now.y - at.y) > 1e-3f) rect->SetAnchoredPosition(at);
    cleared_ = true;
    // Settled when the same reads would write nothing (a value that is not a number never settles).
    const engine::Vector2 placed = rect->AnchoredPosition();
    if (GetTransform().LocalScale() == scale && !(std::fabs(placed.x - at.x) > 1e-3f) &&
        !(std::fabs(placed.y - at.y) > 1e-3f) && !std::isnan(mRecHeight) && !std::isnan(margin)) {
        settled_.Take();
        settledHeight_ = mRecHeight;
        settledMargin_ = margin;
    }
}

}  // namespace Nimbo::AdsSystem

#include "ads/overlays/BannerRoom.h"

#include <algorithm>

#include "data/prefs/PrefData.h"
#include "engine/Transform.h"
#include "engine/camera/Screen.h"

namespace Nimbo::AdsSystem {

float BannerRoom::HeightIn(const engine::RectTransform& space) {
    const float width = space.Width();
    const auto corners = space.GetWorldCorners();  // bottom left, top left, top right, bottom right
    const float pixelsPerUnit = width > 0.0f ? (corners[2].x - corners[0].x) / width : 0.0f;
    const float pixels = kPixelsAt1080 * static_cast<float>(engine::Screen::Width()) / 1080.0f;
    return pixelsPerUnit > 0.0f ? pixels / pixelsPerUnit : kPixelsAt1080;
}

void KeepAboveBanner::OnLateUpdate() {
    if (PrefData::RemoveAds()) return;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width == placedWidth_ && height == placedHeight_) return;
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Transform* parent = GetTransform().Parent();
    const engine::RectTransform* space = parent != nullptr ? parent->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || space == nullptr || !(space->Width() > 0.0f)) return;
    placedWidth_ = width;
    placedHeight_ = height;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, std::max(laidOutY, BannerRoom::HeightIn(*space))});
}

}  // namespace Nimbo::AdsSystem

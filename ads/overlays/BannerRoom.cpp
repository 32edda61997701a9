#include "ads/overlays/BannerRoom.h"

#include <algorithm>
#include <cmath>

#include "data/prefs/PrefData.h"
#include "engine/Transform.h"
#include "engine/camera/Screen.h"

namespace Nimbo::AdsSystem {

float BannerRoom::PixelsPerUnit(const engine::RectTransform& space) {
    const float width = space.Width();
    if (!(width > 0.0f)) return 0.0f;
    const auto corners = space.GetWorldCorners();  // bottom left, top left, top right, bottom right
    return (corners[2].x - corners[0].x) / width;
}

bool BannerRoom::SpansScreen(const engine::RectTransform& root) {
    const auto corners = root.GetWorldCorners();
    return std::fabs((corners[2].x - corners[0].x) - static_cast<float>(engine::Screen::Width())) <= 1.0f;
}

float BannerRoom::HeightIn(const engine::RectTransform& space) {
    const float pixelsPerUnit = PixelsPerUnit(space);
    const float pixels = kPixelsAt1080 * static_cast<float>(engine::Screen::Width()) / 1080.0f;
    return pixelsPerUnit > 0.0f ? pixels / pixelsPerUnit : kPixelsAt1080;
}

void KeepAboveBanner::OnLateUpdate() {
    // The screen first: once placed for it, nothing is read (the store's look-up costs more).
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width == placedWidth_ && height == placedHeight_) return;
    if (PrefData::RemoveAds()) return;
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Transform* parent = GetTransform().Parent();
    const engine::RectTransform* space = parent != nullptr ? parent->Owner().GetComponent<engine::RectTransform>() : nullptr;
    // Placed once the parent is laid out for this screen.
    if (rect == nullptr || space == nullptr || !BannerRoom::SpansScreen(*space)) return;
    placedWidth_ = width;
    placedHeight_ = height;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, std::max(laidOutY, BannerRoom::HeightIn(*space))});
}

}  // namespace Nimbo::AdsSystem

#include "modes/blocks/scene/BoardFit.h"

#include <algorithm>

#include "ads/overlays/BannerRoom.h"
#include "engine/camera/Screen.h"
#include "engine/Transform.h"

namespace BreakMode::UI {

void BoardFit::OnLateUpdate() {
    engine::RectTransform* box = board.Get();
    engine::RectTransform* bar = boosterBar.Get();
    const engine::RectTransform* score = scorePanel.Get();
    const engine::RectTransform* root = GetComponent<engine::RectTransform>();
    if (box == nullptr || bar == nullptr || score == nullptr || root == nullptr) return;
    const float height = root->Height();
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    if (!(height > 0.0f) || root->Width() <= 0.0f || (height == placedFor_ && screenWidth == placedWidth_)) return;
    if (!Nimbo::AdsSystem::BannerRoom::SpansScreen(*root)) return;
    const auto rootCorners = root->GetWorldCorners();  // bottom left, top left, top right, bottom right
    const float unit = Nimbo::AdsSystem::BannerRoom::PixelsPerUnit(*root);
    if (!(unit > 0.0f)) return;
    const float banner = bannerTop > 0.0f ? Nimbo::AdsSystem::BannerRoom::HeightIn(*root) * bannerTop /
                                                Nimbo::AdsSystem::BannerRoom::kPixelsAt1080
                                          : 0.0f;
    if (!measured_) {
        // The bar hangs from the screen's bottom and the score panel from its top: their distances to
        // those edges hold on every screen.
        barY_ = bar->AnchoredPosition().y;
        barTop_ = (bar->GetWorldCorners()[1].y - rootCorners[0].y) / unit;
        scoreBottom_ = (rootCorners[1].y - score->GetWorldCorners()[0].y) / unit;
        measured_ = true;
    }
    placedFor_ = height;
    placedWidth_ = screenWidth;
    bar->SetAnchoredPosition({bar->AnchoredPosition().x, barY_ + banner});
    const float floor = barTop_ + banner + margin;  // above the screen's bottom
    const float room = height - scoreBottom_ - margin - floor;
    scale_ = std::clamp(room / (above + below), 0.1f, 1.0f);
    const float centre = floor + std::max(0.0f, room - scale_ * (above + below)) / 2.0f + scale_ * below;
    // The board is anchored and pivoted at the screen's centre.
    box->SetAnchoredPosition({box->AnchoredPosition().x, centre - height / 2.0f});
    box->GetTransform().SetLocalScale({scale_, scale_, 1.0f});
}

}  // namespace BreakMode::UI

#include "modes/pegfall/scene/PlayScreenFit.h"

#include <algorithm>

#include "ads/overlays/BannerRoom.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "modes/pegfall/camera/CameraController.h"

namespace Pegfall {

void PlayScreenFit::OnLateUpdate() {
    engine::RectTransform* bar = boosters.Get();
    engine::RectTransform* area = boardArea.Get();
    const engine::RectTransform* root = GetComponent<engine::RectTransform>();
    if (bar == nullptr || area == nullptr || root == nullptr || !(root->Width() > 0.0f)) return;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width == placedWidth_ && height == placedHeight_) return;
    if (!Nimbo::AdsSystem::BannerRoom::SpansScreen(*root)) return;
    if (!measured_) {
        barAt_ = bar->AnchoredPosition();
        areaAt_ = area->AnchoredPosition();
        areaSize_ = area->SizeDelta();
        measured_ = true;
    }
    placedWidth_ = width;
    placedHeight_ = height;
    // The bar hangs from the screen's bottom: its bottom edge as laid out, in canvas units.
    const float bottom = barAt_.y - bar->Pivot().y * bar->Height();
    const float lift = std::max(0.0f, Nimbo::AdsSystem::BannerRoom::HeightIn(*root) + margin - bottom);
    bar->SetAnchoredPosition(barAt_ + engine::Vector2{0.0f, lift});
    // The stretched area keeps its top: it loses the lift in height and its centre rises by half.
    area->SetSizeDelta(areaSize_ - engine::Vector2{0.0f, lift});
    area->SetAnchoredPosition(areaAt_ + engine::Vector2{0.0f, lift / 2.0f});
    const bool moved = lift != lift_;
    lift_ = lift;
    if (moved)
        if (CameraController* camera = CameraController::Instance()) camera->MoveCamera_To_Board_Inside_BoardArea();
}

}  // namespace Pegfall

/*
 * Fits the main camera's orthographic size and height to the box whenever the component is enabled
 * or the screen changes. Each fit starts from the wall positions and a remembered camera height,
 * so repeated fits don't accumulate.
 */
#include "app/visuals/BackgroundManager.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/BoxShape.h"

void BackgroundManager::FitCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || left == nullptr || right == nullptr) return;
    engine::Transform& transform = camera->GetTransform();
    engine::Vector3 position = transform.Position();
    // Taken once, on the first fit that gets this far; later fits would otherwise start from a
    // height an earlier one had changed.
    if (!baseYKnown_) {
        baseCameraY_ = position.y;
        baseYKnown_ = true;
    }
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float boxWidth = right->GetTransform().Position().x - left->GetTransform().Position().x;
    float size = h / w * (boxWidth - 1.0f) * 0.5f;
    position.y = baseCameraY_;
    if (w / h > kWideScreenRatio) {
        size *= kWideScreenScale;
        position.y = kWideScreenCameraY;
    }
    if (bottom != nullptr) {
        const engine::BoxShape* floor = bottom->GetComponent<engine::BoxShape>();
        const float low = bottom->GetTransform().Position().y -
                          (floor != nullptr ? floor->Size().y * 0.5f * bottom->GetTransform().LossyScale().y : 0.0f);
        size = std::max(size, (viewTop - low) * 0.5f);
        // The max above keeps the lower bound from passing the upper: with viewTop 6 and low -6,
        // size is at least 6, and at size 7 y may lie in -1..1.
        position.y = std::clamp(position.y, viewTop - size, low + size);
    }
    camera->SetOrthographicSize(size);
    transform.SetPosition(position);
}

void BackgroundManager::OnEnable() {
    FitCamera();
    screenChanged_ = engine::Screen::SubscribeChanged([this] { FitCamera(); });
}

// The subscribed lambda captures this, so it must not outlive the enabled period.
void BackgroundManager::OnDisable() {
    engine::Screen::Unsubscribe(screenChanged_);
    screenChanged_ = {};
}

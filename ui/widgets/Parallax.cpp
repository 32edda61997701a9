/*
 * Moves pictures for a depth effect, driven by a scroll view or by the accelerometer. The scroll
 * variant sizes its picture and subscribes in OnCreate, places it in OnStart and again from the
 * listener. The tilt variant records rest positions and the reference tilt in OnStart, and
 * OnUpdate steers from those, so the offsets do not build up from frame to frame.
 */
#include "ui/widgets/Parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Nimbo::UI {

void ParallaxWithScrollView::OnCloned(const engine::CloneMap& map) {
    m_scrollRect = map.Map(m_scrollRect);
    m_objectParallax = map.Map(m_objectParallax);
}

void ParallaxWithScrollView::OnCreate() {
    own_ = GetComponent<engine::RectTransform>();
    engine::RectTransform* own = own_.Get();
    engine::RectTransform* picture = m_objectParallax.Get();
    // A zero height is turned away because the aspect divides by it.
    if (own != nullptr && picture != nullptr && m_keepNotShorterParrent && picture->Height() > 0.0f) {
        const float aspect = picture->Width() / picture->Height();
        if (picture->Width() < own->Width()) {
            const float width = own->Width() + 200.0f;
            picture->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
            picture->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, width / aspect);
        }
        // Reads the height the step above may have changed. With an own rectangle of 1000 x 2000,
        // a picture of 800 x 400 (aspect 2) first becomes 1200 x 600, then 4000 x 2000.
        if (picture->Height() < own->Height()) {
            picture->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, own->Height());
            picture->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, aspect * own->Height());
        }
    }
    if (engine::ScrollRect* scroll = m_scrollRect.Get()) {
        listener_ = engine::UiEvent<engine::Vector2>::Listener([this](engine::Vector2) { Redraw(); });
        scroll->OnValueChanged().AddListener(listener_);
    }
    if (picture != nullptr) picture->SetPivot({0.0f, 1.0f});
}

void ParallaxWithScrollView::OnDestroy() {
    if (engine::ScrollRect* scroll = m_scrollRect.Get()) scroll->OnValueChanged().RemoveListener(listener_);
}

void ParallaxWithScrollView::OnStart() {
    Redraw();
}

void ParallaxWithScrollView::Redraw() {
    engine::RectTransform* own = own_.Get();
    engine::RectTransform* picture = m_objectParallax.Get();
    const engine::ScrollRect* scroll = m_scrollRect.Get();
    if (own == nullptr || picture == nullptr || scroll == nullptr) return;
    // With own 1000 x 800 and picture 1400 x 1000 the end is (-400, 200); scroll positions 0.25
    // and 0.25 then give (-100, 150).
    m_endPos = {own->Width() - picture->Width(), picture->Height() - own->Height()};
    m_targetPos = {m_endPos.x * scroll->HorizontalNormalizedPosition(),
                   m_endPos.y * (1.0f - scroll->VerticalNormalizedPosition())};
    picture->SetAnchoredPosition(m_targetPos);
}

}  // namespace Nimbo::UI

void ParallaxWithAcceleration::OnCloned(const engine::CloneMap& map) {
    for (TargetParallax& t : m_listTarget) t.objectMove = map.Map(t.objectMove);
}

float ParallaxWithAcceleration::SmoothStep(float current, float target, float smoothTime, float deltaTime) {
    // Keeps the division below from meeting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x). From 0 toward 100 with smoothTime 0.3 and deltaTime
    // 0.03, x is 0.2, decay about 0.819 and the result about 1.7.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = omega * change * deltaTime;
    return target + (change + temp) * decay;
}

void ParallaxWithAcceleration::OnStart() {
    float largest = 0.0f;
    for (const TargetParallax& t : m_listTarget) largest = std::max(largest, t.distance);
    // Distances 50 and 200 with a maximum of 100 become 25 and 100, keeping their ratio.
    if (largest > m_maxDistance)
        for (TargetParallax& t : m_listTarget) t.distance = t.distance / largest * m_maxDistance;
    restPositions_.clear();
    for (const TargetParallax& t : m_listTarget) {
        const engine::SceneObject* o = t.objectMove.Get();
        // A missing object still gets an entry, so indexes match m_listTarget.
        restPositions_.push_back(o != nullptr ? o->GetTransform().Position() : engine::Vector3{});
    }
    const engine::Vector3 a = engine::Input::Acceleration();
    startAcceleration_ = m_useFixedAcceleration ? m_fixedAcceleration : engine::Vector2{a.x, a.y};
}

void ParallaxWithAcceleration::OnUpdate() {
    const engine::Vector3 a = engine::Input::Acceleration();
    const engine::Vector2 offset{(a.x - startAcceleration_.x) / m_maxAccelerationOffset.x,
                                 (a.y - startAcceleration_.y) / m_maxAccelerationOffset.y};
    // The curve sees the size of the offset and the sign is put back after. With the defaults, a
    // tilt 0.1 above the start gives offset 0.5 and translation -100.
    float translateX = m_offsetXCurve.Evaluate(std::fabs(offset.x)) * m_maxOffsetX;
    if (offset.x > 0.0f) translateX = -translateX;
    float translateY = m_offsetYCurve.Evaluate(std::fabs(offset.y)) * m_maxOffsetY;
    if (offset.y > 0.0f) translateY = -translateY;
    const float dt = engine::Time::Delta();
    for (size_t i = 0; i < m_listTarget.size() && i < restPositions_.size(); ++i) {
        engine::SceneObject* o = m_listTarget[i].objectMove.Get();
        if (o == nullptr || m_maxDistance == 0.0f) continue;
        float factor = m_listTarget[i].distance / m_maxDistance;
        // Distance 25 of 100 gives 0.25, or 0.75 when reversed.
        if (m_reverseDistanceEffect) factor = 1.0f - factor;
        const engine::Vector3 rest = restPositions_[i];
        const engine::Vector3 now = o->GetTransform().Position();
        const engine::Vector3 goal{rest.x + translateX * factor, rest.y + translateY * factor, rest.z};
        o->GetTransform().SetPosition({SmoothStep(now.x, goal.x, m_smoothTime, dt),
                                       SmoothStep(now.y, goal.y, m_smoothTime, dt),
                                       SmoothStep(now.z, goal.z, m_smoothTime, dt)});
    }
}

#pragma once
// Two parallax movers. Main thread only.
//
// ParallaxWithScrollView: a picture (m_objectParallax, pivot top-left) that moves across its own
// rectangle as a scroll view scrolls: anchored position = (end x x horizontal normalised position,
// end y x (1 - vertical normalised position)), end = (own width - picture width, picture height - own
// height); redrawn at its first frame and at every scroll change. With m_keepNotShorterParrent the
// picture first grows, keeping its aspect, to be wider (by 200) and not shorter than its own rectangle.
//
// ParallaxWithAcceleration: targets that drift with the phone's tilt. At the first frame: distances above
// m_maxDistance are rescaled to it (largest = m_maxDistance), rest positions recorded, the start tilt
// taken (fixed or the accelerometer's x, y). Each frame: offset = (tilt - start) / m_maxAccelerationOffset
// per axis; translation = curve(|offset|) x max offset, negated for a positive offset; each target moves
// toward rest + translation x (distance / m_maxDistance, reversed with m_reverseDistanceEffect) with a
// critically damped spring of m_smoothTime whose velocity starts at zero every frame.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class RectTransform;
class ScrollRect;
class SceneObject;
}  // namespace engine

namespace Nimbo::UI {

class ParallaxWithScrollView final : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::Ref<engine::RectTransform> m_objectParallax;
    bool m_keepNotShorterParrent = true;

    void Redraw();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::RectTransform> own_;
    engine::Vector2 m_endPos;
    engine::Vector2 m_targetPos;
    engine::UiEvent<engine::Vector2>::Listener listener_;
};

}  // namespace Nimbo::UI

class ParallaxWithAcceleration final : public engine::Component {
public:
    struct TargetParallax {
        float distance = 0.0f;
        engine::Ref<engine::SceneObject> objectMove;
    };

    bool m_useFixedAcceleration = false;
    engine::Vector2 m_fixedAcceleration;
    engine::Vector2 m_maxAccelerationOffset{0.2f, 0.2f};
    float m_maxDistance = 100.0f;
    bool m_reverseDistanceEffect = false;
    float m_maxOffsetX = 200.0f;
    engine::AnimationCurve m_offsetXCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_maxOffsetY = 200.0f;
    engine::AnimationCurve m_offsetYCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_smoothTime = 0.3f;
    std::vector<TargetParallax> m_listTarget;

    // A critically damped spring step from `current` toward `target` (velocity starting at zero).
    static float SmoothStep(float current, float target, float smoothTime, float deltaTime);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Vector2 startAcceleration_;
    std::vector<engine::Vector3> restPositions_;
};

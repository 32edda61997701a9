#pragma once
// The block-puzzle mode's finger input: TouchManager turns the engine's touches (or, without any, the
// mouse as finger 0) into per-finger records and raises down, move, up, tap and swipe once a frame;
// Touchable marks a UI object as touchable and converts screen points into its rectangle.
//
// One frame (InputManagerLoop, once per frame): nothing while locked (Disable above Enable); records of
// fingers released last frame move to the inactive list; touches update their finger by id (a new
// record, or an inactive one of that id, for a new press); a release ends a press as a tap (at most
// TapThreshold seconds and less than SwipeThreshold scaled units from its start), a swipe (as quick, at
// least that far) or neither; then for each finger: a press picks the touchable of the top-most UI hit
// and raises OnTouchDown, a move of a held finger OnTouchMove, a release OnTouchUp, then OnTouchTap or
// OnTouchSwipe. Scaled units are pixels times ScalingFactor (sqrt(ReferenceDpi / screen dpi), 1 when the
// dpi is unknown). OnIdle follows IdleTimeout seconds of scaled time without a finger.
//
// Finger records are reused by id and the hit list is shared, so a steady frame allocates nothing.
// Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiHit.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace BreakMode::Pryne {

class Touchable;

struct TouchFinger {
    int index = 0;
    engine::Vector2 startScreenPosition;
    engine::Vector2 screenPosition;
    engine::Vector2 lastScreenPosition;
    float duration = 0.0f;
    bool down = false;
    bool lastDown = false;
    bool tap = false;
    int tapCount = 0;
    bool swipe = false;
    bool startFromUI = false;
    engine::Ref<Touchable> touchable;

    int Index() const { return index; }
    // Pressed this frame / released this frame.
    bool Down() const { return down && !lastDown; }
    bool Up() const { return !down && lastDown; }
    engine::Vector2 startDelta() const { return screenPosition - startScreenPosition; }
    engine::Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
    engine::Vector2 scaledPosition() const;
    engine::Vector2 scaledDelta() const;
    // Positions in the touchable's rectangle, each converted through its present transform; zero
    // without a touchable.
    engine::Vector2 touchPosition() const;
    engine::Vector2 lastTouchPosition() const;
    engine::Vector2 startTouchPosition() const;
    engine::Vector2 touchDelta() const { return touchPosition() - lastTouchPosition(); }
    engine::Vector2 startTouchDelta() const { return touchPosition() - startTouchPosition(); }
    // The local deltas times the touchable's horizontal local scale.
    engine::Vector2 dragDelta() const;
    engine::Vector2 startDragDelta() const;
    bool IsOverUI() const;
    const std::vector<engine::UiHit>& HitUI() const;
    bool IsOverUIControl(const engine::SceneObject& object) const;
};

class TouchManager {
public:
    TouchManager() = delete;

    static constexpr float kTapThreshold = 0.5f;
    static constexpr float kSwipeThreshold = 50.0f;
    static constexpr int kReferenceDpi = 200;
    static constexpr int kMaxMouseButton = 7;

    // One input frame.
    static void InputManagerLoop();
    static void Disable();
    static void Enable();
    static bool IsLocked();
    static void ResetIdleTimer();
    static void DontUpdateIdleTimer();

    // UI hits at a screen point, top-most first, on the layers of `layerMask` (0: layers 0 to 30); the list
    // is shared and holds until the next hit test. Empty without an enabled event system.
    static const std::vector<engine::UiHit>& HitUI(engine::Vector2 screenPosition);
    static const std::vector<engine::UiHit>& HitUI(engine::Vector2 screenPosition, uint32_t layerMask);
    static bool PointOverUI(engine::Vector2 screenPosition);
    // With `first`: whether the top-most hit is `object`; else whether any hit is.
    static bool PointOverUIControl(engine::Vector2 screenPosition, const engine::SceneObject& object, bool first);
    static TouchFinger* FindFinger(int index);
    static int FindInactiveFingerIndex(int index);
    static bool AnyMouseButtonSet();
    static float ScalingFactor();

    static float TapThreshold();
    static void SetTapThreshold(float seconds);
    static float SwipeThreshold();
    static void SetSwipeThreshold(float units);
    static float IdleTimeout();
    // Values below 1 become 1.
    static void SetIdleTimeout(float seconds);
    static uint32_t GUILayers();
    static void SetGUILayers(uint32_t layerMask);

    // Fingers down this frame or released this frame, and the released records kept for reuse.
    static const std::vector<std::unique_ptr<TouchFinger>>& Fingers();
    static const std::vector<std::unique_ptr<TouchFinger>>& InactiveFingers();

    static engine::Signal<TouchFinger&>& OnTouchDown();
    static engine::Signal<TouchFinger&>& OnTouchMove();
    static engine::Signal<TouchFinger&>& OnTouchUp();
    static engine::Signal<TouchFinger&>& OnTouchTap();
    static engine::Signal<TouchFinger&>& OnTouchSwipe();
    static engine::Signal<>& OnIdle();
};

// Marks a UI object as touchable: registered while enabled; carries ids and an object (a block view
// carries its block record).
class Touchable final : public engine::Component {
public:
    int intID = 0;
    std::string stringID;
    std::any objectID;
    engine::Signal<Touchable&> OnTouchDown;
    engine::Signal<Touchable&> OnTouchMove;
    engine::Signal<Touchable&> OnTouchUp;
    engine::Signal<Touchable&> OnTouchTap;
    engine::Signal<Touchable&> OnTouchSwipe;

    Touchable() = default;
    Touchable(const Touchable& other);

    // `screenPos` in the object's rectangle; false (and minus infinity) without a rectangle.
    bool ToLocal(engine::Vector2 screenPos, engine::Vector2& localPos);
    // Decides the conversion camera once: the global camera if set, else the world camera of the nearest
    // canvas above when it renders through one, else none.
    void CheckCamera();
    engine::Camera* canvasCamera() const;
    void SetCanvasCamera(engine::Camera* camera);

    void EventFingerDown(TouchFinger& finger);
    void EventFingerMove(TouchFinger& finger);
    void EventFingerUp(TouchFinger& finger);
    void EventFingerTap(TouchFinger& finger);
    void EventFingerSwipe(TouchFinger& finger);

    // The object's touchable, added when missing.
    static engine::Ref<Touchable> GetTouchable(engine::SceneObject& object);
    static void SetGlobalCamera(engine::Camera* camera);
    // The enabled touchables.
    static const std::vector<engine::Ref<Touchable>>& touchableList();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> camera_;
    bool cameraDecided_ = false;
};

}  // namespace BreakMode::Pryne

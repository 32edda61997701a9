/*
 * Turns touches, or the mouse as finger 0 when there are none, into finger records and raises
 * down, move, up, tap, swipe and idle signals from them. Each unlocked InputManagerLoop call
 * retires old fingers, reads input, judges releases and then emits, and each stage relies on flags
 * left by the one before. A released finger stays listed for that frame, then waits in the
 * inactive list so that a quick new press can continue its tap count. This state and the list of
 * enabled Touchables sit in one per-run TouchState.
 */
#include "modes/blocks/scene/TouchManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/common/RunScope.h"

namespace BreakMode::Pryne {

namespace {

constexpr uint32_t kAllLayers = 0x7FFFFFFFu;  // layers 0 to 30
constexpr size_t kInitialFingers = 10;
constexpr float kMinIdleTimeout = 1.0f;
// Squared pixels, so a move must cover at least 0.00001 pixel to be reported.
constexpr float kMinMoveSquared = 1.0e-10f;

struct TouchState {
    // Fingers now pressed, plus those released in the latest processed frame. Holding them by
    // pointer keeps a TouchFinger's address valid when the lists grow or a finger changes list.
    std::vector<std::unique_ptr<TouchFinger>> fingers;
    std::vector<std::unique_ptr<TouchFinger>> inactive;
    // Shared result buffer of HitUI, overwritten by each query.
    std::vector<engine::UiHit> hits;
    engine::Signal<TouchFinger&> onDown, onMove, onUp, onTap, onSwipe;
    engine::Signal<> onIdle;
    int lockCount = 0;
    float tapThreshold = TouchManager::kTapThreshold;
    float swipeThreshold = TouchManager::kSwipeThreshold;
    float idleTimeout = 5.0f;
    // 0 means no filter: HitUI then accepts layers 0 to 30.
    uint32_t guiLayers = 0;
    float lastInputTime = 0.0f;
    bool updateIdleTimer = false;
    std::vector<engine::Ref<Touchable>> touchables;
    engine::Ref<engine::Camera> globalCamera;
    // Kept apart from the camera because a null global camera is also a deliberate choice.
    bool globalCameraSet = false;

    TouchState() {
        fingers.reserve(kInitialFingers);
        inactive.reserve(kInitialFingers);
        hits.reserve(kInitialFingers);
    }
};

TouchState& State() {
    static Nimbo::PerRun<TouchState> state;
    return state.Get();
}

// Prepares the records for new input. Clearing down here is how a release is found: a finger that
// ProcessFingers doesn't see again keeps down false with lastDown true.
void BeginFingers(TouchState& s) {
    const float step = engine::Time::UnscaledDelta();
    // For an inactive finger, duration is the time since it was retired. This runs before the loop
    // below so that a finger retired now starts from 0.
    for (const std::unique_ptr<TouchFinger>& finger : s.inactive) finger->duration += step;
    // Runs backwards so that erasing an entry doesn't shift those still to be visited.
    for (size_t i = s.fingers.size(); i-- > 0;) {
        TouchFinger& finger = *s.fingers[i];
        if (finger.Up()) {
            finger.duration = 0.0f;
            s.inactive.push_back(std::move(s.fingers[i]));
            s.fingers.erase(s.fingers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        finger.lastDown = finger.down;
        finger.down = false;
        finger.lastScreenPosition = finger.screenPosition;
    }
}

// Records that finger index is pressed at position this frame, taking the first match: an active
// finger, an inactive one with the same index, or a new one. BeginFingers must have run before, so
// that a finger released last frame and pressed again counts as a new press.
void UpdateFinger(TouchState& s, int index, engine::Vector2 position) {
    if (TouchFinger* active = TouchManager::FindFinger(index)) {
        active->down = true;
        active->screenPosition = position;
        return;
    }
    std::unique_ptr<TouchFinger> finger;
    const int reused = TouchManager::FindInactiveFingerIndex(index);
    if (reused >= 0) {
        finger = std::move(s.inactive[static_cast<size_t>(reused)]);
        s.inactive.erase(s.inactive.begin() + reused);
        // Here duration still holds the idle time. A pause longer than the tap threshold starts
        // the count anew; a shorter one lets a second tap make tapCount 2.
        if (finger->duration > s.tapThreshold) finger->tapCount = 0;
        // A retired finger still carries the flags of its last release, which would raise a tap or
        // swipe again on the new press.
        finger->tap = false;
        finger->swipe = false;
        finger->down = false;
        finger->lastDown = false;
        finger->duration = 0.0f;
    } else {
        finger = std::make_unique<TouchFinger>();
        finger->index = index;
    }
    finger->startScreenPosition = position;
    // Equal to the current position, so a new press begins with no movement.
    finger->lastScreenPosition = position;
    finger->screenPosition = position;
    finger->startFromUI = TouchManager::PointOverUI(position);
    finger->down = true;
    s.fingers.push_back(std::move(finger));
}

void ProcessFingers(TouchState& s) {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    // Real touches take precedence; the mouse is read only in a frame without them.
    if (!touches.empty()) {
        for (const engine::Touch& touch : touches) UpdateFinger(s, touch.fingerId, touch.position);
        return;
    }
    if (!TouchManager::AnyMouseButtonSet()) return;
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const bool inside = mouse.x >= 0.0f && mouse.y >= 0.0f && mouse.x < static_cast<float>(engine::Screen::Width()) &&
                        mouse.y < static_cast<float>(engine::Screen::Height());
    // Outside the window the finger is not refreshed, so dragging the mouse out with a button held
    // counts as a release.
    if (inside) UpdateFinger(s, 0, mouse);
}

// Adds up how long fingers are held and judges those just released. A short press is a tap or a
// swipe by its distance; a longer one is neither and ends the tap series.
void EndFingers(TouchState& s) {
    const float step = engine::Time::UnscaledDelta();
    for (size_t i = s.fingers.size(); i-- > 0;) {
        TouchFinger& finger = *s.fingers[i];
        // The first frame of a press adds no time, so duration starts from 0.
        if (finger.Down()) continue;
        if (!finger.Up()) {
            finger.duration += step;
            continue;
        }
        if (finger.duration <= s.tapThreshold) {
            // Measured from the press to the last position seen, in density-scaled units, so the
            // swipe threshold means a similar finger travel on different screens.
            const float distance = engine::Vector2::Distance(finger.startScreenPosition, finger.screenPosition) *
                                   TouchManager::ScalingFactor();
            if (distance < s.swipeThreshold) {
                finger.tap = true;
                ++finger.tapCount;
            } else {
                finger.swipe = true;
                finger.tapCount = 0;
            }
        } else {
            finger.tapCount = 0;
        }
    }
}

// Emits at most one of down, move and up per finger, then tap or swipe, so a tap's up comes first.
// A lock taken by a subscriber ends the loop before the next finger, but the current finger's
// remaining signals still go out.
void RaiseEvents(TouchState& s) {
    // Subscribers may lock input or press again; the list itself only changes in the next frame.
    for (size_t i = 0; i < s.fingers.size() && s.lockCount <= 0; ++i) {
        TouchFinger& finger = *s.fingers[i];
        if (finger.Down()) {
            // The control is chosen once, at the press, and kept while the finger is held, so a
            // drag that leaves the control still reports positions relative to it.
            finger.touchable = nullptr;
            // With no Touchable enabled the raycast is spared.
            if (!s.touchables.empty()) {
                const std::vector<engine::UiHit>& hits = TouchManager::HitUI(finger.screenPosition);
                if (!hits.empty())
                    if (engine::SceneObject* top = hits.front().object.Get())
                        if (Touchable* touchable = top->GetComponent<Touchable>())
                            finger.touchable = engine::Ref<Touchable>(touchable);
            }
            // Emitted after the lookup so that subscribers already see finger.touchable.
            s.onDown.Emit(finger);
        } else if (finger.down) {
            if ((finger.screenPosition - finger.lastScreenPosition).SqrMagnitude() >= kMinMoveSquared)
                s.onMove.Emit(finger);
        } else if (finger.lastDown) {
            s.onUp.Emit(finger);
        }
        if (finger.tap) s.onTap.Emit(finger);
        if (finger.swipe) s.onSwipe.Emit(finger);
    }
}

// Gives (0, 0) when the control is gone, but negative infinity on both axes when ToLocal fails,
// since the value it wrote is passed on.
engine::Vector2 LocalOf(const engine::Ref<Touchable>& touchable, engine::Vector2 screen) {
    Touchable* t = touchable.Get();
    if (t == nullptr) return {};
    engine::Vector2 local;
    (void)t->ToLocal(screen, local);
    return local;
}

// One factor serves both axes, so the drag deltas built on it fit controls scaled evenly in x and
// y.
float HorizontalScale(const engine::Ref<Touchable>& touchable) {
    const Touchable* t = touchable.Get();
    return t == nullptr ? 0.0f : t->GetTransform().LocalScale().x;
}

}  // namespace

// ---- TouchFinger ----

engine::Vector2 TouchFinger::scaledPosition() const {
    return screenPosition * TouchManager::ScalingFactor();
}

engine::Vector2 TouchFinger::scaledDelta() const {
    return screenDelta() * TouchManager::ScalingFactor();
}

engine::Vector2 TouchFinger::touchPosition() const {
    return LocalOf(touchable, screenPosition);
}

engine::Vector2 TouchFinger::lastTouchPosition() const {
    return LocalOf(touchable, lastScreenPosition);
}

engine::Vector2 TouchFinger::startTouchPosition() const {
    return LocalOf(touchable, startScreenPosition);
}

engine::Vector2 TouchFinger::dragDelta() const {
    // Scales movement in the control's own units up to its parent's: a local delta of (10, 5) at
    // scale 2 becomes (20, 10).
    return touchable == nullptr ? engine::Vector2{} : touchDelta() * HorizontalScale(touchable);
}

engine::Vector2 TouchFinger::startDragDelta() const {
    return touchable == nullptr ? engine::Vector2{} : startTouchDelta() * HorizontalScale(touchable);
}

bool TouchFinger::IsOverUI() const {
    return TouchManager::PointOverUI(screenPosition);
}

const std::vector<engine::UiHit>& TouchFinger::HitUI() const {
    return TouchManager::HitUI(screenPosition);
}

bool TouchFinger::IsOverUIControl(const engine::SceneObject& object) const {
    return TouchManager::PointOverUIControl(screenPosition, object, true);
}

// ---- TouchManager ----

void TouchManager::InputManagerLoop() {
    TouchState& s = State();
    // While locked nothing is read or aged; the finger lists stay as they were until the first
    // unlocked call.
    if (s.lockCount > 0) return;
    // Set again before the events, so DontUpdateIdleTimer has effect only when called during this
    // pass, for instance from a subscriber.
    s.updateIdleTimer = true;
    BeginFingers(s);
    ProcessFingers(s);
    EndFingers(s);
    RaiseEvents(s);
    if (!s.fingers.empty() && s.updateIdleTimer) {
        // A finger released this frame is still listed and counts as input.
        s.lastInputTime = engine::Time::Now();
    } else if (engine::Time::Now() - s.lastInputTime > s.idleTimeout) {
        // Restarting the timer makes idle repeat once per timeout rather than every frame.
        s.lastInputTime = engine::Time::Now();
        s.onIdle.Emit();
    }
}

// Locks nest: after two Disable calls, one Enable leaves the count at 1 and input still locked.
void TouchManager::Disable() {
    ++State().lockCount;
}

void TouchManager::Enable() {
    TouchState& s = State();
    --s.lockCount;
    // Time spent locked would otherwise count as idle and could raise onIdle at once.
    if (s.lockCount < 1) s.lastInputTime = engine::Time::Now();
}

bool TouchManager::IsLocked() {
    return State().lockCount > 0;
}

void TouchManager::ResetIdleTimer() {
    State().lastInputTime = engine::Time::Now();
}

void TouchManager::DontUpdateIdleTimer() {
    State().updateIdleTimer = false;
}

const std::vector<engine::UiHit>& TouchManager::HitUI(engine::Vector2 screenPosition) {
    return HitUI(screenPosition, State().guiLayers);
}

// Returns the UI hits under a point in raycast order, keeping only objects on the layers in
// layerMask. The reference points to the shared buffer, so read or copy it before any other hit
// test, including PointOverUI and IsOverUI.
const std::vector<engine::UiHit>& TouchManager::HitUI(engine::Vector2 screenPosition, uint32_t layerMask) {
    TouchState& s = State();
    s.hits.clear();
    const uint32_t mask = layerMask == 0 ? kAllLayers : layerMask;
    const engine::EventSystem* events = engine::EventSystem::Current();
    // Without an enabled event system the result is empty, so every point counts as off the UI.
    if (events == nullptr || !events->IsEnabled()) return s.hits;
    events->RaycastAll(screenPosition, s.hits);
    for (size_t i = s.hits.size(); i-- > 0;) {
        const engine::SceneObject* object = s.hits[i].object.Get();
        const bool inMask = object != nullptr && (mask & (1u << static_cast<uint32_t>(object->Layer()))) != 0;
        if (!inMask) s.hits.erase(s.hits.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return s.hits;
}

bool TouchManager::PointOverUI(engine::Vector2 screenPosition) {
    return !HitUI(screenPosition).empty();
}

// With first set, only the front hit may match; otherwise the object may lie beneath others.
bool TouchManager::PointOverUIControl(engine::Vector2 screenPosition, const engine::SceneObject& object, bool first) {
    const std::vector<engine::UiHit>& hits = HitUI(screenPosition);
    if (hits.empty()) return false;
    if (first) return hits.front().object.Get() == &object;
    return std::any_of(hits.begin(), hits.end(), [&](const engine::UiHit& hit) { return hit.object.Get() == &object; });
}

TouchFinger* TouchManager::FindFinger(int index) {
    TouchState& s = State();
    for (size_t i = s.fingers.size(); i-- > 0;)
        if (s.fingers[i]->index == index) return s.fingers[i].get();
    return nullptr;
}

// Returns a position in the inactive list, valid until that list changes, or -1 when this index
// has not been retired.
int TouchManager::FindInactiveFingerIndex(int index) {
    const TouchState& s = State();
    for (size_t i = s.inactive.size(); i-- > 0;)
        if (s.inactive[i]->index == index) return static_cast<int>(i);
    return -1;
}

bool TouchManager::AnyMouseButtonSet() {
    for (int button = 0; button < kMaxMouseButton; ++button)
        if (engine::Input::GetMouseButton(button)) return true;
    return false;
}

// Converts pixels to density-scaled units by the square root of the dpi ratio: at four times the
// reference dpi the factor is 0.5, so 200 pixels count as 100.
float TouchManager::ScalingFactor() {
    const float dpi = engine::Screen::Dpi();
    // An unknown density leaves pixels unscaled and avoids dividing by zero.
    if (dpi <= 0.0f) return 1.0f;
    return std::sqrt(static_cast<float>(kReferenceDpi)) / std::sqrt(dpi);
}

float TouchManager::TapThreshold() {
    return State().tapThreshold;
}
void TouchManager::SetTapThreshold(float seconds) {
    State().tapThreshold = seconds;
}
float TouchManager::SwipeThreshold() {
    return State().swipeThreshold;
}
void TouchManager::SetSwipeThreshold(float units) {
    State().swipeThreshold = units;
}
float TouchManager::IdleTimeout() {
    return State().idleTimeout;
}
void TouchManager::SetIdleTimeout(float seconds) {
    // A request of 0.2 s becomes 1 s.
    State().idleTimeout = std::max(seconds, kMinIdleTimeout);
}
uint32_t TouchManager::GUILayers() {
    return State().guiLayers;
}
void TouchManager::SetGUILayers(uint32_t layerMask) {
    State().guiLayers = layerMask;
}

// The live list, not a copy: the next InputManagerLoop may move fingers out of it.
const std::vector<std::unique_ptr<TouchFinger>>& TouchManager::Fingers() {
    return State().fingers;
}
const std::vector<std::unique_ptr<TouchFinger>>& TouchManager::InactiveFingers() {
    return State().inactive;
}

engine::Signal<TouchFinger&>& TouchManager::OnTouchDown() {
    return State().onDown;
}
engine::Signal<TouchFinger&>& TouchManager::OnTouchMove() {
    return State().onMove;
}
engine::Signal<TouchFinger&>& TouchManager::OnTouchUp() {
    return State().onUp;
}
engine::Signal<TouchFinger&>& TouchManager::OnTouchTap() {
    return State().onTap;
}
engine::Signal<TouchFinger&>& TouchManager::OnTouchSwipe() {
    return State().onSwipe;
}
engine::Signal<>& TouchManager::OnIdle() {
    return State().onIdle;
}

// ---- Touchable ----

Touchable::Touchable(const Touchable& other)
    : engine::Component(other), intID(other.intID), stringID(other.stringID), objectID(other.objectID) {}

bool Touchable::ToLocal(engine::Vector2 screenPos, engine::Vector2& localPos) {
    const float minus = -std::numeric_limits<float>::infinity();
    // Written first so that each failing path leaves a value no real point has.
    localPos = {minus, minus};
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    // The camera must be settled before the conversion; it stays null for an overlay canvas unless
    // one was set.
    CheckCamera();
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPos, camera_.Get());
    if (!local) return false;
    localPos = *local;
    return true;
}

// Decides the camera once, on first need: a global setting wins, even a null one, then the parent
// canvas's event camera. The result is kept even if none was found, so a later SetGlobalCamera
// doesn't reach this control.
void Touchable::CheckCamera() {
    if (cameraDecided_) return;
    cameraDecided_ = true;
    const TouchState& s = State();
    if (s.globalCameraSet) {
        camera_ = s.globalCamera;
        return;
    }
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr && canvas->EffectiveRenderMode() != engine::RenderMode::ScreenSpaceOverlay)
        if (engine::Camera* camera = canvas->EventCamera()) camera_ = engine::Ref<engine::Camera>(camera);
}

engine::Camera* Touchable::canvasCamera() const {
    return camera_.Get();
}

// Counts as the decision, null included, so CheckCamera won't replace it.
void Touchable::SetCanvasCamera(engine::Camera* camera) {
    camera_ = camera != nullptr ? engine::Ref<engine::Camera>(camera) : engine::Ref<engine::Camera>{};
    cameraDecided_ = true;
}

// These handlers pass on the control itself, not the finger, to its own subscribers.
void Touchable::EventFingerDown(TouchFinger& /*finger*/) {
    OnTouchDown.Emit(*this);
}
void Touchable::EventFingerMove(TouchFinger& /*finger*/) {
    OnTouchMove.Emit(*this);
}
void Touchable::EventFingerUp(TouchFinger& /*finger*/) {
    OnTouchUp.Emit(*this);
}
void Touchable::EventFingerTap(TouchFinger& /*finger*/) {
    OnTouchTap.Emit(*this);
}
void Touchable::EventFingerSwipe(TouchFinger& /*finger*/) {
    OnTouchSwipe.Emit(*this);
}

// Reuses an existing component, so repeated calls don't stack several on one object.
engine::Ref<Touchable> Touchable::GetTouchable(engine::SceneObject& object) {
    if (Touchable* found = object.GetComponent<Touchable>()) return engine::Ref<Touchable>(found);
    return object.AddComponent<Touchable>();
}

void Touchable::SetGlobalCamera(engine::Camera* camera) {
    TouchState& s = State();
    s.globalCamera = camera != nullptr ? engine::Ref<engine::Camera>(camera) : engine::Ref<engine::Camera>{};
    s.globalCameraSet = true;
}

const std::vector<engine::Ref<Touchable>>& Touchable::touchableList() {
    return State().touchables;
}

// Being listed is what makes RaiseEvents look for a control under a press; OnDisable must undo it.
void Touchable::OnEnable() {
    State().touchables.push_back(engine::Ref<Touchable>(this));
}

void Touchable::OnDisable() {
    std::erase(State().touchables, engine::Ref<Touchable>(this));
}

}  // namespace BreakMode::Pryne

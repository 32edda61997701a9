/*
 * Keeps one model of fingers, mouse, keys, text and acceleration, and rebuilds what readers see
 * once per frame. Queue files each event under its channel with an arrival number; OnFrameStart
 * then clears last frame's transitions, feeds the waiting events to Apply in arrival order, and
 * publishes the touch list and mouse arrays. A finger, button or key goes down or up at most once
 * per frame, so a quick press and release stay visible as two frames. Events that Apply defers
 * remain in their channel for the next frame.
 */
#include "engine/input/detail/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

namespace engine::detail {
namespace {

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtonCount;
}
bool ValidKey(int key) {
    return key >= 0 && key < static_cast<int>(KeyCode::Count);
}

}  // namespace

InputSystem& InputSystem::Get() {
    return Engine::Instance().GetSystem<InputSystem>();
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void InputSystem::Warn(const char* what, int id) {
    Log::Warning(std::string("Input: ") + what + " " + std::to_string(id) + "; event dropped");
}

void InputSystem::BeginFinger(int id, Vector2 position, double now) {
    Finger f;
    f.id = id;
    f.position = position;
    f.previous = position;
    f.phase = TouchPhase::Began;
    f.changed = true;
    // A press continues the tap chain only if it is close enough to the last lift in both time and
    // space, limits included. After a lift with tapCount 1 such a press gets 2; otherwise the
    // count restarts at 1.
    const bool nearLast = lastEndValid_ && now - lastEndTime_ <= Input::kMultiTapSeconds &&
                          Vector2::Distance(lastEndPosition_, position) <= Input::kMultiTapPixels;
    f.tapCount = nearLast ? lastEndTapCount_ + 1 : 1;
    if (!multiTouch) {
        // With multi-touch off, a press is hidden while a visible finger is still down. The choice
        // is made once, so a hidden finger stays unreported even after the visible one lifts.
        f.hidden = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& o) {
            return !o.hidden && o.phase != TouchPhase::Ended && o.phase != TouchPhase::Canceled;
        });
    }
    fingers_.push_back(f);
}

void InputSystem::EndFinger(Finger& finger, bool canceled, double now) {
    finger.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    finger.changed = true;
    if (finger.hidden) return;  // never reported, so it starts no tap chain
    // A canceled touch breaks the chain, so the next press counts as tap 1.
    if (canceled) {
        lastEndValid_ = false;
        return;
    }
    lastEndValid_ = true;
    lastEndTime_ = now;
    lastEndPosition_ = finger.position;
    lastEndTapCount_ = finger.tapCount;
}

bool InputSystem::Apply(const Event& e, double now) {
    switch (e.kind) {
        case EventKind::TouchDown: {
            if (Finger* f = FindFinger(e.id)) {
                if (f->changed) return false;  // lifted this frame: press again next frame
                Warn("press of a finger that is already down:", e.id);
                return true;
            }
            BeginFinger(e.id, e.position, now);
            return true;
        }
        case EventKind::TouchMove: {
            Finger* f = FindFinger(e.id);
            if (f == nullptr || !(f->phase == TouchPhase::Began || f->phase == TouchPhase::Moved ||
                                  f->phase == TouchPhase::Stationary)) {
                Warn("move of a finger that is not down:", e.id);
                return true;
            }
            // Only the position is stored; the Moved phase is worked out after the queue is
            // drained, so several moves merge into one delta.
            f->position = e.position;
            return true;
        }
        case EventKind::TouchUp:
        case EventKind::TouchCancel: {
            Finger* f = FindFinger(e.id);
            if (f == nullptr || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) {
                Warn("release of a finger that is not down:", e.id);
                return true;
            }
            if (f->changed) return false;  // went down this frame: lift next frame
            EndFinger(*f, e.kind == EventKind::TouchCancel, now);
            return true;
        }
        case EventKind::MouseMove:
            mousePresent = true;
            mousePosition = e.position;
            return true;
        case EventKind::MouseDown:
        case EventKind::MouseUp: {
            if (!ValidButton(e.id)) {
                Warn("unknown mouse button", e.id);
                return true;
            }
            const auto b = static_cast<size_t>(e.id);
            const bool down = e.kind == EventKind::MouseDown;
            mousePresent = true;
            if (realHeld_[b] == down) {
                Warn(down ? "press of a mouse button that is held:" : "release of a mouse button that is up:",
                     e.id);
                return true;
            }
            // The button already changed this frame, so the opposite change waits. Applying a
            // press and its release together would leave mouseHeld false and hide the press from
            // readers that poll it.
            if (buttonChanged_[b]) return false;
            buttonChanged_[b] = true;
            realHeld_[b] = down;
            (down ? realDown_ : realUp_)[b] = true;
            return true;
        }
        case EventKind::MouseScroll:
            mousePresent = true;
            scrollDelta += e.position;
            return true;
        case EventKind::KeyDown:
        case EventKind::KeyUp: {
            if (!ValidKey(e.id)) {
                Warn("unknown key", e.id);
                return true;
            }
            const auto k = static_cast<size_t>(e.id);
            const bool down = e.kind == EventKind::KeyDown;
            if (keyHeld[k] == down) {
                Warn(down ? "press of a key that is held:" : "release of a key that is up:", e.id);
                return true;
            }
            if (keyChanged_[k]) return false;
            keyChanged_[k] = true;
            keyHeld[k] = down;
            (down ? keyDown : keyUp)[k] = true;
            return true;
        }
        case EventKind::Acceleration:
            acceleration = e.vector;
            return true;
        case EventKind::Text:
            inputString += e.text;
            return true;
    }
    return true;
}

// Maps events that must keep their order to one key: down, move, up and cancel of finger 3 all
// give {TouchDown, 3}, so a blocked lift also holds back a later press.
InputSystem::Channel InputSystem::ChannelOf(const Event& event) {
    switch (event.kind) {
        case EventKind::TouchDown:
        case EventKind::TouchMove:
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            return {EventKind::TouchDown, event.id};
        case EventKind::MouseDown:
        case EventKind::MouseUp:
            return {EventKind::MouseDown, event.id};
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            return {EventKind::KeyDown, event.id};
        default:
            return {event.kind, event.id};
    }
}

void InputSystem::Queue(const Event& event) {
    channels_[ChannelOf(event)].push_back({arrivals_++, event});
    ++queued_;
}

void InputSystem::ClearQueue() {
    channels_.clear();
    queued_ = 0;
}

void InputSystem::OnFrameStart() {
    const double now = Time::UnscaledNowAsDouble();

    // Fingers lifted last frame are gone; the others start the frame unchanged.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    // This runs after the removal above, since resetting the phase first would erase the Ended and
    // Canceled marks it looks for.
    for (Finger& f : fingers_) {
        f.previous = f.position;
        f.changed = false;
        f.phase = TouchPhase::Stationary;
    }
    // Only per-frame transitions are cleared; held states, mouse position and acceleration carry
    // over.
    realDown_.fill(false);
    realUp_.fill(false);
    buttonChanged_.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    keyChanged_.fill(false);
    scrollDelta = Vector2::Zero();
    inputString.clear();

    // Apply the queue in arrival order; a channel that has to wait keeps its later events waiting too.
    std::vector<std::map<Channel, std::deque<Queued>>::iterator> open;
    // Map iterators stay valid while other channels are erased, so open can hold them through the
    // loop.
    open.reserve(channels_.size());
    for (auto it = channels_.begin(); it != channels_.end(); ++it) open.push_back(it);
    // Each pass takes the oldest front event among the open channels. With finger 0 down (arrival
    // 0), finger 0 up (1) and a key press (2), the down applies, the up closes its channel, and
    // the key press still applies this frame.
    while (!open.empty()) {
        size_t first = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (open[i]->second.front().arrival < open[first]->second.front().arrival) first = i;
        std::deque<Queued>& waiting = open[first]->second;
        if (!Apply(waiting.front().event, now)) {
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(first));  // blocked until the next frame
            continue;
        }
        waiting.pop_front();
        --queued_;
        if (waiting.empty()) {
            // Emptied channels leave the map, which keeps front() valid in the scan above; the
            // waiting reference dangles after this line.
            channels_.erase(open[first]);
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(first));
        }
    }

    // The frame's touch list.
    touches.clear();
    const float dt = Time::UnscaledDelta();
    for (Finger& f : fingers_) {
        // A finger that began or ended keeps that phase even if it moved, and one that returned to
        // its start position stays Stationary.
        if (f.phase == TouchPhase::Stationary && f.position != f.previous) f.phase = TouchPhase::Moved;
        if (f.hidden) continue;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.phase == TouchPhase::Began ? Vector2::Zero() : f.position - f.previous;
        t.deltaTime = dt;
        t.tapCount = f.tapCount;
        t.phase = f.phase;
        touches.push_back(t);
    }

    // The mouse: real state, with button 0 and the position driven by the first touch when simulated.
    mouseHeld = realHeld_;
    mouseDown = realDown_;
    mouseUp = realUp_;
    mouseSimulated = simulateMouse && !touches.empty();
    if (mouseSimulated) {
        const Touch& first = touches.front();
        // The overrides change only the published copies, so the real button 0 state returns once
        // no touch is reported. A touch that began gives held and down; one that ended gives up
        // only.
        mouseHeld[0] = first.IsPressed();
        mouseDown[0] = first.phase == TouchPhase::Began;
        mouseUp[0] = !first.IsPressed();
        mousePosition = first.position;
    }
}

}  // namespace engine::detail

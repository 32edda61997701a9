#pragma once
// Internal: the device model behind Input and InputInjector. Applies the queued events at the start of
// each frame (see Input.h for the rules) and keeps the per-frame state readers see.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

class InputSystem final : public EngineSystem {
public:
    // Before every other system, so that the frame's readers all see the new state.
    static constexpr int kSystemOrder = -1000;

    enum class EventKind : uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseScroll,
        KeyDown,
        KeyUp,
        Acceleration,
        Text,
    };
    struct Event {
        EventKind kind = EventKind::TouchDown;
        int id = 0;  // finger id, mouse button or key
        Vector2 position;
        Vector3 vector;
        std::string text;  // Text: UTF-8
    };

    static InputSystem& Get();

    void Queue(const Event& event);
    void ClearQueue();
    size_t QueuedCount() const { return queued_; }

    void OnFrameStart() override;

    // ---- state of the current frame ----
    std::vector<Touch> touches;
    bool multiTouch = true;
    bool simulateMouse = true;
    bool mouseSimulated = false;
    bool mousePresent = false;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::array<bool, 7> mouseHeld{};
    std::array<bool, 7> mouseDown{};
    std::array<bool, 7> mouseUp{};
    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    Vector3 acceleration{0.0f, -1.0f, 0.0f};
    std::string inputString;  // text typed this frame (UTF-8)

    int vibrationCount = 0;
    std::vector<int> lastVibrationPattern;

private:
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 previous;
        int tapCount = 1;
        bool hidden = false;  // multi-touch off: not the reported finger
        TouchPhase phase = TouchPhase::Began;
        bool changed = false;  // began, ended or canceled this frame
    };

    Finger* FindFinger(int id);
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Event& event, double now);
    void BeginFinger(int id, Vector2 position, double now);
    void EndFinger(Finger& finger, bool canceled, double now);
    void Warn(const char* what, int id);

    // Events wait per channel (a finger, the mouse buttons, a key, ...) in arrival order, each with its
    // arrival number: a frame applies them in arrival order across channels and stops at the first event
    // of each channel that must wait, so its cost follows the events applied, not the events waiting.
    using Channel = std::pair<EventKind, int>;
    struct Queued {
        std::uint64_t arrival = 0;
        Event event;
    };
    static Channel ChannelOf(const Event& event);
    std::map<Channel, std::deque<Queued>> channels_;
    std::uint64_t arrivals_ = 0;
    size_t queued_ = 0;
    std::vector<Finger> fingers_;  // in the order they went down
    std::array<bool, 7> realHeld_{};
    std::array<bool, 7> realDown_{};
    std::array<bool, 7> realUp_{};
    std::array<bool, 7> buttonChanged_{};
    std::array<bool, kKeyCount> keyChanged_{};
    bool lastEndValid_ = false;
    double lastEndTime_ = 0.0;
    Vector2 lastEndPosition_;
    int lastEndTapCount_ = 0;
};

}  // namespace engine::detail

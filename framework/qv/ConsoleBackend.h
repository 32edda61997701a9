#pragma once
// ConsoleBackend: what the in-game console needs of the platform -- the screen size, the primary pointer
// and an immediate-mode GUI. The host installs one wired to its window and input; the default,
// HeadlessConsoleBackend, draws nothing and keeps nothing. Main thread only.
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Qv {

class ConsoleBackend {
public:
    virtual ~ConsoleBackend() = default;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // True in a frame in which the primary pointer (first touch, or the left mouse button) was released.
    virtual bool PrimaryPointerReleased() const = 0;

    // Immediate-mode GUI, called only inside the GUI pass, between BeginWindow and EndWindow.
    virtual void SetFontSize(int size) = 0;
    // A movable window; returns its rectangle after any drag of this pass.
    virtual engine::Rect BeginWindow(engine::Rect rect) = 0;
    virtual void EndWindow() = 0;
    // True when clicked in this pass. height 0: the default height.
    virtual bool Button(std::string_view text, float height) = 0;
    // The toggle's value after this pass.
    virtual bool Toggle(bool value, std::string_view text) = 0;
    // Returns the scroll position after this pass.
    virtual engine::Vector2 BeginScrollView(engine::Vector2 position) = 0;
    virtual void EndScrollView() = 0;
    virtual void Label(std::string_view text, engine::Color color) = 0;
};

// The default: no screen of its own, so nothing is drawn and nothing is kept. It reports a phone-sized
// screen, no pointer release, no click and no drag; toggles keep their values.
class HeadlessConsoleBackend final : public ConsoleBackend {
public:
    int screenWidth = 1080;
    int screenHeight = 1920;

    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool PrimaryPointerReleased() const override { return false; }
    void SetFontSize(int) override {}
    engine::Rect BeginWindow(engine::Rect rect) override { return rect; }
    void EndWindow() override {}
    bool Button(std::string_view, float) override { return false; }
    bool Toggle(bool value, std::string_view) override { return value; }
    engine::Vector2 BeginScrollView(engine::Vector2 position) override { return position; }
    void EndScrollView() override {}
    void Label(std::string_view, engine::Color) override {}
};

}  // namespace Qv

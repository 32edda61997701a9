#pragma once
// ConsoleBackend: what the in-game console needs of the platform -- the screen size, the primary pointer
// and an immediate-mode GUI. The host installs one wired to its window and input; the default,
// RecordingConsoleBackend, is headless: it records every GUI call as a line of text and answers clicks and
// toggles the caller scripted. Main thread only.
#include <string>
#include <string_view>
#include <vector>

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

class RecordingConsoleBackend final : public ConsoleBackend {
public:
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The answer of PrimaryPointerReleased until changed.
    bool pointerReleased = false;
    // One line per GUI call of every pass, e.g. "Window 960,20 100x50", "Button CONSOLE", "Label
    // 12:00:00: hello #ff0000".
    std::vector<std::string> calls;

    // The next Button with exactly this text reports a click (once).
    void Click(std::string text) { clicks_.push_back(std::move(text)); }
    // The next Toggle with exactly this text flips its value (once).
    void Flip(std::string text) { flips_.push_back(std::move(text)); }

    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool PrimaryPointerReleased() const override { return pointerReleased; }
    void SetFontSize(int size) override;
    engine::Rect BeginWindow(engine::Rect rect) override;
    void EndWindow() override;
    bool Button(std::string_view text, float height) override;
    bool Toggle(bool value, std::string_view text) override;
    engine::Vector2 BeginScrollView(engine::Vector2 position) override;
    void EndScrollView() override;
    void Label(std::string_view text, engine::Color color) override;

private:
    static bool Take(std::vector<std::string>& scripted, std::string_view text);
    std::vector<std::string> clicks_;
    std::vector<std::string> flips_;
};

}  // namespace Qv

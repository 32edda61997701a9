#pragma once
// A console backend for tests: records every GUI call as a line of text and answers the clicks and toggle
// flips a test scripted.
#include <string>
#include <string_view>
#include <vector>

#include "framework/qv/ConsoleBackend.h"

namespace framework::test {

class RecordingConsoleBackend final : public Qv::ConsoleBackend {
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

}  // namespace framework::test

/*
 * Turns each GUI call into one line of text in calls and answers it from what the test scripted.
 * Buttons and toggles look their text up in separate lists, and a match is used up by the call it
 * answers. Windows and scroll views return what they were given, so nothing moves unless the
 * console itself moves it.
 */
#include "tests/framework/RecordingConsoleBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace framework::test {
namespace {

std::string Number(float v) {
    char buffer[32];
    // %g drops trailing zeros, so 960.0f reads "960", and keeps six significant digits.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

int Channel(float c) {
    // Clamping keeps each channel within two hex digits; 0.5 gives 127.5, rounded to 128 and
    // printed as 80.
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool RecordingConsoleBackend::Take(std::vector<std::string>& scripted, std::string_view text) {
    const auto it = std::find(scripted.begin(), scripted.end(), text);
    if (it == scripted.end()) return false;
    // Erases just the first match, so a text scripted twice answers two calls.
    scripted.erase(it);
    return true;
}

void RecordingConsoleBackend::SetFontSize(int size) {
    calls.push_back("FontSize " + std::to_string(size));
}

engine::Rect RecordingConsoleBackend::BeginWindow(engine::Rect rect) {
    calls.push_back("Window " + Number(rect.x) + "," + Number(rect.y) + " " + Number(rect.width) + "x" +
                    Number(rect.height));
    return rect;
}

void RecordingConsoleBackend::EndWindow() {
    calls.emplace_back("EndWindow");
}

bool RecordingConsoleBackend::Button(std::string_view text, float height) {
    std::string line = "Button ";
    line += text;
    // A height of 0 or less leaves the suffix out: "Button CONSOLE h50" but "Button MINIMIZE".
    if (height > 0.0f) line += " h" + Number(height);
    calls.push_back(std::move(line));
    return Take(clicks_, text);
}

bool RecordingConsoleBackend::Toggle(bool value, std::string_view text) {
    // The line records the state after the flip, the same value the console gets back.
    const bool result = Take(flips_, text) ? !value : value;
    std::string line = "Toggle ";
    line += text;
    line += result ? " on" : " off";
    calls.push_back(std::move(line));
    return result;
}

engine::Vector2 RecordingConsoleBackend::BeginScrollView(engine::Vector2 position) {
    calls.push_back("Scroll " + Number(position.x) + "," + Number(position.y));
    return position;
}

void RecordingConsoleBackend::EndScrollView() {
    calls.emplace_back("EndScroll");
}

void RecordingConsoleBackend::Label(std::string_view text, engine::Color color) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", Channel(color.r), Channel(color.g), Channel(color.b));
    std::string line = "Label ";
    line += text;
    line += ' ';
    line += hex;
    calls.push_back(std::move(line));
}

}  // namespace framework::test

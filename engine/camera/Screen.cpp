/*
 * Reads and changes the display facts held in the shared ViewState. Each setter returns early when
 * the value is unchanged; otherwise it stores the new value and then calls ScreenChanged, so
 * subscribers and the version react to real changes only. Camera takes its pixel rectangle from
 * the width and height kept here.
 */
#include "engine/camera/Screen.h"

#include "engine/Assert.h"
#include "engine/camera/detail/ViewState.h"

namespace engine {

int Screen::Width() {
    return detail::ViewState::Get().width;
}
int Screen::Height() {
    return detail::ViewState::Get().height;
}
float Screen::Dpi() {
    return detail::ViewState::Get().dpi;
}
ScreenOrientation Screen::Orientation() {
    return detail::ViewState::Get().orientation;
}

Rect Screen::SafeArea() {
    const detail::ViewState& s = detail::ViewState::Get();
    if (s.safeArea) return *s.safeArea;
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSize(int width, int height) {
    if (!ENGINE_CHECK(width >= 1 && height >= 1, "the screen is at least 1 x 1 pixels")) return;
    detail::ViewState& s = detail::ViewState::Get();
    // Both sides are stored before the single notice, so turning 1080 x 1920 into 1920 x 1080
    // never shows a listener a 1920 x 1920 screen.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    s.ScreenChanged();
}

void Screen::SetDpi(float dpi) {
    detail::ViewState& s = detail::ViewState::Get();
    if (s.dpi == dpi) return;
    s.dpi = dpi;
    s.ScreenChanged();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    detail::ViewState& s = detail::ViewState::Get();
    if (s.orientation == orientation) return;
    s.orientation = orientation;
    s.ScreenChanged();
}

void Screen::SetSafeArea(Rect safeArea) {
    detail::ViewState& s = detail::ViewState::Get();
    // A first safe area counts as a change even if it equals the whole screen, because from then
    // on it no longer follows the size.
    if (s.safeArea && *s.safeArea == safeArea) return;
    s.safeArea = safeArea;
    s.ScreenChanged();
}

void Screen::ClearSafeArea() {
    detail::ViewState& s = detail::ViewState::Get();
    // With none set, the safe area is already the whole screen, so nobody is notified.
    if (!s.safeArea) return;
    s.safeArea.reset();
    s.ScreenChanged();
}

SubscriptionId Screen::SubscribeChanged(std::function<void()> callback) {
    return detail::ViewState::Get().screenChanged.Subscribe(std::move(callback));
}

void Screen::Unsubscribe(SubscriptionId id) {
    // Uses Find, so unsubscribing after the view state is gone does nothing.
    if (detail::ViewState* s = detail::ViewState::Find()) s->screenChanged.Unsubscribe(id);
}

uint64_t Screen::Version() {
    return detail::ViewState::Get().screenVersion;
}

const char* ToString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Unknown:
            return "Unknown";
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace engine

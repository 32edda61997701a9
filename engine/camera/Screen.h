#pragma once
// Screen: facts about the display the game draws to, in pixels. Headless, so the host (or a test) sets
// them; every reader in a frame sees the values set before it read. Main thread only.
//
// Coordinates: pixels, origin at the bottom-left corner, x right, y up; the screen rectangle is
// [0, Width) x [0, Height).
#include <cstdint>
#include <functional>

#include "engine/Signal.h"
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    // Dots per inch; 0 means the platform does not know.
    static float Dpi();
    static ScreenOrientation Orientation();
    // The part of the screen not covered by notches, rounded corners or system bars. Until one is set
    // (and after ClearSafeArea) it is the whole screen, following its size.
    static Rect SafeArea();

    // Both at least 1 (misuse otherwise). Changing the size keeps an explicitly set safe area as it is.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSafeArea(Rect safeArea);
    static void ClearSafeArea();

    // Called synchronously after any of the facts above changed (subscription order; see Signal).
    [[nodiscard]] static SubscriptionId SubscribeChanged(std::function<void()> callback);
    static void Unsubscribe(SubscriptionId id);
    // Grows by one with every change; lets caches tell whether they are stale.
    static uint64_t Version();
};

const char* ToString(ScreenOrientation orientation);

}  // namespace engine

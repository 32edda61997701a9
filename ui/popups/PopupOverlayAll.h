#pragma once
// UI::PopupOverlayAll: the full-screen window "Popup Overlay All" that takes every touch while reward,
// booster and multiplier sequences run. Callers pair Show and Hide, and the overlay stays up until the
// last of overlapping sequences ends:
//   Show()      count + 1, the window opens (made on first use)
//   Hide()      count - 1 (never below 0); at 0, HideForce()
//   HideForce() count = 0, the window closes
//   HideDelay(s) Hide() after s seconds of unscaled time
// The count belongs to the engine run. The overlay survives scene loads; a second one destroys its own
// object; the registered one is forgotten when its object becomes inactive. Main thread only.
#include "engine/Component.h"

namespace UI {

class PopupOverlayAll final : public engine::Component {
public:
    static constexpr const char* kWindowName = "Popup Overlay All";

    static void Show();
    static void Hide();
    static void HideForce();
    static void HideDelay(float seconds);
    static int ShowQueueCount();
    // The live overlay component, or null.
    static PopupOverlayAll* Instance();

protected:
    void OnCreate() override;
    void OnDisable() override;
};

}  // namespace UI

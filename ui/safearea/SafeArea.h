#pragma once
// SafeArea: keeps a UI rectangle (usually a full-screen panel) inside the screen's safe area, the part of
// the display that notches, rounded corners and system bars leave free. The safe area (in screen pixels)
// becomes the panel's anchor fractions of the screen; the panel's parent is expected to cover the whole
// screen (a root canvas in a screen mode).
//
// Timing: the safe area is applied when the component is created and then checked once per frame (its
// update hook); a change of the safe area, of the screen's size or of its orientation is applied in the
// first frame that sees it. Main thread only.
//
// An object without a RectTransform cannot carry one: at creation it logs
// "Cannot apply safe area - no RectTransform found on <name>" and its object is destroyed.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/camera/Screen.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::UI::SafeAreaSystem {

// Per side, whether the safe-area anchor is combined with the panel's own anchor (as it was at creation)
// rather than replacing it; `use` switches the combination on.
struct OffsetAnchorConfig {
    bool use = false;
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};

struct ScreenSize {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

class SafeArea final : public engine::Component {
public:
    // Keeps the full-screen `panel` (stretched over its screen canvas) inside the safe area: its own
    // SafeArea, added once.
    static void Fit(engine::RectTransform& panel);

    // The rectangle whose anchors are driven; the RectTransform of this object when not set before
    // creation.
    engine::Ref<engine::RectTransform> Panel;
    // The safe area last applied (pixels), the screen size and orientation last seen.
    engine::Rect LastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    ScreenSize LastScreenSize;
    engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
    // Follow the safe area horizontally / vertically; off, that axis spans the whole screen.
    bool ConformX = true;
    bool ConformY = true;
    OffsetAnchorConfig offsetAnchorConfig;
    // Logs every application.
    bool Logging = false;
    // The panel's anchors when the component was created.
    engine::Vector2 originAnchorMin{0.0f, 0.0f};
    engine::Vector2 originAnchorMax{1.0f, 1.0f};

    // Applies the screen's safe area when it, the screen size or the orientation differs from the last
    // seen.
    void Refresh();
    // Sets the panel's anchors from `safeArea` (pixels) as the class comment says.
    void ApplySafeArea(engine::Rect safeArea);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The screen's version at the last Refresh and the last seen values it left (version 0: none yet).
    struct LookedAt {
        uint64_t version = 0;
        engine::Rect safeArea;
        ScreenSize size;
        engine::ScreenOrientation orientation = engine::ScreenOrientation::AutoRotation;
    };
    LookedAt lookedAt_;
};

}  // namespace Nimbo::UI::SafeAreaSystem

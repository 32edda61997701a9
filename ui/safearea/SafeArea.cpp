/*
 * Converts the screen's safe area from pixels to anchor fractions and writes them to a panel.
 * Creation records the panel's own anchors and does the first refresh, and each update refreshes
 * again. Refresh hands over to ApplySafeArea only when the screen differs from the last seen
 * values.
 */
#include "ui/safearea/SafeArea.h"

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "runtime/CompositeFormat.h"

namespace Nimbo::UI::SafeAreaSystem {

void SafeArea::Fit(engine::RectTransform& panel) {
    if (panel.Owner().GetComponent<SafeArea>() == nullptr) (void)panel.Owner().AddComponent<SafeArea>();
}

void SafeArea::OnCreate() {
    if (Panel == nullptr) Panel = GetComponent<engine::RectTransform>();
    if (Panel == nullptr) {
        engine::Log::Error(engine::Concat({"Cannot apply safe area - no RectTransform found on ", Owner().Name()}),
                           &Owner());
        engine::Destroy(&Owner());
        return;
    }
    // Must be read before Refresh, which overwrites the panel's anchors; the offset combination
    // starts from these.
    originAnchorMin = Panel->AnchorMin();
    originAnchorMax = Panel->AnchorMax();
    Refresh();
}

void SafeArea::OnUpdate() {
    Refresh();
}

void SafeArea::Refresh() {
    // No screen change since the last look, which left the last seen values equal to the screen's: unless
    // those were written since, the comparison below finds them equal again.
    const uint64_t version = engine::Screen::Version();
    // Resetting LastScreenSize to 0 x 0, for example, gets past this test even at an unchanged
    // version, and the anchors are then set again.
    if (version == lookedAt_.version && LastSafeArea == lookedAt_.safeArea && LastScreenSize == lookedAt_.size &&
        LastOrientation == lookedAt_.orientation)
        return;
    const engine::Rect safeArea = engine::Screen::SafeArea();
    const ScreenSize size{engine::Screen::Width(), engine::Screen::Height()};
    const engine::ScreenOrientation orientation = engine::Screen::Orientation();
    if (safeArea != LastSafeArea || size != LastScreenSize || orientation != LastOrientation) {
        LastScreenSize = size;
        LastOrientation = orientation;
        ApplySafeArea(safeArea);
    }
    lookedAt_ = {version, LastSafeArea, LastScreenSize, LastOrientation};
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    // Kept as received, before the axis overrides: Refresh compares it with the screen's own
    // rectangle, and a widened copy could differ on every frame.
    LastSafeArea = r;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (!ConformX) {
        r.x = 0.0f;
        r.width = static_cast<float>(width);
    }
    if (!ConformY) {
        r.y = 0.0f;
        r.height = static_cast<float>(height);
    }
    // Avoids dividing by zero while the screen has no size; the later size change brings Refresh
    // here again.
    if (width >= 1 && height >= 1) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        // On a 1080 x 1920 screen, y = 60 and height = 1800 give vertical anchors 60/1920 =
        // 0.03125 and 1860/1920 = 0.96875.
        engine::Vector2 anchorMin{r.x / w, r.y / h};
        engine::Vector2 anchorMax{(r.x + r.width) / w, (r.y + r.height) / h};
        if (anchorMin.x >= 0.0f && anchorMin.y >= 0.0f && anchorMax.x >= 0.0f && anchorMax.y >= 0.0f) {
            // A side switched on adds the panel's own inset to the safe one: an original top of
            // 0.9 with a safe top of 0.96875 gives 0.86875. A side left off keeps its original
            // anchor.
            if (offsetAnchorConfig.use) {
                const OffsetAnchorConfig& o = offsetAnchorConfig;
                anchorMin.x = o.left ? anchorMin.x + originAnchorMin.x : originAnchorMin.x;
                anchorMax.x = o.right ? anchorMax.x - (1.0f - originAnchorMax.x) : originAnchorMax.x;
                anchorMin.y = o.bottom ? anchorMin.y + originAnchorMin.y : originAnchorMin.y;
                anchorMax.y = o.top ? anchorMax.y - (1.0f - originAnchorMax.y) : originAnchorMax.y;
            }
            if (engine::RectTransform* panel = Panel.Get()) panel->SetAnchors(anchorMin, anchorMax);
        }
    }
    if (Logging) {
        engine::Log::Info(runtime::Format("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents "
                                          "w={5}, h={6}",
                                          Owner().Name(), r.x, r.y, r.width, r.height, width, height),
                          &Owner());
    }
}

}  // namespace Nimbo::UI::SafeAreaSystem

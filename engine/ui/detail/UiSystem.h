#pragma once
// Internal: the per-engine UI state. Keeps the registry of active and enabled canvases and of the
// layout controllers, and runs the canvas update (root canvas placements, then layout rebuilds) in
// the OnBeforeUpdate slot (before the event system) and the OnRender slot, and when the screen changes.
//
// Layout rebuilds: a registered controller (layout group, content size fitter) whose inputs changed
// since the last update - its own rectangle, its children (which, their active flags and rectangles),
// or any layout property anywhere (NoteLayoutChanged) - has its layout root rebuilt; so has every
// rectangle passed to MarkForRebuild. Iteration contract: registrations made during an update take part
// from the next one; controllers destroyed meanwhile are skipped (handles).
#include <cstdint>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

namespace engine {
class Canvas;
class Component;
class RectTransform;
}  // namespace engine

namespace engine::detail {

class UiSystem final : public EngineSystem {
public:
    // After input (-1000), before the event system (0).
    static constexpr int kSystemOrder = -500;

    UiSystem();
    static UiSystem& Get();
    static UiSystem* Find();
    // A layout property changed somewhere: every layout root is rebuilt at the next update.
    static void NoteLayoutChanged();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Registered root canvases, in the order they were enabled.
    std::vector<Canvas*> RootCanvases() const;

    void AddLayoutController(Component& controller);
    void RemoveLayoutController(Component& controller);
    void MarkForRebuild(RectTransform& rect);

    // Every root canvas's placement, computed again (the screen changed).
    void UpdatePlacements();
    // Root placements that may have changed (Canvas::PlacementHolds), then layout rebuilds.
    void CanvasUpdate();

    void OnBeforeUpdate() override { CanvasUpdate(); }
    void OnRender() override { CanvasUpdate(); }

private:
    struct LayoutEntry {
        Ref<Component> controller;
        uint64_t signature = 0;
    };
    static uint64_t SignatureOf(Component& controller);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<LayoutEntry> layouts_;
    std::vector<Ref<RectTransform>> marked_;
    uint64_t layoutVersion_ = 1;
    uint64_t appliedLayoutVersion_ = 0;
    bool updating_ = false;
    SubscriptionId screenSubscription_ = 0;
};

}  // namespace engine::detail

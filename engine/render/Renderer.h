#pragma once
// Renderer: the base of every component a presenter draws in world space (sprites, masks, lines,
// trails, world-space text, particles, skeletons). It holds what ordering and culling need: the sorting
// layer and order, the material, visibility and world bounds.
//
// Draw order (see DrawList): by sorting layer value, then sorting order, then hierarchy order; a
// DrawOrderGroup above a renderer replaces its place with the group's. Main thread only.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/detail/LayerField.h"

namespace engine {

class Renderer : public Component {
public:
    int SortingLayerId() const { return layer_.Id(); }
    // An id that is not in the sorting layer table logs a warning and selects "Default".
    void SetSortingLayerId(int id) { layer_.SetId(id, *this, "Renderer"); }
    // "Default" when the layer was removed from the table.
    std::string SortingLayerName() const { return layer_.Name(); }
    // An unknown name logs a warning and selects "Default".
    void SetSortingLayerName(std::string_view name) { layer_.SetName(name, *this, "Renderer"); }
    // Position of the renderer's layer in the table (see SortingLayers::ValueOf).
    int SortingLayerValue() const { return layer_.Value(); }
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    // Drawn this frame: enabled, object active in the hierarchy, and something to draw.
    bool IsVisible() const { return IsActiveAndEnabled() && HasContent(); }
    // False when the renderer has nothing to draw (no sprite, no text, no particles, ...).
    virtual bool HasContent() const { return true; }
    // World-space box of what it draws; a zero-size box at the object's position by default.
    virtual Bounds WorldBounds() const;

    // The material shared with other renderers (may be null: the presenter's default).
    const Ref<Material>& SharedMaterial() const { return shared_; }
    // Sets the shared material and drops this renderer's own copy, if it made one.
    void SetSharedMaterial(Ref<Material> material);
    // This renderer's own copy of the shared material (a fresh default material when none is set),
    // made on first use and destroyed with the renderer. Changing it affects this renderer only.
    Ref<Material> MaterialInstance();
    // What a presenter draws with: the own copy when one was made, else the shared material.
    Ref<Material> ActiveMaterial() const;

protected:
    Renderer() = default;
    // A clone shares the original's shared material and gets its own copy of the original's copy.
    Renderer(const Renderer& other);
    // Destroys the own material copy. Derived classes that override it call Renderer::OnDestroy().
    void OnDestroy() override;

private:
    detail::LayerField layer_;
    int order_ = 0;
    Ref<Material> shared_;
    Ref<Material> instance_;
};

}  // namespace engine

#pragma once
// DrawOrderGroup: makes its object's subtree one unit in the draw order. The renderers below it are
// ordered among themselves (by their own layer and order) and the whole group takes the group's place
// (its layer and order) among everything else. Groups nest. A disabled group has no effect.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/render/detail/LayerField.h"

namespace engine {

class DrawOrderGroup final : public Component {
public:
    int SortingLayerId() const { return layer_.Id(); }
    // An unknown id or name logs a warning and selects "Default".
    void SetSortingLayerId(int id) { layer_.SetId(id, *this, "DrawOrderGroup"); }
    std::string SortingLayerName() const { return layer_.Name(); }
    void SetSortingLayerName(std::string_view name) { layer_.SetName(name, *this, "DrawOrderGroup"); }
    int SortingLayerValue() const { return layer_.Value(); }
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    // The nearest active and enabled group on `component`'s object or its ancestors, or null.
    static const DrawOrderGroup* Enclosing(const Component& component);
    // The same, starting at `transform`'s object.
    static const DrawOrderGroup* Enclosing(const Transform& transform);

private:
    detail::LayerField layer_;
    int order_ = 0;
};

}  // namespace engine

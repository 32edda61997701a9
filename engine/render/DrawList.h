#pragma once
// DrawList: the visible world-space renderers of the loaded scenes in the order a presenter draws
// them (first = back).
//
// Ordering: each renderer is placed by a chain of keys from its outermost enclosing DrawOrderGroup down
// to itself; a key is (sorting layer value, sorting order, hierarchy position). Chains compare key by
// key, so a group's members stay together at the group's place and are ordered among themselves; ties
// fall back to hierarchy order (scenes in load order, roots in sibling order, depth first, components in
// order). Pointers are valid until the frame's destroy point; build the list again each frame.
#include <vector>

namespace engine {

class Renderer;

class DrawList {
public:
    [[nodiscard]] static std::vector<Renderer*> Build();
};

}  // namespace engine

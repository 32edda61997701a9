#pragma once
// LayoutRebuilder: runs the layout passes over a rectangle's subtree.
//
// A rebuild of `root`: (1) horizontal input, children before parents, on every ILayoutElement of the
// objects below `root` that take part (an object's children are visited only when it has a layout
// element); (2) horizontal control, parents before children: on each object its self controllers,
// then its layout groups, then its children (visited only while the objects have controllers);
// (3) and (4) the same for the vertical axis. Only active objects take part.
//
// Automatic rebuilds run at the UI's update points of each frame (see detail/UiSystem.h). Game code
// calls ForceRebuildLayoutImmediate when it must read laid-out sizes at once, and MarkLayoutForRebuild
// from custom layout controllers when their input changes. Main thread only.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The layout root of `rect` is rebuilt at the next UI update point.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The topmost rectangle above `rect` (itself included) reached through parents that carry an
    // active and enabled layout group.
    static RectTransform& LayoutRoot(RectTransform& rect);
    // The four passes over `root`.
    static void Rebuild(RectTransform& root);
    // A custom layout controller (a component implementing ILayoutController) takes part in the
    // automatic rebuilds while registered, as the built-in groups and fitters do: register it when it is
    // enabled, remove it when disabled.
    static void AddController(Component& controller);
    static void RemoveController(Component& controller);
};

// Sizes a layout reads from the layout elements of a rectangle's object (see LayoutInterfaces.h).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, RectAxis axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
};

}  // namespace engine

/*
 * Walks the UI once and turns each visible graphic into a draw item with world corners, screen
 * bounds, final colour and clip. The walker discovers sort groups as it goes, and groups mirrors
 * its list index for index, so node.group addresses both. Only after the walk are the groups put
 * in drawing order; the items inside them keep the order of the walk.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <numeric>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/UiWalk.h"

namespace engine {
namespace {

Rect ScreenBounds(const std::array<Vector3, 4>& corners, const Camera* camera) {
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{0.0f, 0.0f};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
        // The first corner seeds both bounds; starting from (0, 0) would stretch a rectangle
        // spanning x 300 to 400 back to 0.
        lo = i == 0 ? p : Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = i == 0 ? p : Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

std::array<Vector3, 4> WorldCorners(const Rect& rect, const detail::Affine& world) {
    std::array<Vector3, 4> corners = RectTransform::CornersOf(rect);
    for (Vector3& c : corners) c = world.Point(c);
    return corners;
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that merely touch still intersect: 0 to 10 and 10 to 20 give a zero-width result,
    // not an empty one.
    if (x1 < x0 || y1 < y0) return std::nullopt;
    return Rect::MinMax(x0, y0, x1, y1);
}

UiDrawGroup MakeGroup(const detail::SortGroup& g) {
    UiDrawGroup out;
    out.canvas = Ref<Canvas>(const_cast<Canvas*>(g.canvas));
    // A nested canvas that isn't overlay reports the render mode of its root.
    out.renderMode = g.overlay ? RenderMode::ScreenSpaceOverlay : g.canvas->RootCanvas()->GetRenderMode();
    out.camera = Ref<Camera>(g.camera);
    out.sortingLayer = g.layer;
    out.sortingOrder = g.order;
    return out;
}

}  // namespace

std::vector<UiDrawGroup> UiDrawList::Collect() {
    std::vector<UiDrawGroup> groups;
    detail::UiWalker walker;
    walker.Walk([&](const detail::UiNode& node, std::span<const detail::UiMask> masks) {
        const auto& sortGroups = walker.Groups();
        while (groups.size() < sortGroups.size()) groups.push_back(MakeGroup(sortGroups[groups.size()]));
        Color color = node.graphic->GetColor();
        color.a *= node.effect.alpha;
        // Written as a negation so that a NaN alpha is dropped too. The group was added above, so
        // it is listed even if its graphics are all skipped.
        if (!(color.a > 0.0f)) return;
        const Camera* camera = sortGroups[node.group].camera;
        UiDrawItem item;
        item.graphic = Ref<Graphic>(node.graphic);
        item.kind = node.graphic->Kind();
        item.worldCorners = WorldCorners(node.rect, node.world);
        item.screenRect = ScreenBounds(item.worldCorners, camera);
        item.color = color;
        for (const detail::UiMask& mask : masks) {
            const Rect maskRect = ScreenBounds(WorldCorners(mask.rect, mask.world), camera);
            // The first mask gives the whole clip and later ones narrow it: 0 to 100 then 50 to
            // 200 leaves 50 to 100. An item at 120 to 150 is then dropped by the check after the
            // loop. Masks with no common area drop the item at once.
            const std::optional<Rect> clip =
                item.screenClip ? Intersect(*item.screenClip, maskRect) : maskRect;
            if (!clip) return;
            item.screenClip = clip;
        }
        if (item.screenClip && !Intersect(*item.screenClip, item.screenRect)) return;
        groups[node.group].items.push_back(std::move(item));
    });
    // Bottom first; groups without a visible item are listed too.
    const auto& sortGroups = walker.Groups();
    while (groups.size() < sortGroups.size()) {
        groups.push_back(MakeGroup(sortGroups[groups.size()]));
    }
    std::vector<size_t> order(groups.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices, not groups, because DrawsBelow reads the walker's list, which must stay
    // aligned with groups. Being stable, it leaves groups that tie in walk order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return detail::DrawsBelow(sortGroups[a], sortGroups[b]); });
    std::vector<UiDrawGroup> sorted;
    sorted.reserve(groups.size());
    for (size_t i : order) sorted.push_back(std::move(groups[i]));
    return sorted;
}

}  // namespace engine

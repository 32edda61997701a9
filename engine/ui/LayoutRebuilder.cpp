/*
 * Runs layout over a rectangle tree and answers size queries from an object's layout elements. A
 * rebuild gathers sizes bottom-up, then assigns rectangles top-down, and finishes the horizontal
 * axis before it starts the vertical one. Each walk stops at an inactive object or at one without
 * a matching component, so a plain object between two groups cuts off what lies below it. Size
 * queries run no calculation themselves; they read what the elements report at that moment.
 * Marking for a later rebuild and controller registration are handed to detail::UiSystem.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {
namespace {

// The cast goes from Component to an interface it may implement, so one component can turn up in
// the lists of several interfaces. Results keep component order.
template <class I>
std::vector<I*> ActiveOf(const SceneObject& object) {
    std::vector<I*> out;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        if (I* iface = dynamic_cast<I*>(c)) out.push_back(iface);
    }
    return out;
}

// Visits direct children only. A child without a RectTransform is skipped, and the recursive walks
// then never reach anything under it.
template <class F>
void ForEachRectChild(const RectTransform& rect, F&& f) {
    const Transform& t = rect.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (RectTransform* child = t.Child(i)->Owner().GetComponent<RectTransform>()) f(*child);
}

void Calculate(RectTransform& rect, bool horizontal) {
    if (!rect.Owner().ActiveInHierarchy()) return;
    const std::vector<ILayoutElement*> elements = ActiveOf<ILayoutElement>(rect.Owner());
    if (elements.empty()) return;
    ForEachRectChild(rect, [&](RectTransform& child) { Calculate(child, horizontal); });
    for (ILayoutElement* e : elements) {
        if (horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

void Control(RectTransform& rect, bool horizontal) {
    if (!rect.Owner().ActiveInHierarchy()) return;
    const std::vector<ILayoutController*> controllers = ActiveOf<ILayoutController>(rect.Owner());
    if (controllers.empty()) return;
    const auto run = [horizontal](ILayoutController* c) {
        if (horizontal) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    };
    // The object's own size has to be settled before a group divides it among the children. A
    // controller that is neither kind runs in the second loop, together with the groups.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) run(c);
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c) == nullptr) run(c);
    ForEachRectChild(rect, [&](RectTransform& child) { Control(child, horizontal); });
}

template <class Get>
float LayoutProperty(const RectTransform& rect, Get get, float defaultValue) {
    float value = defaultValue;
    int best = -1000000;
    for (ILayoutElement* e : ActiveOf<ILayoutElement>(rect.Owner())) {
        const int priority = e->LayoutPriority();
        if (priority < best) continue;
        const float v = get(*e);
        // A negative answer is dropped before it can raise `best`, so lower priorities still
        // count: with priority 1 answering -1 and priority 0 answering 50 and 80, the result is
        // 80. If no element has an opinion, the default stays.
        if (v < 0.0f) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

// Vertical input waits for horizontal control, so an element whose height depends on its width can
// measure with the width it was just given.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    detail::UiSystem::Get().MarkForRebuild(rect);
}

// For D inside C inside B inside A, where A and C carry groups and B does not, D yields C: the
// walk ends at B, and A is not looked at.
RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* parent = rect.ParentRect(); parent != nullptr; parent = parent->ParentRect()) {
        if (ActiveOf<ILayoutGroup>(parent->Owner()).empty()) break;
        root = parent;
    }
    return *root;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return LayoutProperty(
            rect, [](ILayoutElement& e) { return e.MinWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

// An element may prefer less than its minimum: minimum 120 and preferred 80 give 120. With no
// preferred opinion the result is the minimum.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    const float min = GetMinSize(rect, axis);
    if (axis == RectAxis::Horizontal)
        return std::max(min, LayoutProperty(
                                 rect, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f));
    return std::max(min, LayoutProperty(
                             rect, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    if (axis == RectAxis::Horizontal)
        return LayoutProperty(
            rect, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f);
    return LayoutProperty(
        rect, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

}  // namespace engine

namespace engine {

void LayoutRebuilder::AddController(Component& controller) {
    detail::UiSystem::Get().AddLayoutController(controller);
}

// Does nothing when Find returns no UiSystem.
void LayoutRebuilder::RemoveController(Component& controller) {
    if (detail::UiSystem* ui = detail::UiSystem::Find()) ui->RemoveLayoutController(controller);
}

}  // namespace engine

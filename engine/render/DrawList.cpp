/*
 * Gathers the visible renderers in one pass over the scenes' components, then gives each a sort
 * chain by climbing through its enclosing groups, and sorts by those chains. Positions come from
 * that same pass, so it must finish before the first chain is built.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/Scenes.h"
#include "engine/render/Renderer.h"
#include "engine/render/DrawOrderGroup.h"

namespace engine {
namespace {

using Key = std::array<int, 3>;  // layer value, order, hierarchy position

struct Entry {
    Renderer* renderer;
    std::vector<Key> chain;  // outermost group first, the renderer last
};

}  // namespace

std::vector<Renderer*> DrawList::Build() {
    // One hierarchy position for groups and renderers alike, so ties between them follow the hierarchy.
    std::unordered_map<const Component*, int> hierarchyPosition;
    std::vector<Renderer*> renderers;
    int position = 0;
    for (Component* component : Scenes::FindComponents<Component>()) {
        hierarchyPosition[component] = position++;
        if (auto* renderer = dynamic_cast<Renderer*>(component); renderer != nullptr && renderer->IsVisible())
            renderers.push_back(renderer);
    }

    std::vector<Entry> entries;
    entries.reserve(renderers.size());
    for (Renderer* renderer : renderers) {
        Entry entry{renderer, {}};
        entry.chain.push_back(
            {renderer->SortingLayerValue(), renderer->SortingOrder(), hierarchyPosition[renderer]});
        for (const DrawOrderGroup* group = DrawOrderGroup::Enclosing(*renderer); group != nullptr;) {
            entry.chain.push_back(
                {group->SortingLayerValue(), group->SortingOrder(), hierarchyPosition[group]});
            // The search resumes at the parent, since starting from the group's own transform
            // would find the same group again and never end.
            const Transform* above = group->GetTransform().Parent();
            group = above != nullptr ? DrawOrderGroup::Enclosing(*above) : nullptr;
        }
        std::reverse(entry.chain.begin(), entry.chain.end());
        entries.push_back(std::move(entry));
    }
    // The first differing key decides: a member with order 99 in a group of order 5 has 5 compared
    // with a lone renderer's 6, so it comes first when the layers match.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.chain < b.chain; });
    std::vector<Renderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

}  // namespace engine

/*
 * Manages the sorting layer table that RenderSystem owns. An entry's index is its draw value,
 * while its id stays the same when SetOrder moves it, so ids are what to store and ValueOf turns
 * them into something comparable.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Assert.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

std::vector<RenderSystem::LayerEntry>& Table() {
    return RenderSystem::Get().Layers();
}

}  // namespace

// Adding a name twice returns the existing id. A new layer goes to the end of the table, which is
// the top.
int SortingLayers::Add(std::string name) {
    if (const int id = NameToId(name); id >= 0) return id;
    if (!ENGINE_CHECK(!name.empty(), "a sorting layer needs a name")) return kDefaultId;
    const int id = RenderSystem::Get().NextLayerId();
    Table().push_back({id, std::move(name)});
    return id;
}

void SortingLayers::SetOrder(const std::vector<std::string>& namesBottomToTop) {
    // The set collapses duplicates: "A", "A", "Default" leaves 2 names against 3 and is refused
    // before the table changes.
    const std::set<std::string> unique(namesBottomToTop.begin(), namesBottomToTop.end());
    if (!ENGINE_CHECK(unique.size() == namesBottomToTop.size(), "sorting layer names must be unique")) return;
    if (!ENGINE_CHECK(unique.contains(std::string(kDefaultName)),
                      "the sorting layer table must hold \"Default\""))
        return;
    // Built aside because NameToId still reads the old table. Known names keep their ids; layers
    // not listed disappear.
    std::vector<RenderSystem::LayerEntry> next;
    for (const std::string& name : namesBottomToTop) {
        const int known = NameToId(name);
        next.push_back({known >= 0 ? known : RenderSystem::Get().NextLayerId(), name});
    }
    Table() = std::move(next);
}

int SortingLayers::NameToId(std::string_view name) {
    for (const auto& entry : Table())
        if (entry.name == name) return entry.id;
    return -1;
}

std::string SortingLayers::IdToName(int id) {
    for (const auto& entry : Table())
        if (entry.id == id) return entry.name;
    return {};
}

bool SortingLayers::IsValid(int id) {
    const auto& table = Table();
    return std::any_of(table.begin(), table.end(), [id](const auto& e) { return e.id == id; });
}

int SortingLayers::ValueOf(int id) {
    const auto& table = Table();
    // An id no longer in the table sorts as Default: with Back, Default, Front it gets 1.
    int defaultValue = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id == id) return static_cast<int>(i);
        if (table[i].id == kDefaultId) defaultValue = static_cast<int>(i);
    }
    return defaultValue;
}

std::vector<SortingLayer> SortingLayers::All() {
    std::vector<SortingLayer> out;
    const auto& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        out.push_back({table[i].id, table[i].name, static_cast<int>(i)});
    return out;
}

}  // namespace engine

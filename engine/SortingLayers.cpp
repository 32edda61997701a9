/*
 * Keeps the ordered table that links sorting layer names, ids and draw positions. Entries are
 * stored bottom first, so an entry's index is its value, while its id comes from a counter and
 * survives reordering. Add appends one entry, SetOrder replaces the whole table, and Define tidies
 * a list before handing it to SetOrder.
 */
#include "engine/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"

namespace engine {
namespace {

// The table lives in an engine system so that every engine instance starts with a fresh one.
class SortingLayerTable final : public EngineSystem {
public:
    struct Entry {
        int id = 0;
        std::string name;
    };
    std::vector<Entry> entries{{SortingLayers::kDefaultId, std::string(SortingLayers::kDefaultName)}};
    // Only goes up, so the id of a removed layer is not given to another one. A layer removed and
    // later added again gets a new id.
    int nextId = 1;
};

SortingLayerTable& Table() {
    return Engine::Instance().GetSystem<SortingLayerTable>();
}

}  // namespace

int SortingLayers::Add(std::string name) {
    if (const int id = NameToId(name); id >= 0) return id;
    if (!ENGINE_CHECK(!name.empty(), "a sorting layer needs a name")) return kDefaultId;
    SortingLayerTable& table = Table();
    const int id = table.nextId++;
    table.entries.push_back({id, std::move(name)});
    return id;
}

void SortingLayers::SetOrder(const std::vector<std::string>& namesBottomToTop) {
    // The set drops repeats, so a smaller size reveals them: Default, A, A gives 2 against 3.
    const std::set<std::string> unique(namesBottomToTop.begin(), namesBottomToTop.end());
    if (!ENGINE_CHECK(unique.size() == namesBottomToTop.size(), "sorting layer names must be unique")) return;
    if (!ENGINE_CHECK(unique.contains(std::string(kDefaultName)),
                      "the sorting layer table must hold \"Default\""))
        return;
    SortingLayerTable& table = Table();
    // Built aside because NameToId still reads the current table. With Default 0, A 1 and nextId
    // 2, the order B, Default, A yields ids 2, 0, 1.
    std::vector<SortingLayerTable::Entry> next;
    for (const std::string& name : namesBottomToTop) {
        const int known = NameToId(name);
        next.push_back({known >= 0 ? known : table.nextId++, name});
    }
    table.entries = std::move(next);
}

// The list A, B, A becomes Default, A, B, which meets both of SetOrder's checks.
void SortingLayers::Define(const std::vector<std::string>& namesBottomFirst) {
    std::vector<std::string> names;
    if (std::find(namesBottomFirst.begin(), namesBottomFirst.end(), kDefaultName) == namesBottomFirst.end())
        names.emplace_back(kDefaultName);
    for (const std::string& name : namesBottomFirst)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    SetOrder(names);
}

int SortingLayers::NameToId(std::string_view name) {
    for (const auto& entry : Table().entries)
        if (entry.name == name) return entry.id;
    return -1;
}

std::string SortingLayers::IdToName(int id) {
    for (const auto& entry : Table().entries)
        if (entry.id == id) return entry.name;
    return {};
}

bool SortingLayers::IsValid(int id) {
    const auto& entries = Table().entries;
    return std::any_of(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
}

// Notes where Default sits during the scan, so an unknown id needs no second pass. In the order B,
// Default, A an unknown id gives 1, and so does the -1 that Value passes for an unknown name.
int SortingLayers::ValueOf(int id) {
    const auto& entries = Table().entries;
    int defaultValue = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id) return static_cast<int>(i);
        if (entries[i].id == kDefaultId) defaultValue = static_cast<int>(i);
    }
    return defaultValue;
}

std::vector<SortingLayer> SortingLayers::All() {
    std::vector<SortingLayer> out;
    const auto& entries = Table().entries;
    for (size_t i = 0; i < entries.size(); ++i)
        out.push_back({entries[i].id, entries[i].name, static_cast<int>(i)});
    return out;
}

std::vector<std::string> SortingLayers::Names() {
    std::vector<std::string> out;
    for (const auto& entry : Table().entries) out.push_back(entry.name);
    return out;
}

}  // namespace engine

#pragma once
// SortingLayers: the named, ordered table of sorting layers of this engine instance, shared by sprite
// renderers, sorting groups, sprite masks and canvases. A presenter draws lower layers first (by their
// position in the table, the layer's "value"), then by sorting order within a layer.
//
// The table always holds "Default" (id 0). Ids are stable for the life of the engine instance; values
// change when the table is reordered. An unknown name or id reads as "Default". Engine::Reset starts a
// fresh table. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0;  // position in the table, bottom (drawn first) is 0
};

class SortingLayers {
public:
    static constexpr int kDefaultId = 0;
    static constexpr std::string_view kDefaultName = "Default";

    // Appends a layer on top of all others; a known name keeps its place and id. Returns the id.
    static int Add(std::string name);
    // Makes the table exactly `namesBottomToTop` (which must hold "Default" once and no name twice).
    // Known names keep their ids, new names get new ids; layers left out are removed, and renderers that
    // still name them read as "Default".
    static void SetOrder(const std::vector<std::string>& namesBottomToTop);
    // As SetOrder, but lenient: "Default" is put at the bottom when the list lacks it, and a repeated
    // name keeps its first place.
    static void Define(const std::vector<std::string>& namesBottomFirst);
    // -1 when no layer has that name.
    static int NameToId(std::string_view name);
    // Empty for an unknown id.
    static std::string IdToName(int id);
    static bool IsValid(int id);
    static bool Contains(std::string_view name) { return NameToId(name) >= 0; }
    // The layer's position in the table; an unknown id or name reads as the "Default" layer's value.
    static int ValueOf(int id);
    static int Value(std::string_view name) { return ValueOf(NameToId(name)); }
    // The table, bottom first.
    static std::vector<SortingLayer> All();
    static std::vector<std::string> Names();
};

}  // namespace engine

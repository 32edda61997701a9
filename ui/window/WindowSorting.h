#pragma once
// Canvas sorting of windows: each sorting layer of WindowSortingDatabase owns a range of canvas sorting
// orders, and a window opened with sorting on is put above the other open windows of its layer.
//
// Layer start order: for the layer at index i, the sum over the layers before it of (spacingStart +
// activeWindowCapacityPerLayer), plus its own spacingStart. The shipped database (and a new one) gives 5
// "Base", 30 "Bar", 55 "Popup", 80 "Front All".
//
// Sorting before an open (ApplyWindowSorting), for the window's own canvas (a root canvas, or a nested
// one that overrides sorting; others are never renumbered):
//   1. the canvas joins its group: overlay canvases by layer id; camera and world canvases by their own
//      sorting-layer name, then layer id (a camera canvas without a camera counts as overlay);
//   2. entries destroyed, or no longer of the group's kind, leave the group;
//   3. the entries whose object is itself active, by current sorting order (ties keep group order), are
//      numbered from the layer's start: those active in the hierarchy get start, start + 1, ...; the
//      others start; the window's own canvas comes last, above every other.
// No upper bound: more open windows than the capacity run into the next layer's range.
//
// The groups are shared by all windows for the life of the process; destroyed entries are dropped at
// step 2. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
}

namespace Nimbo::WindowSystem {

class Window;

struct WindowSortingLayerData {
    int id = 0;
    std::string name;
    int spacingStart = 5;
};

class WindowSortingDatabase final : public engine::DataAsset {
public:
    static constexpr const char* kResourcePath = "Nimbo/WindowSystem/Window Sorting Database";

    // A new database: capacity 20 and the four layers Base, Bar, Popup, Front All.
    WindowSortingDatabase();

    // The asset at kResourcePath, loaded once per engine instance. Missing (or unreadable): logs
    // "Cannot found Window Sorting Database at path: ...asset" and answers as an empty database.
    static WindowSortingDatabase& Instance();
    // The database read from `json` ({"activeWindowCapacityPerLayer": 20, "listWindowSortingLayerData":
    // [{"id": 0, "name": "Base", "spacingStart": 5}, ...]}), or null with the reason in `error`
    // (duplicate ids, negative numbers, wrong types).
    static std::unique_ptr<WindowSortingDatabase> FromJson(std::string_view json, std::string& error);

    int activeWindowCapacityPerLayer = 20;
    std::vector<WindowSortingLayerData> listWindowSortingLayerData;

    const std::map<int, int>& DictIdToIndex();
    // -1 (logged: "Không tìm thấy index với window sorting layer id: <id>") for an unknown id.
    int GetLayerIndexById(int id);
    // 0 (logged the same way) for an unknown id.
    int GetStartOrderInLayer(int id);
    // The id of the layer named `name`, or -1.
    int GetLayerIdByName(std::string_view name) const;

private:
    std::map<int, int> dictIdToIndex_;
    bool dictBuilt_ = false;
};

// Step 6 of a window's open request: sorts the window's canvas when it has one (see above).
void ApplyWindowSorting(Window& window);

}  // namespace Nimbo::WindowSystem

/*
 * Turns a window's layer id into canvas sorting orders, in two halves. The database half reads
 * layers from JSON, keeps one loaded asset per engine epoch, and maps an id to its position in the
 * list, from which a layer's first order is summed. The sorting half keeps process-wide groups of
 * canvas references, filled as windows pass through ApplyWindowSorting. Each such call adds the
 * window's canvas to its group, prunes the group, asks the database for the layer's start and
 * renumbers the group's active canvases from there.
 */
#include "ui/window/WindowSorting.h"

#include <algorithm>
#include <set>

#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "runtime/Json.h"
#include "ui/window/Window.h"

namespace Nimbo::WindowSystem {

using engine::Canvas;
using engine::Log;
using engine::Ref;

WindowSortingDatabase::WindowSortingDatabase() {
    listWindowSortingLayerData = {{0, "Base", 5}, {1, "Bar", 5}, {2, "Popup", 5}, {3, "Front All", 5}};
}

// Any failure returns null and drops the partly filled database, so a caller never receives half
// of the settings.
std::unique_ptr<WindowSortingDatabase> WindowSortingDatabase::FromJson(std::string_view json,
                                                                       std::string& error) {
    const std::optional<runtime::Json> doc = runtime::Json::Parse(json, &error);
    if (!doc) return nullptr;
    if (!doc->IsObject()) {
        error = "expected an object";
        return nullptr;
    }
    // Starts from the constructor's defaults, so a key absent from the JSON keeps its default:
    // "{}" yields capacity 20 and the four standard layers.
    auto db = std::make_unique<WindowSortingDatabase>();
    if (const runtime::Json* capacity = doc->Find("activeWindowCapacityPerLayer")) {
        const std::optional<int32_t> value = capacity->TryInt32();
        if (!value || *value < 0) {
            error = "activeWindowCapacityPerLayer: expected a whole number of 0 or more";
            return nullptr;
        }
        db->activeWindowCapacityPerLayer = *value;
    }
    if (const runtime::Json* layers = doc->Find("listWindowSortingLayerData")) {
        if (!layers->IsArray()) {
            error = "listWindowSortingLayerData: expected a list";
            return nullptr;
        }
        // A list in the JSON replaces the default layers instead of adding to them; an empty list
        // therefore leaves no layers at all.
        db->listWindowSortingLayerData.clear();
        std::set<int> ids;
        for (size_t i = 0; i < layers->Size(); ++i) {
            const runtime::Json& item = layers->Items()[i];
            const std::string where = engine::Concat({"listWindowSortingLayerData[", std::to_string(i), "]"});
            const runtime::Json* id = item.Find("id");
            const runtime::Json* name = item.Find("name");
            const runtime::Json* spacing = item.Find("spacingStart");
            // Fresh for each item, so optional fields fall back to the struct's defaults: {"id":
            // 7} becomes layer 7 with an empty name and spacing 5.
            WindowSortingLayerData layer;
            if (id == nullptr || !id->TryInt32()) {
                error = where + ".id: expected a whole number";
                return nullptr;
            }
            layer.id = *id->TryInt32();
            if (name != nullptr) {
                if (!name->IsString()) {
                    error = where + ".name: expected a text";
                    return nullptr;
                }
                layer.name = name->Text();
            }
            if (spacing != nullptr) {
                const std::optional<int32_t> value = spacing->TryInt32();
                if (!value || *value < 0) {
                    error = where + ".spacingStart: expected a whole number of 0 or more";
                    return nullptr;
                }
                layer.spacingStart = *value;
            }
            // Ids must be unique because lookups go from id to a single index; insert reports
            // false for an id already seen.
            if (!ids.insert(layer.id).second) {
                error = engine::Concat({where, ".id: layer id ", std::to_string(layer.id), " is used twice"});
                return nullptr;
            }
            db->listWindowSortingLayerData.push_back(std::move(layer));
        }
    }
    return db;
}

namespace {

// The cached asset together with the engine epoch it was loaded in; Instance() needs both to
// decide whether the cache still holds.
struct DatabaseSlot {
    uint32_t epoch = 0;
    Ref<WindowSortingDatabase> asset;
};

DatabaseSlot& Slot() {
    static DatabaseSlot slot;
    return slot;
}

}  // namespace

WindowSortingDatabase& WindowSortingDatabase::Instance() {
    // The static initializer registers the loader once per process, ahead of the first Load below,
    // which needs it to turn the bytes into a database.
    static const bool registered = [] {
        engine::Resources::RegisterLoader<WindowSortingDatabase>(
            {".json"}, [](std::string_view bytes) -> std::unique_ptr<WindowSortingDatabase> {
                std::string error;
                std::unique_ptr<WindowSortingDatabase> db = FromJson(bytes, error);
                if (db == nullptr)
                    Log::Error(engine::Concat({"WindowSortingDatabase: \"", kResourcePath, "\": ", error}));
                return db;
            });
        return true;
    }();
    (void)registered;
    DatabaseSlot& slot = Slot();
    const uint32_t epoch = engine::Engine::Instance().Epoch();
    // Reuse needs the same epoch and a living asset; a new engine instance or a destroyed asset
    // leads to another load.
    if (slot.epoch == epoch && slot.asset.IsAlive()) return *slot.asset;
    slot.epoch = epoch;
    slot.asset = engine::Resources::Load<WindowSortingDatabase>(kResourcePath);
    if (slot.asset == nullptr) {
        Log::Error(engine::Concat({"Cannot found Window Sorting Database at path: ", kResourcePath, ".asset"}));
        slot.asset = engine::DataAsset::Create<WindowSortingDatabase>();
        slot.asset->listWindowSortingLayerData.clear();
    }
    return *slot.asset;
}

// Built on the first lookup and not refreshed afterwards, so the layer list must be final by then.
// If ids repeat, emplace keeps the first index.
const std::map<int, int>& WindowSortingDatabase::DictIdToIndex() {
    if (!dictBuilt_) {
        dictBuilt_ = true;
        dictIdToIndex_.clear();
        for (size_t i = 0; i < listWindowSortingLayerData.size(); ++i)
            dictIdToIndex_.emplace(listWindowSortingLayerData[i].id, static_cast<int>(i));
    }
    return dictIdToIndex_;
}

int WindowSortingDatabase::GetLayerIndexById(int id) {
    const std::map<int, int>& dict = DictIdToIndex();
    if (auto it = dict.find(id); it != dict.end()) return it->second;
    Log::Error("Không tìm thấy index với window sorting layer id: " + std::to_string(id));
    return -1;
}

int WindowSortingDatabase::GetStartOrderInLayer(int id) {
    const std::map<int, int>& dict = DictIdToIndex();
    const auto it = dict.find(id);
    if (it == dict.end()) {
        Log::Error("Không tìm thấy index với window sorting layer id: " + std::to_string(id));
        return 0;
    }
    // Position in the list, not the id's value, decides the range. With the defaults, id 2 is at
    // index 2: (5 + 20) + (5 + 20) from the layers before it, plus its own 5, gives 55.
    int start = 0;
    for (int i = 0; i < it->second; ++i)
        start += listWindowSortingLayerData[static_cast<size_t>(i)].spacingStart + activeWindowCapacityPerLayer;
    return start + listWindowSortingLayerData[static_cast<size_t>(it->second)].spacingStart;
}

// Exact, case-sensitive match; the first layer with the name wins. Unlike the id lookups, a miss
// is not logged.
int WindowSortingDatabase::GetLayerIdByName(std::string_view name) const {
    for (const WindowSortingLayerData& layer : listWindowSortingLayerData)
        if (layer.name == name) return layer.id;
    return -1;
}

// ---- sorting ----

namespace {

enum class CanvasKind { Overlay, Camera, World };

CanvasKind KindOf(const Canvas& canvas) {
    switch (canvas.GetRenderMode()) {
        case engine::RenderMode::ScreenSpaceOverlay: return CanvasKind::Overlay;
        case engine::RenderMode::ScreenSpaceCamera:
            return canvas.WorldCamera() != nullptr ? CanvasKind::Camera : CanvasKind::Overlay;
        case engine::RenderMode::WorldSpace: return CanvasKind::World;
    }
    // Reached only by a mode outside the three cases; it is logged and the canvas is then grouped
    // as overlay.
    Log::Error(std::string("Haven't programmed for this render mode yet: ") +
               engine::ToString(canvas.GetRenderMode()));
    return CanvasKind::Overlay;
}

using CanvasList = std::vector<Ref<Canvas>>;

struct SortingRegistries {
    std::map<int, CanvasList> overlay;                        // by layer id
    std::map<std::string, std::map<int, CanvasList>> camera;  // by sorting-layer name, then layer id
    std::map<std::string, std::map<int, CanvasList>> world;
};

SortingRegistries& Registries() {
    static SortingRegistries registries;
    return registries;
}

}  // namespace

void ApplyWindowSorting(Window& window) {
    Canvas* own = window.CanvasOfThis();
    if (own == nullptr) return;
    // Leaving here means the canvas neither joins a group nor causes the others to be renumbered.
    if (!own->IsRootCanvas() && !own->OverrideSorting()) return;

    const int layerId = window.sortingConfig.windowSortingLayerId;
    const CanvasKind kind = KindOf(*own);
    SortingRegistries& registries = Registries();
    CanvasList* list = nullptr;
    switch (kind) {
        case CanvasKind::Overlay: list = &registries.overlay[layerId]; break;
        case CanvasKind::Camera: list = &registries.camera[own->SortingLayerName()][layerId]; break;
        case CanvasKind::World: list = &registries.world[own->SortingLayerName()][layerId]; break;
    }
    const Ref<Canvas> ownRef(own);
    // A window opened repeatedly stays a single entry, keeping its original place in the group.
    if (std::find(list->begin(), list->end(), ownRef) == list->end()) list->push_back(ownRef);

    const int start = WindowSortingDatabase::Instance().GetStartOrderInLayer(layerId);

    // Must run before the loop below, which dereferences entries without a null check. The kind is
    // judged afresh because a canvas may have changed render mode since it joined.
    std::erase_if(*list, [kind](const Ref<Canvas>& entry) {
        const Canvas* canvas = entry.Get();
        return canvas == nullptr || canvas->IsDestroying() || KindOf(*canvas) != kind;
    });

    std::vector<Canvas*> active;
    for (const Ref<Canvas>& entry : *list) {
        Canvas* canvas = entry.Get();
        if (canvas->Owner().ActiveSelf()) active.push_back(canvas);
    }
    // Sorting by current order preserves the existing stacking while closing gaps; the stable sort
    // keeps equal orders from swapping places between calls.
    std::stable_sort(active.begin(), active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

    // Example with start 55: others at 55, 58 and 60, all active in the hierarchy, become 55, 56
    // and 57, and the window's own canvas gets 58. One under an inactive parent is set to 55 and
    // does not advance the counter.
    int counter = start;
    for (Canvas* canvas : active) {
        if (canvas == own) continue;
        if (canvas->Owner().ActiveInHierarchy()) {
            canvas->SetSortingOrder(counter++);
        } else {
            canvas->SetSortingOrder(start);
        }
    }
    // Set outside the loop, so the window gets the top order even while its own object is still
    // inactive and was left out of the active list.
    own->SetSortingOrder(counter);
}

}  // namespace Nimbo::WindowSystem

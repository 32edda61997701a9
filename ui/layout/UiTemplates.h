#pragma once
// UiTemplates: the catalogue of UI templates built by code, by resource path ("Nimbo/Toast Multiple",
// "Window/popup pause"). Load() answers a template registered with Resources in the running engine
// instance; else, when the catalogue has a builder for the path, it registers that builder there (once
// per engine instance) and loads it. Register builders from a namespace-scope initializer in the .cpp of
// the class that uses them, or at start-up. Process-wide; main thread only (static initialisation
// included). Window templates go through WindowTemplates, which files them under "Window/<name>".
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace Nimbo::UI {

class UiTemplates {
public:
    using Build = std::function<void(engine::SceneObject& root)>;

    // Adds (or replaces) the builder of `path`. Returns true.
    static bool Add(std::string path, Build build);
    // The template object at `path` (outside every scene), or null when there is none.
    [[nodiscard]] static engine::Ref<engine::SceneObject> Load(std::string_view path);
};

}  // namespace Nimbo::UI

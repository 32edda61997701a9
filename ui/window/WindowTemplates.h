#pragma once
// WindowTemplates: window templates built by code, by window name, filed in the UiTemplates catalogue
// under "Window/<lower-cased name>". The window manager loads that path: when it is not registered with
// Resources in the running engine instance, the catalogue's builder is registered there and the
// template is built from it (once per engine instance, on the first load).
//
// Register from a namespace-scope initializer in the .cpp of the window's controller (that file is
// linked whenever the controller is used), or at start-up:
//
//     const bool kPauseTemplate = WindowTemplates::AddLayout(
//         "Popup Pause", "UI/Layouts/Popup Pause",
//         [](engine::SceneObject& root) { (void)root.AddComponent<PopupPauseManager>(); });
//
// A builder runs on a template object (outside every scene: no hooks run while it builds); the manager
// clones the result. Process-wide; main thread only (static initialisation included).
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Nimbo::WindowSystem {

class WindowTemplates {
public:
    using Build = std::function<void(engine::SceneObject& root)>;

    // Adds (or replaces) the builder of window `windowName` (case-insensitive). Returns true.
    static bool Add(std::string_view windowName, Build build);
    // A builder that builds the window from the layout asset at `layoutPath` (ui/layout/UiLayout.h,
    // with its "window" section), then runs `configure` (add the controller, bind its fields). A layout
    // that does not load leaves the template empty: the manager then reports the window as not found.
    static bool AddLayout(std::string_view windowName, std::string layoutPath, Build configure = {});
    // Adds (or replaces, by `key`) a part that every later build of window `windowName` runs after its
    // builder, for a layer above the window's own that places a component on it (the ads' automatic
    // medium rectangle under a window). Register before the window's first load in an engine run.
    static void Decorate(std::string_view windowName, std::string key, Build decorate);
    // "Window/<lower-cased name>".
    static std::string PathOf(std::string_view windowName);
};

}  // namespace Nimbo::WindowSystem

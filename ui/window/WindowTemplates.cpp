/*
 * Files window builders in the shared template catalogue under a path derived from the window
 * name; the layout variant wraps loading, building and configuring into one such builder.
 */
#include "ui/window/WindowTemplates.h"

#include "engine/SceneObject.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTemplates.h"
#include "ui/window/WindowManager.h"

namespace Nimbo::WindowSystem {

std::string WindowTemplates::PathOf(std::string_view windowName) {
    return "Window/" + WindowManager::NormalizeName(windowName);
}

bool WindowTemplates::Add(std::string_view windowName, Build build) {
    return UI::UiTemplates::Add(PathOf(windowName), std::move(build));
}

bool WindowTemplates::AddLayout(std::string_view windowName, std::string layoutPath, Build configure) {
    // Both arguments are moved into the closure because it runs later, when the template is built.
    return Add(windowName, [layoutPath = std::move(layoutPath), configure = std::move(configure)](
                               engine::SceneObject& root) {
        const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(layoutPath);
        // Configure runs only on a fully built window.
        if (layout == nullptr || !UI::LayoutBuilder::BuildWindow(*layout, root)) return;
        if (configure) configure(root);
    });
}


}  // namespace Nimbo::WindowSystem

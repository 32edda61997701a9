/*
 * Wraps each window's builder in one catalogue entry that runs the builder first and the window's
 * decorations after it. Layout windows take the same route, with loading and configuring as their
 * builder. Catalogue paths and decoration keys both use the normalised name, so they match
 * whatever case callers use.
 */
#include "ui/window/WindowTemplates.h"

#include <map>
#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTemplates.h"
#include "ui/window/WindowManager.h"

namespace Nimbo::WindowSystem {
namespace {

// The decorations of each window (by normalised name), by key, in key order.
std::map<std::string, std::map<std::string, WindowTemplates::Build>>& Decorations() {
    // Built on first use, so namespace-scope initializers in other .cpp files can register before
    // this file's own statics would exist.
    static std::map<std::string, std::map<std::string, WindowTemplates::Build>> decorations;
    return decorations;
}

void RunDecorations(const std::string& name, engine::SceneObject& root) {
    const auto found = Decorations().find(name);
    if (found == Decorations().end()) return;
    for (const auto& [key, decorate] : found->second)
        if (decorate) decorate(root);
}

}  // namespace

std::string WindowTemplates::PathOf(std::string_view windowName) {
    return "Window/" + WindowManager::NormalizeName(windowName);
}

bool WindowTemplates::Add(std::string_view windowName, Build build) {
    // The closure owns its name, as the view may not outlive the call. Decorations are looked up
    // when the build runs, so Decorate may come before or after Add.
    return UI::UiTemplates::Add(PathOf(windowName),
                                [name = WindowManager::NormalizeName(windowName), build = std::move(build)](
                                    engine::SceneObject& root) {
                                    if (build) build(root);
                                    RunDecorations(name, root);
                                });
}

void WindowTemplates::Decorate(std::string_view windowName, std::string key, Build decorate) {
    Decorations()[WindowManager::NormalizeName(windowName)][std::move(key)] = std::move(decorate);
}

bool WindowTemplates::AddLayout(std::string_view windowName, std::string layoutPath, Build configure) {
    return Add(windowName, [layoutPath = std::move(layoutPath), configure = std::move(configure)](
                               engine::SceneObject& root) {
        const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(layoutPath);
        // Skips only `configure`; the wrapper from Add still runs the decorations.
        if (layout == nullptr || !UI::LayoutBuilder::BuildWindow(*layout, root)) return;
        if (configure) configure(root);
    });
}


}  // namespace Nimbo::WindowSystem

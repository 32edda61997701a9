#include "ui/window/WindowTemplates.h"

#include <unordered_map>

#include "engine/SceneObject.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/WindowManager.h"

namespace Nimbo::WindowSystem {

namespace {

std::unordered_map<std::string, WindowTemplates::Build>& Catalogue() {
    static std::unordered_map<std::string, WindowTemplates::Build> catalogue;
    return catalogue;
}

}  // namespace

bool WindowTemplates::Add(std::string_view windowName, Build build) {
    Catalogue()[WindowManager::NormalizeName(windowName)] = std::move(build);
    return true;
}

bool WindowTemplates::AddLayout(std::string_view windowName, std::string layoutPath, Build configure) {
    return Add(windowName, [layoutPath = std::move(layoutPath), configure = std::move(configure)](
                               engine::SceneObject& root) {
        const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(layoutPath);
        if (layout == nullptr || !UI::LayoutBuilder::BuildWindow(*layout, root)) return;
        if (configure) configure(root);
    });
}

const WindowTemplates::Build* WindowTemplates::Find(std::string_view windowName) {
    auto& catalogue = Catalogue();
    const auto it = catalogue.find(WindowManager::NormalizeName(windowName));
    return it == catalogue.end() ? nullptr : &it->second;
}

}  // namespace Nimbo::WindowSystem

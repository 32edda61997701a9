#pragma once
// The nodes of a built layout by path ("HUD/TopBar/Coins"), for the scene's builders: the object, or one
// of its components; null when the path finds nothing. Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "ui/layout/LayoutBuilder.h"

namespace BreakMode::LayoutNodes {

inline engine::Ref<engine::SceneObject> Node(const engine::SceneObject& root, std::string_view path) {
    engine::Transform* t = root.GetTransform().Find(path);
    return t != nullptr ? engine::Ref<engine::SceneObject>(&t->Owner()) : engine::Ref<engine::SceneObject>{};
}

template <class T>
engine::Ref<T> At(const engine::SceneObject& root, std::string_view path) {
    return engine::Ref<T>(Nimbo::UI::LayoutBuilder::Find<T>(root, path));
}

}  // namespace BreakMode::LayoutNodes

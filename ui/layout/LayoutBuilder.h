#pragma once
// LayoutBuilder: builds the nodes of a UiLayout by code, on live objects or on template objects (no hooks
// run on a template; its copies get them). Find a built node by its path under the layout's root with
// engine::Transform::Find ("Content/BtnClose") or with the Find helper below.
//
//   engine::Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("HUD Canvas", 0);
//   engine::Ref<UiLayout> layout = UiLayout::Load("UI/Layouts/Home Panel");
//   engine::Ref<engine::RectTransform> panel = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
//   LayoutBuilder::Find<engine::Button>(panel->Owner(), "BtnPlay")->OnClick().AddListener(...);
//
// Every object is made with its RectTransform first; components are added in this order: nested
// canvas, canvas group, image, text, button, text box. Main thread only.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Nimbo::UI {

class UiLayout;
struct LayoutNode;

class LayoutBuilder {
public:
    // The layout's root node as a new last child of `parent`.
    static engine::Ref<engine::RectTransform> Build(const UiLayout& layout, engine::RectTransform& parent);
    // The layout's root node built into `root` itself (name, rect, components, children).
    static void BuildInto(const UiLayout& layout, engine::SceneObject& root);
    // A window template (WindowTemplates.h) in `root`: a root overlay canvas fitted by the theme, a
    // raycaster, a canvas group, the Window and its animation from the layout's "window" section, then
    // the nodes. False (logged) when the layout has no "window" section.
    static bool BuildWindow(const UiLayout& layout, engine::SceneObject& root);
    // A root overlay canvas fitted to the screen by the theme (reference resolution, screen match) with a
    // raycaster, at `sortingOrder`.
    static engine::Ref<engine::Canvas> CreateScreenCanvas(std::string name, int sortingOrder);
    // Fits a root canvas on `object` by the theme (adds the scaler).
    static void FitCanvas(engine::SceneObject& object);

    // The component T on the object at `path` under `root` (Transform::Find), or null.
    template <class T>
    static T* Find(const engine::SceneObject& root, std::string_view path) {
        engine::Transform* t = root.GetTransform().Find(path);
        return t != nullptr ? t->Owner().GetComponent<T>() : nullptr;
    }

private:
    static void BuildNode(const LayoutNode& node, engine::SceneObject& object);
};

}  // namespace Nimbo::UI

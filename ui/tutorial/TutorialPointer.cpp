/*
 * Builds the pointer layer and gives out pointing hands. Create assembles a window object and a
 * separate hand template from two layouts; the Point variants end in PointCore, which opens the
 * window, clones the template and sets the clone up. Live hands are kept in listPointer, which
 * OnUpdate prunes, closing the window once it is empty. A layer claims the static instance
 * reference only while no other live layer holds it, and gives it back on destruction.
 */
#include "ui/tutorial/TutorialPointer.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace Nimbo::TutorialSystem {

namespace {

constexpr const char* kPointerLayout = "UI/Layouts/Tutorial Pointer";
constexpr const char* kHandLayout = "UI/Layouts/Tutorial Pointer Hand";

engine::Ref<TutorialPointer>& InstanceRef() {
    static engine::Ref<TutorialPointer> instance;
    return instance;
}

}  // namespace

TutorialPointer* TutorialPointer::Instance() {
    return InstanceRef().Get();
}

engine::Ref<TutorialPointer> TutorialPointer::Create() {
    const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(kPointerLayout);
    const engine::Ref<UI::UiLayout> handLayout = UI::UiLayout::Load(kHandLayout);
    // Both layouts are needed before the first object is made, so this return has nothing to clean
    // up.
    if (layout == nullptr || handLayout == nullptr) return {};

    engine::Ref<engine::SceneObject> hand = engine::SceneObject::CreateTemplate("Tutorial Pointer Hand");
    UI::LayoutBuilder::BuildInto(*handLayout, *hand);
    engine::Ref<TutorialPointerObjectSimple> handPointer = hand->AddComponent<TutorialPointerObjectSimple>();
    if (engine::Transform* pivot = hand->GetTransform().Find("Pivot")) handPointer->pivot = &pivot->Owner();

    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Tutorial Pointer");
    // Stays inactive until the fields below are filled, so the layer does not go live half built.
    root->SetActive(false);
    engine::Ref<engine::RectTransform> windowRect = engine::RectTransform::Create("Window", root.Get());
    engine::SceneObject& windowObject = windowRect->Owner();
    if (!UI::LayoutBuilder::BuildWindow(*layout, windowObject)) {
        // The hand template is not a child of root, so it has to be destroyed separately.
        engine::DestroyImmediate(root);
        engine::DestroyImmediate(hand);
        return {};
    }
    engine::Ref<TutorialPointer> pointer = root->AddComponent<TutorialPointer>();
    pointer->window = windowObject.GetComponent<WindowSystem::Window>();
    pointer->canvas = windowObject.GetComponent<engine::Canvas>();
    if (engine::Transform* container = windowObject.GetTransform().Find("Pointers"))
        pointer->pointerContainer = &container->Owner();
    pointer->pointerTemplate = hand;
    pointer->ownsTemplate_ = true;
    if (pointer->pointerContainer == nullptr || handPointer->pivot == nullptr) {
        engine::Log::Error(engine::Concat({"TutorialPointer: the layouts \"", kPointerLayout, "\" and \"", kHandLayout,
                                           "\" must hold \"Pointers\" and \"Pivot\""}));
        engine::DestroyImmediate(root);
        engine::DestroyImmediate(hand);
        return {};
    }
    root->SetActive(true);
    return pointer;
}

// ---- life

void TutorialPointer::OnCreate() {
    // A duplicate leaves isInstance_ false, so its own destruction does not clear the first
    // layer's reference.
    if (Instance() != nullptr && Instance() != this) {
        engine::Destroy(&Owner());
        return;
    }
    InstanceRef() = this;
    isInstance_ = true;
}

void TutorialPointer::OnStart() {
    if (WindowSystem::Window* w = window.Get()) w->Close();
}

void TutorialPointer::OnUpdate() {
    // A reference to a destroyed hand compares equal to null, so hands that ended without telling
    // the layer drop out here.
    std::erase_if(listPointer, [](const engine::Ref<TutorialPointerObject>& p) { return p == nullptr; });
    if (!listPointer.empty()) return;
    // The state check keeps Close from being called again in each frame without hands.
    if (WindowSystem::Window* w = window.Get(); w != nullptr && w->IsOpeningOrOpened()) w->Close();
}

void TutorialPointer::OnDestroy() {
    if (isInstance_ && InstanceRef().Get() == this) InstanceRef() = {};
    // Only a template made by Create is destroyed; one assigned from outside may be in use
    // elsewhere.
    if (ownsTemplate_) engine::Destroy(pointerTemplate);
}

void TutorialPointer::OnCloned(const engine::CloneMap& map) {
    window = map.Map(window);
    canvas = map.Map(canvas);
    pointerContainer = map.Map(pointerContainer);
    pointerTemplate = map.Map(pointerTemplate);
    // The listed hands belong to the source layer, as do the instance claim and the template
    // ownership; keeping the last would let the clone destroy a template it did not make.
    listPointer.clear();
    isInstance_ = false;
    ownsTemplate_ = false;
}

// ---- pointing

engine::Ref<TutorialPointerObject> TutorialPointer::PointCore(engine::SceneObject& target, engine::Vector2 offset,
                                                              engine::SceneObject* container) {
    // Opened before the hand is known to work: if setup then fails and no other hand lives, the
    // next OnUpdate closes the window again.
    if (WindowSystem::Window* w = window.Get()) w->Open();
    const engine::SceneObject* original = pointerTemplate.Get();
    if (original == nullptr) {
        engine::Log::Error("TutorialPointer: no pointer template", this);
        return {};
    }
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Clone(*original, engine::CloneOptions::Under(container));
    engine::Ref<TutorialPointerObject> pointer =
        copy != nullptr ? copy->GetComponent<TutorialPointerObject>() : nullptr;
    // Setup looks at the parent and the canvas above it, so the copy must already sit under its
    // container.
    if (pointer == nullptr || !pointer->Setup(target, offset)) {
        engine::Destroy(copy);
        return {};
    }
    listPointer.push_back(pointer);
    pointer->ExecuteStartPointer();
    return pointer;
}

engine::Vector2 TutorialPointer::AutoOffsetX(const engine::SceneObject& target, engine::Vector2 offset) {
    // The x is relative to the target's own parent, not the screen. With offset (120, 40), a
    // target at x = 300 gives (-120, 40) and one at x = -300 keeps (120, 40).
    if (target.GetTransform().LocalPosition().x >= 0.0f) offset.x = -offset.x;
    return offset;
}

engine::Ref<TutorialPointerObject> TutorialPointer::Point(engine::SceneObject& target, engine::Vector2 offset) {
    return PointCore(target, offset, pointerContainer.Get());
}
engine::Ref<TutorialPointerObject> TutorialPointer::Point(engine::SceneObject& target, float offsetX, float offsetY) {
    return Point(target, {offsetX, offsetY});
}
engine::Ref<TutorialPointerObject> TutorialPointer::PointInTarget(engine::SceneObject& target, engine::Vector2 offset) {
    // The target is also the parent here, so the offset counts in the target's own local units.
    return PointCore(target, offset, &target);
}
engine::Ref<TutorialPointerObject> TutorialPointer::PointInTarget(engine::SceneObject& target, float offsetX,
                                                                  float offsetY) {
    return PointInTarget(target, {offsetX, offsetY});
}
engine::Ref<TutorialPointerObject> TutorialPointer::Point_AutoOffsetX(engine::SceneObject& target,
                                                                      engine::Vector2 offset) {
    return Point(target, AutoOffsetX(target, offset));
}
engine::Ref<TutorialPointerObject> TutorialPointer::Point_AutoOffsetX(engine::SceneObject& target, float offsetX,
                                                                      float offsetY) {
    return Point_AutoOffsetX(target, {offsetX, offsetY});
}
engine::Ref<TutorialPointerObject> TutorialPointer::PointInTarget_AutoOffsetX(engine::SceneObject& target,
                                                                              engine::Vector2 offset) {
    return PointInTarget(target, AutoOffsetX(target, offset));
}
engine::Ref<TutorialPointerObject> TutorialPointer::PointInTarget_AutoOffsetX(engine::SceneObject& target,
                                                                              float offsetX, float offsetY) {
    return PointInTarget_AutoOffsetX(target, {offsetX, offsetY});
}

}  // namespace Nimbo::TutorialSystem

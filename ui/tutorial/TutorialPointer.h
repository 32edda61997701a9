#pragma once
// TutorialPointer: the pointer layer of a scene (one per scene; a second one destroys its object). It
// spawns pointing hands (copies of `pointerTemplate`) that follow targets, and shows its window while any
// hand lives: the window is closed before the layer's first frame, opened with each new hand, and closed
// again in the first frame that finds every hand gone.
//
// Each pointing operation returns the new hand, or none when its setup fails (the copy is destroyed);
// the two-float forms take offsetX and offsetY. Point places the hand in `pointerContainer`, PointInTarget
// under the target itself; the _AutoOffsetX forms negate the horizontal offset when the target's local x
// is 0 or more (a hand left of a target on the right half, right of one on the left). Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "ui/tutorial/TutorialPointerObject.h"
#include "ui/window/Window.h"

namespace Nimbo::TutorialSystem {

class TutorialPointer final : public engine::Component {
public:
    engine::Ref<WindowSystem::Window> window;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::SceneObject> pointerContainer;
    // A template object carrying a TutorialPointerObject.
    engine::Ref<engine::SceneObject> pointerTemplate;
    std::vector<engine::Ref<TutorialPointerObject>> listPointer;

    // The scene's pointer layer, or null.
    static TutorialPointer* Instance();
    // A new pointer layer in the active scene, built from the designer values under resources/ (layouts
    // "UI/Layouts/Tutorial Pointer" and "UI/Layouts/Tutorial Pointer Hand"). Null when a layout does not
    // load (logged).
    static engine::Ref<TutorialPointer> Create();

    engine::Ref<TutorialPointerObject> Point(engine::SceneObject& target, engine::Vector2 offset);
    engine::Ref<TutorialPointerObject> Point(engine::SceneObject& target, float offsetX, float offsetY);
    engine::Ref<TutorialPointerObject> PointInTarget(engine::SceneObject& target, engine::Vector2 offset);
    engine::Ref<TutorialPointerObject> PointInTarget(engine::SceneObject& target, float offsetX, float offsetY);
    engine::Ref<TutorialPointerObject> Point_AutoOffsetX(engine::SceneObject& target, engine::Vector2 offset);
    engine::Ref<TutorialPointerObject> Point_AutoOffsetX(engine::SceneObject& target, float offsetX, float offsetY);
    engine::Ref<TutorialPointerObject> PointInTarget_AutoOffsetX(engine::SceneObject& target, engine::Vector2 offset);
    engine::Ref<TutorialPointerObject> PointInTarget_AutoOffsetX(engine::SceneObject& target, float offsetX,
                                                                 float offsetY);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<TutorialPointerObject> PointCore(engine::SceneObject& target, engine::Vector2 offset,
                                                 engine::SceneObject* container);
    static engine::Vector2 AutoOffsetX(const engine::SceneObject& target, engine::Vector2 offset);

    bool isInstance_ = false;
    // The template was made by Create() and goes with the layer.
    bool ownsTemplate_ = false;
};

}  // namespace Nimbo::TutorialSystem

#pragma once
// TutorialHighlighter: the one highlighter of the app (kept across scene loads). It dims the screen and
// lets things show through the dimming:
//   - one UI element, by a live copy drawn on the highlighter's own canvas above the dimming, which
//     follows the element each frame (position, scale relative to its root canvas, size);
//   - any number of world objects, moved with all their descendants to the highlight layer, which a
//     second camera draws above a dimming canvas of their own; their layers come back when
//     un-highlighted.
// It can also block every other input (a full-screen blocker under the copy, so the copy stays
// clickable).
//
// The canvas object (`thisCanvas`'s) is active while the window is opening or open, or while input is
// blocked: the window's open restores the default overlay colour, its close hides the canvas object
// unless input is blocked. The window closes with the canvas object kept (no action when closed).
//
// Timing: the copy is placed when the highlight starts and then at the end of every frame; the world
// highlights are checked each frame in late update (destroyed roots dropped, logging "Removeee"; the
// highlight camera and the dimming behind world objects are on only while one is highlighted, and the
// camera copies the world camera's view each frame).
//
// Failures (logged, nothing changes): a UI highlight while one is shown ("Tutorial Highlighter is busy",
// none returned), a world object highlighted twice ("World Object này đang highlight rồi") or
// un-highlighted while not ("World Object này đang không highlight"), a highlight layer that is not a
// layer name. A second highlighter logs "Chỉ nên tồn tại 1 TutorialHighLighter" and destroys its object.
// Main thread only.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "runtime/Callback.h"
#include "ui/window/Window.h"

namespace Nimbo::TutorialSystem {

class TutorialHighlighter final : public engine::Component {
public:
    // The highlighted world object and the layer each object under it had before.
    struct WorldObjectHighlightData {
        engine::Ref<engine::SceneObject> worldObject;
        std::vector<std::pair<engine::Ref<engine::SceneObject>, int>> dictOldLayer;
    };

    // ---- designer values (set before the object is created; Create() sets them from the layouts)
    engine::Ref<engine::Canvas> thisCanvas;
    engine::Ref<WindowSystem::Window> window;
    engine::Ref<engine::Image> imageOverlay;
    engine::Color defaultOverlayColor{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Ref<engine::SceneObject> overlayBlockOtherUserAction;
    engine::Ref<engine::RectTransform> highlightObjectContainer;
    std::string HighlightLayer;
    engine::Ref<engine::Camera> HighlightCamera;
    engine::Ref<engine::Canvas> canvasOverlayBehindWorldObject;
    engine::Ref<engine::Image> imageOverlayBehindWorldObject;
    // The camera whose view the highlight camera copies; unset or gone: the main camera, taken at the
    // next copy and kept.
    engine::Ref<engine::Camera> WorldObjectCamera;

    // The instance, or null.
    static TutorialHighlighter* Instance();
    // A new highlighter built from the designer values under resources/ (layouts
    // "UI/Layouts/Tutorial Highlighter" and "UI/Layouts/Tutorial World Dim"), kept across scene loads.
    // Null when a layout does not load (logged).
    static engine::Ref<TutorialHighlighter> Create();

    bool IsBusy() const { return isBusy_; }
    bool IsBlockingUserAction() const { return isBlockUserAction_; }
    int CanvasSortingOrder() const;
    // The copy of the element shown now, or null.
    engine::RectTransform* CurrentHighlightObjectClone() const { return currentHighlightObjectClone_.Get(); }
    bool IsHighlighted(const engine::SceneObject& worldObject) const;

    // Shows a copy of `element` (with its children) above the dimming and opens the window. None when busy.
    engine::Ref<engine::RectTransform> HighlightObject(engine::RectTransform& element);
    // Highlights the button's element; the copy's own click wiring is switched off and one listener put
    // on it instead: at the first click it removes itself, ends the highlight when `endHighlightOnClick`,
    // then raises the source button's click event (its designer and run-time listeners run as if it had
    // been pressed). Returns the copy's button, none when busy.
    engine::Ref<engine::Button> HighlightButton(engine::Button& button, bool endHighlightOnClick);
    // Stops following, destroys the copy, closes the window.
    void EndHighlight();
    void BlockOtherUserAction();
    void UnBlockOtherUserAction();
    // The overlay's colour until the window opens again (each open restores defaultOverlayColor).
    void SetOverlayColor(engine::Color color);
    // `otherCanvas` takes this canvas's render mode, camera and sorting layer, and its sorting order + 1.
    void BringOtherCanvasToFront(engine::Canvas& otherCanvas);
    void HighlightWorldObject(engine::SceneObject& worldObject);
    void UnHighlightWorldObject(engine::SceneObject& worldObject);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Window_OnOpen(const WindowSystem::WindowEventData& data);
    void Window_OnClosed(const WindowSystem::WindowEventData& data);
    engine::SceneObject* CanvasObject() const;
    engine::Routine UpdateHighlightObjectTransform(engine::Ref<engine::RectTransform> element,
                                                   engine::Ref<engine::RectTransform> copy);
    void PlaceCopy(engine::RectTransform& element, engine::RectTransform& copy, const engine::Canvas* elementCanvas,
                   const engine::Transform* elementRootCanvas) const;
    void CopyWorldCameraView();

    bool isInstance_ = false;
    bool isBusy_ = false;
    bool isBlockUserAction_ = false;
    engine::Ref<engine::RectTransform> thisCanvasTransform_;
    engine::Ref<engine::RectTransform> currentHighlightObjectClone_;
    engine::RoutineHandle crUpdateHighlightObjectTransform_;
    std::unordered_map<engine::Ref<engine::SceneObject>, WorldObjectHighlightData> dictWorldObjectHighlightData_;
    runtime::Callback<void(const WindowSystem::WindowEventData&)> onOpen_;
    runtime::Callback<void(const WindowSystem::WindowEventData&)> onClosed_;
};

}  // namespace Nimbo::TutorialSystem

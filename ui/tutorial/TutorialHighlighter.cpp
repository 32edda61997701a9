/*
 * Draws the player's attention to one UI element or to several world objects. A UI element is
 * cloned into the highlighter's own canvas, and a routine keeps the copy placed over the original
 * until EndHighlight. World objects are instead moved to a dedicated layer that a second camera
 * draws, with a dimming canvas behind them. OnLateUpdate switches that camera and canvas on or off
 * according to the map of highlighted objects and aligns the camera with the world camera. Create
 * assembles everything under an inactive root; OnCreate then claims the single instance and hooks
 * the window's events.
 */
#include "ui/tutorial/TutorialHighlighter.h"

#include <cmath>
#include <memory>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace Nimbo::TutorialSystem {

namespace {

// The object layer the highlight camera draws (a project layer, named here when the project has not).
constexpr const char* kHighlightLayerName = "Tutorial Highlight";
constexpr int kHighlightLayerIndex = 8;
// Drawn after the world cameras (depth 0 and below), so highlighted objects show above their dimming.
constexpr float kHighlightCameraDepth = 10.0f;
constexpr const char* kHighlighterLayout = "UI/Layouts/Tutorial Highlighter";
constexpr const char* kWorldDimLayout = "UI/Layouts/Tutorial World Dim";

// Held as a Ref, which yields null once its object is destroyed, so Instance() does not hand out a
// dangling pointer.
engine::Ref<TutorialHighlighter>& InstanceRef() {
    static engine::Ref<TutorialHighlighter> instance;
    return instance;
}

// Depth first, each parent before its children, children in transform order, inactive ones included.
void Collect(engine::Transform& t, std::vector<engine::SceneObject*>& out) {
    out.push_back(&t.Owner());
    for (int i = 0; i < t.ChildCount(); ++i) Collect(*t.Child(i), out);
}

}  // namespace

TutorialHighlighter* TutorialHighlighter::Instance() {
    return InstanceRef().Get();
}

// Returns an empty Ref when a layout cannot be loaded, the window cannot be built or a required
// part is missing, so the caller has to check the result.
engine::Ref<TutorialHighlighter> TutorialHighlighter::Create() {
    const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(kHighlighterLayout);
    const engine::Ref<UI::UiLayout> dimLayout = UI::UiLayout::Load(kWorldDimLayout);
    if (layout == nullptr || dimLayout == nullptr) return {};

    // Built under an inactive root, so every component is set up before any creation hook runs.
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Tutorial Highlighter");
    root->SetActive(false);
    engine::Ref<engine::RectTransform> canvasRect = engine::RectTransform::Create("Canvas", root.Get());
    engine::SceneObject& canvasObject = canvasRect->Owner();
    if (!UI::LayoutBuilder::BuildWindow(*layout, canvasObject)) {
        // All objects made here hang under the root, so destroying it leaves no half-built parts
        // in the scene.
        engine::DestroyImmediate(root);
        return {};
    }
    engine::Ref<engine::RectTransform> dimRect = engine::RectTransform::Create("World Dim", root.Get());
    engine::SceneObject& dimObject = dimRect->Owner();
    UI::LayoutBuilder::BuildInto(*dimLayout, dimObject);
    UI::LayoutBuilder::FitCanvas(dimObject);
    engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Highlight Camera", root.Get());
    engine::Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();

    // A layer the project named otherwise is left alone: the first unnamed one from kHighlightLayerIndex on
    // is taken instead.
    for (int i = kHighlightLayerIndex; i < engine::Layers::kCount && engine::Layers::NameToLayer(kHighlightLayerName) < 0;
         ++i) {
        // Naming a free layer makes NameToLayer succeed, which ends the loop: if layer 8 already
        // has another name, 9 is tried next. When the project defines the highlight layer itself,
        // the body never runs.
        if (engine::Layers::LayerToName(i).empty()) engine::Layers::SetName(i, kHighlightLayerName);
    }
    const int layer = engine::Layers::NameToLayer(kHighlightLayerName);
    if (layer < 0) engine::Log::Error("TutorialHighlighter: no free object layer for \"Tutorial Highlight\"");
    // The mask has one bit per layer, so layer 8 gives 1 << 8 = 256 and the camera draws that
    // layer alone. Without a layer the mask is 0 and nothing is drawn; HighlightWorldObject then
    // refuses as well.
    camera->SetCullingMask(layer < 0 ? 0u : 1u << static_cast<unsigned>(layer));
    // Clearing only depth keeps the picture of the cameras drawn earlier, while their geometry can
    // no longer hide a highlighted object.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetDepth(kHighlightCameraDepth);

    // The root is still inactive, so OnCreate has not run yet. It needs thisCanvas and window,
    // which are assigned below before the root is activated.
    engine::Ref<TutorialHighlighter> h = root->AddComponent<TutorialHighlighter>();
    h->thisCanvas = canvasObject.GetComponent<engine::Canvas>();
    h->window = canvasObject.GetComponent<WindowSystem::Window>();
    h->imageOverlay = UI::LayoutBuilder::Find<engine::Image>(canvasObject, "Overlay");
    if (engine::Transform* blocker = canvasObject.GetTransform().Find("Blocker"))
        h->overlayBlockOtherUserAction = &blocker->Owner();
    h->highlightObjectContainer = UI::LayoutBuilder::Find<engine::RectTransform>(canvasObject, "Highlight Container");
    h->HighlightLayer = kHighlightLayerName;
    h->HighlightCamera = camera;
    h->canvasOverlayBehindWorldObject = dimObject.GetComponent<engine::Canvas>();
    h->imageOverlayBehindWorldObject = UI::LayoutBuilder::Find<engine::Image>(dimObject, "Dim");
    // These parts are used without further checks below, the overlay for its colour and the dim
    // canvas for its render mode. The window reference is not tested here because its users check
    // it themselves.
    if (h->imageOverlay == nullptr || h->overlayBlockOtherUserAction == nullptr ||
        h->highlightObjectContainer == nullptr || h->canvasOverlayBehindWorldObject == nullptr) {
        engine::Log::Error(engine::Concat({"TutorialHighlighter: the layouts \"", kHighlighterLayout, "\" and \"",
                                           kWorldDimLayout,
                                           "\" must hold \"Overlay\", \"Blocker\", \"Highlight Container\" and a "
                                           "canvas"}));
        engine::DestroyImmediate(root);
        return {};
    }
    // The colour from the layout becomes the one Window_OnOpen restores.
    h->defaultOverlayColor = h->imageOverlay->GetColor();
    // A canvas tied to a camera is drawn along with that camera, so the dimming covers the world
    // but lies beneath what the later highlight camera draws. The camera itself is assigned in
    // CopyWorldCameraView.
    h->canvasOverlayBehindWorldObject->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // The dimming and the camera start switched off; OnLateUpdate turns them on once a world
    // object is highlighted.
    dimObject.SetActive(false);
    cameraObject->SetActive(false);
    root->SetActive(true);
    return h;
}

// ---- life

void TutorialHighlighter::OnCreate() {
    // A second highlighter destroys its own object and returns before isInstance_ is set, so its
    // OnDestroy leaves the first one's registration alone.
    TutorialHighlighter* current = Instance();
    if (current != nullptr && current != this) {
        engine::Log::Info("Chỉ nên tồn tại 1 TutorialHighLighter", this);
        engine::Destroy(&Owner());
        return;
    }
    InstanceRef() = this;
    isInstance_ = true;
    Owner().KeepAcrossLoads();
    if (engine::Canvas* c = thisCanvas.Get()) thisCanvasTransform_ = &c->GetRectTransform();
    // The callbacks are kept as members because RemoveListener matches by identity; OnDestroy must
    // pass the same ones that were added here.
    onOpen_ = runtime::Callback<void(const WindowSystem::WindowEventData&)>(this, &TutorialHighlighter::Window_OnOpen);
    onClosed_ =
        runtime::Callback<void(const WindowSystem::WindowEventData&)>(this, &TutorialHighlighter::Window_OnClosed);
    if (WindowSystem::Window* w = window.Get()) {
        w->OnOpen().AddListener(onOpen_);
        w->OnClosed().AddListener(onClosed_);
    }
}

void TutorialHighlighter::OnDestroy() {
    if (!isInstance_) return;
    if (WindowSystem::Window* w = window.Get()) {
        w->OnOpen().RemoveListener(onOpen_);
        w->OnClosed().RemoveListener(onClosed_);
    }
    // Clears the registration only if it still refers to this object, so another instance is not
    // unregistered by mistake.
    if (InstanceRef().Get() == this) InstanceRef() = {};
}

// References to parts are redirected to the clone's own parts, while run-time state starts empty.
// If the state were kept, the clone could stop the source's routine, destroy its copied element or
// restore layers it never changed.
void TutorialHighlighter::OnCloned(const engine::CloneMap& map) {
    thisCanvas = map.Map(thisCanvas);
    window = map.Map(window);
    imageOverlay = map.Map(imageOverlay);
    overlayBlockOtherUserAction = map.Map(overlayBlockOtherUserAction);
    highlightObjectContainer = map.Map(highlightObjectContainer);
    HighlightCamera = map.Map(HighlightCamera);
    canvasOverlayBehindWorldObject = map.Map(canvasOverlayBehindWorldObject);
    imageOverlayBehindWorldObject = map.Map(imageOverlayBehindWorldObject);
    isInstance_ = false;
    isBusy_ = false;
    isBlockUserAction_ = false;
    thisCanvasTransform_ = {};
    currentHighlightObjectClone_ = {};
    crUpdateHighlightObjectTransform_ = {};
    dictWorldObjectHighlightData_.clear();
    onOpen_ = {};
    onClosed_ = {};
}

void TutorialHighlighter::Window_OnOpen(const WindowSystem::WindowEventData&) {
    if (engine::Image* overlay = imageOverlay.Get()) overlay->SetColor(defaultOverlayColor);
}

void TutorialHighlighter::Window_OnClosed(const WindowSystem::WindowEventData&) {
    // The blocker lives inside this canvas, so the canvas must stay active while user actions are
    // blocked. UnBlockOtherUserAction hides it later.
    if (isBlockUserAction_) return;
    if (engine::SceneObject* c = CanvasObject()) c->SetActive(false);
}

engine::SceneObject* TutorialHighlighter::CanvasObject() const {
    engine::Canvas* c = thisCanvas.Get();
    return c != nullptr ? &c->Owner() : nullptr;
}

int TutorialHighlighter::CanvasSortingOrder() const {
    const engine::Canvas* c = thisCanvas.Get();
    return c != nullptr ? c->SortingOrder() : 0;
}

// ---- UI highlight

engine::Ref<engine::RectTransform> TutorialHighlighter::HighlightObject(engine::RectTransform& element) {
    // Only one UI element can be highlighted at a time. A call before EndHighlight gets an empty
    // Ref and leaves the current highlight untouched.
    if (isBusy_) {
        engine::Log::Error("Tutorial Highlighter is busy", this);
        return {};
    }
    isBusy_ = true;
    if (engine::RectTransform* old = currentHighlightObjectClone_.Get()) engine::Destroy(&old->Owner());
    // Window_OnClosed may have switched the canvas object off after the previous highlight, so it
    // is switched on before the clone is placed in it and the window opens.
    if (engine::SceneObject* c = CanvasObject()) c->SetActive(true);
    engine::Ref<engine::SceneObject> container =
        highlightObjectContainer != nullptr ? &highlightObjectContainer->Owner() : nullptr;
    engine::Ref<engine::SceneObject> clone =
        engine::SceneObject::Clone(element.Owner(), engine::CloneOptions::Under(container));
    currentHighlightObjectClone_ = clone != nullptr ? clone->GetComponent<engine::RectTransform>() : nullptr;
    if (!crUpdateHighlightObjectTransform_.IsNull()) StopRoutine(crUpdateHighlightObjectTransform_);
    // Both objects are passed as Refs, so the routine notices when either is destroyed between two
    // frames.
    crUpdateHighlightObjectTransform_ = StartRoutine(
        UpdateHighlightObjectTransform(&element, currentHighlightObjectClone_), "UpdateHighlightObjectTransform");
    if (WindowSystem::Window* w = window.Get()) w->Open();
    return currentHighlightObjectClone_;
}

// The element's canvas and root canvas are looked up once at the start, so moving the element to
// another canvas during the highlight is not followed. Position, size and scale are read anew on
// each pass.
engine::Routine TutorialHighlighter::UpdateHighlightObjectTransform(engine::Ref<engine::RectTransform> element,
                                                                    engine::Ref<engine::RectTransform> copy) {
    engine::Ref<engine::Canvas> elementCanvas = element != nullptr ? element->GetCanvas() : nullptr;
    engine::Ref<engine::RectTransform> elementRoot =
        elementCanvas != nullptr ? &elementCanvas->RootCanvas()->GetRectTransform() : nullptr;
    while (true) {
        engine::RectTransform* e = element.Get();
        engine::RectTransform* c = copy.Get();
        // The routine ends by itself once the element or its copy is gone, but isBusy_ stays set
        // until EndHighlight is called.
        if (e == nullptr || c == nullptr) co_return;
        const engine::RectTransform* root = elementRoot.Get();
        PlaceCopy(*e, *c, elementCanvas.Get(), root != nullptr ? &root->GetTransform() : nullptr);
        // Placing the copy once per frame lets it follow an element that scrolls, moves or is
        // resized.
        co_await engine::WaitEndOfFrame{};
    }
}

void TutorialHighlighter::PlaceCopy(engine::RectTransform& element, engine::RectTransform& copy,
                                    const engine::Canvas* elementCanvas, const engine::Transform* elementRootCanvas) const {
    if (elementRootCanvas != nullptr) {
        const engine::Vector3 lossy = element.GetTransform().LossyScale();
        const engine::Vector3 rootScale = elementRootCanvas->LocalScale();
        // Dividing by the root canvas's scale removes that canvas's own scaling, leaving only what
        // the element and its parents add: a total scale of 0.75 under a root scale of 0.5 gives
        // 1.5. The highlighter's canvas then applies its own scale to the copy.
        const engine::Vector3 ratio{lossy.x / rootScale.x, lossy.y / rootScale.y, lossy.z / rootScale.z};
        // A root scale of 0 in x makes this ratio infinite or NaN; the copy then keeps the scale
        // it had.
        if (std::isfinite(ratio.x)) copy.GetTransform().SetLocalScale(ratio);
    }
    copy.SetSizeDelta(element.SizeDelta());
    // The two canvases may use different cameras, so a world position cannot simply be copied. The
    // element's position is turned into a screen point with its own camera and from there into the
    // container's local space with the highlighter's camera.
    const engine::Camera* elementCamera = elementCanvas != nullptr ? elementCanvas->EventCamera() : nullptr;
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(elementCamera, element.GetTransform().Position());
    const engine::RectTransform* container = highlightObjectContainer.Get();
    if (container == nullptr) return;
    const engine::Camera* ownCamera = thisCanvas != nullptr ? thisCanvas->EventCamera() : nullptr;
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, screen, ownCamera);
    // If the screen point cannot be mapped onto the container, the copy stays where it was. A z of
    // 0 keeps it in the container's plane.
    if (local) copy.GetTransform().SetLocalPosition({local->x, local->y, 0.0f});
}

// Highlights the button's element and makes the copy pass its click on to the original. The result
// is empty when the button has no RectTransform, when another highlight is running or when the
// copy has no button.
engine::Ref<engine::Button> TutorialHighlighter::HighlightButton(engine::Button& button, bool endHighlightOnClick) {
    engine::RectTransform* element = button.GetComponent<engine::RectTransform>();
    if (element == nullptr) return {};
    const engine::Ref<engine::RectTransform> copy = HighlightObject(*element);
    engine::Ref<engine::Button> copyButton = copy != nullptr ? copy->GetComponent<engine::Button>() : nullptr;
    if (copyButton == nullptr) return {};
    engine::ButtonClickedEvent& clicks = copyButton->OnClick();
    // The clone may carry the original's click listeners. Listeners added at run time are removed
    // here and the persistent ones are switched off below; otherwise a click would run them on the
    // copy and again through the forwarded click.
    clicks.RemoveAllListeners();
    for (int i = 0; i < button.OnClick().GetPersistentEventCount(); ++i)
        clicks.SetPersistentListenerState(i, engine::UiListenerState::Off);

    // The listener removes itself by its identity; holding the identity (not the callback) keeps the
    // closure free of a reference to itself.
    auto identity = std::make_shared<runtime::CallbackIdentity>();
    // The original button or the highlighter may be destroyed before the click arrives, so the
    // closure holds Refs and checks each one when it runs.
    const engine::Ref<engine::Button> source(&button);
    const engine::Ref<TutorialHighlighter> self(this);
    // The order matters: the listener first removes itself, so a click is forwarded only once,
    // then the highlight ends, and the original's click comes last. By then isBusy_ is cleared, so
    // a click handler can start the next highlight at once. With endHighlightOnClick off, the copy
    // stays visible until EndHighlight, but later clicks on it are no longer forwarded.
    runtime::Callback<void()> forward([identity, copyButton, source, self, endHighlightOnClick] {
        if (engine::Button* c = copyButton.Get())
            c->OnClick().RemoveListener(runtime::Callback<void()>::WithIdentity(*identity, [] {}));
        if (endHighlightOnClick) {
            if (TutorialHighlighter* h = self.Get()) h->EndHighlight();
        }
        if (engine::Button* s = source.Get()) s->OnClick().Invoke();
    });
    *identity = forward.Identity();
    // Added only after the shared identity has been filled in, because the closure reads it on the
    // click to remove itself.
    clicks.AddListener(forward);
    return copyButton;
}

// Stops the placing routine before destroying the copy, then closes the window. Each step checks
// its reference, so a call with nothing highlighted just closes the window. The busy flag is
// cleared last, so code that runs inside Close still finds the highlighter busy.
void TutorialHighlighter::EndHighlight() {
    if (!crUpdateHighlightObjectTransform_.IsNull()) StopRoutine(crUpdateHighlightObjectTransform_);
    crUpdateHighlightObjectTransform_ = {};
    if (engine::RectTransform* copy = currentHighlightObjectClone_.Get()) engine::Destroy(&copy->Owner());
    currentHighlightObjectClone_ = {};
    if (WindowSystem::Window* w = window.Get()) w->Close();
    isBusy_ = false;
}

// ---- blocking, colours, sorting

void TutorialHighlighter::BlockOtherUserAction() {
    // This flag keeps Window_OnClosed from hiding the canvas. Blocking needs only the canvas and
    // the blocker active, so it also works without opening the window.
    isBlockUserAction_ = true;
    if (engine::SceneObject* blocker = overlayBlockOtherUserAction.Get()) blocker->SetActive(true);
    if (engine::SceneObject* c = CanvasObject()) c->SetActive(true);
}

void TutorialHighlighter::UnBlockOtherUserAction() {
    isBlockUserAction_ = false;
    if (engine::SceneObject* blocker = overlayBlockOtherUserAction.Get()) blocker->SetActive(false);
    const WindowSystem::Window* w = window.Get();
    // The canvas may be hidden only if the window is not in use: there is none, it is closed, or
    // its state is still Null. A window that closes later hides the canvas through
    // Window_OnClosed, as the flag is now off.
    const bool closed = w == nullptr || w->IsClosed() || w->GetWindowState() == WindowSystem::WindowState::Null;
    if (closed) {
        if (engine::SceneObject* c = CanvasObject()) c->SetActive(false);
    }
}

// The colour lasts until the window's next OnOpen event, which restores the default, so a colour
// set before the window opens is overwritten.
void TutorialHighlighter::SetOverlayColor(engine::Color color) {
    if (engine::Image* overlay = imageOverlay.Get()) overlay->SetColor(color);
}

// Sorting orders compare only within the same sorting layer, so the render mode, camera and layer
// are copied first. An own order of 100 then puts the other canvas at 101. Its previous settings
// are not stored, so a caller that needs them must save them beforehand.
void TutorialHighlighter::BringOtherCanvasToFront(engine::Canvas& otherCanvas) {
    const engine::Canvas* own = thisCanvas.Get();
    if (own == nullptr) return;
    otherCanvas.SetRenderMode(own->GetRenderMode());
    otherCanvas.SetWorldCamera(own->WorldCamera());
    otherCanvas.SetSortingLayerName(own->SortingLayerName());
    otherCanvas.SetSortingOrder(own->SortingOrder() + 1);
}

// ---- world objects

bool TutorialHighlighter::IsHighlighted(const engine::SceneObject& worldObject) const {
    return dictWorldObjectHighlightData_.contains(engine::Ref<engine::SceneObject>::FromIdUnchecked(worldObject.Id()));
}

void TutorialHighlighter::HighlightWorldObject(engine::SceneObject& worldObject) {
    const engine::Ref<engine::SceneObject> key(&worldObject);
    // A second pass over the same object would record the highlight layer as the old one, and the
    // original layers could no longer be restored.
    if (dictWorldObjectHighlightData_.contains(key)) {
        engine::Log::Error("World Object này đang highlight rồi", &worldObject);
        return;
    }
    const int layer = engine::Layers::NameToLayer(HighlightLayer);
    // Refuses before touching anything, so the object keeps its layers and no entry is made.
    if (layer < 0) {
        engine::Log::Error(engine::Concat({"TutorialHighlighter: \"", HighlightLayer, "\" is not a layer; ",
                                           worldObject.Name(), " is not highlighted"}),
                           &worldObject);
        return;
    }
    WorldObjectHighlightData data;
    data.worldObject = key;
    std::vector<engine::SceneObject*> objects;
    Collect(worldObject.GetTransform(), objects);
    for (engine::SceneObject* o : objects) {
        // The old layer is stored per object because children can differ from their parent: a
        // parent on 0 and a child on 5 both move to the highlight layer and later return to 0 and
        // 5. Children attached after this call are not moved.
        data.dictOldLayer.emplace_back(o, o->Layer());
        o->SetLayer(layer);
    }
    dictWorldObjectHighlightData_.emplace(key, std::move(data));
}

void TutorialHighlighter::UnHighlightWorldObject(engine::SceneObject& worldObject) {
    const auto it = dictWorldObjectHighlightData_.find(engine::Ref<engine::SceneObject>(&worldObject));
    if (it == dictWorldObjectHighlightData_.end()) {
        engine::Log::Error("World Object này đang không highlight", &worldObject);
        return;
    }
    // The record is moved out first because erasing the entry invalidates the iterator and
    // destroys what it held.
    const WorldObjectHighlightData data = std::move(it->second);
    dictWorldObjectHighlightData_.erase(it);
    // A recorded child destroyed meanwhile has no layer to restore.
    for (const auto& [object, oldLayer] : data.dictOldLayer)
        if (engine::SceneObject* o = object.Get()) o->SetLayer(oldLayer);
}

void TutorialHighlighter::OnLateUpdate() {
    bool removed = false;
    for (auto it = dictWorldObjectHighlightData_.begin(); it != dictWorldObjectHighlightData_.end();) {
        // An object destroyed without UnHighlightWorldObject leaves a key that reads as null. Such
        // entries must go, or the map would never become empty and the screen would stay dimmed.
        if (it->first == nullptr) {
            it = dictWorldObjectHighlightData_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) engine::Log::Info("Removeee", this);
    engine::SceneObject* cameraObject = HighlightCamera != nullptr ? &HighlightCamera->Owner() : nullptr;
    engine::SceneObject* dimObject =
        canvasOverlayBehindWorldObject != nullptr ? &canvasOverlayBehindWorldObject->Owner() : nullptr;
    // The map alone decides whether the camera and dimming are on, so highlighting and
    // unhighlighting only have to change the map. The ActiveSelf checks limit SetActive to real
    // changes instead of calling it each frame.
    if (dictWorldObjectHighlightData_.empty()) {
        if (cameraObject != nullptr && cameraObject->ActiveSelf()) cameraObject->SetActive(false);
        if (dimObject != nullptr && dimObject->ActiveSelf()) dimObject->SetActive(false);
        return;
    }
    if (cameraObject != nullptr && !cameraObject->ActiveSelf()) cameraObject->SetActive(true);
    if (dimObject != nullptr && !dimObject->ActiveSelf()) dimObject->SetActive(true);
    // Done in the late update so that the highlight camera picks up movement the world camera made
    // during this frame's regular update.
    CopyWorldCameraView();
}

void TutorialHighlighter::CopyWorldCameraView() {
    // Falls back to the main camera when none was set or the one in use was destroyed, for example
    // by a scene change.
    if (WorldObjectCamera == nullptr) WorldObjectCamera = engine::Camera::Main();
    const engine::Camera* source = WorldObjectCamera.Get();
    engine::Camera* target = HighlightCamera.Get();
    // With no world camera available, the highlight camera keeps its last view.
    if (source == nullptr || target == nullptr) return;
    engine::Transform& t = target->GetTransform();
    t.SetPosition(source->GetTransform().Position());
    t.SetRotation(source->GetTransform().Rotation());
    t.SetLocalScale(source->GetTransform().LocalScale());
    target->CopyViewFrom(*source);
    // The dimming canvas gets its camera here because the world camera may not be known yet when
    // Create runs. A camera it already has is left in place.
    if (engine::Canvas* dim = canvasOverlayBehindWorldObject.Get(); dim != nullptr && dim->WorldCamera() == nullptr)
        dim->SetWorldCamera(WorldObjectCamera.Get());
}

}  // namespace Nimbo::TutorialSystem

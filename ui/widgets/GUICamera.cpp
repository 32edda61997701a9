/*
 * Keeps one registered GUI camera in a function-local slot and hands it to canvases. A canvas may
 * be created before the camera, so its component tries at creation and, failing that, from a
 * routine that ends at the first success.
 */
#include "ui/widgets/GUICamera.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"

namespace Nimbo::UI {

namespace {

engine::Ref<GUICamera>& Slot() {
    static engine::Ref<GUICamera> slot;
    return slot;
}

}  // namespace

GUICamera* GUICamera::Instance() {
    return Slot().Get();
}

void GUICamera::OnCreate() {
    if (GUICamera* current = Slot().Get(); current != nullptr && current != this) {
        engine::Log::Error("Chỉ có một GUICamera được tồn tại ---> Xóa", &Owner());
        engine::DestroyImmediate(&Owner());
        return;
    }
    Slot() = this;
    Owner().KeepAcrossLoads();
    camera_ = GetComponent<engine::Camera>();
}

void GUICamera::OnDestroy() {
    // A rejected duplicate also passes through here; comparing ids keeps its destruction from
    // clearing the first camera's registration.
    if (Slot().Id() == Id()) Slot() = nullptr;
}

bool SetGUICameraForCanvas::TrySet() {
    GUICamera* gui = GUICamera::Instance();
    if (gui == nullptr) return false;
    // An object without a canvas still counts as done, so the retries stop.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(gui->Camera());
    return true;
}

void SetGUICameraForCanvas::OnCreate() {
    if (!TrySet()) (void)StartRoutine(Retry(), "SetGUICamera");
}

engine::Routine SetGUICameraForCanvas::Retry() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        co_await engine::WaitEndOfFrame{};
        if (TrySet()) co_return;
    }
    engine::Log::Error("Cannot set GUICamera for canvas because GUICamera not exist!", &Owner());
}

}  // namespace Nimbo::UI

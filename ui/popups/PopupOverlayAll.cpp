/*
 * Keeps one blocking window open while a count of outstanding requests is above zero. The static
 * calls change that count and address the window by name, so they work before any component
 * exists. The component itself just registers in the same per-run state when created and withdraws
 * when disabled.
 */
#include "ui/popups/PopupOverlayAll.h"

#include "engine/SceneObject.h"
#include "framework/common/RunScope.h"
#include "framework/rx/NimboRx.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace UI {

namespace {

struct OverlayState {
    int showQueueCount = 0;
    engine::Ref<PopupOverlayAll> instance;
};

OverlayState& State() {
    static Nimbo::PerRun<OverlayState> state;
    return state.Get();
}

[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupOverlayAll::kWindowName, "UI/Layouts/Popup Overlay All",
    [](engine::SceneObject& root) { (void)root.AddComponent<PopupOverlayAll>(); });

}  // namespace

PopupOverlayAll* PopupOverlayAll::Instance() {
    return State().instance.Get();
}

int PopupOverlayAll::ShowQueueCount() {
    return State().showQueueCount;
}

void PopupOverlayAll::OnCreate() {
    OverlayState& state = State();
    // A duplicate leaves before it can replace the registered overlay or be kept across loads.
    if (PopupOverlayAll* current = state.instance.Get(); current != nullptr && current != this) {
        engine::DestroyImmediate(&Owner());
        return;
    }
    state.instance = this;
    Owner().GetTransform().Root().Owner().KeepAcrossLoads();
}

void PopupOverlayAll::OnDisable() {
    OverlayState& state = State();
    // Comparing ids keeps a duplicate's own disabling from clearing the registration of the
    // overlay that stays.
    if (state.instance.Id() == Id()) state.instance = nullptr;
}

void PopupOverlayAll::Show() {
    ++State().showQueueCount;
    (void)Nimbo::WindowSystem::WindowManager::OpenWindow(kWindowName);
}

void PopupOverlayAll::Hide() {
    OverlayState& state = State();
    // Two Shows give 2: the first Hide leaves 1 and the window open, the second reaches 0 and
    // closes it. An extra Hide stays at 0, so the next Show still counts as 1.
    state.showQueueCount = std::max(0, state.showQueueCount - 1);
    if (state.showQueueCount == 0) HideForce();
}

void PopupOverlayAll::HideForce() {
    State().showQueueCount = 0;
    if (Nimbo::WindowSystem::WindowManager::IsWindowRegistered(kWindowName))
        (void)Nimbo::WindowSystem::WindowManager::CloseWindow(kWindowName);
}

void PopupOverlayAll::HideDelay(float seconds) {
    // The action captures nothing and calls a static method, so it does not depend on the
    // component still existing.
    Nimbo::RxSystem::NimboRx::RunActionDelay([] { Hide(); }, seconds, true);
}

}  // namespace UI

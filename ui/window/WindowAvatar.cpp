/*
 * Stands in for another window: requests are passed on, and the original's events come back
 * through Mirror, which updates the avatar's state and fires its own event. The link is made on
 * the first request, so what the original does before that is not mirrored.
 */
#include "ui/window/WindowAvatar.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"

namespace Nimbo::WindowSystem {

// initialized_ and hooked_ keep their defaults, so a clone adds listeners of its own.
WindowAvatar::WindowAvatar(const WindowAvatar& other) : Window(other), originalWindow(other.originalWindow) {}

WindowAvatar::~WindowAvatar() = default;

void WindowAvatar::OnCloned(const engine::CloneMap& map) {
    Window::OnCloned(map);
    originalWindow = map.Map(originalWindow);
}

engine::SceneObject& WindowAvatar::GetWindowObject() {
    if (Window* original = originalWindow.Get()) return original->GetWindowObject();
    return Owner();
}

void WindowAvatar::HookOriginal() {
    if (initialized_) return;
    Window* original = originalWindow.Get();
    // initialized_ stays false without an original, so a later request tries again.
    if (original == nullptr) return;
    initialized_ = true;
    hooked_ = original;
    original->OnOpen().AddListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalOpen));
    original->OnOpened().AddListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalOpened));
    original->OnClose().AddListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalClose));
    original->OnClosed().AddListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalClosed));
}

void WindowAvatar::OnDestroy() {
    // originalWindow is public and may change after hooking, so the listeners are removed from the
    // window remembered in hooked_.
    if (Window* original = hooked_.Get()) {
        original->OnOpen().RemoveListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalOpen));
        original->OnOpened().RemoveListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalOpened));
        original->OnClose().RemoveListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalClose));
        original->OnClosed().RemoveListener(WindowEditorEvent::Listener(this, &WindowAvatar::OnOriginalClosed));
    }
}

void WindowAvatar::Mirror(EventKind kind, const WindowEventData& data) {
    // The state is copied first so that listeners reading the avatar during the event see the
    // original's state.
    if (Window* original = originalWindow.Get())
        SetWindowState(original->GetPreWindowState(), original->GetWindowState());
    FireEvent(kind, data);
}

void WindowAvatar::OpenWithOption(const OpenOption& option) {
    // Hooking comes first, or events the original fires during this very request would be missed.
    HookOriginal();
    if (Window* original = originalWindow.Get()) original->OpenWithOption(option);
}

void WindowAvatar::CloseWithOption(const CloseOption& option) {
    HookOriginal();
    if (Window* original = originalWindow.Get()) original->CloseWithOption(option);
}

}  // namespace Nimbo::WindowSystem

#pragma once
// WindowAvatar: a window that mirrors another one (`originalWindow`). Requests made on the avatar go to
// the original, and the avatar's object is the original's. On the first request the avatar adds four
// listeners to the original's events (once): each copies the original's state and previous state into
// the avatar, then fires the avatar's own event of that kind (its listeners and open children) with the
// original's event data. Main thread only.
#include "ui/window/Window.h"

namespace Nimbo::WindowSystem {

class WindowAvatar final : public Window {
public:
    WindowAvatar() = default;
    WindowAvatar(const WindowAvatar& other);
    ~WindowAvatar() override;

    engine::Ref<Window> originalWindow;
    bool Initialized() const { return initialized_; }

    // The original's object (the avatar's own when the original is gone).
    engine::SceneObject& GetWindowObject() override;
    void OpenWithOption(const OpenOption& option) override;
    void CloseWithOption(const CloseOption& option) override;
    using Window::SetWindowState;

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void HookOriginal();
    void Mirror(EventKind kind, const WindowEventData& data);
    void OnOriginalOpen(const WindowEventData& data) { Mirror(EventKind::Open, data); }
    void OnOriginalOpened(const WindowEventData& data) { Mirror(EventKind::Opened, data); }
    void OnOriginalClose(const WindowEventData& data) { Mirror(EventKind::Close, data); }
    void OnOriginalClosed(const WindowEventData& data) { Mirror(EventKind::Closed, data); }

    bool initialized_ = false;
    engine::Ref<Window> hooked_;
};

}  // namespace Nimbo::WindowSystem

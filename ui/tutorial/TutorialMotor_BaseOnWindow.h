#pragma once
// TutorialMotor_BaseOnWindow: a step that follows a window. A valid motor listens, from its creation, to
// the window's open, opened, close and closed events and passes them to the four Window_On...Valid hooks
// (empty here); a subclass starts the motor from one of them. The listeners come off when the motor
// starts (and when it is destroyed). Main thread only.
#include "engine/Ref.h"
#include "runtime/Callback.h"
#include "ui/tutorial/TutorialMotor.h"
#include "ui/window/Window.h"

namespace Nimbo::TutorialSystem {

class TutorialMotor_BaseOnWindow : public TutorialMotor {
public:
    engine::Ref<WindowSystem::Window> window;

protected:
    TutorialMotor_BaseOnWindow() = default;
    TutorialMotor_BaseOnWindow(const TutorialMotor_BaseOnWindow& other);

    void OnAwakeValid() override;
    void CleanUpBeforeStartMotor() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    virtual void Window_OnOpenValid(const WindowSystem::WindowEventData& /*data*/) {}
    virtual void Window_OnOpenedValid(const WindowSystem::WindowEventData& /*data*/) {}
    virtual void Window_OnCloseValid(const WindowSystem::WindowEventData& /*data*/) {}
    virtual void Window_OnClosedValid(const WindowSystem::WindowEventData& /*data*/) {}

private:
    using Listener = runtime::Callback<void(const WindowSystem::WindowEventData&)>;
    void RemoveWindowListeners();

    engine::Ref<WindowSystem::Window> listenedWindow_;
    Listener onOpen_, onOpened_, onClose_, onClosed_;
};

}  // namespace Nimbo::TutorialSystem

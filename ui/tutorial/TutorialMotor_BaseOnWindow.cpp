/*
 * Ties a motor to a window's four events through callbacks stored in the motor, and remembers
 * which window they were added to, so removal goes to that window even if the public field is
 * reassigned later.
 */
#include "ui/tutorial/TutorialMotor_BaseOnWindow.h"

#include "engine/CloneMap.h"

namespace Nimbo::TutorialSystem {

// The callbacks and listenedWindow_ start empty in a copy, because the registrations belong to the
// source motor.
TutorialMotor_BaseOnWindow::TutorialMotor_BaseOnWindow(const TutorialMotor_BaseOnWindow& other)
    : TutorialMotor(other), window(other.window) {}

void TutorialMotor_BaseOnWindow::OnAwakeValid() {
    WindowSystem::Window* w = window.Get();
    if (w == nullptr) return;
    onOpen_ = Listener(this, &TutorialMotor_BaseOnWindow::Window_OnOpenValid);
    onOpened_ = Listener(this, &TutorialMotor_BaseOnWindow::Window_OnOpenedValid);
    onClose_ = Listener(this, &TutorialMotor_BaseOnWindow::Window_OnCloseValid);
    onClosed_ = Listener(this, &TutorialMotor_BaseOnWindow::Window_OnClosedValid);
    w->OnOpen().AddListener(onOpen_);
    w->OnOpened().AddListener(onOpened_);
    w->OnClose().AddListener(onClose_);
    w->OnClosed().AddListener(onClosed_);
    listenedWindow_ = window;
}

void TutorialMotor_BaseOnWindow::RemoveWindowListeners() {
    // Without a live listened window there is nothing to detach from. Clearing the reference
    // afterwards makes a second call, such as a start followed by destruction, do nothing.
    if (WindowSystem::Window* w = listenedWindow_.Get()) {
        w->OnOpen().RemoveListener(onOpen_);
        w->OnOpened().RemoveListener(onOpened_);
        w->OnClose().RemoveListener(onClose_);
        w->OnClosed().RemoveListener(onClosed_);
    }
    listenedWindow_ = {};
}

void TutorialMotor_BaseOnWindow::CleanUpBeforeStartMotor() {
    RemoveWindowListeners();
}

void TutorialMotor_BaseOnWindow::OnDestroy() {
    // The listeners hold this motor by address.
    RemoveWindowListeners();
    TutorialMotor::OnDestroy();
}

void TutorialMotor_BaseOnWindow::OnCloned(const engine::CloneMap& map) {
    TutorialMotor::OnCloned(map);
    window = map.Map(window);
}

}  // namespace Nimbo::TutorialSystem

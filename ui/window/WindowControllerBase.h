#pragma once
// WindowControllerBase<T>: the base of a window's controller, a component on the window's object that
// reacts to the window's events. T is the controller class itself and names its window:
//
//     class PopupPauseManager final : public WindowControllerBase<PopupPauseManager> {
//     public:
//         static constexpr std::string_view kWindowPath = "Popup Pause";
//     protected:
//         void Window_OnOpen(const WindowEventData& data) override { ... }
//     };
//     PopupPauseManager::SimpleStaticOpen();   // loads "Window/popup pause" when needed, opens it
//
// When the controller is created (OnCreate: before its first frame, as soon as its object is active) it
// takes the Window on its object when `window` is unset, adds its four Window_On... hooks as listeners
// of the window's events, then calls OnAwake(); so it never misses an event of its window once it
// exists. Its engine OnStart comes before its first frame. The listeners are removed when it is
// destroyed. Main thread only.
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "runtime/Callback.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace Nimbo::WindowSystem {

template <class T>
class WindowControllerBase : public engine::Component {
public:
    engine::Ref<Window> window;

    Window* GetWindowComponent() const { return window.Get(); }
    // The window's name for the window manager: T::kWindowPath.
    virtual std::string_view WindowPath() const { return T::kWindowPath; }

    // The controller on the window named T::kWindowPath (loaded and registered when needed), or null.
    static T* GetWindow() {
        Window* w = WindowManager::GetWindow(T::kWindowPath);
        return w != nullptr ? w->GetComponent<T>() : nullptr;
    }
    void SimpleOpen() {
        if (Window* w = window.Get()) w->Open();
    }
    void SimpleOpenImmediate() {
        if (Window* w = window.Get()) w->OpenImmediate();
    }
    void SimpleClose() {
        if (Window* w = window.Get()) w->Close();
    }
    static T* SimpleStaticOpen() {
        T* controller = GetWindow();
        if (controller != nullptr) controller->SimpleOpen();
        return controller;
    }
    static T* SimpleStaticOpenImmediate() {
        T* controller = GetWindow();
        if (controller != nullptr) controller->SimpleOpenImmediate();
        return controller;
    }
    static void SimpleStaticClose() { (void)WindowManager::CloseWindow(T::kWindowPath); }
    static void SimpleStaticCloseImmediate() { (void)WindowManager::CloseWindowImmediate(T::kWindowPath); }

protected:
    WindowControllerBase() = default;
    WindowControllerBase(const WindowControllerBase& other) : engine::Component(other), window(other.window) {}

    virtual void OnAwake() {}
    virtual void Window_OnOpen(const WindowEventData&) {}
    virtual void Window_OnOpened(const WindowEventData&) {}
    virtual void Window_OnClose(const WindowEventData&) {}
    virtual void Window_OnClosed(const WindowEventData&) {}

    void OnCreate() override {
        if (window == nullptr) window = GetComponent<Window>();
        if (Window* w = window.Get()) {
            w->OnOpen().AddListener(Listener(&WindowControllerBase::Window_OnOpen));
            w->OnOpened().AddListener(Listener(&WindowControllerBase::Window_OnOpened));
            w->OnClose().AddListener(Listener(&WindowControllerBase::Window_OnClose));
            w->OnClosed().AddListener(Listener(&WindowControllerBase::Window_OnClosed));
        }
        OnAwake();
    }
    void OnDestroy() override {
        if (Window* w = window.Get()) {
            w->OnOpen().RemoveListener(Listener(&WindowControllerBase::Window_OnOpen));
            w->OnOpened().RemoveListener(Listener(&WindowControllerBase::Window_OnOpened));
            w->OnClose().RemoveListener(Listener(&WindowControllerBase::Window_OnClose));
            w->OnClosed().RemoveListener(Listener(&WindowControllerBase::Window_OnClosed));
        }
    }
    void OnCloned(const engine::CloneMap& map) override { window = map.Map(window); }

private:
    using Hook = void (WindowControllerBase::*)(const WindowEventData&);
    WindowEditorEvent::Listener Listener(Hook hook) { return WindowEditorEvent::Listener(this, hook); }
};

}  // namespace Nimbo::WindowSystem

#pragma once
// WindowManager: the registry of windows by lower-cased name, the loader of window templates, opens and
// closes by name, counts open windows, and runs one-shot actions after scene loads.
//
// One instance per engine instance, on the object "Window Manager", made on first use by Instance()
// (every static operation goes through it) and kept across scene loads. A second WindowManager logs
// "Chỉ có một Window Manager được tồn tại ---> Xóa" and destroys its object.
//
// Names are case-insensitive: every name is lower-cased (ASCII) for the registry and for the template
// path "Window/<name>". Entries are never removed; an entry whose window was destroyed (a scene change)
// counts as missing, and registering the name again replaces it.
//
// Templates: GetWindow loads the template at "Window/<lower-cased name>" (Resources::LoadTemplate; a
// template registered in the WindowTemplates catalogue is registered there on first use), clones it as a
// root of the active scene (or under `container`) and registers the copy. The template's first action
// then decides whether it opens by itself; the open operations request the open in the same call.
//
// Scene loads: a window cannot be made or opened while a scene is being switched (its objects torn down,
// built or activated): the request logs an error naming the window and the scene and returns null
// (OpenWindowOnSceneLoaded opens one once the new scene is up). After every scene load the one-shot
// actions registered for that scene (or for any scene) leave the pending list, in registration order, and
// run; an exception from one is logged and the others still run. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

namespace engine {
class SceneObject;
}

namespace Nimbo::WindowSystem {

class Window;

class WindowManager final : public engine::Component {
public:
    struct ActionOnSceneLoaded {
        std::function<void()> action;
        std::string sceneName;  // empty: the next scene, whatever its name
    };
    using ActionRecord = std::shared_ptr<ActionOnSceneLoaded>;

    static constexpr const char* kObjectName = "Window Manager";

    // The manager of this engine instance, made on first use.
    static WindowManager& Instance();
    // Lower-cased ASCII.
    static std::string NormalizeName(std::string_view windowName);

    // False on an empty name ("Window name cannot empty") or when a live window holds the name ("Cannot
    // register window <color=red>{name}</color> because it already exists"); a null window logs "Window
    // want to register is null" and is registered all the same.
    static bool RegisterWindow(Window* window, std::string_view windowName);
    static bool IsWindowRegistered(std::string_view windowName);
    static bool IsWindowRegistered(std::string_view windowName, const Window* window);
    static Window* GetRegisteredWindow(std::string_view windowName);
    // Null logs "Window not found: <lower-cased name>".
    static Window* GetRegisteredWindowWithLog(std::string_view windowName);
    // A new copy of the template (under `container` when given), not registered; null with "Window
    // <color=red>{name}</color> not found at path: Resources/{path}" when there is no template.
    static Window* GetWindowInResources(std::string_view windowName, engine::SceneObject* container = nullptr);
    // The registered live window, else a new copy of the template registered under the name, else null.
    static Window* GetWindow(std::string_view windowName, engine::SceneObject* container = nullptr);

    // GetWindow, then Open() / OpenImmediate(); the window or null.
    static Window* OpenWindow(std::string_view windowName, engine::SceneObject* container = nullptr);
    static Window* OpenWindowImmediate(std::string_view windowName, engine::SceneObject* container = nullptr);
    // The registered window only (GetRegisteredWindowWithLog), never loaded.
    static Window* OpenExistingWindow(std::string_view windowName);
    static Window* OpenExistingWindowImmediate(std::string_view windowName);
    // Close() / CloseImmediate() on the registered live window; none registered: a warning, null.
    static Window* CloseWindow(std::string_view windowName);
    static Window* CloseWindowImmediate(std::string_view windowName);
    static bool IsWindowOpeningOrOpened(std::string_view windowName);
    static bool IsWindowOpened(std::string_view windowName);
    // Registered live windows that are Opening or Opened (skipping the entry `ignoreWindow`).
    static int CountWindowOpen();
    static int CountWindowOpen(std::string_view ignoreWindow);
    // The back key (a phone's back button, the desktop's Escape) for the windows: the registered live
    // window that is Opening or Opened and drawn on top (its canvas's sorting layer, then order) takes it
    // and presses its back button (Window::backButton) when that is shown and interactable; a window
    // without one takes it and does nothing. False when no registered window is open: the scene's own
    // popups answer it then (the popup router).
    static bool AnswerBackKey();
    // GetWindow, then CloseImmediateSilent(): the window exists, closed, without events.
    static Window* PreLoadWindow(std::string_view windowName);

    static ActionRecord RegisterActionOnceOnSceneLoaded(std::function<void()> action,
                                                        std::string sceneName = {});
    static bool UnRegisterActionOnceOnSceneLoaded(const ActionRecord& record);
    static ActionRecord OpenWindowOnSceneLoaded(std::string windowName, engine::SceneObject* container = nullptr,
                                                std::string sceneName = {});
    static ActionRecord OpenWindowImmediateOnSceneLoaded(std::string windowName, std::string sceneName = {});

    // The registry (lower-cased names; entries may hold destroyed windows).
    static const std::map<std::string, engine::Ref<Window>>& DictWindowInstance();

    std::string rootFolderResources = "Window";

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static WindowManager* Current();
    // False (logged) while a scene is being switched.
    static bool RefuseDuringSceneSwitch(std::string_view what, std::string_view windowName);
    void OnSceneLoaded(const std::string& sceneName);

    bool initialized_ = false;
    std::map<std::string, engine::Ref<Window>> dictWindowInstance_;
    engine::SubscriptionId onSceneLoadedAction_ = 0;
    std::vector<ActionRecord> listActionOnceOnSceneLoaded_;
};

// Two small components for designer data: buttons bound to open or close a window by name, and a window
// registered under a name when its object is created.
class WindowManagerMethodShortcut final : public engine::Component {
public:
    void OpenWindow(const std::string& windowName) { (void)WindowManager::OpenWindow(windowName); }
    void CloseWindow(const std::string& windowName) { (void)WindowManager::CloseWindow(windowName); }
};

class RegisterWindowRuntime final : public engine::Component {
public:
    std::string windowName;
    engine::Ref<Window> window;  // null: the window on the same object, under the object's name

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::WindowSystem

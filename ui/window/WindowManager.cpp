/*
 * Keeps one manager component that maps lower-cased names to windows, and routes opening, closing,
 * counting and the back key through that map. A request by name is normalized and looked up; on a
 * miss that may load, a template is cloned and registered before the window itself is told to
 * open. Entries are weak, so each reader filters out windows that are gone or being destroyed
 * instead of relying on removal. A second path waits for scene loads: pending actions sit in a
 * list until the scene-loaded subscription made in OnCreate hands them their turn.
 */
#include "ui/window/WindowManager.h"

#include <exception>
#include <utility>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/window/Window.h"
#include "ui/layout/UiTemplates.h"

namespace Nimbo::WindowSystem {

using engine::Log;
using engine::Ref;
using engine::SceneObject;

namespace {

// The slot is a function-local static, so it is constructed on first use and does not depend on
// static initialization order.
Ref<WindowManager>& InstanceSlot() {
    static Ref<WindowManager> instance;
    return instance;
}

}  // namespace

// ---- instance ----

std::string WindowManager::NormalizeName(std::string_view windowName) {
    std::string lower(windowName);
    // Only the bytes A to Z change, whatever the locale: "Popup Pause" becomes "popup pause", and
    // the bytes of accented UTF-8 letters stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Unlike Instance(), this never creates a manager, so it suits code that must cope with there
// being none.
WindowManager* WindowManager::Current() {
    return InstanceSlot().Get();
}

WindowManager& WindowManager::Instance() {
    if (WindowManager* current = Current()) return *current;
    Ref<SceneObject> object = SceneObject::Create(kObjectName);
    Ref<WindowManager> manager = object->AddComponent<WindowManager>();
    // Inside a scene build the new object's hooks wait for the build's end; claim the slot now so that a
    // second call finds this one.
    if (Current() == nullptr) InstanceSlot() = manager;
    return *manager;
}

void WindowManager::OnCreate() {
    // The slot may already hold this very component, because Instance() can claim it before this
    // hook runs; only a different live manager makes this one a duplicate.
    WindowManager* current = Current();
    if (current != nullptr && current != this) {
        Log::Error("Chỉ có một Window Manager được tồn tại ---> Xóa", &Owner());
        // This destroys the object that carries this component, so no member may be touched
        // afterwards. The duplicate leaves without a subscription and without having taken the
        // slot.
        engine::DestroyImmediate(&Owner());
        return;
    }
    InstanceSlot() = this;
    Owner().KeepAcrossLoads();
    if (!initialized_) {
        initialized_ = true;
        // The callback captures a raw `this`, which is why OnDestroy must unsubscribe before the
        // component goes away.
        onSceneLoadedAction_ = engine::Scenes::SubscribeLoaded([this](engine::Scene scene) {
            OnSceneLoaded(scene.Name());
        });
    }
}

void WindowManager::OnDestroy() {
    if (onSceneLoadedAction_ != 0) engine::Scenes::UnsubscribeLoaded(onSceneLoadedAction_);
    onSceneLoadedAction_ = 0;
    // The id comparison lets a rejected duplicate be destroyed without clearing the slot of the
    // manager that stays.
    if (InstanceSlot().Id() == Id()) InstanceSlot() = nullptr;
}

void WindowManager::OnSceneLoaded(const std::string& sceneName) {
    if (listActionOnceOnSceneLoaded_.empty()) return;
    std::vector<ActionRecord> due;
    // Due records leave the pending list before any of them runs, so an action may register or
    // unregister others without disturbing the loop below; what it registers waits for a later
    // load. With records for "", "Home" and "Shop" pending, loading "Home" takes the first two and
    // keeps the third.
    std::erase_if(listActionOnceOnSceneLoaded_, [&](const ActionRecord& record) {
        if (!record->sceneName.empty() && record->sceneName != sceneName) return false;
        due.push_back(record);
        return true;
    });
    for (const ActionRecord& record : due) {
        // The record is shared with whoever registered it, so its action may have been emptied in
        // the meantime.
        if (!record->action) continue;
        try {
            record->action();
        } catch (...) {
            Log::Exception(std::current_exception(), &Owner());
        }
    }
}

const std::map<std::string, Ref<Window>>& WindowManager::DictWindowInstance() {
    return Instance().dictWindowInstance_;
}

// Returns true when the request is refused, and the caller must then give up; `what` is the verb
// placed in the message ("make" or "open").
bool WindowManager::RefuseDuringSceneSwitch(std::string_view what, std::string_view windowName) {
    if (!engine::Scenes::IsSwitching()) return false;
    Log::Error(engine::Concat({"WindowManager: cannot ", what, " window \"", NormalizeName(windowName),
                               "\" while scene \"", engine::Scenes::Active().Name(),
                               "\" is loading; use OpenWindowOnSceneLoaded"}));
    return true;
}

// ---- registry ----

bool WindowManager::RegisterWindow(Window* window, std::string_view windowName) {
    if (window == nullptr) Log::Error("Window want to register is null");
    if (windowName.empty()) {
        Log::Error("Window name cannot empty");
        return false;
    }
    const std::string name = NormalizeName(windowName);
    auto& dict = Instance().dictWindowInstance_;
    auto it = dict.find(name);
    // A window in teardown is still alive but no longer blocks its name, matching
    // GetRegisteredWindow. Registering the same window twice under one name is refused like any
    // other clash.
    if (it != dict.end() && it->second.IsAlive() && !it->second->IsDestroying()) {
        Log::Error(engine::Concat({"Cannot register window <color=red>", name, "</color> because it already exists"}));
        return false;
    }
    // Assignment overwrites a dead entry. A null window is stored as an empty reference, which
    // lookups report as missing, so a later registration can take the name.
    dict[name] = Ref<Window>(window);
    return true;
}

// The other lookups by name build on this filter. The result is a raw pointer, so don't keep it
// beyond the window's life.
Window* WindowManager::GetRegisteredWindow(std::string_view windowName) {
    auto& dict = Instance().dictWindowInstance_;
    const auto it = dict.find(NormalizeName(windowName));
    if (it == dict.end()) return nullptr;
    Window* window = it->second.Get();
    return window != nullptr && !window->IsDestroying() ? window : nullptr;
}

bool WindowManager::IsWindowRegistered(std::string_view windowName) {
    return GetRegisteredWindow(windowName) != nullptr;
}

bool WindowManager::IsWindowRegistered(std::string_view windowName, const Window* window) {
    // Without the null test, a null window would compare equal to the null result for an unknown
    // name and count as registered.
    return window != nullptr && GetRegisteredWindow(windowName) == window;
}

Window* WindowManager::GetRegisteredWindowWithLog(std::string_view windowName) {
    Window* window = GetRegisteredWindow(windowName);
    if (window == nullptr) Log::Error("Window not found: " + NormalizeName(windowName));
    return window;
}

Window* WindowManager::GetWindowInResources(std::string_view windowName, SceneObject* container) {
    if (RefuseDuringSceneSwitch("make", windowName)) return nullptr;
    const std::string name = NormalizeName(windowName);
    // With the default root folder, "Popup Pause" gives "Window/popup pause".
    const std::string path = engine::Concat({Instance().rootFolderResources, "/", name});
    Ref<SceneObject> source = UI::UiTemplates::Load(path);
    // The template is checked for a Window before cloning, so a wrong template leaves no stray
    // copy in the scene.
    if (source == nullptr || source->GetComponent<Window>() == nullptr) {
        Log::Error(engine::Concat({"Window <color=red>", name, "</color> not found at path: Resources/", path}));
        return nullptr;
    }
    Ref<SceneObject> copy = SceneObject::Clone(*source, engine::CloneOptions::Under(Ref<SceneObject>(container)));
    if (copy == nullptr) return nullptr;
    return copy->GetComponent<Window>();
}

Window* WindowManager::GetWindow(std::string_view windowName, SceneObject* container) {
    // A live registered window wins, and `container` is then ignored: the window is not moved
    // under it.
    if (Window* registered = GetRegisteredWindow(windowName)) return registered;
    Window* window = GetWindowInResources(windowName, container);
    if (window == nullptr) return nullptr;
    RegisterWindow(window, windowName);
    return window;
}

// ---- open and close ----

Window* WindowManager::OpenWindow(std::string_view windowName, SceneObject* container) {
    // Checked here as well as in GetWindowInResources, because a window that is already registered
    // never reaches that check.
    if (RefuseDuringSceneSwitch("open", windowName)) return nullptr;
    Window* window = GetWindow(windowName, container);
    if (window != nullptr) window->Open();
    return window;
}

Window* WindowManager::OpenWindowImmediate(std::string_view windowName, SceneObject* container) {
    if (RefuseDuringSceneSwitch("open", windowName)) return nullptr;
    Window* window = GetWindow(windowName, container);
    if (window != nullptr) window->OpenImmediate();
    return window;
}

Window* WindowManager::OpenExistingWindow(std::string_view windowName) {
    if (RefuseDuringSceneSwitch("open", windowName)) return nullptr;
    Window* window = GetRegisteredWindowWithLog(windowName);
    if (window != nullptr) window->Open();
    return window;
}

Window* WindowManager::OpenExistingWindowImmediate(std::string_view windowName) {
    if (RefuseDuringSceneSwitch("open", windowName)) return nullptr;
    Window* window = GetRegisteredWindowWithLog(windowName);
    if (window != nullptr) window->OpenImmediate();
    return window;
}

// Closing has no scene-switch check, so it goes through during a load too.
Window* WindowManager::CloseWindow(std::string_view windowName) {
    Window* window = GetRegisteredWindow(windowName);
    if (window == nullptr) {
        Log::Warning(engine::Concat({"WindowManager: no window \"", NormalizeName(windowName), "\" to close"}));
        return nullptr;
    }
    window->Close();
    return window;
}

Window* WindowManager::CloseWindowImmediate(std::string_view windowName) {
    Window* window = GetRegisteredWindow(windowName);
    if (window == nullptr) {
        Log::Warning(engine::Concat({"WindowManager: no window \"", NormalizeName(windowName), "\" to close"}));
        return nullptr;
    }
    window->CloseImmediate();
    return window;
}

bool WindowManager::IsWindowOpeningOrOpened(std::string_view windowName) {
    const Window* window = GetRegisteredWindow(windowName);
    return window != nullptr && window->IsOpeningOrOpened();
}

bool WindowManager::IsWindowOpened(std::string_view windowName) {
    const Window* window = GetRegisteredWindow(windowName);
    return window != nullptr && window->IsOpened();
}

int WindowManager::CountWindowOpen() {
    int count = 0;
    // This counts entries, not distinct windows: one window registered under two names adds two.
    for (const auto& [name, ref] : Instance().dictWindowInstance_) {
        const Window* window = ref.Get();
        if (window != nullptr && !window->IsDestroying() && window->IsOpeningOrOpened()) ++count;
    }
    return count;
}

int WindowManager::CountWindowOpen(std::string_view ignoreWindow) {
    const std::string ignored = NormalizeName(ignoreWindow);
    int count = 0;
    for (const auto& [name, ref] : Instance().dictWindowInstance_) {
        // Only this entry is skipped; the same window under another name still counts. An empty
        // `ignoreWindow` skips nothing, since empty names are never registered.
        if (name == ignored) continue;
        const Window* window = ref.Get();
        if (window != nullptr && !window->IsDestroying() && window->IsOpeningOrOpened()) ++count;
    }
    return count;
}

bool WindowManager::AnswerBackKey() {
    // Current() is used so that a back key press does not create a manager.
    const WindowManager* manager = Current();
    if (manager == nullptr) return false;
    Window* top = nullptr;
    std::pair<int, int> topPlace{0, 0};
    for (const auto& [name, ref] : manager->dictWindowInstance_) {
        Window* window = ref.Get();
        if (window == nullptr || window->IsDestroying() || !window->IsOpeningOrOpened() ||
            !window->Owner().ActiveInHierarchy())
            continue;
        const engine::Canvas* canvas = window->CanvasOfThis();
        // Pairs compare layer first, then order, so (1, 0) lies above (0, 50). A window without a
        // canvas ranks as (0, 0).
        const std::pair<int, int> place =
            canvas != nullptr ? std::pair{canvas->SortingLayerValue(), canvas->SortingOrder()} : std::pair{0, 0};
        // The null test lets the first candidate win even with a negative layer, such as (-1, 0),
        // which would not beat the initial (0, 0). On a tie the strict comparison keeps the
        // earlier name in map order.
        if (top == nullptr || place > topPlace) {
            top = window;
            topPlace = place;
        }
    }
    if (top == nullptr) return false;
    // The click comes after the walk over the registry, so its handlers may register windows
    // without affecting the iteration.
    if (engine::Button* button = top->backButton.Get();
        button != nullptr && button->Owner().ActiveInHierarchy() && button->IsInteractable())
        button->Click();
    return true;
}

Window* WindowManager::PreLoadWindow(std::string_view windowName) {
    Window* window = GetWindow(windowName);
    // This also applies to a window that was already registered, so preloading one that is open
    // closes it.
    if (window != nullptr) window->CloseImmediateSilent();
    return window;
}

// ---- one-shot actions ----

WindowManager::ActionRecord WindowManager::RegisterActionOnceOnSceneLoaded(std::function<void()> action,
                                                                          std::string sceneName) {
    auto record = std::make_shared<ActionOnSceneLoaded>();
    record->action = std::move(action);
    record->sceneName = std::move(sceneName);
    // The list and the caller share one record, and that pointer is the ticket for unregistering.
    Instance().listActionOnceOnSceneLoaded_.push_back(record);
    return record;
}

bool WindowManager::UnRegisterActionOnceOnSceneLoaded(const ActionRecord& record) {
    auto& list = Instance().listActionOnceOnSceneLoaded_;
    // Matches by pointer identity, so two registrations with equal contents stay distinct. A
    // record already taken for a scene load is no longer found, and the result is false.
    const auto it = std::find(list.begin(), list.end(), record);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

WindowManager::ActionRecord WindowManager::OpenWindowOnSceneLoaded(std::string windowName, SceneObject* container,
                                                                  std::string sceneName) {
    // The container is held as a Ref because it may be destroyed before the scene is up;
    // parent.Get() then yields null and the window opens without a parent.
    const Ref<SceneObject> parent(container);
    return RegisterActionOnceOnSceneLoaded(
        [windowName = std::move(windowName), parent] { (void)OpenWindow(windowName, parent.Get()); },
        std::move(sceneName));
}

WindowManager::ActionRecord WindowManager::OpenWindowImmediateOnSceneLoaded(std::string windowName,
                                                                           std::string sceneName) {
    return RegisterActionOnceOnSceneLoaded([windowName = std::move(windowName)] { (void)OpenWindowImmediate(windowName); },
                                           std::move(sceneName));
}

// ---- designer components ----

void RegisterWindowRuntime::OnCreate() {
    // An explicit `window` and `windowName` take precedence, and each falls back separately. The
    // fallback name comes from this component's object, even when `window` points to another one.
    Window* target = window.Get();
    std::string name = windowName;
    if (target == nullptr) target = GetComponent<Window>();
    if (name.empty()) name = Owner().Name();
    (void)WindowManager::RegisterWindow(target, name);
}

void RegisterWindowRuntime::OnCloned(const engine::CloneMap& map) {
    // Passes the reference through the clone map so that a copied object refers to its own copied
    // window instead of the source's.
    window = map.Map(window);
}

}  // namespace Nimbo::WindowSystem

#pragma once
// SceneTransitioner: loads a scene by name behind a full-screen loading window. It opens its window,
// loads the scene with its activation held while the bar follows the load, lets the scene activate once
// the bar shows full, keeps the window up at least minDuration seconds of real time from the start of
// the load and then closes it. Every transitioner survives scene loads (the one that loads a scene is
// never taken down by it).
//
//   LoadSceneAsync(name)  the scene to load; the load starts at once when the window is Opened, else
//                         when the window reports OnOpened after its Open(). The hint empties, the
//                         background and minDuration return to their designer values, and the loading
//                         panel stops taking input.
//   load routine          (each wait for one frame lasts until the end of that frame)
//     1. instanceEvent.onLoadStart(name); the real time is noted; the bar to 0; the objects of
//        listDeactiveWhenWaitSceneActivation are activated;
//     2. the scene loads with activation held: each frame while its progress is below 0.9 the progress
//        goes to the bar (SetProgressUI) and onProgressChanged; then 0.9 and 1;
//     3. waits until the bar's animated progress is 1 (a progressor that is absent or inactive counts as
//        full); only then may the scene activate; waits until it is active, then 10 frames, then the
//        rest of minDuration;
//     4. onLoadDone(name), and the window's Close().
//   A scene that does not exist: the load routine logs "SceneTransitioner: there is no scene <name> to
//   load" and closes the window at once, so the screen is usable again.
//   View closed: onTransitionEnd(name); a transitioner whose isDefault is off destroys its object.
//
// Default(): the default transitioner, made on first use from the template named by
// SceneTransitionerSetting ("Nimbo" settings, "type": "SceneTransitionerSetting"); without the setting
// or its template it logs "<color=red>You are using Scene Transitioner Sample. ...</color>" and makes the
// sample under "Nimbo/SceneTransitionerSample". A second default logs "<color=red>Chỉ được có 1
// SceneTransitioner Default tồn tại ---> Xóa</color>" and destroys its object.
//
// Event::onTransitionStart() emits the requested scene name (empty when the window opens before any
// request) each time a transitioner's window starts opening. Listener exceptions of every event are
// logged and the transition goes on. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/ui/UiEvent.h"
#include "framework/rx/Subject.h"
#include "runtime/Json.h"

namespace engine {
class Image;
class SceneLoadOperation;
class SceneObject;
class Text;
}  // namespace engine

namespace Nimbo::WindowSystem {
class Window;
struct WindowEventData;
}  // namespace Nimbo::WindowSystem

namespace Nimbo::UI::ProgressSystem {
class Progressor;
}

class LoadingPanel;

namespace Nimbo::SceneTransitionerSystem {

struct SceneTransitionerEvent {
    engine::UiEvent<const std::string&> onLoadStart;
    engine::UiEvent<const std::string&> onLoadDone;
    engine::UiEvent<const std::string&> onTransitionEnd;
    engine::UiEvent<float> onProgressChanged;
};

// The settings asset naming the default transitioner's template.
class SceneTransitionerSetting final : public engine::DataAsset {
public:
    static constexpr const char* kTypeName = "SceneTransitionerSetting";

    // The first setting under "Nimbo", looked up once per engine instance; null when there is none.
    static SceneTransitionerSetting* Instance();
    static std::unique_ptr<SceneTransitionerSetting> FromJson(const runtime::Json& document, std::string& error);

    std::string m_default;  // template path
};

class SceneTransitioner final : public engine::Component {
public:
    static constexpr const char* kSamplePath = "Nimbo/SceneTransitionerSample";
    static constexpr int kFramesAfterActivation = 10;

    struct Event {
        // Of the current engine run.
        static std::shared_ptr<RxSystem::Subject<std::string>> onTransitionStart();
    };

    SceneTransitioner() = default;
    SceneTransitioner(const SceneTransitioner& other);

    static SceneTransitioner* Default();
    static bool HasDefault();

    bool isDefault = false;
    engine::Ref<WindowSystem::Window> window;
    engine::Ref<UI::ProgressSystem::Progressor> progressor;  // may be null
    engine::Ref<engine::Image> mainBackground;
    engine::Ref<engine::Text> textHint;
    float minDuration = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> listDeactiveWhenWaitSceneActivation;
    SceneTransitionerEvent instanceEvent;
    engine::Ref<LoadingPanel> loading;

    WindowSystem::Window* Window() const;
    UI::ProgressSystem::Progressor* Progressor() const;
    SceneTransitionerEvent& InstanceEvent() { return instanceEvent; }
    const std::string& SceneToLoad() const { return m_sceneToLoad; }
    bool IsLoading() const { return loadRoutine_.IsRunning(); }

    void LoadSceneAsync(const std::string& sceneName);
    void ResetProgressor();
    void SetProgressUI(float progress);
    float GetAnimateProgressUI() const;
    // Once: the window's listeners and the designer values (also done when the component is created).
    void InitIfNot();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Window_OnOpen(const WindowSystem::WindowEventData& data);
    void Window_OnOpened(const WindowSystem::WindowEventData& data);
    void Window_OnClosed(const WindowSystem::WindowEventData& data);
    void ViewOpened();
    engine::Routine LoadRoutine(std::string sceneName, bool allowSceneActivation);
    void ProgressTo(float progress);

    std::shared_ptr<engine::SceneLoadOperation> m_asyncOperation;
    std::string m_sceneToLoad;
    bool m_allowSceneActivation = true;
    engine::SpriteRef m_defaultMainBackground;
    float m_defaultMinDuration = 1.0f;
    bool m_inited = false;
    float m_progressUI = 0.0f;
    engine::RoutineHandle loadRoutine_;
};

}  // namespace Nimbo::SceneTransitionerSystem

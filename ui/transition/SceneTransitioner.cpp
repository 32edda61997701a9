/*
 * Loads a scene behind a window that shows progress. LoadSceneAsync opens the window, whose events
 * drive the rest: OnOpen resets the bar and announces the start, OnOpened starts LoadRoutine, and
 * the routine closes the window once the scene is active and the minimum time has passed. OnClosed
 * then reports the end and destroys a transitioner that is not marked as default. Default finds or
 * creates the shared instance, kept in one slot that OnCreate, Default and OnDestroy maintain
 * together.
 */
#include "ui/transition/SceneTransitioner.h"

#include <exception>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "ui/layout/NimboSettings.h"
#include "ui/layout/UiTemplates.h"
#include "ui/progress/Progressor.h"
#include "ui/transition/LoadingPanel.h"
#include "ui/transition/TransitionerTemplates.h"
#include "ui/window/Window.h"

namespace Nimbo::SceneTransitionerSystem {

using engine::Log;
using engine::Ref;
using WindowSystem::WindowEventData;

namespace {

Ref<SceneTransitioner>& DefaultSlot() {
    static Ref<SceneTransitioner> slot;
    return slot;
}

// The shipped templates: the default (which keeps itself) and the sample (which goes after its transition).
[[maybe_unused]] const bool kTemplates =
    UI::UiTemplates::Add(std::string(kDefaultTemplatePath),
                         [](engine::SceneObject& root) { BuildTransitioner(root, kLoadingScreenLayout, true); }) &&
    UI::UiTemplates::Add(SceneTransitioner::kSamplePath,
                         [](engine::SceneObject& root) { BuildTransitioner(root, kLoadingScreenLayout, false); });

// The flag tells "searched and found nothing" from "not searched yet", so a missing setting is not
// looked for on each call.
struct SettingSlot {
    bool looked = false;
    Ref<SceneTransitionerSetting> setting;
};

}  // namespace

// ---- settings ----

std::unique_ptr<SceneTransitionerSetting> SceneTransitionerSetting::FromJson(const runtime::Json& document,
                                                                             std::string& error) {
    // A document without m_default is accepted and keeps the initial path; a value of another type
    // fails the whole setting with null and a message.
    auto setting = std::make_unique<SceneTransitionerSetting>();
    if (const runtime::Json* path = document.Find("m_default")) {
        if (!path->IsString()) {
            error = "m_default: expected a template path";
            return nullptr;
        }
        setting->m_default = path->Text();
    }
    return setting;
}

SceneTransitionerSetting* SceneTransitionerSetting::Instance() {
    static PerRun<SettingSlot> slot;
    SettingSlot& s = slot.Get();
    // Looked up once per run (again only if the asset found was destroyed).
    if (!s.looked || (!s.setting.IsNull() && s.setting == nullptr)) {
        s.looked = true;
        s.setting = UI::FindNimboSettings<SceneTransitionerSetting>(kTypeName, &SceneTransitionerSetting::FromJson);
    }
    return s.setting.Get();
}

// ---- the default ----

std::shared_ptr<RxSystem::Subject<std::string>> SceneTransitioner::Event::onTransitionStart() {
    // The holder creates its subject as it is constructed, so each run gets a new one and
    // subscribers of an earlier run hear nothing from it.
    struct Holder {
        std::shared_ptr<RxSystem::Subject<std::string>> subject = std::make_shared<RxSystem::Subject<std::string>>();
    };
    static PerRun<Holder> holder;
    return holder.Get().subject;
}

// One that is being destroyed counts as absent, so a replacement can be made or can register while
// the old one is still going.
bool SceneTransitioner::HasDefault() {
    const SceneTransitioner* current = DefaultSlot().Get();
    return current != nullptr && !current->IsDestroying();
}

SceneTransitioner* SceneTransitioner::Default() {
    if (HasDefault()) return DefaultSlot().Get();
    const SceneTransitionerSetting* setting = SceneTransitionerSetting::Instance();
    Ref<engine::SceneObject> source = setting != nullptr ? UI::UiTemplates::Load(setting->m_default) : nullptr;
    // A template without a transitioner inside is treated like a missing one: the error is logged
    // and the sample is used instead.
    if (source == nullptr || source->GetComponentInChildren<SceneTransitioner>(true) == nullptr) {
        Log::Error(
            "<color=red>You are using Scene Transitioner Sample. Create a default in the menu Nimbo/Scene "
            "Transitioner/Setting</color>");
        source = UI::UiTemplates::Load(kSamplePath);
    }
    if (source == nullptr) {
        Log::Error(engine::Concat({"SceneTransitioner: no transitioner template at \"", kSamplePath, "\""}));
        return nullptr;
    }
    Ref<engine::SceneObject> copy = engine::SceneObject::Clone(*source);
    if (copy == nullptr) return nullptr;
    SceneTransitioner* transitioner = copy->GetComponentInChildren<SceneTransitioner>(true);
    if (transitioner == nullptr) {
        // Removes the useless copy, which nobody else would hold.
        engine::Destroy(copy.Get());
        return nullptr;
    }
    // A copy marked as default may already have taken the slot in its OnCreate. One that is not,
    // such as the sample, is entered here; it leaves the slot when it is destroyed after its
    // transition, and the next call makes another.
    if (!HasDefault()) DefaultSlot() = transitioner;
    // A copy made while a scene is being built gets its creation hook only when the build ends.
    copy->KeepAcrossLoads();
    // Done here too, so that the caller gets a transitioner with its window events connected even
    // when OnCreate has yet to run.
    transitioner->InitIfNot();
    return transitioner;
}

// ---- component ----

SceneTransitioner::SceneTransitioner(const SceneTransitioner& other)
    : engine::Component(other),
      isDefault(other.isDefault),
      window(other.window),
      progressor(other.progressor),
      mainBackground(other.mainBackground),
      textHint(other.textHint),
      minDuration(other.minDuration),
      listDeactiveWhenWaitSceneActivation(other.listDeactiveWhenWaitSceneActivation),
      instanceEvent(other.instanceEvent),
      loading(other.loading) {}

// Moves the references to the clone's own objects. This has to come before InitIfNot, which would
// otherwise add this clone's listeners to the source's window.
void SceneTransitioner::OnCloned(const engine::CloneMap& map) {
    window = map.Map(window);
    progressor = map.Map(progressor);
    mainBackground = map.Map(mainBackground);
    textHint = map.Map(textHint);
    for (auto& o : listDeactiveWhenWaitSceneActivation) o = map.Map(o);
    loading = map.Map(loading);
}

void SceneTransitioner::OnCreate() {
    if (isDefault) {
        SceneTransitioner* current = DefaultSlot().Get();
        // The slot may already hold this very object, put there by Default before a delayed
        // OnCreate; only a different living one makes this a duplicate.
        if (current != nullptr && current != this && !current->IsDestroying()) {
            Log::Error("<color=red>Chỉ được có 1 SceneTransitioner Default tồn tại ---> Xóa</color>", &Owner());
            // The component goes with its owner, so the method must return at once and touch no
            // member after this.
            engine::DestroyImmediate(&Owner());
            return;
        }
        DefaultSlot() = this;
    }
    // Keeps the root, since the transitioner may sit deeper in the hierarchy and has to survive
    // the scene change it performs.
    Owner().GetTransform().Root().Owner().KeepAcrossLoads();
    InitIfNot();
}

// Called from Default, OnCreate and LoadSceneAsync, whichever comes first. The flag keeps the
// listeners from being added twice, which would run each window step twice.
void SceneTransitioner::InitIfNot() {
    if (m_inited) return;
    m_inited = true;
    if (WindowSystem::Window* w = window.Get()) {
        using Listener = WindowSystem::WindowEditorEvent::Listener;
        w->OnOpen().AddListener(Listener(this, &SceneTransitioner::Window_OnOpen));
        w->OnOpened().AddListener(Listener(this, &SceneTransitioner::Window_OnOpened));
        w->OnClosed().AddListener(Listener(this, &SceneTransitioner::Window_OnClosed));
    }
    // Remembers the background and minimum time as first set up; LoadSceneAsync goes back to these
    // for each request.
    if (const engine::Image* background = mainBackground.Get()) m_defaultMainBackground = background->GetSprite();
    m_defaultMinDuration = minDuration;
}

void SceneTransitioner::OnStart() {
    if (LoadingPanel* panel = loading.Get()) panel->Open();
}

void SceneTransitioner::OnDestroy() {
    if (WindowSystem::Window* w = window.Get()) {
        using Listener = WindowSystem::WindowEditorEvent::Listener;
        w->OnOpen().RemoveListener(Listener(this, &SceneTransitioner::Window_OnOpen));
        w->OnOpened().RemoveListener(Listener(this, &SceneTransitioner::Window_OnOpened));
        w->OnClosed().RemoveListener(Listener(this, &SceneTransitioner::Window_OnClosed));
    }
    // Clears the slot only if it names this object, so a rejected duplicate does not remove the
    // real default.
    if (DefaultSlot().Id() == Id()) DefaultSlot() = nullptr;
}

WindowSystem::Window* SceneTransitioner::Window() const {
    return window.Get();
}

UI::ProgressSystem::Progressor* SceneTransitioner::Progressor() const {
    return progressor.Get();
}

// ---- requests ----

void SceneTransitioner::LoadSceneAsync(const std::string& sceneName) {
    InitIfNot();
    m_sceneToLoad = sceneName;
    m_allowSceneActivation = true;
    if (WindowSystem::Window* w = window.Get()) {
        // A window that is already open will not report OnOpened again, so the load is started
        // directly. That path skips Window_OnOpen, and with it the bar reset and the start event.
        if (w->IsOpened()) {
            ViewOpened();
        } else {
            w->Open();
        }
    } else {
        ViewOpened();
    }
    // Hint, background and minimum time return to their defaults with each request. A caller who
    // wants others for one load must set them after this call; the routine reads minDuration only
    // near its end, so the late value still counts.
    if (engine::Text* hint = textHint.Get()) hint->SetText("");
    if (engine::Image* background = mainBackground.Get()) background->SetSprite(m_defaultMainBackground);
    minDuration = m_defaultMinDuration;
    if (LoadingPanel* panel = loading.Get()) panel->Close();
}

// Sets the target and the animated value together. Through SetProgressUI alone, a bar left full by
// the last load would have to animate back from there.
void SceneTransitioner::ResetProgressor() {
    m_progressUI = 0.0f;
    if (UI::ProgressSystem::Progressor* p = progressor.Get()) p->SetValueAndAnimateValue(0.0f);
}

void SceneTransitioner::SetProgressUI(float progress) {
    m_progressUI = progress;
    if (UI::ProgressSystem::Progressor* p = progressor.Get()) p->SetProgress(progress);
}

float SceneTransitioner::GetAnimateProgressUI() const {
    const UI::ProgressSystem::Progressor* p = progressor.Get();
    // An inactive bar never animates: it counts as showing what it was given.
    if (p == nullptr || !p->Owner().ActiveInHierarchy()) return m_progressUI;
    return p->AnimateProgress();
}

// The bar is updated before the event, so a listener that asks for the progress finds the new
// value.
void SceneTransitioner::ProgressTo(float progress) {
    SetProgressUI(progress);
    instanceEvent.onProgressChanged.Invoke(progress);
}

// ---- window steps ----

void SceneTransitioner::Window_OnOpen(const WindowEventData&) {
    ResetProgressor();
    Event::onTransitionStart()->Emit(m_sceneToLoad);
}

void SceneTransitioner::Window_OnOpened(const WindowEventData&) {
    ViewOpened();
}

// Does nothing without a scene name, as when the window is opened by other code, or while a load
// is running, so two loads never overlap.
void SceneTransitioner::ViewOpened() {
    if (m_sceneToLoad.empty() || loadRoutine_.IsRunning()) return;
    loadRoutine_ = StartRoutine(LoadRoutine(m_sceneToLoad, m_allowSceneActivation), "LoadScene");
}

void SceneTransitioner::Window_OnClosed(const WindowEventData&) {
    instanceEvent.onTransitionEnd.Invoke(m_sceneToLoad);
    // Comes after the event, so listeners still find the transitioner alive; the whole root goes,
    // window included.
    if (!isDefault) engine::Destroy(&Owner().GetTransform().Root().Owner());
}

// Takes the name by value because m_sceneToLoad can change or be cleared while the routine is
// waiting.
engine::Routine SceneTransitioner::LoadRoutine(std::string sceneName, bool allowSceneActivation) {
    instanceEvent.onLoadStart.Invoke(sceneName);
    const double start = engine::Time::RealSinceStartAsDouble();
    m_progressUI = 0.0f;
    for (const Ref<engine::SceneObject>& object : listDeactiveWhenWaitSceneActivation)
        if (engine::SceneObject* o = object.Get()) o->SetActive(true);

    if (!engine::Scenes::IsRegistered(sceneName)) {
        Log::Error(engine::Concat({"SceneTransitioner: there is no scene \"", sceneName,
                                   "\" to load; the loading window closes"}),
                   &Owner());
        // Without a name, ViewOpened will not try the same scene again if the window reopens.
        // onLoadDone is not fired on this path, although onLoadStart was.
        m_sceneToLoad.clear();
        if (WindowSystem::Window* w = window.Get()) w->Close();
        co_return;
    }
    m_asyncOperation = engine::Scenes::LoadAsync(sceneName);
    const std::shared_ptr<engine::SceneLoadOperation> operation = m_asyncOperation;
    // Holds the new scene back. Until activation is allowed, a progress of 0.9 counts as loaded;
    // the last tenth is waited for afterwards.
    operation->SetAllowActivation(false);
    while (operation->Progress() < 0.9f) {
        ProgressTo(operation->Progress());
        co_await engine::WaitEndOfFrame{};
    }
    // Listeners receive both steps even when the load was finished before the first check.
    ProgressTo(0.9f);
    ProgressTo(1.0f);
    // The new scene activates only once the bar shows full, so even a load of one frame shows it filling.
    while (GetAnimateProgressUI() < 1.0f) co_await engine::WaitEndOfFrame{};
    operation->SetAllowActivation(allowSceneActivation);
    while (operation->Progress() < 1.0f) co_await engine::WaitEndOfFrame{};
    // Gives the new scene some frames behind the window before it can be seen.
    for (int i = 0; i < kFramesAfterActivation; ++i) co_await engine::WaitEndOfFrame{};
    // Real time since the routine began, so a paused game does not stretch it: with a minimum of 2
    // s and 1.4 s used, 0.6 s are left; after 3 s the result is negative and there is no wait.
    const double remaining = minDuration - (engine::Time::RealSinceStartAsDouble() - start);
    if (remaining > 0.0) co_await engine::WaitRealSeconds{static_cast<float>(remaining)};
    instanceEvent.onLoadDone.Invoke(sceneName);
    if (WindowSystem::Window* w = window.Get()) w->Close();
}

}  // namespace Nimbo::SceneTransitionerSystem

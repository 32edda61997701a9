/*
 * Shows or hides the multiplier button and runs what follows a click on it. Visibility is
 * recomputed from TrophyLeagueDI when the surrounding window opens, or on enable when there is
 * none, and two event streams show the button between those moments. A click starts a coroutine
 * that waits for the popup to close, then checks whether a period has begun. OnDestroy undoes the
 * listeners and subscriptions made in OnCreate.
 */
#include "meta/league/ButtonOpenTrophyMultiplier.h"

#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/league/PopupTrophyMultiplierManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyMultiplierRunningMarkAtButtonPlay.h"
#include "ui/window/WindowManager.h"

namespace TrophyLeagueSystem {

namespace {
using Nimbo::RxSystem::SubscribeExtension;
using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowEditorEvent;
}  // namespace

// The two subscription handles are left out, so a copy starts with none and its OnDestroy cannot
// dispose those of the source.
ButtonOpenTrophyMultiplier::ButtonOpenTrophyMultiplier(const ButtonOpenTrophyMultiplier& other)
    : engine::Component(other),
      button(other.button),
      runningMarkAtButtonPlay(other.runningMarkAtButtonPlay),
      window(other.window) {}

// The copied references still point at the source's objects; the map swaps them for their cloned
// counterparts.
void ButtonOpenTrophyMultiplier::OnCloned(const engine::CloneMap& map) {
    button = map.Map(button);
    runningMarkAtButtonPlay = map.Map(runningMarkAtButtonPlay);
    window = map.Map(window);
}

void ButtonOpenTrophyMultiplier::OnCreate() {
    if (engine::Button* b = button.Get())
        b->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &ButtonOpenTrophyMultiplier::OnClick));
    const engine::Ref<ButtonOpenTrophyMultiplier> self(this);
    // The handler looks the component up through the reference on each event and does nothing if
    // it is gone.
    const auto show = [self] {
        if (ButtonOpenTrophyMultiplier* b = self.Get()) b->SetButtonShown(true);
    };
    onEnd_ = SubscribeExtension::Subscribe(TrophyLeagueDI::onEndMultiTrophy(), show);
    onUnlock_ = SubscribeExtension::Subscribe(TrophyLeagueDI::onUnlockMultiTrophyFeature(), show);
    // OnEnable and OnDestroy both depend on this result: it decides who refreshes the button and
    // where the listener is removed.
    if (window == nullptr) window = GetComponentInParent<Window>(true);
    if (Window* w = window.Get())
        w->OnOpen().AddListener(WindowEditorEvent::Listener(this, &ButtonOpenTrophyMultiplier::Window_OnOpen));
}

void ButtonOpenTrophyMultiplier::OnEnable() {
    // Inside a window the refresh is left to Window_OnOpen.
    if (window == nullptr) UpdateUI();
}

void ButtonOpenTrophyMultiplier::OnDestroy() {
    if (engine::Button* b = button.Get())
        b->OnClick().RemoveListener(engine::ButtonClickedEvent::Listener(this, &ButtonOpenTrophyMultiplier::OnClick));
    if (Window* w = window.Get())
        w->OnOpen().RemoveListener(WindowEditorEvent::Listener(this, &ButtonOpenTrophyMultiplier::Window_OnOpen));
    for (Nimbo::RxSystem::DisposablePtr* handle : {&onEnd_, &onUnlock_}) {
        if (*handle) (*handle)->Dispose();
        // Clearing the handle after disposal means it cannot be disposed a second time.
        handle->reset();
    }
}

void ButtonOpenTrophyMultiplier::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    UpdateUI();
}

void ButtonOpenTrophyMultiplier::UpdateUI() {
    SetButtonShown(!TrophyLeagueDI::IsMultiTrophyRunning() && TrophyLeagueDI::IsMultiTrophyFeatureUnlocked());
}

void ButtonOpenTrophyMultiplier::SetButtonShown(bool shown) {
    // Switches the button's own object, not this component's, so with the button on a child object
    // the holder keeps receiving its events while the button is hidden.
    if (engine::Button* b = button.Get()) b->Owner().SetActive(shown);
}

bool ButtonOpenTrophyMultiplier::IsButtonShown() const {
    const engine::Button* b = button.Get();
    return b != nullptr && b->Owner().ActiveSelf();
}

void ButtonOpenTrophyMultiplier::OnClick() {
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(ClickTimeline(this));
}

// Static, with the reference taken by value, so the coroutine frame holds its own copy and no bare
// `this` is used after a wait.
engine::Routine ButtonOpenTrophyMultiplier::ClickTimeline(engine::Ref<ButtonOpenTrophyMultiplier> self) {
    const PopupTrophyMultiplierManager* controller = PopupTrophyMultiplierManager::SimpleStaticOpen();
    if (controller == nullptr) co_return;
    // Taken before the wait, so the controller pointer is not needed once the popup may be gone.
    const engine::Ref<Window> popup = controller->window;
    {
        engine::WaitUntil closed([popup] {
            const Window* w = popup.Get();
            // A window that no longer exists counts as closed; otherwise the wait would never end.
            return w == nullptr || w->IsClosed();
        });
        co_await closed;
    }
    // Closing the popup without a period running leaves the button as it is.
    if (!TrophyLeagueDI::IsMultiTrophyRunning()) co_return;
    // Looked up only now, because the component may have been destroyed while the popup was open.
    ButtonOpenTrophyMultiplier* button = self.Get();
    if (button == nullptr) co_return;
    button->SetButtonShown(false);
    if (TrophyMultiplierRunningMarkAtButtonPlay* mark = button->runningMarkAtButtonPlay.Get()) {
        const engine::RoutineHandle effect = mark->RunStartMultiTrophyEffect();
        co_await effect;
    }
}

}  // namespace TrophyLeagueSystem

#pragma once
// ButtonOpenTrophyMultiplier: the button that offers the trophy multiplier, on a holder object with the
// button below it (the holder stays active; the button is shown and hidden).
//
//   refresh  hidden while a period runs; otherwise shown exactly when the multiplier is unlocked. It runs
//            when the holder's window opens (found among its parents at creation), when the holder becomes
//            active outside any window; onEndMultiTrophy and onUnlockMultiTrophyFeature show the button
//   click    a timeline on the dispatcher (it outlives the button's hiding): "Popup Trophy Multiplier"
//            opens; once it is closed, if a period now runs, the button hides and the running mark plays
//            its start effect, which the timeline waits for
// Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/Disposable.h"
#include "ui/window/Window.h"

namespace engine {
class Button;
}  // namespace engine

namespace TrophyLeagueSystem {

class TrophyMultiplierRunningMarkAtButtonPlay;

class ButtonOpenTrophyMultiplier final : public engine::Component {
public:
    ButtonOpenTrophyMultiplier() = default;
    ButtonOpenTrophyMultiplier(const ButtonOpenTrophyMultiplier& other);

    engine::Ref<engine::Button> button;
    engine::Ref<TrophyMultiplierRunningMarkAtButtonPlay> runningMarkAtButtonPlay;
    engine::Ref<Nimbo::WindowSystem::Window> window;

    void UpdateUI();
    void SetButtonShown(bool shown);
    bool IsButtonShown() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void OnClick();
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data);
    static engine::Routine ClickTimeline(engine::Ref<ButtonOpenTrophyMultiplier> self);

    Nimbo::RxSystem::DisposablePtr onEnd_;
    Nimbo::RxSystem::DisposablePtr onUnlock_;
};

}  // namespace TrophyLeagueSystem

#pragma once
// TrophyMultiplierRunningMarkAtButtonPlay: the mark at the play button while a trophy multiplier period
// runs: a card and a countdown (UI::ExpirationTimeDisplayer, local time, to TrophyLeagueDI::
// EndTimeMultiTrophy), on a holder object that stays active.
//
//   refresh  card and countdown shown exactly while a period runs, the countdown (re)started to its end;
//            it runs when the holder's window opens, when the holder becomes active outside any window,
//            and when the countdown expires (which hides both)
//   effect   RunStartMultiTrophyEffect, on the dispatcher, real time, input blocked by the overlay
//            (UI::PopupOverlayAll) from start to end: the card starts turned 45 degrees at 1.25 and
//            transparent, the countdown squashed to zero width; a copy of buttonOpenTrophyMultiplier jumps
//            from the button to the mark (0.5 s, shrinking away in its second half); 0.35 s later the card
//            fades in, shrinks to 1 and turns to 25 degrees (0.35 s, in-quint), then swings (a -15 degree
//            punch, 0.75 s); 0.5 s later the countdown grows to full width (0.35 s, out-back)
// The digit-1 key plays the effect (debug). Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "ui/window/Window.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace UI {
class ExpirationTimeDisplayer;
}  // namespace UI

namespace TrophyLeagueSystem {

class TrophyMultiplierRunningMarkAtButtonPlay final : public engine::Component {
public:
    static constexpr float kJumpHeight = 250.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kCardStartAngle = 45.0f;
    static constexpr float kCardEndAngle = 25.0f;
    static constexpr float kCardStartScale = 1.25f;
    static constexpr float kCardSeconds = 0.35f;
    static constexpr float kPunchAngle = -15.0f;
    static constexpr float kPunchSeconds = 0.75f;
    static constexpr float kCountdownSeconds = 0.35f;

    TrophyMultiplierRunningMarkAtButtonPlay() = default;
    TrophyMultiplierRunningMarkAtButtonPlay(const TrophyMultiplierRunningMarkAtButtonPlay& other);

    engine::Ref<engine::SceneObject> cardPivot;
    engine::Ref<engine::CanvasGroup> cardCanvasGroup;
    engine::Ref<engine::SceneObject> expirationTimeDisplayerPanel;
    engine::Ref<::UI::ExpirationTimeDisplayer> expirationTimeDisplayer;
    engine::Ref<engine::SceneObject> buttonOpenTrophyMultiplier;
    engine::Ref<Nimbo::WindowSystem::Window> window;

    void UpdateUI();
    engine::RoutineHandle RunStartMultiTrophyEffect();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data);
    void StartCountdown();
    static engine::Routine StartEffect(engine::Ref<TrophyMultiplierRunningMarkAtButtonPlay> self);
    static void LaunchButtonFlight(TrophyMultiplierRunningMarkAtButtonPlay& mark);
};

}  // namespace TrophyLeagueSystem

/*
 * Shows a card and a countdown at the play button while a trophy multiplier period runs, and plays
 * the effect that brings them in. UpdateUI sets the visible state from TrophyLeagueDI; the window
 * opening, enabling without a window and the countdown's expiry all lead to it. The effect is a
 * static coroutine working on refs copied before its first wait, and its tweens and waits both use
 * real time so that the steps stay aligned.
 */
#include "meta/league/TrophyMultiplierRunningMarkAtButtonPlay.h"

#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Waits.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/rx/NimboRx.h"
#include "meta/league/TrophyLeagueDI.h"
#include "ui/popups/ExpirationTimeDisplayer.h"
#include "ui/popups/PopupOverlayAll.h"

namespace TrophyLeagueSystem {

namespace {

using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowEditorEvent;

// Pairs the overlay's Show with its Hide however the effect ends (a teardown takes the overlay with it).
struct OverlayShown {
    OverlayShown() { ::UI::PopupOverlayAll::Show(); }
    ~OverlayShown() {
        if (!engine::Engine::Instance().IsTearingDown()) ::UI::PopupOverlayAll::Hide();
    }
    // A copy's destructor would hide the overlay a second time for a single Show.
    OverlayShown(const OverlayShown&) = delete;
    OverlayShown& operator=(const OverlayShown&) = delete;
};

}  // namespace

TrophyMultiplierRunningMarkAtButtonPlay::TrophyMultiplierRunningMarkAtButtonPlay(
    const TrophyMultiplierRunningMarkAtButtonPlay& other)
    : engine::Component(other),
      cardPivot(other.cardPivot),
      cardCanvasGroup(other.cardCanvasGroup),
      expirationTimeDisplayerPanel(other.expirationTimeDisplayerPanel),
      expirationTimeDisplayer(other.expirationTimeDisplayer),
      buttonOpenTrophyMultiplier(other.buttonOpenTrophyMultiplier),
      window(other.window) {}

void TrophyMultiplierRunningMarkAtButtonPlay::OnCloned(const engine::CloneMap& map) {
    cardPivot = map.Map(cardPivot);
    cardCanvasGroup = map.Map(cardCanvasGroup);
    expirationTimeDisplayerPanel = map.Map(expirationTimeDisplayerPanel);
    expirationTimeDisplayer = map.Map(expirationTimeDisplayer);
    buttonOpenTrophyMultiplier = map.Map(buttonOpenTrophyMultiplier);
    window = map.Map(window);
}

void TrophyMultiplierRunningMarkAtButtonPlay::OnCreate() {
    if (window == nullptr) window = GetComponentInParent<Window>(true);
    if (Window* w = window.Get())
        w->OnOpen().AddListener(WindowEditorEvent::Listener(this, &TrophyMultiplierRunningMarkAtButtonPlay::Window_OnOpen));
    if (::UI::ExpirationTimeDisplayer* countdown = expirationTimeDisplayer.Get()) {
        const engine::Ref<TrophyMultiplierRunningMarkAtButtonPlay> self(this);
        // The handler already set is moved into the new one and runs first, so chaining does not
        // lose it. The mark is held as a Ref and tested on each call, because the countdown may
        // expire after the mark is gone.
        std::function<void()> before = std::move(countdown->onExpiration);
        countdown->onExpiration = [before = std::move(before), self] {
            if (before) before();
            if (TrophyMultiplierRunningMarkAtButtonPlay* mark = self.Get()) mark->UpdateUI();
        };
    }
}

void TrophyMultiplierRunningMarkAtButtonPlay::OnEnable() {
    // Inside a window the refresh is left to Window_OnOpen, so this test counts on OnCreate having
    // looked the window up.
    if (window == nullptr) UpdateUI();
}

void TrophyMultiplierRunningMarkAtButtonPlay::OnDestroy() {
    if (Window* w = window.Get())
        w->OnOpen().RemoveListener(
            WindowEditorEvent::Listener(this, &TrophyMultiplierRunningMarkAtButtonPlay::Window_OnOpen));
}

void TrophyMultiplierRunningMarkAtButtonPlay::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) (void)RunStartMultiTrophyEffect();
}

void TrophyMultiplierRunningMarkAtButtonPlay::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    UpdateUI();
}

void TrophyMultiplierRunningMarkAtButtonPlay::StartCountdown() {
    if (::UI::ExpirationTimeDisplayer* countdown = expirationTimeDisplayer.Get()) {
        countdown->expirationTime = TrophyLeagueDI::EndTimeMultiTrophy();
        countdown->StartDisplay();
    }
}

void TrophyMultiplierRunningMarkAtButtonPlay::UpdateUI() {
    const bool running = TrophyLeagueDI::IsMultiTrophyRunning();
    if (engine::SceneObject* card = cardPivot.Get()) card->SetActive(running);
    if (engine::SceneObject* panel = expirationTimeDisplayerPanel.Get()) panel->SetActive(running);
    // If a period is running again when the countdown expires, this restarts it to the new end.
    if (running) StartCountdown();
}

engine::RoutineHandle TrophyMultiplierRunningMarkAtButtonPlay::RunStartMultiTrophyEffect() {
    return Nimbo::RxSystem::NimboRx::RunRoutine(StartEffect(this));
}

void TrophyMultiplierRunningMarkAtButtonPlay::LaunchButtonFlight(TrophyMultiplierRunningMarkAtButtonPlay& mark) {
    const engine::SceneObject* original = mark.buttonOpenTrophyMultiplier.Get();
    engine::Transform* parent = mark.GetTransform().Parent();
    if (original == nullptr || parent == nullptr) return;
    // Made a sibling of the mark, so that the mark's local position can serve directly as the
    // jump's end point.
    const engine::Ref<engine::SceneObject> copy =
        engine::SceneObject::Clone(*original, engine::CloneOptions::Under(&parent->Owner(), true));
    if (copy == nullptr) return;
    copy->SetActive(true);
    engine::Ref<engine::CanvasGroup> group = copy->AddComponent<engine::CanvasGroup>();
    // The copy is only a picture: it must neither take clicks nor block what lies beneath it
    // during the flight.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // The shrink waits 0.25 s and lasts 0.25 s, so it ends at 0.5 s together with the jump; the
    // delayed call destroys the copy at that moment.
    engine::Transform& t = copy->GetTransform();
    (void)engine::Tweens::LocalJump(t, mark.GetTransform().LocalPosition(), kJumpHeight, 1, kJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale();
    (void)engine::Tweens::Scale(t, 0.0f, kJumpSeconds / 2)
        .SetDelay(kJumpSeconds / 2)
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale();
    (void)engine::Tweens::DelayedCall(
        kJumpSeconds, [copy] { engine::Destroy(copy); }, true);
}

engine::Routine TrophyMultiplierRunningMarkAtButtonPlay::StartEffect(engine::Ref<TrophyMultiplierRunningMarkAtButtonPlay> self) {
    // Lives in the coroutine's frame, so the overlay is hidden on the early return, at the normal
    // end and when the frame is destroyed midway.
    const OverlayShown overlay;
    TrophyMultiplierRunningMarkAtButtonPlay* mark = self.Get();
    if (mark == nullptr) co_return;
    // Copied before the first wait: later steps use only these refs and test them again, since the
    // mark or a part may be destroyed between waits.
    const engine::Ref<engine::SceneObject> card = mark->cardPivot;
    const engine::Ref<engine::CanvasGroup> cardGroup = mark->cardCanvasGroup;
    const engine::Ref<engine::SceneObject> panel = mark->expirationTimeDisplayerPanel;
    if (engine::SceneObject* c = card.Get()) {
        c->SetActive(true);
        c->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, kCardStartAngle});
        c->GetTransform().SetLocalScale(engine::Vector3::One() * kCardStartScale);
    }
    if (engine::CanvasGroup* g = cardGroup.Get()) g->SetAlpha(0.0f);
    if (engine::SceneObject* p = panel.Get()) {
        p->SetActive(true);
        p->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    }
    mark->StartCountdown();
    LaunchButtonFlight(*mark);

    // Shorter than the 0.5 s jump, so the card starts to appear 0.15 s before the copy lands.
    co_await engine::WaitRealSeconds{0.35f};
    if (engine::CanvasGroup* g = cardGroup.Get())
        (void)engine::Tweens::To(*g, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f, kCardSeconds)
            .SetEase(engine::Ease::InQuint)
            .SetIgnoreTimeScale();
    if (engine::SceneObject* c = card.Get()) {
        (void)engine::Tweens::Scale(c->GetTransform(), 1.0f, kCardSeconds).SetEase(engine::Ease::InQuint).SetIgnoreTimeScale();
        (void)engine::Tweens::LocalRotate(c->GetTransform(), {0.0f, 0.0f, kCardEndAngle}, kCardSeconds)
            .SetEase(engine::Ease::InQuint)
            .SetIgnoreTimeScale();
    }
    // Lets the turn to 25 degrees finish before the punch works on the same rotation.
    co_await engine::WaitRealSeconds{kCardSeconds};
    if (engine::SceneObject* c = card.Get())
        (void)engine::Tweens::PunchRotation(c->GetTransform(), {0.0f, 0.0f, kPunchAngle}, kPunchSeconds, 5, 1.0f)
            .SetIgnoreTimeScale();
    // Shorter than the 0.75 s swing: the countdown starts growing at 0.35 + 0.35 + 0.5 = 1.2 s,
    // while the card swings until 1.45 s.
    co_await engine::WaitRealSeconds{0.5f};

    if (engine::SceneObject* p = panel.Get()) {
        const engine::Tween grow =
            engine::Tweens::Scale(p->GetTransform(), 1.0f, kCountdownSeconds).SetEase(engine::Ease::OutBack).SetIgnoreTimeScale();
        // Keeps the overlay up until the growth ends at 1.55 s; without this wait input would
        // return at 1.2 s.
        co_await grow.WaitForCompletion();
    }
}

}  // namespace TrophyLeagueSystem

/*
 * Runs one highlight step as a coroutine on the motor, shared by two classes that differ in their
 * base class. Control goes from ExecuteStartMotor through the optional delay, a wait for the
 * highlighter to be free and a click on the highlighted copy, to completion. GiveUp is the early
 * exit, which frees the running slot without completing the step.
 */
#include "ui/tutorial/TutorialMotor_HighlightButtonSimple.h"

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "framework/rx/EngineButton.h"
#include "framework/rx/WaitForButtonClick.h"
#include "framework/rx/WaitForSecondsUnscaledTime.h"
#include "runtime/CompositeFormat.h"
#include "ui/tutorial/TutorialHighlighter.h"
#include "ui/tutorial/TutorialMotorManager.h"

namespace Nimbo::TutorialSystem {

namespace {

// Logs why the step cannot be shown and gives the running slot back without recording it.
void GiveUp(TutorialMotor& motor, bool unblock, const char* reason) {
    engine::Log::Error(runtime::Format("Cannot run tutorial step {0} - {1}: {2}", motor.Category(),
                                       motor.TutorialId(), reason),
                       &motor);
    if (unblock) {
        if (TutorialHighlighter* h = TutorialHighlighter::Instance()) h->UnBlockOtherUserAction();
    }
    // The manager refuses a motor that is not the running one, so the slot is checked first.
    if (TutorialMotorManager::RunningMotor() == &motor) TutorialMotorManager::RemoveRunningMotor(&motor);
}

// The step itself; hosted by `motor`, so it ends when the motor goes.
engine::Routine HighlightButtonStep(TutorialMotor& motor, engine::Ref<engine::Button> button, float delay,
                                    bool block) {
    if (delay > 0.0f) {
        if (block) {
            if (TutorialHighlighter* h = TutorialHighlighter::Instance()) h->BlockOtherUserAction();
        }
        co_await RxSystem::WaitForSecondsUnscaledTime(delay);
    }
    // Both references are checked again on each pass, since the highlighter or the button can go
    // while another highlight is waited out.
    while (true) {
        TutorialHighlighter* h = TutorialHighlighter::Instance();
        if (h == nullptr) {
            GiveUp(motor, block, "there is no TutorialHighlighter");
            co_return;
        }
        if (button == nullptr) {
            GiveUp(motor, block, "the button is missing");
            co_return;
        }
        // There is no suspension between this check and HighlightButton, so on the main thread
        // nobody else can take the highlighter in between.
        if (!h->IsBusy()) break;
        co_await engine::NextFrame{};
    }
    const engine::Ref<engine::Button> copy = TutorialHighlighter::Instance()->HighlightButton(*button, true);
    co_await RxSystem::WaitForButtonClick(RxSystem::AsButton(copy));
    if (block) {
        if (TutorialHighlighter* h = TutorialHighlighter::Instance()) h->UnBlockOtherUserAction();
    }
    // Record first, then announce: index-based steps answer the announcement by looking up the
    // next step, which depends on what is completed.
    motor.SetCompleted();
    motor.NotifyCompleted();
}

}  // namespace

void TutorialMotor_HighlightButtonSimple::ExecuteStartMotor() {
    (void)StartRoutine(HighlightButtonStep(*this, button, delay, blockOtherUserActionWhileDelay), "HighlightButton");
}

void TutorialMotor_HighlightButtonSimple::OnCloned(const engine::CloneMap& map) {
    TutorialMotor::OnCloned(map);
    button = map.Map(button);
}

void TutorialMotor_BaseOnIndex_HighlightButtonSimple::ExecuteStartMotor() {
    (void)StartRoutine(HighlightButtonStep(*this, button, delay, blockOtherUserActionWhileDelay), "HighlightButton");
}

void TutorialMotor_BaseOnIndex_HighlightButtonSimple::OnCloned(const engine::CloneMap& map) {
    TutorialMotor_BaseOnIndex::OnCloned(map);
    button = map.Map(button);
}

}  // namespace Nimbo::TutorialSystem

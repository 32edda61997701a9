#pragma once
// The ready-made highlight-button steps. When started they run, on the motor:
//   1. with a delay: block all other input (when blockOtherUserActionWhileDelay) and wait `delay`
//      seconds of unscaled time (it runs while the game is paused);
//   2. highlight `button` with end-on-click and wait until its copy is clicked once (the click then
//      reaches the real button); a highlight already shown by someone else is waited out first;
//   3. unblock input (when blockOtherUserActionWhileDelay, whether or not a delay was waited);
//   4. SetCompleted, then NotifyCompleted.
// Without a highlighter, or without the button, the step logs the reason, unblocks what it blocked and
// gives the running slot back without a record (it shows again in the next run).
//
// TutorialMotor_HighlightButtonSimple has no starting rule: something calls its StartMotor.
// TutorialMotor_BaseOnIndex_HighlightButtonSimple starts as its category's next step. Main thread only.
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/tutorial/TutorialMotor.h"
#include "ui/tutorial/TutorialMotor_BaseOnIndex.h"

namespace Nimbo::TutorialSystem {

class TutorialMotor_HighlightButtonSimple : public TutorialMotor {
public:
    engine::Ref<engine::Button> button;
    float delay = 0.0f;  // seconds
    bool blockOtherUserActionWhileDelay = true;

protected:
    void ExecuteStartMotor() override;
    void OnCloned(const engine::CloneMap& map) override;
};

class TutorialMotor_BaseOnIndex_HighlightButtonSimple : public TutorialMotor_BaseOnIndex {
public:
    engine::Ref<engine::Button> button;
    float delay = 0.0f;  // seconds
    bool blockOtherUserActionWhileDelay = true;

protected:
    void ExecuteStartMotor() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TutorialSystem

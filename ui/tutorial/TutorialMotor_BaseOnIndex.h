#pragma once
// TutorialMotor_BaseOnIndex: a step that starts when it is its category's next step in the tutorial table
// (the row after the highest completed one): checked before its first frame and at every completion of
// another step. So the steps of a category run in table order, each as soon as the one before it
// completes (the completion arrives after the running slot was freed), and a step whose predecessor was
// completed in an earlier run starts before its first frame. Main thread only.
#include "ui/tutorial/TutorialMotor.h"

namespace Nimbo::TutorialSystem {

class TutorialMotor_BaseOnIndex : public TutorialMotor {
protected:
    TutorialMotor_BaseOnIndex() = default;
    TutorialMotor_BaseOnIndex(const TutorialMotor_BaseOnIndex&) = default;

    void OnStartValid() override;
    void OnOtherTutorialCompleted(const OnTutorialCompletedData& data) override;

private:
    void StartIfNext();
};

}  // namespace Nimbo::TutorialSystem

/*
 * Starts a step when the tutorial table names it as its category's next one; the same check serves
 * the valid start and another step's completion.
 */
#include "ui/tutorial/TutorialMotor_BaseOnIndex.h"

#include "ui/tutorial/TutorialDI.h"

namespace Nimbo::TutorialSystem {

void TutorialMotor_BaseOnIndex::OnStartValid() {
    StartIfNext();
}

void TutorialMotor_BaseOnIndex::OnOtherTutorialCompleted(const OnTutorialCompletedData&) {
    StartIfNext();
}

void TutorialMotor_BaseOnIndex::StartIfNext() {
    const std::optional<std::string> next = TutorialDI::GetNextTutorialId(category);
    if (next && *next == tutorialId) StartMotor();
}

}  // namespace Nimbo::TutorialSystem

#pragma once
// Payloads of the tutorial engine's events (TutorialDI::onTutorialCompleted and the running-motor events
// of TutorialMotorManager).
#include <string>

#include "engine/Ref.h"

namespace Nimbo::TutorialSystem {

class TutorialMotor;

struct OnTutorialCompletedData {
    std::string category;
    std::string id;
};

struct OnRegisterRunningTutorialMotorData {
    std::string category;
    std::string id;
    engine::Ref<TutorialMotor> motor;
};

struct OnRemoveRunningTutorialMotorData {
    std::string category;
    std::string id;
    engine::Ref<TutorialMotor> motor;
};

}  // namespace Nimbo::TutorialSystem

#pragma once
// TutorialMotorManager: the process-wide registry of tutorial motors and the one running slot.
//
// - Every valid motor that exists is registered under (category, id); a key already taken is refused with
//   "Duplicate tutorial motor with id: <category> - <id>" and the entry is not replaced. A motor leaving
//   removes its own entry only.
// - At most one motor runs in the whole app. RegisterRunningMotor refuses while one runs ("Has other
//   tutorial motor running, cannot register") and for no motor ("The tutorial you passed in is null");
//   RemoveRunningMotor refuses when none runs ("Running Tutorial Motor is empty"), for no motor, and for a
//   motor that is not the running one ("Running Tutorial Motor not is not what you pass in").
// - onRegisterRunningMotor is emitted after a motor took the slot, onRemoveRunningMotor after the slot
//   was freed; both on the main thread, at once.
// A motor destroyed without its destroy hook (an engine reset) reads as absent. Main thread only.
#include <memory>
#include <string_view>

#include "engine/Ref.h"
#include "framework/rx/Subject.h"
#include "ui/tutorial/TutorialEvents.h"

namespace Nimbo::TutorialSystem {

class TutorialMotor;

class TutorialMotorManager final {
public:
    TutorialMotorManager() = delete;

    static void RegisterMotor(TutorialMotor& motor);
    static void RemoveMotor(TutorialMotor& motor);
    static bool IsContainsMotor(std::string_view category, std::string_view tutorialId);
    static void RegisterRunningMotor(TutorialMotor* motor);
    static void RemoveRunningMotor(TutorialMotor* motor);
    // The running motor, or null.
    static TutorialMotor* RunningMotor();

    static const std::shared_ptr<RxSystem::Subject<OnRegisterRunningTutorialMotorData>>& onRegisterRunningMotor();
    static const std::shared_ptr<RxSystem::Subject<OnRemoveRunningTutorialMotorData>>& onRemoveRunningMotor();
};

}  // namespace Nimbo::TutorialSystem

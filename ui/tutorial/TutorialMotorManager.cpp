/*
 * Keeps the app-wide registry of tutorial motors by category and id, plus the single slot for the
 * running one. Motors enter the registry when they pass their checks and leave it on destruction;
 * the slot is taken and freed separately. Changes to the slot are announced through two shared
 * subjects, after the slot has been updated, so listeners see the new state.
 */
#include "ui/tutorial/TutorialMotorManager.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "runtime/CompositeFormat.h"
#include "ui/tutorial/TutorialMotor.h"

namespace Nimbo::TutorialSystem {

namespace {

struct Registry {
    // Category first, then id. The transparent std::less<> lets find take a string_view without
    // building a std::string.
    std::map<std::string, std::map<std::string, engine::Ref<TutorialMotor>, std::less<>>, std::less<>> dictMotor;
    engine::Ref<TutorialMotor> runningMotor;
};

Registry& TheRegistry() {
    // Built on first use, so it does not depend on the initialization order of other statics.
    static Registry registry;
    return registry;
}

// Null means no entry, but a found entry may itself hold a null reference, so callers test both.
// The pointer stays good until that entry is erased.
engine::Ref<TutorialMotor>* Find(std::string_view category, std::string_view id) {
    auto& dict = TheRegistry().dictMotor;
    const auto byCategory = dict.find(category);
    if (byCategory == dict.end()) return nullptr;
    const auto entry = byCategory->second.find(id);
    return entry == byCategory->second.end() ? nullptr : &entry->second;
}

}  // namespace

void TutorialMotorManager::RegisterMotor(TutorialMotor& motor) {
    if (engine::Ref<TutorialMotor>* held = Find(motor.Category(), motor.TutorialId()); held != nullptr && *held != nullptr) {
        engine::Log::Error(runtime::Format("Duplicate tutorial motor with id: {0} - {1}", motor.Category(), motor.TutorialId()),
                           &motor);
        return;
    }
    // Creates the category's map when needed and overwrites an entry whose reference is null. The
    // motor's category and id must stay unchanged while registered, because RemoveMotor looks it
    // up by their current values.
    TheRegistry().dictMotor[motor.Category()][motor.TutorialId()] = &motor;
}

void TutorialMotorManager::RemoveMotor(TutorialMotor& motor) {
    auto& dict = TheRegistry().dictMotor;
    const auto byCategory = dict.find(motor.Category());
    if (byCategory == dict.end()) return;
    const auto entry = byCategory->second.find(motor.TutorialId());
    // A duplicate that was refused leaves the entry of the motor that holds the key.
    if (entry == byCategory->second.end() || entry->second.Get() != &motor) return;
    byCategory->second.erase(entry);
    // Drops a category with its last motor: removing "a" from "default" when it is the only id
    // there removes "default" too.
    if (byCategory->second.empty()) dict.erase(byCategory);
}

bool TutorialMotorManager::IsContainsMotor(std::string_view category, std::string_view tutorialId) {
    const engine::Ref<TutorialMotor>* held = Find(category, tutorialId);
    return held != nullptr && *held != nullptr;
}

TutorialMotor* TutorialMotorManager::RunningMotor() {
    return TheRegistry().runningMotor.Get();
}

void TutorialMotorManager::RegisterRunningMotor(TutorialMotor* motor) {
    if (RunningMotor() != nullptr) {
        engine::Log::Error("Has other tutorial motor running, cannot register");
        return;
    }
    if (motor == nullptr) {
        engine::Log::Error("The tutorial you passed in is null");
        return;
    }
    // Filled before the event, so a listener that tries to start another motor meets an occupied
    // slot and is refused.
    TheRegistry().runningMotor = motor;
    onRegisterRunningMotor()->Emit({motor->Category(), motor->TutorialId(), motor});
}

void TutorialMotorManager::RemoveRunningMotor(TutorialMotor* motor) {
    TutorialMotor* running = RunningMotor();
    if (running == nullptr) {
        engine::Log::Error("Running Tutorial Motor is empty");
        return;
    }
    if (motor == nullptr) {
        engine::Log::Error("The tutorial you passed in is null");
        return;
    }
    // Only the holder can give up the slot; a mismatched call leaves the running motor in place.
    if (motor != running) {
        engine::Log::Error("Running Tutorial Motor not is not what you pass in");
        return;
    }
    // Built while the slot is still held, then sent after it is cleared, so a listener can start
    // the next motor within the same call.
    OnRemoveRunningTutorialMotorData data{running->Category(), running->TutorialId(), running};
    TheRegistry().runningMotor = {};
    onRemoveRunningMotor()->Emit(data);
}

const std::shared_ptr<RxSystem::Subject<OnRegisterRunningTutorialMotorData>>&
TutorialMotorManager::onRegisterRunningMotor() {
    // Created on the first call and shared by emitters and subscribers for the rest of the
    // program, so subscribing works before a motor has ever run.
    static const auto subject = std::make_shared<RxSystem::Subject<OnRegisterRunningTutorialMotorData>>();
    return subject;
}

const std::shared_ptr<RxSystem::Subject<OnRemoveRunningTutorialMotorData>>&
TutorialMotorManager::onRemoveRunningMotor() {
    static const auto subject = std::make_shared<RxSystem::Subject<OnRemoveRunningTutorialMotorData>>();
    return subject;
}

}  // namespace Nimbo::TutorialSystem

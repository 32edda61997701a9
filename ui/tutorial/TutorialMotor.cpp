/*
 * Runs a one-time tutorial step through checking, waiting, running, completed and notified, with
 * private flags that only move forward. Creation, or an earlier IsValid call, runs the checks,
 * registers the motor with TutorialMotorManager and subscribes it to three events whose handlers
 * feed the "other tutorial" hooks. StartMotor takes the app-wide running slot and hands control to
 * the derived class, which must later call SetCompleted and then NotifyCompleted. Calls out of
 * that order are logged and ignored.
 */
#include "ui/tutorial/TutorialMotor.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/rx/SubscribeExtension.h"
#include "runtime/CompositeFormat.h"
#include "ui/tutorial/TutorialDI.h"
#include "ui/tutorial/TutorialMotorManager.h"

namespace Nimbo::TutorialSystem {

using RxSystem::DisposableExtension;
using RxSystem::SubscribeExtension;

// Members left out of this list take their in-class defaults, so a copy of a running motor begins
// unchecked and unstarted, with a Disposables of its own.
TutorialMotor::TutorialMotor(const TutorialMotor& other)
    : engine::Component(other),
      category(other.category),
      tutorialId(other.tutorialId),
      dontDestroyOnLoad(other.dontDestroyOnLoad) {}

bool TutorialMotor::IsValid() {
    InitializeIfNot();
    return isValid_;
}

void TutorialMotor::InitializeIfNot() {
    if (initialized_) return;
    // Set before the checks, so a motor that fails one keeps isValid_ false and is not checked
    // again, even if its fields are filled in later.
    initialized_ = true;
    if (category.empty()) {
        Owner().SetActive(false);
        engine::Log::Error("TutorialMotor category empty", this);
        return;
    }
    if (tutorialId.empty()) {
        Owner().SetActive(false);
        engine::Log::Error("TutorialMotor id empty", this);
        return;
    }
    // Must come before RegisterMotor below, or the motor would find itself under its own key.
    if (TutorialMotorManager::IsContainsMotor(category, tutorialId)) {
        Owner().SetActive(false);
        engine::Log::Error(runtime::Format("Duplicate tutorial motor with id: {0} - {1}", category, tutorialId), this);
        return;
    }
    if (TutorialDI::IsTutorialCompleted(category, tutorialId)) {
        Owner().SetActive(false);
        return;
    }
    isValid_ = true;
    TutorialMotorManager::RegisterMotor(*this);
    if (dontDestroyOnLoad) Owner().KeepAcrossLoads();

    // The handlers capture a raw this, so the subscriptions must not outlive the motor: they are
    // tied to self and also collected in disposables, which OnDestroy disposes.
    const engine::Ref<engine::Object> self(this);
    DisposableExtension::AddTo(SubscribeExtension::SubscribeUntilDestroy(
                                   TutorialDI::onTutorialCompleted(),
                                   [this](const OnTutorialCompletedData& data) {
                                       // Both parts must match to be skipped: for a motor
                                       // "default"/"a", an event for "default"/"b" or "shop"/"a"
                                       // reaches the hook, one for "default"/"a" does not.
                                       if (!IsAbout(data.category, data.id)) OnOtherTutorialCompleted(data);
                                   },
                                   self),
                               *disposables);
    DisposableExtension::AddTo(SubscribeExtension::SubscribeUntilDestroy(
                                   TutorialMotorManager::onRegisterRunningMotor(),
                                   [this](const OnRegisterRunningTutorialMotorData& data) {
                                       if (!IsAbout(data.category, data.id)) OnRegisterRunningTutorialMotor_Other(data);
                                   },
                                   self),
                               *disposables);
    DisposableExtension::AddTo(SubscribeExtension::SubscribeUntilDestroy(
                                   TutorialMotorManager::onRemoveRunningMotor(),
                                   [this](const OnRemoveRunningTutorialMotorData& data) {
                                       if (!IsAbout(data.category, data.id)) OnRemoveRunningTutorial_Other(data);
                                   },
                                   self),
                               *disposables);
}

void TutorialMotor::OnCreate() {
    InitializeIfNot();
    if (isValid_) OnAwakeValid();
}

void TutorialMotor::OnStart() {
    // Validity does not change on starting, so this hook still runs for a motor already started in
    // OnAwakeValid.
    if (isValid_) OnStartValid();
}

void TutorialMotor::OnDestroy() {
    // The guard keeps motors that never ran, or already gave up the slot in NotifyCompleted, from
    // logging an error in RemoveRunningMotor.
    if (TutorialMotorManager::RunningMotor() == this) TutorialMotorManager::RemoveRunningMotor(this);
    TutorialMotorManager::RemoveMotor(*this);
    disposables->Dispose();
}

void TutorialMotor::StartMotor() {
    if (started_) {
        engine::Log::Error(
            runtime::Format("Cannot start tutorial motor because it started before: {0} - {1}", category, tutorialId),
            this);
        return;
    }
    if (TutorialMotorManager::RunningMotor() != nullptr) {
        engine::Log::Error(runtime::Format("Cannot start tutorial motor because another tutorial motor is running: "
                                           "{0} - {1}",
                                           category, tutorialId),
                           this);
        return;
    }
    // An invalid motor (a duplicate, a completed step) would run a one-time step again.
    if (!IsValid()) {
        engine::Log::Error(
            runtime::Format("Cannot start tutorial motor because it is not valid: {0} - {1}", category, tutorialId),
            this);
        return;
    }
    // Set only once the checks above have passed, so a refused start can be tried again later,
    // while an accepted one is final.
    started_ = true;
    engine::Log::Info(runtime::Format("Start Tutorial Motor: {0} - {1}", category, tutorialId), this);
    // From here the "other tutorial" hooks stay silent for this motor.
    disposables->Dispose();
    CleanUpBeforeStartMotor();
    // Listeners hear of the new running motor before its own work begins in ExecuteStartMotor.
    TutorialMotorManager::RegisterRunningMotor(this);
    ExecuteStartMotor();
}

void TutorialMotor::SetCompleted() {
    if (!started_) {
        engine::Log::Error(
            runtime::Format("Đã start đâu mà có thể SetCompleted -> check lại: {0} - {1}", category, tutorialId), this);
        return;
    }
    if (settedCompleted_) {
        engine::Log::Error(
            runtime::Format("Đã SetCompleted 1 lần rồi thì không cần set lại: {0} - {1}", category, tutorialId), this);
        return;
    }
    settedCompleted_ = true;
    // Only records the step; the running slot stays taken and listeners hear nothing from here
    // until NotifyCompleted.
    TutorialDI::SetTutorialCompletedSilent(category, tutorialId);
}

void TutorialMotor::NotifyCompleted() {
    if (!settedCompleted_) {
        engine::Log::Error(runtime::Format("Cần SetCompleted trước khi NotifyCompleted: {0} - {1}", category, tutorialId),
                           this);
        return;
    }
    if (notifiedCompleted_) {
        engine::Log::Error(
            runtime::Format("Đã NotifyCompleted 1 lần rồi thì không cần notify lại: {0} - {1}", category, tutorialId),
            this);
        return;
    }
    // Set before the events go out, so a listener that calls back into NotifyCompleted is refused.
    notifiedCompleted_ = true;
    // The slot must be free before the completion event, otherwise a step that starts on that
    // event would be refused by StartMotor.
    TutorialMotorManager::RemoveRunningMotor(this);
    TutorialDI::onTutorialCompleted()->Emit({category, tutorialId});
}

}  // namespace Nimbo::TutorialSystem

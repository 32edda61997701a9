#pragma once
// TutorialMotor: one one-time tutorial step on a scene object, named by (category, tutorialId). Derive,
// put the starting rule in the hooks and the step's work in ExecuteStartMotor; when the work is done call
// SetCompleted, then NotifyCompleted.
//
// Life of a motor:
//   created   at its creation (or its first IsValid), once, it checks: category set ("TutorialMotor
//             category empty"), id set ("TutorialMotor id empty"), no live motor under the same key
//             ("Duplicate tutorial motor with id: <category> - <id>"), not completed in the save (no
//             log). A failed check deactivates its object for good and no hook is ever called.
//   waiting   valid: registered, its object kept across scene loads when dontDestroyOnLoad, subscribed
//             until destroyed to the three tutorial events; OnAwakeValid at creation, OnStartValid before
//             its first frame. An event about another step calls the matching _Other / Other hook.
//   running   StartMotor: refused (logged, stays waiting, no retry of its own) when it started before,
//             when another motor runs anywhere in the app, or when it is not valid; otherwise it logs
//             "Start Tutorial Motor: <category> - <id>", ends its subscriptions, runs
//             CleanUpBeforeStartMotor, takes the running slot and calls ExecuteStartMotor at once.
//   completed SetCompleted records the step for good (TutorialDI), once, after the start.
//   notified  NotifyCompleted, once, after SetCompleted: frees the running slot, then announces the
//             completion, so a step waiting on it can start at once (in the same call).
// Destroying the object of the running motor frees the slot without a record. The engine neither hides
// nor destroys a motor when it completes. Main thread only.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "framework/rx/Disposables.h"
#include "ui/tutorial/TutorialEvents.h"

namespace Nimbo::TutorialSystem {

class TutorialMotor : public engine::Component {
public:
    std::string category = "default";
    std::string tutorialId;
    bool dontDestroyOnLoad = false;

    const std::string& Category() const { return category; }
    const std::string& TutorialId() const { return tutorialId; }
    // Runs the creation checks first when they have not run.
    bool IsValid();
    bool IsStarted() const { return started_; }
    bool IsSettedCompleted() const { return settedCompleted_; }
    bool IsNotifiedCompleted() const { return notifiedCompleted_; }

    void StartMotor();
    void SetCompleted();
    void NotifyCompleted();

protected:
    TutorialMotor() = default;
    // A copy takes the designer fields only; it is checked and registered as a motor of its own.
    TutorialMotor(const TutorialMotor& other);

    virtual void OnAwakeValid() {}
    virtual void OnStartValid() {}
    virtual void OnOtherTutorialCompleted(const OnTutorialCompletedData& /*data*/) {}
    virtual void OnRegisterRunningTutorialMotor_Other(const OnRegisterRunningTutorialMotorData& /*data*/) {}
    virtual void OnRemoveRunningTutorial_Other(const OnRemoveRunningTutorialMotorData& /*data*/) {}
    virtual void CleanUpBeforeStartMotor() {}
    virtual void ExecuteStartMotor() = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The motor's three event subscriptions.
    std::shared_ptr<RxSystem::Disposables> disposables = std::make_shared<RxSystem::Disposables>();

private:
    void InitializeIfNot();
    bool IsAbout(const std::string& otherCategory, const std::string& otherId) const {
        return otherCategory == category && otherId == tutorialId;
    }

    bool initialized_ = false;
    bool isValid_ = false;
    bool started_ = false;
    bool settedCompleted_ = false;
    bool notifiedCompleted_ = false;
};

}  // namespace Nimbo::TutorialSystem

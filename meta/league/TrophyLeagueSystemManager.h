#pragma once
// TrophyLeagueSystemManager: the league's persistent manager, a component placed in a scene. The first copy
// created becomes Instance and is kept across scene loads; a later copy destroys its object at creation.
//
//   created  StartNewLeague_IfEnough_Condition (the first league of a save starts here, locked or not);
//            follows onStartMultiTrophy while it lives; needFireEvent_EndMultiTrophy = a period runs,
//            needFireEvent_unlockMultiTrophyFeature = the multiplier is still locked
//   starts   the item "trophy" takes the cup of the player's group as its icon, and again at every change
//            of group while the manager lives (so a new league's list shows its group's cup); a routine runs the two
//            checks at once and then after every second of real time while the manager lives:
//            - a flagged period that no longer runs: flag cleared, onEndMultiTrophy, "On End Multi Trophy"
//            - a flagged unlock that happened: flag cleared, onUnlockMultiTrophyFeature,
//              "On Unlock Multi Trophy Feature"
// So each event fires once per occasion, at most about a second late, and never for a period that ended
// while the app was not running before the manager was made.
//
// CheckAndShowTrophyLeagueResult: the result sequence of an ended league, run on the dispatcher (a running
// sequence is returned rather than a second started): nothing while racing; otherwise "Popup Trophy League
// Result" opens and, in turn until each is closing or closed, the result, "Popup Trophy League Claim
// Reward" and "Popup All Rank Group"; the racing window, if open, then shows the new league and its time. The claim it
// leads to is the only way to the next league; the racing window starts it when an unlocked player opens
// the league after its end. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/Disposable.h"

namespace TrophyLeagueSystem {

class TrophyLeagueSystemManager final : public engine::Component {
public:
    static constexpr float kCheckIntervalSeconds = 1.0f;

    TrophyLeagueSystemManager() = default;
    TrophyLeagueSystemManager(const TrophyLeagueSystemManager& other);

    // The live manager, or null.
    static TrophyLeagueSystemManager* Instance();
    static engine::RoutineHandle CheckAndShowTrophyLeagueResult();

    bool needFireEvent_EndMultiTrophy = false;
    bool needFireEvent_unlockMultiTrophyFeature = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine Checks();
    void CheckEndMultiTrophy();
    void CheckUnlockMultiTrophyFeature();
    void ShowGroupCupAsTrophyIcon();

    bool isInstance_ = false;
    Nimbo::RxSystem::DisposablePtr onStartMultiTrophy_;
    Nimbo::RxSystem::DisposablePtr onRankGroupChanged_;
};

}  // namespace TrophyLeagueSystem

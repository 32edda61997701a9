/*
 * Runs the league's background work from one persistent component and drives the chain of windows
 * shown after a league ends. OnCreate claims the single instance and sets two flags for events
 * still owed; OnStart then starts a polling loop that fires each event when the league state shows
 * its moment has come. The start-of-period subscription sets the first flag again for later
 * periods. The result chain is separate from the component: it is a static routine whose handle is
 * kept per run, and it needs no live manager.
 */
#include "meta/league/TrophyLeagueSystemManager.h"

#include "engine/Log.h"
#include "engine/Waits.h"
#include "framework/common/FirstInstance.h"
#include "framework/common/RunScope.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/items/GameItemTable.h"
#include "meta/league/PopupAllRankGroupManager.h"
#include "meta/league/PopupTrophyLeagueClaimRewardManager.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/PopupTrophyLeagueResultManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueTables.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace TrophyLeagueSystem {

namespace {

using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowManager;

struct ResultSequence {
    engine::RoutineHandle handle;
};
Nimbo::PerRun<ResultSequence> gResult;

// The Ref is taken by value because the coroutine outlives the call that made it. A destroyed
// window counts as closed; otherwise the wait would not end.
engine::Routine WaitClosingOrClosed(engine::Ref<Window> window) {
    engine::WaitUntil done([window] {
        const Window* w = window.Get();
        return w == nullptr || w->IsClosingOrClosed();
    });
    co_await done;
}

engine::Routine ResultRoutine() {
    if (TrophyLeagueDI::IsRacing()) co_return;
    // Reached through the controllers, which also links their window templates into the program.
    const PopupTrophyLeagueResultManager* result = PopupTrophyLeagueResultManager::SimpleStaticOpen();
    if (result == nullptr) co_return;
    co_await WaitClosingOrClosed(result->window);
    // Null at this step or the next ends the whole sequence, so the later windows are not awaited
    // and the racing window is not refreshed.
    const PopupTrophyLeagueClaimRewardManager* claim = PopupTrophyLeagueClaimRewardManager::GetWindow();
    if (claim == nullptr) co_return;
    co_await WaitClosingOrClosed(claim->window);
    const PopupAllRankGroupManager* groups = PopupAllRankGroupManager::GetWindow();
    if (groups == nullptr) co_return;
    co_await WaitClosingOrClosed(groups->window);
    // The open test comes first, so a racing window that is not showing is left alone.
    if (WindowManager::IsWindowOpeningOrOpened(PopupTrophyLeagueRacingManager::kWindowPath))
        if (PopupTrophyLeagueRacingManager* racing = PopupTrophyLeagueRacingManager::GetWindow()) racing->Refresh();
}

}  // namespace

// isInstance_ and the subscriptions stay at their defaults: a copy has to win the claim in its own
// OnCreate, or its destruction would release an instance it does not hold.
TrophyLeagueSystemManager::TrophyLeagueSystemManager(const TrophyLeagueSystemManager& other)
    : engine::Component(other),
      needFireEvent_EndMultiTrophy(other.needFireEvent_EndMultiTrophy),
      needFireEvent_unlockMultiTrophyFeature(other.needFireEvent_unlockMultiTrophyFeature) {}

TrophyLeagueSystemManager* TrophyLeagueSystemManager::Instance() {
    return Nimbo::FirstInstance<TrophyLeagueSystemManager>::Get();
}

engine::RoutineHandle TrophyLeagueSystemManager::CheckAndShowTrophyLeagueResult() {
    ResultSequence& sequence = gResult.Get();
    // A finished sequence leaves its handle behind, but that handle no longer runs, so the next
    // call starts afresh.
    if (sequence.handle.IsRunning()) return sequence.handle;
    sequence.handle = Nimbo::RxSystem::NimboRx::RunRoutine(ResultRoutine());
    return sequence.handle;
}

void TrophyLeagueSystemManager::OnCreate() {
    // A losing copy returns before it subscribes to anything, and isInstance_ stays false, which
    // makes OnStart and OnDestroy skip their instance work.
    if (!Nimbo::FirstInstance<TrophyLeagueSystemManager>::Claim(*this, {.keepAcrossLoads = true})) return;
    isInstance_ = true;
    TrophyLeagueDI::StartNewLeague_IfEnough_Condition();
    const engine::Ref<TrophyLeagueSystemManager> self(this);
    onStartMultiTrophy_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(TrophyLeagueDI::onStartMultiTrophy(), [self] {
        if (TrophyLeagueSystemManager* manager = self.Get()) manager->needFireEvent_EndMultiTrophy = true;
    });
    // Covers a period already under way at creation, whose start the subscription above may not
    // have seen.
    needFireEvent_EndMultiTrophy = TrophyLeagueDI::IsMultiTrophyRunning();
    // If the feature is already unlocked the flag stays false, so a later launch does not announce
    // the unlock again.
    needFireEvent_unlockMultiTrophyFeature = !TrophyLeagueDI::IsMultiTrophyFeatureUnlocked();
}

void TrophyLeagueSystemManager::OnStart() {
    if (!isInstance_) return;
    ShowGroupCupAsTrophyIcon();
    const engine::Ref<TrophyLeagueSystemManager> self(this);
    onRankGroupChanged_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(TrophyLeagueDI::onPlayerRankGroupChanged(), [self] {
        if (TrophyLeagueSystemManager* manager = self.Get()) manager->ShowGroupCupAsTrophyIcon();
    });
    (void)StartRoutine(Checks(), "Checks");
}

void TrophyLeagueSystemManager::ShowGroupCupAsTrophyIcon() {
    // Without a cup picture the item keeps the icon it had.
    if (const engine::SpriteRef cup = TrophyLeagueRankGroupTable::GetCupIcon(TrophyLeagueDI::PlayerRankGroup()))
        GameItemSystem::GameItemTable::SetIcon(TrophyLeagueDI::trophy_item_id, cup);
}

void TrophyLeagueSystemManager::OnDestroy() {
    for (Nimbo::RxSystem::DisposablePtr* handle : {&onStartMultiTrophy_, &onRankGroupChanged_}) {
        // Either handle can be empty, for example in a losing copy or when the object goes before
        // OnStart ran.
        if (*handle) (*handle)->Dispose();
        handle->reset();
    }
    if (isInstance_) Nimbo::FirstInstance<TrophyLeagueSystemManager>::Release(*this);
}

engine::Routine TrophyLeagueSystemManager::Checks() {
    for (;;) {
        CheckEndMultiTrophy();
        CheckUnlockMultiTrophyFeature();
        // Real time keeps the checks going while the game clock is paused or slowed.
        co_await engine::WaitRealSeconds{kCheckIntervalSeconds};
    }
}

void TrophyLeagueSystemManager::CheckEndMultiTrophy() {
    if (!needFireEvent_EndMultiTrophy || TrophyLeagueDI::IsMultiTrophyRunning()) return;
    // Cleared before the event goes out: a listener that starts a new period at once sets the flag
    // again through onStartMultiTrophy, and clearing it afterwards would lose that period's end.
    needFireEvent_EndMultiTrophy = false;
    TrophyLeagueDI::EmitEndMultiTrophy();
    engine::Log::Info("On End Multi Trophy", this);
}

void TrophyLeagueSystemManager::CheckUnlockMultiTrophyFeature() {
    if (!needFireEvent_unlockMultiTrophyFeature || !TrophyLeagueDI::IsMultiTrophyFeatureUnlocked()) return;
    // Nothing here sets this flag again after OnCreate, so a manager announces the unlock at most
    // once.
    needFireEvent_unlockMultiTrophyFeature = false;
    TrophyLeagueDI::EmitUnlockMultiTrophyFeature();
    engine::Log::Info("On Unlock Multi Trophy Feature", this);
}

}  // namespace TrophyLeagueSystem

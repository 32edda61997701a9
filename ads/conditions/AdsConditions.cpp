/*
 * Answers each show condition at the moment it is asked, from the managers' last-show times, the
 * saved opening count, the clock and the remove-ads flags. The two capping conditions pass a
 * manager and a number of seconds to the helpers below and stop at the first cap that blocks.
 * AdsCondition_AfterSecondOpenGame is the one that depends on an earlier call: OnStart must set
 * its deadline before CanShow is asked.
 */
#include "ads/conditions/AdsConditions.h"

#include "ads/AdsDI.h"
#include "ads/AdsManager.h"
#include "data/prefs/PrefData.h"
#include "data/stats/OpenGameDI.h"
#include "engine/Time.h"
#include "services/firebase/GameConfigLibrary.h"

namespace Nimbo::AdsSystem {

namespace {

// Seconds since the manager's last displayed show; its -999 start when there is no manager.
float SinceLastDisplayed(const SubFullScreenAdsManager* manager) {
    // The far-past value keeps a missing manager from blocking: at clock time 10 the elapsed time
    // is 10 + 999 = 1009 seconds, well over a cap of 60.
    const float last = manager != nullptr ? manager->LastRealTimeEndShowSuccess : -999.0f;
    return AdsManager::CurrentRealTime() - last;
}

// Strict comparison: with a cap of 60, 59.9 elapsed seconds block and 60.0 pass.
bool Capped(const SubFullScreenAdsManager* manager, int seconds) {
    return SinceLastDisplayed(manager) < static_cast<float>(seconds);
}

}  // namespace

bool InterstitialCondition_CappingTime::CanShow() {
    if (Capped(AdsManager::Interstitial(), GameConfigLibrary::Inter_CappingSeconds_From_Inter()))
        return false;
    if (Capped(AdsManager::Rewarded(), GameConfigLibrary::Inter_CappingSeconds_From_Rewarded())) return false;
    if (Capped(AdsManager::AppOpen(), GameConfigLibrary::Inter_CappingSeconds_From_AOA())) return false;
    return true;
}

bool AOACondition_CappingTime::CanShow() {
    if (Capped(AdsManager::AppOpen(), GameConfigLibrary::AOA_CappingSeconds_From_AOA())) return false;
    if (Capped(AdsManager::Interstitial(), GameConfigLibrary::AOA_CappingSeconds_From_Inter())) return false;
    if (Capped(AdsManager::Rewarded(), GameConfigLibrary::AOA_CappingSeconds_From_Rewarded())) return false;
    return true;
}

bool AOACondition_NumberTimeOpenGame::CanShow() {
    return DataSystem::OpenGame::OpenGameDI::NumberOfTimeOpenGame() >=
           GameConfigLibrary::AOA_Condition_NumberOpenApp();
}

bool AdsCondition_NumberTimeOpenGame::CanShow() {
    return DataSystem::OpenGame::OpenGameDI::NumberOfTimeOpenGame() >= minNumberTimeOpenGame;
}

void AdsCondition_AfterSecondOpenGame::OnStart() {
    // The config value is read once here, so a later fetch does not move the deadline. Starting at
    // 5 with a value of 60 gives 65, and CanShow passes only after 65.
    startTime = engine::Time::UnscaledNow() +
                static_cast<float>(GameConfigLibrary::Inter_cappingSeconds_From_FisrtInter());
}

bool AdsCondition_AfterSecondOpenGame::CanShow() {
    return engine::Time::UnscaledNow() > startTime;
}

bool AdsCondition_RemovedAdsForever::CanShow() {
    return !AdsDI::IsRemovedAdsForever() && !PrefData::RemoveAds();
}

}  // namespace Nimbo::AdsSystem

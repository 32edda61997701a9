#pragma once
// AnalyticsLogEventLibrary: the catalogue of analytics events the modes send (through AnalyticsEvents).
// Main thread only.
class AnalyticsLogEventLibrary final {
public:
    AnalyticsLogEventLibrary() = delete;

    // "level_start" with the coin balance as "current_gold".
    static void PlayGame();
    // "level_fail" with the current score as "score".
    static void LoseGame();
    // "af_inters_logicgame": an interstitial between merge games was watched (the attribution service's
    // copy, then the analytics manager's; both go through the one sink until the two services exist).
    static void AppsFlyer_Inter_LogicGame();
    static void Firebase_Inter_LogicGame();
    // "af_rewarded_logicgame": a rewarded-ad button was clicked, before its show (the cloud analytics
    // event, then the attribution one).
    static void Firebase_Rewarded_LogicGame();
    static void AppsFlyer_Reward_LogicGame();
};

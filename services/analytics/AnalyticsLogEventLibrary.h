#pragma once
// AnalyticsLogEventLibrary: the catalogue of the game's analytics events, one operation per event, called
// fire-and-forget by every mode. Cloud-analytics events go through the analytics facade (AnalyticsManager:
// dropped with its error before its start-up succeeded); attribution events go straight to the
// attribution SDK. Every operation first refreshes the user properties (AnalyticsSetUserProperty::SetAll),
// which sends only the ones that changed.
//
// Where an event goes to both, the cloud event is sent first unless the operation says otherwise; an
// attribution event carries the same name and its numbers as decimal text. Main thread only.
#include <string>
#include <string_view>

#include "sdk/attribution/Attribution.h"
#include "services/analytics/AnalyticsService.h"

class AnalyticsLogEventLibrary final {
public:
    AnalyticsLogEventLibrary() = delete;

    // The facade's event, after SetAll() when `setAllUserProperty`.
    static void LogEvent(std::string_view eventName, bool setAllUserProperty);
    static void LogEvent(std::string_view eventName, const Nimbo::AnalyticsSystem::ParameterObject& parameter,
                         bool setAllUserProperty);
    // The attribution SDK's event (no values, or text values by name), after SetAll().
    static void AppsFlyerSendEvent(std::string_view eventName);
    static void AppsFlyerSendEvent(std::string_view eventName, const sdk::attribution::Values& values);

    // "open_app"; the boot sends it once, after SetAll.
    static void OpenApp();
    // "level_start" with the coin balance as int "current_gold"; attribution: the same, as text.
    static void PlayGame();
    // "level_fail" with the current score as int "score"; attribution: the same, as text.
    static void LoseGame();
    // "af_inters_logicgame": an interstitial the merge HUD or the block-puzzle game over asked for ended
    // Finished or Skipped. Callers send the attribution one first.
    static void Firebase_Inter_LogicGame();
    static void AppsFlyer_Inter_LogicGame();
    // "af_rewarded_logicgame": a rewarded-ad button was clicked, before the show. Callers send the cloud
    // one first.
    static void Firebase_Rewarded_LogicGame();
    static void AppsFlyer_Reward_LogicGame();

    // The drop-ball campaign: "modedrop_level<level>_start", and "modedrop_level<level>_complete" for a
    // win, a loss and a give-up alike (only the log line, "DropMode_Win: 7" and so on, tells them apart).
    static void DropMode_StartGame(int level);
    static void DropMode_Win(int level);
    static void DropMode_Lose(int level);
    static void DropMode_GiveUp(int level);
    // "af_modedrop_reward_<name>" (name "hammer" or "upgrade"), to both.
    static void DropModeUseBooster(std::string_view name);
    // "af_modedrop_reward_addmoves", "af_modedrop_reward_skip", to both.
    static void DropModeAddMoves();
    static void DropModeSkipLevel();

    // The block-puzzle mode: "modebreak_start", "modebreak_complete_with_level<level>" (cloud only);
    // "af_modebreak_reward_<name>" (name "split" or "destruction"), "af_modebreak_reward_continuewithads",
    // "af_modebreak_reward_continuewithcoin" (to both).
    static void BreakModeStartGame();
    static void BreakModeCompleteGame(int level);
    static void BreakModeUseBooster(std::string_view name);
    static void BreakModeContinueWithAds();
    static void BreakModeContinueWithCoin();

private:
    // The cloud event, then the attribution event of the same name.
    static void ToBoth(const std::string& eventName);
};

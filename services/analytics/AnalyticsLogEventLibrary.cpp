/*
 * Turns each game moment into a named event and sends it along one or both of two paths: LogEvent
 * leads to the analytics facade, AppsFlyerSendEvent to the attribution SDK. The user properties
 * are refreshed before the send, so the event is reported after them. The operations keep no state
 * of their own; the numbers come from the caller or from PrefData at the moment of the call.
 */
#include "services/analytics/AnalyticsLogEventLibrary.h"

#include <cstdint>

#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSetUserProperty.h"

using Nimbo::AnalyticsSystem::AnalyticsManager;
using Nimbo::AnalyticsSystem::ParameterObject;

namespace {

sdk::attribution::Attribution& Attribution() {
    return sdk::attribution::Attribution::Get();
}

// Level 7 with "_start" gives "modedrop_level7_start". The level is part of the name and not a
// parameter, so each level has its own event.
std::string DropLevel(int level, std::string_view suffix) {
    return "modedrop_level" + std::to_string(level) + std::string(suffix);
}

}  // namespace

void AnalyticsLogEventLibrary::LogEvent(std::string_view eventName, bool setAllUserProperty) {
    if (setAllUserProperty) AnalyticsSetUserProperty::SetAll();
    AnalyticsManager::LogEvent(eventName);
}

// The parameter converts to the facade's optional overload, so the sinks receive it through their
// single-parameter slot, not the list one.
void AnalyticsLogEventLibrary::LogEvent(std::string_view eventName, const ParameterObject& parameter,
                                        bool setAllUserProperty) {
    if (setAllUserProperty) AnalyticsSetUserProperty::SetAll();
    AnalyticsManager::LogEvent(eventName, parameter);
}

// Unlike LogEvent, the refresh here has no switch, and the send does not depend on the facade's
// start-up state.
void AnalyticsLogEventLibrary::AppsFlyerSendEvent(std::string_view eventName) {
    AnalyticsSetUserProperty::SetAll();
    Attribution().SendEvent(eventName);
}

void AnalyticsLogEventLibrary::AppsFlyerSendEvent(std::string_view eventName,
                                                  const sdk::attribution::Values& values) {
    AnalyticsSetUserProperty::SetAll();
    Attribution().SendEvent(eventName, values);
}

// The two sends are independent: when the facade refuses the cloud event, for example before its
// start-up has succeeded, the attribution event is still sent.
void AnalyticsLogEventLibrary::ToBoth(const std::string& eventName) {
    LogEvent(eventName, true);
    AppsFlyerSendEvent(eventName);
}

void AnalyticsLogEventLibrary::OpenApp() {
    LogEvent("open_app", true);
}

void AnalyticsLogEventLibrary::PlayGame() {
    // Read once, so both events carry the same balance: with 40 coins the cloud gets the int 40
    // and attribution the text "40".
    const int32_t cash = PrefData::Cash();
    LogEvent("level_start", ParameterObject("current_gold", cash), true);
    AppsFlyerSendEvent("level_start", {{"current_gold", std::to_string(cash)}});
}

void AnalyticsLogEventLibrary::LoseGame() {
    const int32_t score = PrefData::CurrentPoint();
    LogEvent("level_fail", ParameterObject("score", score), true);
    AppsFlyerSendEvent("level_fail", {{"score", std::to_string(score)}});
}

// Only the cloud half; the caller pairs it with AppsFlyer_Inter_LogicGame, which sends the same
// name.
void AnalyticsLogEventLibrary::Firebase_Inter_LogicGame() {
    LogEvent("af_inters_logicgame", true);
}

void AnalyticsLogEventLibrary::AppsFlyer_Inter_LogicGame() {
    AppsFlyerSendEvent("af_inters_logicgame");
}

void AnalyticsLogEventLibrary::Firebase_Rewarded_LogicGame() {
    LogEvent("af_rewarded_logicgame", true);
}

void AnalyticsLogEventLibrary::AppsFlyer_Reward_LogicGame() {
    AppsFlyerSendEvent("af_rewarded_logicgame");
}

void AnalyticsLogEventLibrary::DropMode_StartGame(int level) {
    engine::Log::Info("DropMode_StartGame: " + std::to_string(level));
    LogEvent(DropLevel(level, "_start"), true);
}

void AnalyticsLogEventLibrary::DropMode_Win(int level) {
    engine::Log::Info("DropMode_Win: " + std::to_string(level));
    LogEvent(DropLevel(level, "_complete"), true);
}

void AnalyticsLogEventLibrary::DropMode_Lose(int level) {
    engine::Log::Info("DropMode_Lose: " + std::to_string(level));
    LogEvent(DropLevel(level, "_complete"), true);
}

void AnalyticsLogEventLibrary::DropMode_GiveUp(int level) {
    engine::Log::Info("DropMode_GiveUp: " + std::to_string(level));
    LogEvent(DropLevel(level, "_complete"), true);
}

// The name is appended unchanged, so "hammer" gives "af_modedrop_reward_hammer"; a new booster
// name creates a new event on both sides.
void AnalyticsLogEventLibrary::DropModeUseBooster(std::string_view name) {
    ToBoth("af_modedrop_reward_" + std::string(name));
}

void AnalyticsLogEventLibrary::DropModeAddMoves() {
    ToBoth("af_modedrop_reward_addmoves");
}

void AnalyticsLogEventLibrary::DropModeSkipLevel() {
    ToBoth("af_modedrop_reward_skip");
}

void AnalyticsLogEventLibrary::BreakModeStartGame() {
    LogEvent("modebreak_start", true);
}

// Level 12 gives "modebreak_complete_with_level12".
void AnalyticsLogEventLibrary::BreakModeCompleteGame(int level) {
    LogEvent("modebreak_complete_with_level" + std::to_string(level), true);
}

// The mode is in the prefix, so the same booster name in the drop mode is counted as a different
// event.
void AnalyticsLogEventLibrary::BreakModeUseBooster(std::string_view name) {
    ToBoth("af_modebreak_reward_" + std::string(name));
}

void AnalyticsLogEventLibrary::BreakModeContinueWithAds() {
    ToBoth("af_modebreak_reward_continuewithads");
}

void AnalyticsLogEventLibrary::BreakModeContinueWithCoin() {
    ToBoth("af_modebreak_reward_continuewithcoin");
}

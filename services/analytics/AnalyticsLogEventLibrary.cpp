#include "services/analytics/AnalyticsLogEventLibrary.h"

#include "data/prefs/PrefData.h"
#include "services/analytics/AnalyticsEvents.h"

void AnalyticsLogEventLibrary::PlayGame() {
    AnalyticsEvents::Send({"level_start", {{"current_gold", PrefData::Cash()}}});
}

void AnalyticsLogEventLibrary::LoseGame() {
    AnalyticsEvents::Send({"level_fail", {{"score", PrefData::CurrentPoint()}}});
}

void AnalyticsLogEventLibrary::AppsFlyer_Inter_LogicGame() {
    AnalyticsEvents::Send({"af_inters_logicgame", {}});
}

void AnalyticsLogEventLibrary::Firebase_Inter_LogicGame() {
    AnalyticsEvents::Send({"af_inters_logicgame", {}});
}

void AnalyticsLogEventLibrary::Firebase_Rewarded_LogicGame() { AnalyticsEvents::Send({"af_rewarded_logicgame", {}}); }

void AnalyticsLogEventLibrary::AppsFlyer_Reward_LogicGame() { AnalyticsEvents::Send({"af_rewarded_logicgame", {}}); }

/*
 * Feeds five values, taken from the game config, the open-game counters and the user event
 * history, into cached properties that send them on when they change. The cache is one Properties
 * object per run, reached through Current(), so a new run starts again from the placeholder
 * values. SetAll calls the setters in turn and stops exceptions; a setter called directly lets
 * them through to its caller.
 */
#include "services/analytics/AnalyticsSetUserProperty.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "data/stats/OpenGameDI.h"
#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "engine/Log.h"
#include "framework/common/RunScope.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/firebase/GameConfigLibrary.h"

namespace {

using Nimbo::AnalyticsSystem::UserProperty;
using Nimbo::UserEventHistorySystem::UEHistory;
using Nimbo::UserEventHistorySystem::UEHLibrary;

struct Properties {
    UserProperty<std::string> gameConfigId{"game_config_id", "not_define"};
    UserProperty<int32_t> numberOfTimeOpenGame{"number_time_open_game", -999};
    UserProperty<int32_t> numberOfDayOpenGame{"number_day_open_game", -999};
    UserProperty<int32_t> totalRewardAdsWatched{"rewarded_watched", -999};
    UserProperty<int32_t> totalInterstitialAdsWatched{"inter_watched", -999};
};

// The static holder is built on the first call, and Get() picks the object of the current run, so
// callers should not keep the reference across runs.
Properties& Current() {
    static Nimbo::PerRun<Properties> properties;
    return properties.Get();
}

// A total as the property's whole number: truncated towards zero, saturating at the 32-bit range.
int32_t Truncated(float total) {
    // NaN fails both comparisons below, and casting it to an integer is undefined, so it has to be
    // answered first.
    if (std::isnan(total)) return 0;
    // As a float this literal rounds up to 2147483648, so the test catches every total that does
    // not fit; the next float below, 2147483520, still casts exactly.
    if (total >= 2147483647.0f) return INT32_MAX;
    if (total <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(total);
}

}  // namespace

void AnalyticsSetUserProperty::SetAll() {
    try {
        SetGameConfigId();
        SetSoLanVaSoNgayMoGame();
        SetTotalRewardAdsWatched();
        SetTotalInterstitialAdsWatched();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

void AnalyticsSetUserProperty::SetGameConfigId() {
    Current().gameConfigId.SetIfChanged(GameConfigLibrary::gameConfigId());
}

void AnalyticsSetUserProperty::SetSoLanVaSoNgayMoGame() {
    using DataSystem::OpenGame::OpenGameDI;
    Current().numberOfTimeOpenGame.SetIfChanged(OpenGameDI::NumberOfTimeOpenGame());
    Current().numberOfDayOpenGame.SetIfChanged(OpenGameDI::NumberOfDayOpenGame());
}

void AnalyticsSetUserProperty::SetTotalRewardAdsWatched() {
    Current().totalRewardAdsWatched.SetIfChanged(
        Truncated(UEHistory::GetTotalAmount(UEHLibrary::watch_rewarded_ads)));
}

void AnalyticsSetUserProperty::SetTotalInterstitialAdsWatched() {
    Current().totalInterstitialAdsWatched.SetIfChanged(
        Truncated(UEHistory::GetTotalAmount(UEHLibrary::watch_inter_ads)));
}

#pragma once
// AnalyticsSetUserProperty: the five user properties of the analytics facade, refreshed before nearly every
// catalogue event. Each is a UserProperty that starts from a value no real value takes, so the first
// refresh of a run always sends it; after that only a change is sent (the values sent last live for the
// run, in memory).
//
//   "game_config_id"         GameConfigLibrary::gameConfigId
//   "number_time_open_game"  OpenGameDI::NumberOfTimeOpenGame
//   "number_day_open_game"   OpenGameDI::NumberOfDayOpenGame
//   "rewarded_watched"       all-time total of the user event "watch_rewarded_ads", truncated
//   "inter_watched"          all-time total of the user event "watch_inter_ads", truncated
//
// Main thread only.
class AnalyticsSetUserProperty final {
public:
    AnalyticsSetUserProperty() = delete;

    // The four setters below in this order, in one guarded block: an exception (a damaged save value) is
    // logged and skips the setters after it.
    static void SetAll();

    static void SetGameConfigId();
    // Both open-game counts.
    static void SetSoLanVaSoNgayMoGame();
    static void SetTotalRewardAdsWatched();
    static void SetTotalInterstitialAdsWatched();
};

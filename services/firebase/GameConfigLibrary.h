#pragma once
// GameConfigLibrary: the game's remote-config keys with their defaults and typed getters. The game reads
// tuning values only through these getters (RemoteConfigManager::GetValue of the key). The defaults are
// declared at load time (AutoInitGameConfigManager, a load-time hook of every run), which also starts a
// watcher that logs whether the fetch started within 60 s and ended within 5 s more; the watcher only
// logs, it neither stops nor repeats the fetch. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "services/firebase/RemoteConfigService.h"

class GameConfigLibrary final {
public:
    GameConfigLibrary() = delete;

    static constexpr float waitStartFetchConfigTimeOut = 60.0f;  // seconds
    // The capping getters (…Capping…) give the declared default, with a warning naming the key, for a
    // remote value below 0 or above this.
    static constexpr int kMaxCappingSeconds = 86400;

    // The declared keys with their defaults, in declaration order.
    static const std::vector<std::pair<std::string, Nimbo::RemoteConfigSystem::ConfigObject>>&
    defaultConfigForRemoteConfig();

    // The load-time hook: declares the defaults and starts the watcher on the dispatcher.
    static void AutoInitGameConfigManager();
    // Called when the watcher ends; nothing to import (the getters read through the manager).
    static void ImportFromRemoteConfig() {}

    static std::string gameConfigId();
    static int Inter_CappingSeconds_From_Inter();
    static int Inter_CappingSeconds_From_Rewarded();
    static int Inter_CappingSeconds_From_AOA();
    static int Inter_cappingSeconds_From_FisrtInter();
    static int Inter_CappingSeconds_From_NewBallPopup();
    static int NewBall_CappingSeconds();
    static std::string Cheat_Password();
    static int Bubble_CappingTime();
    // True when the key's value is 1 (any other value, 2 included, is off).
    static bool EnableModeDrop();
    static bool EnableModeBreak();
    static int AOA_CappingSeconds_From_AOA();
    static int AOA_CappingSeconds_From_Inter();
    static int AOA_CappingSeconds_From_Rewarded();
    static int AOA_Condition_NumberOpenApp();
    // Keys with no declared default: reading them throws (nothing reads them).
    static int Time_Normal();
    static int Time_Hard();
    static int Time_Challenge();
    static int Time_Rescue();
};

#pragma once
// AdsUtility: the delayed calls after a show. Each runs a routine on the dispatcher (NimboRx::RunRoutine,
// so it outlives scene loads) that lets 10 frames pass, then waits `delayTime` seconds of unscaled time
// when it is above 0, then invokes the action (an empty action does nothing). Main thread.
#include <functional>
#include <string>

namespace Nimbo::AdsSystem {

struct AdsConst {
    // Reload of a shown placement (full-screen and native managers).
    static constexpr float delayTimeLoadAfterEndShow = 3.0f;
    // Release of a network's full-screen ad object after its cell is destroyed.
    static constexpr float delayTimeDestroyAdsCell = 1.0f;
    // A network that has said nothing about a show it was handed (no display, no failure, no close) for
    // this long, in real time, is taken as gone silent: the show ends Failed and its late answer is
    // ignored. An ad the network reported on screen is never cut short.
    static constexpr float silentShowLimitSeconds = 30.0f;
    // A network whose start-up has not ended this long, in real time, after it was started counts as
    // failed to start; its late answer is ignored.
    static constexpr float silentStartLimitSeconds = 30.0f;
};

class AdsUtility final {
public:
    AdsUtility() = delete;

    static void CallDelay_LoadsAdsAfterShow(float delayTime, std::function<void()> loadAction);
    static void CallDelay_DestroyAdsCell(float delayTime, std::function<void()> destroyAction);
};

class AdsSystemUtility final {
public:
    AdsSystemUtility() = delete;

    // "scene_" + the active scene's name, lower-cased, blanks replaced by "_": the where tag of the
    // automatic shows.
    static std::string CurrentSceneNameToWhereParameter();
};

}  // namespace Nimbo::AdsSystem

/*
 * Runs ads actions after a delay and builds a "where" text from the active scene. Both CallDelay_
 * functions start the same routine and drop its handle, so the caller cannot cancel it through
 * them and whatever the action captures must still be valid when it runs.
 */
#include "ads/core/AdsUtility.h"

#include <cctype>
#include <utility>

#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Scenes.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/WaitForSecondsUnscaledTime.h"

namespace Nimbo::AdsSystem {

namespace {

// Parameters are taken by value so the suspended routine owns them after the caller returns.
engine::Routine CallDelay(float delayTime, std::function<void()> action) {
    // These ten frames pass even with a delay of 0; a positive delay is added after them.
    for (int i = 0; i < 10; ++i) co_await engine::NextFrame{};
    if (delayTime > 0.0f) {
        RxSystem::WaitForSecondsUnscaledTime wait(delayTime);
        co_await wait;
    }
    if (action) action();
}

}  // namespace

void AdsUtility::CallDelay_LoadsAdsAfterShow(float delayTime, std::function<void()> loadAction) {
    (void)RxSystem::NimboRx::RunRoutine(CallDelay(delayTime, std::move(loadAction)));
}

void AdsUtility::CallDelay_DestroyAdsCell(float delayTime, std::function<void()> destroyAction) {
    (void)RxSystem::NimboRx::RunRoutine(CallDelay(delayTime, std::move(destroyAction)));
}

std::string AdsSystemUtility::CurrentSceneNameToWhereParameter() {
    std::string name = engine::Scenes::Active().Name();
    for (char& c : name) {
        // "Main Menu" becomes "scene_main_menu". The unsigned char cast below is needed because
        // std::tolower is undefined for negative values other than EOF.
        if (c == ' ') {
            c = '_';
        } else {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return "scene_" + name;
}

}  // namespace Nimbo::AdsSystem

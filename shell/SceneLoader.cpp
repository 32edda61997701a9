/*
 * Switches between the play scenes by build index. The three loads share Switch, which refuses an
 * index the build lacks and, once a load is requested, clears the logical pause if a TimeManager
 * exists.
 */
#include "shell/SceneLoader.h"

#include <string>

#include "shell/TimeManager.h"
#include "shell/boot/AppAds.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "framework/common/Seam.h"

bool SceneLoader::IsInBuild(int buildIndex) {
    return GameScenes::IsInBuild(buildIndex);
}

void SceneLoader::LoadEndless(BackHomeType type) {
    backHomeType = type;
    // A refused switch ends here, so the collapsible banners stay as they were.
    if (!Switch(kEndlessBuildIndex)) return;
    Nimbo::Seam<AppAds>::Get().HideAllCollapsibleBanners();
}

void SceneLoader::LoadPuzzle() {
    (void)Switch(kPuzzleBuildIndex);
}

void SceneLoader::LoadBreakMode() {
    (void)Switch(kBreakBuildIndex);
}

bool SceneLoader::Switch(int buildIndex) {
    if (!IsInBuild(buildIndex)) {
        engine::Log::Error(engine::Concat(
            {"SceneLoader: this build has no scene ", std::to_string(buildIndex), "; the switch is refused"}));
        return false;
    }
    (void)engine::Scenes::Load(buildIndex);
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
    return true;
}

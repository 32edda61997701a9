#include "shell/AppStart.h"

#include "ads/AdsDI.h"
#include "engine/Scenes.h"
#include "framework/common/Seam.h"
#include "meta/common/FrameworkGameAds.h"
#include "shell/run/RunState.h"
#include "shell/scenes/GameScenes.h"

namespace AppStart {

void InstallRunHooks() {
    Nimbo::AdsSystem::AdsDI::InstallRemoveAdsStore();
    Nimbo::Seam<RunState>::Install(RunState::MakeHolder());
}

void InstallGameAds() {
    FrameworkGameAds::Install();
}

void Prepare(std::initializer_list<ModeRegistration> modes) {
    InstallRunHooks();
    InstallGameAds();
    GameScenes::RegisterBoot();
    for (const ModeRegistration mode : modes)
        if (mode != nullptr) mode();
}

void LoadBoot() {
    (void)engine::Scenes::Load(GameScenes::kBootScene);
}

}  // namespace AppStart

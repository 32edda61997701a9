#include "shell/boot/BootScene.h"

#include "ads/setup/AdsSetup.h"
#include "shell/DataManager.h"
#include "meta/common/FrameworkGameAds.h"
#include "shell/SceneLoader.h"
#include "shell/boot/BootGame.h"
#include "shell/boot/NetworkAppAds.h"
#include "shell/scenes/GameScenes.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "ads/tracking/Tavik_Tracking_Ads.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsService.h"
#include "services/firebase/FirebaseRemoteConfigService.h"
#include "services/firebase/RemoteConfigManager.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/transition/TransitionerTemplates.h"

namespace BootScene {
namespace {

using engine::Ref;
using engine::SceneObject;

// The attribution service keeps its own collection host.
constexpr const char* kAppsflyerCustomHost = "";

}  // namespace

void Build(engine::Scene) {
    // The game's ads go through the ads manager below (AppStart installs them; a boot scene built
    // without it still gets them).
    FrameworkGameAds::Install();
    Ref<SceneObject> data = SceneObject::Create("DataManager");
    Ref<DataManager> hub = data->AddComponent<DataManager>();
    // Each mode's persistent part (its data comes first in the hub), then the meta features' data.
    GameScenes::BuildBootParts();
    hub->Configure();
    (void)SceneObject::Create("SceneLoader")->AddComponent<SceneLoader>();

    Ref<SceneObject> config = SceneObject::Create("RemoteConfig");
    Ref<Nimbo::RemoteConfigSystem::RemoteConfigServices::FirebaseRemoteConfigService> service =
        config->AddComponent<Nimbo::RemoteConfigSystem::RemoteConfigServices::FirebaseRemoteConfigService>();
    config->AddComponent<Nimbo::RemoteConfigSystem::RemoteConfigManager>()->remoteConfigService = service;

    Ref<SceneObject> analyticsObject = SceneObject::Create("Analytics");
    Ref<Nimbo::AnalyticsSystem::FirebaseAnalyticsService::FirebaseAnalyticsService> sink =
        analyticsObject->AddComponent<Nimbo::AnalyticsSystem::FirebaseAnalyticsService::FirebaseAnalyticsService>();
    analyticsObject->AddComponent<Nimbo::AnalyticsSystem::AnalyticsManager>()->listAnalyticsService = {sink};

    // The boot's own loading window; it closes and goes once "Game" is up.
    Ref<SceneObject> loading = SceneObject::Create("Scene Transitioner");
    Nimbo::SceneTransitionerSystem::BuildTransitioner(
        *loading, Nimbo::SceneTransitionerSystem::kLoadingScreenLayout, false);

    // The ads manager and its networks from the ads' designer data, inactive until the boot has started
    // MAX; the boot initialises the manager itself (step 5). The two networks' start-up and the banner
    // hide go through the ads built here. The ads' analytics trackers live as long as the ads object,
    // which the facade keeps across loads.
    const Nimbo::AdsSystem::AdsObjects ads = Nimbo::AdsSystem::AdsSetup::Build();
    NetworkAppAds::Install(ads.admob, ads.appLovin);
    if (ads.object != nullptr) (void)ads.object->AddComponent<Nimbo::AnalyticsSystem::Tavik_Tracking_Ads>();
    Ref<BootGame> boot = SceneObject::Create("BootGame")->AddComponent<BootGame>();
    boot->sceneTransitioner = loading->GetComponent<Nimbo::SceneTransitionerSystem::SceneTransitioner>();
    boot->listObjectActiveAfterAskATT = {ads.object};
    boot->appsflyerCustomHost = kAppsflyerCustomHost;
}

}  // namespace BootScene

/*
 * Builds the boot scene in code: the data hub, the scene switcher, the remote-config pair and,
 * last, the BootGame object that runs the start-up. The hub gets its designer values here, before
 * BootGame exists; the player's part is not loaded in this function.
 */
#include "app/boot/BootScene.h"

#include "app/DataManager.h"
#include "app/SceneLoader.h"
#include "app/boot/BootGame.h"
#include "app/data/BallConfigData.h"
#include "app/data/MergeBoardData.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "services/firebase/FirebaseRemoteConfigService.h"
#include "services/firebase/RemoteConfigManager.h"

namespace BootScene {
namespace {

using engine::Ref;
using engine::SceneObject;

// The attribution service keeps its own collection host.
constexpr const char* kAppsflyerCustomHost = "";

}  // namespace

void Build(engine::Scene) {
    Ref<SceneObject> data = SceneObject::Create("DataManager");
    Ref<DataManager> hub = data->AddComponent<DataManager>();
    // Without board data the hub still exists but stays unconfigured, so ComboIndex and Percent
    // keep their defaults, 3 and 50.
    if (const Ref<MergeBoardData> board = MergeBoardData::Load(); board != nullptr)
        hub->Configure(*board, BallConfigData::Load());
    (void)SceneObject::Create("SceneLoader")->AddComponent<SceneLoader>();

    Ref<SceneObject> config = SceneObject::Create("RemoteConfig");
    Ref<Nimbo::RemoteConfigSystem::RemoteConfigServices::FirebaseRemoteConfigService> service =
        config->AddComponent<Nimbo::RemoteConfigSystem::RemoteConfigServices::FirebaseRemoteConfigService>();
    // The service was added first so that there is a reference to hand to the manager here.
    config->AddComponent<Nimbo::RemoteConfigSystem::RemoteConfigManager>()->remoteConfigService = service;

    Ref<BootGame> boot = SceneObject::Create("BootGame")->AddComponent<BootGame>();
    boot->appsflyerCustomHost = kAppsflyerCustomHost;
}

}  // namespace BootScene

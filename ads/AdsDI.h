#pragma once
// AdsDI: the remove-ads store of the ads subsystem, the bool "removeAdsForever" under the top-level node
// "ads" of the default save database (missing: false). Static members only; main thread.
//
// PrefData::SetRemoveAds writes it too, through the hook InstallRemoveAdsStore installs (the data layer
// below knows nothing of ads): every game start-up calls it once per engine run, before anything may set
// RemoveAds.
#include <memory>
#include <string_view>

#include "ads/RemoveAdsForeverChangedData.h"
#include "framework/rx/Subject.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace Nimbo::AdsSystem {

class AdsDI final {
public:
    AdsDI() = delete;

    static constexpr std::string_view ads_key = "ads";
    static constexpr std::string_view removeAdsForever_key = "removeAdsForever";

    // The node "ads", created when missing.
    static std::shared_ptr<SaveGameSystem::SGNode> AdsNode();
    static bool IsRemovedAdsForever();
    // Writes the status (saved in the background), then emits onRemoveAdsForeverChanged with it.
    static void SetRemovedAdsForeverStatus(bool status);
    // Installs SetRemovedAdsForeverStatus as PrefData's remove-ads store for the current engine run.
    static void InstallRemoveAdsStore();

    // Emits on the main thread (a Subject with the default delivery); lives for the whole process.
    static const std::shared_ptr<RxSystem::Subject<RemoveAdsForeverChangedData>> onRemoveAdsForeverChanged;
};

}  // namespace Nimbo::AdsSystem

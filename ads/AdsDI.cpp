/*
 * Keeps the remove-ads flag in the save tree and announces each write; reader and writer go
 * through the same two keys, so both reach the same node.
 */
#include "ads/AdsDI.h"

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"

namespace Nimbo::AdsSystem {

const std::shared_ptr<RxSystem::Subject<RemoveAdsForeverChangedData>> AdsDI::onRemoveAdsForeverChanged =
    std::make_shared<RxSystem::Subject<RemoveAdsForeverChangedData>>();

std::shared_ptr<SaveGameSystem::SGNode> AdsDI::AdsNode() {
    return (*SaveGameSystem::SaveGame::Default())[ads_key];
}

bool AdsDI::IsRemovedAdsForever() {
    return (*AdsNode())[removeAdsForever_key]->GetBool(false);
}

void AdsDI::SetRemovedAdsForeverStatus(bool status) {
    (*AdsNode())[removeAdsForever_key]->SetBool(status);
    // The write comes first, so a handler that reads the flag back finds the new status.
    onRemoveAdsForeverChanged->Emit(RemoveAdsForeverChangedData{status});
}

void AdsDI::InstallRemoveAdsStore() {
    PrefData::InstallRemoveAdsStore(PrefData::RemoveAdsStore(&AdsDI::SetRemovedAdsForeverStatus));
}

}  // namespace Nimbo::AdsSystem

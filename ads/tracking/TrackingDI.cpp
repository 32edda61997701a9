/*
 * Reads and writes three saved integers, each addressed by its key under the tracking node. Field
 * looks the node up afresh on each call, so no node is held between calls. The setters store the
 * value as given: adding one and checking milestones is left to the caller.
 */
#include "ads/tracking/TrackingDI.h"

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"

namespace Nimbo::AnalyticsSystem {
namespace {

std::shared_ptr<SaveGameSystem::SGNode> Field(std::string_view key) {
    return (*(*SaveGameSystem::SaveGame::Default())[TrackingDI::tracking_key])[key];
}

}  // namespace

int32_t TrackingDI::InterDisplayedCount() {
    return Field(interDisplayedCount_key)->GetInt(0);
}

void TrackingDI::SetInterDisplayedCount(int32_t value) {
    Field(interDisplayedCount_key)->SetInt(value);
}

int32_t TrackingDI::RewardedDisplayedCount() {
    return Field(rewardedDisplayedCount_key)->GetInt(0);
}

void TrackingDI::SetRewardedDisplayedCount(int32_t value) {
    Field(rewardedDisplayedCount_key)->SetInt(value);
}

int32_t TrackingDI::StartMixCount() {
    return Field(startMixCount_key)->GetInt(0);
}

void TrackingDI::SetStartMixCount(int32_t value) {
    Field(startMixCount_key)->SetInt(value);
}

}  // namespace Nimbo::AnalyticsSystem

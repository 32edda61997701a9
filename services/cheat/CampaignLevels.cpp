/*
 * Writes the level choice into the default save's "campaignMode" node: Select(5) stores 4 as
 * completed and 5 as selected. MaxLevel is a fixed 0.
 */
#include "services/cheat/CampaignLevels.h"

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"

namespace CheatSystem {

int CampaignLevels::MaxLevel() {
    return 0;
}

void CampaignLevels::Select(int level) {
    auto campaign = (*Nimbo::SaveGameSystem::SaveGame::Default())["campaignMode"];
    (*campaign)["maxLevelCompleted"]->SetInt(level - 1);
    (*campaign)["levelSelected"]->SetInt(level);
}

}  // namespace CheatSystem

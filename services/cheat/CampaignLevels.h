#pragma once
// CampaignLevels: what the level-select cheat needs of the drop-ball campaign: its length and the choice
// of the next level. Main thread only.
namespace CheatSystem {

class CampaignLevels final {
public:
    CampaignLevels() = delete;

    // The campaign's last level; 0 when this build has no campaign.
    static int MaxLevel();
    // `level` becomes the selected level and `level - 1` the highest completed one.
    static void Select(int level);
};

}  // namespace CheatSystem

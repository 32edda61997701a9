#pragma once
// PopupTrophyLeagueClaimRewardManager: the window "Popup Trophy League Claim Reward", what the ended
// league pays for the player's final rank.
//
//   open   playerRankGroup and playerRank are read (they stay what the claim pays for); the text reads
//          "You finished <rank>!"; the reward items are shown; then the panel slides from its start point to
//          its end point (0.35 s, out-back), the items follow (0.5 s, in-out-back, squashing to 0.8 x 1.2
//          and back) and the claim button appears
//   claim  the button goes non-interactive at once, so a second tap claims nothing; the claim of
//          TrophyLeagueDI::ClaimLeagueReward (pay, move group, start the next league); the window closes
//          and "Popup All Rank Group" opens with the move from the old to the new group
//
// Animations run on the unscaled clock. Designer values: resources/UI/Layouts/Trophy League/Popup Trophy
// League Claim Reward.json. Main thread only.
#include <cstdint>
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "meta/league/RankGroup.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace GameItemSystem::UI {
class GameItemUI;
}  // namespace GameItemSystem::UI

namespace TrophyLeagueSystem {

class PopupTrophyLeagueClaimRewardManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupTrophyLeagueClaimRewardManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Trophy League Claim Reward";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Trophy League/Popup Trophy League Claim Reward";
    static constexpr const char* kFinishedFormat = "You finished {0}!";

    engine::Ref<engine::Button> buttonClaimReward;
    engine::Ref<engine::SceneObject> finishedWithRankPanel;
    engine::Ref<engine::Text> textFinishedWithRank;
    engine::Ref<engine::RectTransform> rewardUiContainer;
    engine::Ref<GameItemSystem::UI::GameItemUI> rewardUiTemplate;
    engine::Ref<engine::SceneObject> finishedWithRankPanel_StartPoint;
    engine::Ref<engine::SceneObject> finishedWithRankPanel_EndPoint;
    engine::Ref<engine::SceneObject> rewardUiContainer_StartPoint;
    engine::Ref<engine::SceneObject> rewardUiContainer_EndPoint;
    RankGroup playerRankGroup = RankGroup::Bronze;
    int32_t playerRank = 1;

    std::string_view WindowPath() const override { return kWindowPath; }

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;

private:
    engine::Routine OpenTimeline();
    void ClaimReward();
};

}  // namespace TrophyLeagueSystem

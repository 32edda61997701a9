#pragma once
// PopupTrophyLeagueResultManager: the window "Popup Trophy League Result", the ended league's final
// standings, reached only through the result sequence (TrophyLeagueSystemManager).
//
//   open   the list is rebuilt; one frame later it scrolls (0.35 s) to the player's row
//   claim  closes this window and opens "Popup Trophy League Claim Reward"
//
// Designer values: resources/UI/Layouts/Trophy League/Popup Trophy League Result.json. Main thread only.
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace TrophyLeagueSystem {

class TrophyLeagueLeaderboard;

class PopupTrophyLeagueResultManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupTrophyLeagueResultManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Trophy League Result";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Trophy League/Popup Trophy League Result";

    engine::Ref<TrophyLeagueLeaderboard> leaderboard;
    engine::Ref<engine::Button> buttonClaimReward;

    std::string_view WindowPath() const override { return kWindowPath; }

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;

private:
    void ClaimReward();
};

}  // namespace TrophyLeagueSystem

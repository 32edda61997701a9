#pragma once
// PopupTrophyLeagueRacingManager: the window "Popup Trophy League Racing", the running league's standings
// (the last league's final ones once it ended): the player's group, the time left, the ranking list, a
// button to the rank groups and a close button.
//
//   open     the list is rebuilt; one frame later it scrolls (0.35 s) to the player's row. A league that
//            has ended, opened by an unlocked player, also starts the result sequence
//            (TrophyLeagueSystemManager::CheckAndShowTrophyLeagueResult), whose claim starts the next
//            league; the list and the countdown show the new league when the sequence ends
//   buttons  the rank-group button opens "Popup All Rank Group"; the close button closes the window
//
// Designer values: resources/UI/Layouts/Trophy League/Popup Trophy League Racing.json. Main thread only.
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace TrophyLeagueSystem {

class TrophyLeagueLeaderboard;
class TrophyLeagueTimeDisplayer;

class PopupTrophyLeagueRacingManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupTrophyLeagueRacingManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Trophy League Racing";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Trophy League/Popup Trophy League Racing";

    engine::Ref<TrophyLeagueLeaderboard> leaderboard;
    engine::Ref<engine::Button> buttonOpenAllRankGroup;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<TrophyLeagueTimeDisplayer> countdown;

    std::string_view WindowPath() const override { return kWindowPath; }
    // Rebuilds the list and, one frame later, scrolls to the player's row.
    void RefreshLeaderboard();
    // The same, and the countdown ticks again (to the end of a league started meanwhile).
    void Refresh();

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;

private:
    void OpenAllRankGroup();
    void Close();
};

// Rebuilds `leaderboard` and scrolls to the player's row one frame later, on `host`'s routines.
void RefreshLeaderboardOf(engine::Component& host, TrophyLeagueLeaderboard& leaderboard);

}  // namespace TrophyLeagueSystem

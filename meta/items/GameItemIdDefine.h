#pragma once
// GameItemIdDefine: the item ids the code names (rows of "Database/Game Item").
#include <string_view>

namespace GameItemSystem {

class GameItemIdDefine final {
public:
    GameItemIdDefine() = delete;

    static constexpr std::string_view coin = "coin";
    static constexpr std::string_view gem = "gem";
    static constexpr std::string_view energy = "energy";
    static constexpr std::string_view booster_hint = "booster_hint";
    static constexpr std::string_view booster_helicopter = "booster_helicopter";
    static constexpr std::string_view trophy = "trophy";  // the trophy league's trophies
    static constexpr std::string_view daily_mission_star = "daily_mission_star";
    static constexpr std::string_view spin_ticket = "spin_ticket";
};

}  // namespace GameItemSystem

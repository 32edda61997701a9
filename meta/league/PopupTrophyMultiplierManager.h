#pragma once
// PopupTrophyMultiplierManager: the window "Popup Trophy Multiplier", which offers the 15-minute trophy
// multiplier for a rewarded ad. Its button shows a rewarded ad through the ads facade tagged
// "popup_trophy_multiplier" / "multi_trophy"; a Finished ad starts the period (TrophyLeagueDI::
// StartMultiTrophy) and closes the window; any other result changes nothing and the window stays. Without
// an ads manager the button logs "Popup Trophy Multiplier: no ads manager" and does nothing. The close
// button closes the window.
//
// Designer values: resources/UI/Layouts/Trophy League/Popup Trophy Multiplier.json. Main thread only.
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace TrophyLeagueSystem {

class PopupTrophyMultiplierManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupTrophyMultiplierManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Trophy Multiplier";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Trophy League/Popup Trophy Multiplier";
    static constexpr std::string_view kAdWhere = "popup_trophy_multiplier";
    static constexpr std::string_view kAdReason = "multi_trophy";

    engine::Ref<engine::Button> buttonMultiplier;
    engine::Ref<engine::Button> buttonClose;

    std::string_view WindowPath() const override { return kWindowPath; }

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void WatchAd();
    void Close();
};

}  // namespace TrophyLeagueSystem

#pragma once
// ButtonOpenTrophyLeague: the button that opens the league. Unlocked (TrophyLeagueDI::IsFeatureUnlocked), a
// click opens "Popup Trophy League Racing", also when no league runs (it then shows the last league's final
// standings); locked, it opens the feature notice "Trophy League" / 1000. It listens to `button`, or, left
// empty, to the engine button or else the panel-kit button (ButtonBase) on its own object, so it can be put
// on a button a panel has already built. Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}  // namespace engine

class ButtonBase;

namespace TrophyLeagueSystem {

class ButtonOpenTrophyLeague final : public engine::Component {
public:
    static constexpr const char* kFeatureName = "Trophy League";

    engine::Ref<engine::Button> button;  // none: the button on the same object
    engine::Ref<ButtonBase> panelButton;  // used when there is no engine button

    void OnClick();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override {
        button = map.Map(button);
        panelButton = map.Map(panelButton);
    }
};

}  // namespace TrophyLeagueSystem

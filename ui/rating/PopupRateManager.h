#pragma once
// PopupRateManager: the controller of the star popup "popup rate" (layout "UI/Layouts/Popup Rate"): five
// star buttons, a rate button shown once a star is touched, and a close button shown only after
// activeButtonCloseDelayTime seconds of real time (so a paused game does not hold it back, and a player
// cannot close it by reflex). The flow (RateManager) reads IsRated and NumberStarRated once the window
// starts closing. Main thread only.
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
}

namespace RateSystem {

class PopupRateManager final : public Nimbo::WindowSystem::WindowControllerBase<PopupRateManager> {
public:
    static constexpr std::string_view kWindowPath = "popup rate";

    engine::Ref<engine::Button> buttonRate;
    engine::Ref<engine::Button> buttonClose;
    float activeButtonCloseDelayTime = 1.5f;  // real seconds
    engine::SpriteRef starEmpty;
    engine::SpriteRef starNormal;
    std::vector<engine::Ref<engine::Button>> listButtonStar;
    int NumberStarRated = 0;
    bool IsRated = false;

    // Opens "popup rate" through the window manager and resets it; null when the window is missing.
    static PopupRateManager* OpenStatic();
    // The window manager reports "popup rate" opening or open.
    static bool IsOpeningOrOpened();

    // Not rated, no star, the rate and close buttons hidden; the close button comes back after the delay.
    void Open();
    // Star `index` (from 0) touched: index + 1 stars lit, the rate button shown.
    void ButtonStar_OnClick(int index);
    void ButtonRate_OnClick();
    void ButtonClose_OnClick();

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine ShowCloseButtonLater(float delaySeconds);
    void ShowStars(int lit);

    engine::RoutineHandle closeDelay_;
};

}  // namespace RateSystem

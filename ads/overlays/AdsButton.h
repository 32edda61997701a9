#pragma once
// AdsButton: the button that grants its action only for a fully watched rewarded ad. A click sends the
// rewarded-button analytics events ("af_rewarded_logicgame" to both services, also without an ad), then
// with isNoAds runs the button's action at once; otherwise asks for a rewarded ad tagged with where and
// reason and runs the action only when that show ends Finished (once, after the ad). Any other result runs
// nothing. Main thread.
#include <string>

#include "ui/panel/ButtonBase.h"

class AdsButton final : public ButtonBase {
public:
    void InvokeOnClick() override;
    void SetNoAds(bool value) { isNoAds = value; }

    std::string where;
    std::string reason;
    bool isNoAds = false;
};

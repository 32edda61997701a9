#pragma once
// UI::SpecialEffGoldCountDown: the countdown badge on a gold block (behind SpecialGoldCountDownSwitch, so
// never added by the shipped tunables). It shows SpecialGoldCountDownNum (15) for UpAnimTime + 1 s, then
// each second one less down to 0, and after the 0 removes itself and tells the board that the countdown
// ended (the gold block turns plain). Two digit images: the tens digit hidden below 10, the units digit
// centred then, else 18 units right. Scaled game time, on the badge itself. Main thread only.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"

namespace BreakMode::UI {

class SpecialEffGoldCountDown final : public engine::Component {
public:
    static constexpr float kUnitsRightX = 18.0f;
    static constexpr float kHalfTick = 0.5f;

    engine::Ref<engine::Image> num1;
    engine::Ref<engine::Image> num2;
    std::vector<engine::SpriteRef> numSpriteFrames;  // digits 0-9
    int _remainingTime = 0;

    void StartCountDown();
    // Shows `n` on the two digits.
    void ShowNumber(int n);

protected:
    void OnCloned(const engine::CloneMap& map) override {
        num1 = map.Map(num1);
        num2 = map.Map(num2);
    }

private:
    engine::Routine Tick();
    engine::SpriteRef Digit(int d) const;
};

}  // namespace BreakMode::UI

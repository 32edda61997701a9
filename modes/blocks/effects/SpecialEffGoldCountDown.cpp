/*
 * Counts a badge down in steps of one second on two digit images, then destroys the badge's own
 * object and reports the end to the board. StartCountDown sets the shared _remainingTime, draws it
 * and starts Tick, which redraws through ShowNumber after each step.
 */
#include "modes/blocks/effects/SpecialEffGoldCountDown.h"

#include "engine/Object.h"
#include "engine/Waits.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/model/BreakModeConstant.h"

namespace BreakMode::UI {

engine::SpriteRef SpecialEffGoldCountDown::Digit(int d) const {
    // A digit outside the loaded frames gives an empty sprite instead of reading past the vector.
    return d >= 0 && d < static_cast<int>(numSpriteFrames.size()) ? numSpriteFrames[static_cast<size_t>(d)] : nullptr;
}

void SpecialEffGoldCountDown::StartCountDown() {
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    _remainingTime = k.SpecialGoldCountDownNum;
    ShowNumber(_remainingTime);
    (void)StartRoutine(Tick(), "CountDown");
}

void SpecialEffGoldCountDown::ShowNumber(int n) {
    engine::Image* tens = num1.Get();
    engine::Image* units = num2.Get();
    if (units == nullptr) return;
    if (n < 10) {
        if (tens != nullptr) tens->Owner().SetActive(false);
        units->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        units->SetSprite(Digit(n));
    } else {
        if (tens != nullptr) {
            tens->Owner().SetActive(true);
            tens->SetSprite(Digit(n / 10));
            tens->SetNativeSize();
        }
        units->GetTransform().SetLocalPosition({kUnitsRightX, 0.0f, 0.0f});
        units->SetSprite(Digit(n % 10));
    }
    units->SetNativeSize();
}

engine::Routine SpecialEffGoldCountDown::Tick() {
    co_await engine::WaitSeconds{Models::BreakModeConstant::Get().UpAnimTime};
    while (true) {
        ShowNumber(_remainingTime);
        co_await engine::WaitSeconds{2.0f * kHalfTick};
        // The test follows the wait, so 0 also stays up for a full second: a start of 15 takes 16
        // waits after UpAnimTime.
        if (_remainingTime <= 0) break;
        --_remainingTime;
    }
    // The board reference is taken into a local first, because the badge's object is destroyed
    // before the board is told.
    const engine::Ref<GamePlayDialog> board = Models::BreakModeConstant::Get().GamePlayScript;
    engine::Destroy(engine::Ref<engine::SceneObject>(&Owner()));
    if (GamePlayDialog* b = board.Get()) b->SpecialGoldEffCountDownEnd(true);
}

}  // namespace BreakMode::UI

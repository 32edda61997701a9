#pragma once
// HintLine: the danger line. Its icon's world height is the danger height of the game (given to the
// game manager half a second of real time after each game start); it blinks while a landed ball is above
// half that height. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteView;
}

class HintLine final : public engine::Component {
public:
    static constexpr float kMaxPosDelaySeconds = 0.5f;
    static constexpr float kBlinkAlpha = 0.3f;
    static constexpr float kBlinkSeconds = 1.0f;

    engine::Ref<engine::SpriteView> icon;
    bool isPlayEffect = false;

    // Shows the line, stops the blink, and hands its height to the game manager 0.5 s (real time) later.
    void StartGame();
    // Blink on (alpha 0 to 0.3 and back, endless) or off (alpha 0); repeated calls with the same status do
    // nothing.
    void TurnEffect(bool status);
    float Height() const;

private:
    engine::Routine GiveMaxPosLater();
    void SetAlpha(float alpha);

    engine::Tween blink_;
};

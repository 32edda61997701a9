#pragma once
// RecommendBallBubble: the balloon of the in-game panel that crosses the top of the board every so often
// carrying a ball of level 0 to 6; a tap opens the recommended-ball popup for it.
//
// States: waiting (isCooldowning: `duration` whole seconds left, counted by a one-second countdown in
// game time that advances only while the logical pause is off and the panel is open), crossing
// (isMoving: 16 s of game time from the box's left wall to its right wall at anchored height 800, kept
// inside the board's part of the screen: under the in-game panel's header, over its booster bar; the label
// showing the whole seconds left), idle (neither: ShowBubble starts a wait) and paused (isPause, while the in-game panel
// is closed: the wait does not advance and the tweens hold). The first wait of the bubble's life lasts
// fullDuration - 1 counted seconds (its countdown starts at 0), later ones fullDuration; fullDuration is
// the larger of 5 and the remote value "bubble_capping". Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/components/Countdowner.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class ButtonBase;

class RecommendBallBubble final : public engine::Component {
public:
    static constexpr int kMinimumDuration = 5;
    static constexpr float kCrossingSeconds = 16.0f;
    static constexpr float kCrossingHeight = 800.0f;
    static constexpr float kHiddenHeight = 5000.0f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr int kPulseLoops = 100;

    // Where a crossing runs, in the balloon's anchored units: from `fromX` to `toX` at height `y`.
    struct Crossing {
        float fromX = 0.0f;
        float toX = 0.0f;
        float y = kCrossingHeight;
    };

    engine::Ref<engine::Image> icon;
    engine::Ref<ButtonBase> btnSelect;
    engine::Ref<engine::RectTransform> balloon;
    engine::Ref<engine::Text> txtCooldownTime;
    int fullDuration = 60;
    int duration = 0;
    int ballLevel = 0;
    engine::Tween moveTweener;
    engine::Tween scaleTweener;
    Countdowner waitCountDowner;
    bool isCooldowning = false;
    bool isMoving = false;
    bool isPause = false;

    // The bubble on the layout's "Bubble" node (null without it).
    static engine::Ref<RecommendBallBubble> Bind(engine::Transform* node);

    // A wait for `level` when the bubble neither waits nor crosses; otherwise dropped.
    void ShowBubble(int level);
    void Active();
    void Moving();
    // The line of the next crossing on the current screen.
    Crossing CrossingLine() const;
    void ButtonSelect_OnClick();
    void PauseTweener();
    void ResumeTweener();
    void StopMove();
    void SetEndMoving();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowIcon();
    void EndCrossing();
};

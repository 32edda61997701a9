#pragma once
// TutorialUI: the how-to-play overlay of the in-game panel (also the drop-ball mode's info button).
// Open: the overlay shows, its circle fills over 1 s, the arrow turns by -330 degrees over `arrowSpeed`
// seconds, and the ball objects appear one by one `deltaShot` seconds of game time apart, each showing the
// ball of its index in the current style with a pulse, then the final circle. Close hides everything
// and empties the circle, so a new Open starts from the beginning. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class ButtonBase;

class TutorialUI final : public engine::Component {
public:
    static constexpr float kCircleSeconds = 1.0f;
    static constexpr float kArrowTurnDegrees = -330.0f;
    static constexpr float kBallPulseScale = 1.2f;
    static constexpr float kBallPulseSeconds = 0.3f;

    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::Image> circle;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> finalCircle;
    std::vector<engine::Ref<engine::SceneObject>> balls;
    float deltaShot = 0.25f;
    float arrowSpeed = 3.0f;

    // The overlay on the layout's "Tutorial" node (null without it).
    static engine::Ref<TutorialUI> Bind(engine::Transform* node);

    void Open();
    void Close();

private:
    engine::Routine ShowBalls();

    engine::Tween circleTween_;
    engine::Tween arrowTween_;
};

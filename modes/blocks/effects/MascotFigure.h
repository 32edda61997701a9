#pragma once
// MascotFigure: draws a skeletal view that has no geometry of its own. Each frame it shows, on its image,
// the pose picture of the animation playing on track 0 of the view on the same object
// (`posePath` + the animation's name in lower case, "Break/Mascot/dance") and moves the image by that
// animation's time: a breath for the idle loop, hops and a sway for a dance, a shiver while scared, a slow
// sob, a jump of surprise. Poses without a picture keep the last one. Main thread only.
#include <string>
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace BreakMode::UI {

class MascotFigure final : public engine::Component {
public:
    engine::Ref<engine::Image> figure;
    std::string posePath = "Break/Mascot/";

    // The pose shown (the animation's name), empty before the first frame.
    const std::string& Pose() const { return pose_; }

    // The figure's offset (x, y), turn (degrees) and scale at `time` seconds into `animation`.
    struct Motion {
        float x = 0.0f;
        float y = 0.0f;
        float degrees = 0.0f;
        float scale = 1.0f;
    };
    static Motion MotionOf(std::string_view animation, float time);

protected:
    void OnCloned(const engine::CloneMap& map) override {
        figure = map.Map(figure);
    }
    void OnLateUpdate() override;

private:
    std::string pose_;
};

}  // namespace BreakMode::UI

#pragma once
// TopMask (UI::TopMask): a light sweeping over the block-puzzle scene's top mask every 20 s of game time:
// it fades in and out while crossing to the mirror of its start. A sweep due while the light is hidden,
// or within 5 s of its being shown again, is skipped, not postponed. The schedule is a routine on the
// component: disabling the component ends it. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

namespace BreakMode::UI {

class TopMask final : public engine::Component {
public:
    engine::Ref<engine::Image> lightEff;

    // Remembers the light's world position and runs the first sweep.
    void StartShow();
    // One sweep (unless hidden or just shown), then the next one scheduled after the interval.
    void ShowLightAnim();
    void HideLight();
    void ShowLight();

    bool IsHiding() const { return _isHiding; }
    static constexpr float kLightAlpha = 100.0f / 255.0f;

protected:
    void OnDisable() override { StopAllRoutines(); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SetShowWaitOver() { _showWaitTimeOver = true; }

    engine::Vector3 _originalLightEffPos;
    float _intervalTime = 20.0f;
    float _moveTime = 3.0f;
    bool _isHiding = false;
    float _showWaitTime = 5.0f;
    bool _showWaitTimeOver = true;
};

}  // namespace BreakMode::UI

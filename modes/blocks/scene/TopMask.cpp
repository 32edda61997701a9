/*
 * Runs a repeating light sweep whose every pass schedules the next one. Hiding or a recent showing
 * only makes a pass skip its animation, so the rhythm goes on. StartShow must come first because
 * it records the position each sweep starts from.
 */
#include "modes/blocks/scene/TopMask.h"

#include "engine/CloneMap.h"
#include "engine/tween/Tweens.h"
#include "modes/blocks/scene/Delay.h"

namespace BreakMode::UI {

void TopMask::StartShow() {
    if (engine::Image* light = lightEff.Get()) _originalLightEffPos = light->GetTransform().Position();
    ShowLightAnim();
}

void TopMask::ShowLightAnim() {
    engine::Image* light = lightEff.Get();
    if (light && !_isHiding && _showWaitTimeOver) {
        engine::Transform& transform = light->GetTransform();
        // The previous sweep left the light at the mirrored x.
        transform.SetPosition(_originalLightEffPos);
        engine::Tweens::To(*light, &engine::Image::GetColor, &engine::Image::SetColor,
                           light->GetColor().WithAlpha(kLightAlpha), 1.0f);
        // Fades out from second 2 to 3, ending together with the 3 s move.
        engine::Tweens::To(*light, &engine::Image::GetColor, &engine::Image::SetColor,
                           light->GetColor().WithAlpha(0.0f), 1.0f)
            .SetDelay(2.0f);
        engine::Tweens::MoveX(transform, -_originalLightEffPos.x, _moveTime).SetEase(engine::Ease::Linear);
    }
    // Scheduled outside the test above; otherwise one skipped sweep would end the cycle.
    const engine::Ref<TopMask> self(this);
    (void)StartRoutine(Other::Delay::Run(
                           [self] {
                               if (TopMask* mask = self.Get()) mask->ShowLightAnim();
                           },
                           _intervalTime),
                       "ShowLightAnim");
}

void TopMask::HideLight() {
    _isHiding = true;
    if (engine::Image* light = lightEff.Get()) light->Owner().SetActive(false);
}

void TopMask::ShowLight() {
    _isHiding = false;
    if (engine::Image* light = lightEff.Get()) light->Owner().SetActive(true);
    _showWaitTimeOver = false;
    // Drops a wait still running: shown at 0 s and again at 3 s, the light is held until 8 s, not
    // 5 s.
    StopRoutines("ShowWait");
    const engine::Ref<TopMask> self(this);
    (void)StartRoutine(Other::Delay::Run(
                           [self] {
                               if (TopMask* mask = self.Get()) mask->SetShowWaitOver();
                           },
                           _showWaitTime),
                       "ShowWait");
}

void TopMask::OnCloned(const engine::CloneMap& map) {
    lightEff = map.Map(lightEff);
}

}  // namespace BreakMode::UI

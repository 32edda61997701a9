/*
 * Answers pointer events with a scale tween and sounds. A handle keeps one scale tween per
 * component, and the two sound handlers share one check for an enabled module with a clip.
 */
#include "ui/widgets/PressEffects.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tweens.h"
#include "services/audio/SoundManager.h"

namespace Nimbo::UI {

void ButtonClickEffect_Scale::ScaleTo(float scale) {
    // A release during the press tween would otherwise leave two tweens pulling the same scale.
    tween_.Kill(false);
    tween_ = engine::Tweens::Scale(GetTransform(), scale, scaleDuration).SetEase(engine::Ease::Linear).SetIgnoreTimeScale();
}

void ButtonClickEffect_Scale::OnPointerDown(engine::PointerEvent&) {
    ScaleTo(pointerDownScale);
    // clickSfx also acts as the switch: without it the press is silent, even though
    // PlayClickButton does not receive the clip.
    if (clickSfx == nullptr) return;
    if (SoundManager::HasInstance()) {
        SoundManager::Instance()->PlayClickButton();
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayOneShot(clickSfx);
    }
}

void ButtonClickEffect_Scale::OnPointerUp(engine::PointerEvent&) {
    ScaleTo(normalScale);
}

void SoundEffectUI::Play(const ModuleData& module) {
    if (!module.m_turnOn || module.audioAsset == nullptr) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(module.audioAsset);
}

void SoundEffectUI::OnPointerDown(engine::PointerEvent&) {
    Play(m_onPointerDown);
}

void SoundEffectUI::OnPointerClick(engine::PointerEvent&) {
    Play(m_onClick);
}

}  // namespace Nimbo::UI

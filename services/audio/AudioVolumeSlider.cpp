/*
 * Ties a slider to the saved volumes: OnEnable positions it from the first type, and later
 * movements go to AudioManager for each listed type.
 */
#include "services/audio/AudioVolumeSlider.h"

#include "services/audio/AudioManager.h"

namespace Nimbo::AudioSystem {

void AudioVolumeSlider::OnEnable() {
    engine::Slider* view = slider.Get();
    if (view == nullptr || volumeTypes.empty()) return;
    const float volume = AudioManager::GetVolume(volumeTypes.front());
    // Maps the volume onto the slider's range: 0.25 on a slider from 0 to 10 gives 2.5.
    view->SetValueWithoutNotify(view->MinValue() + (view->MaxValue() - view->MinValue()) * volume);
    // OnEnable can run again after a disable; a second listener would save each change twice.
    if (!listening_) {
        listening_ = true;
        const engine::Ref<AudioVolumeSlider> self(this);
        view->OnValueChanged().AddListener([self](float) {
            if (AudioVolumeSlider* me = self.Get(); me != nullptr && me->IsActiveAndEnabled())
                me->OnValueChanged(me->slider.Get() != nullptr ? me->slider->NormalizedValue() : 0.0f);
        });
    }
}

void AudioVolumeSlider::OnValueChanged(float value) {
    for (const VolumeType type : volumeTypes) AudioManager::SetVolumeAndSave(type, value);
}

}  // namespace Nimbo::AudioSystem

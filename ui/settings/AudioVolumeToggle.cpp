/*
 * Two settings switches share one pattern: enabling the component copies the stored setting into
 * its toggle, and a later change of the toggle is written back. The listener is added once and
 * stays attached across disabling, so the callback itself ignores changes while its component is
 * gone or inactive.
 */
#include "ui/settings/AudioVolumeToggle.h"

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioSettingDI.h"
#include "services/audio/SoundManager.h"

namespace Nimbo::AudioSystem {
namespace {

void NotCoded(VolumeType type) {
    engine::Log::Error(engine::Concat({"Not code for volumeType: ", VolumeTypeUtility::Name(type)}));
}

}  // namespace

void AudioVolumeToggle::OnEnable() {
    UI::ToggleSystem::NToggle* view = toggle.Get();
    // Leaving before listening_ is set lets a later enable still attach the listener.
    if (view == nullptr || volumeTypes.empty()) return;
    bool heard = true;
    // The first type alone decides the display: for {Music, SFX} with music off and sound on it
    // shows off.
    switch (volumeTypes.front()) {
        case VolumeType::Music:
            heard = PrefData::Music();
            break;
        case VolumeType::SFX:
        case VolumeType::UI:
            heard = PrefData::Sound();
            break;
        default:
            NotCoded(volumeTypes.front());
            break;
    }
    view->SetIsOn(heard, false, true);
    if (!listening_) {
        listening_ = true;
        const engine::Ref<AudioVolumeToggle> self(this);
        view->OnValueChanged().AddListener([self](bool isOn) {
            if (AudioVolumeToggle* me = self.Get(); me != nullptr && me->IsActiveAndEnabled())
                me->OnValueChanged(isOn);
        });
    }
}

void AudioVolumeToggle::OnValueChanged(bool isOn) {
    const float volume = isOn ? 1.0f : 0.0f;
    for (const VolumeType type : volumeTypes) {
        AudioManager::SetVolumeAndSave(type, volume);
        SetVolumeAndSave_LibTervo(type, isOn);
    }
}

void AudioVolumeToggle::SetVolumeAndSave_LibTervo(VolumeType type, bool value) {
    switch (type) {
        case VolumeType::Music:
            PrefData::SetMusic(value);
            // The preference is stored first, so the choice is kept even without a SoundManager
            // instance.
            if (SoundManager* sound = SoundManager::Instance()) sound->ChangeMusicStatus();
            return;
        case VolumeType::SFX:
        case VolumeType::UI:
            PrefData::SetSound(value);
            return;
    }
    // Only types without a case get here; OnValueChanged has already set their volume.
    NotCoded(type);
}

}  // namespace Nimbo::AudioSystem

namespace Nimbo::HapticSystem {

void HapticSettingToggle::OnEnable() {
    UI::ToggleSystem::NToggle* view = toggle.Get();
    if (view == nullptr) return;
    // On a re-enable the listener is already attached, so raising no event keeps the value from
    // being written straight back.
    view->SetIsOn(HapticManager::EnableHaptic(), false, true);
    if (!listening_) {
        listening_ = true;
        const engine::Ref<HapticSettingToggle> self(this);
        view->OnValueChanged().AddListener([self](bool isOn) {
            if (HapticSettingToggle* me = self.Get(); me != nullptr && me->IsActiveAndEnabled())
                HapticManager::SetEnableHaptic(isOn);
        });
    }
}

}  // namespace Nimbo::HapticSystem

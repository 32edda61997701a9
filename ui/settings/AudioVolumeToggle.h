#pragma once
// AudioVolumeToggle: an on/off switch (NToggle) for one or more volume types. When enabled with types
// listed it shows, without an event and at once, whether the first type is heard: Music by the "music"
// preference, SFX and UI by "sound" (another type logs "Not code for volumeType: <name>" and counts as
// on). On a change it sets and saves volume 1 (on) or 0 (off) for every listed type and writes the
// matching preference (Music: "music", then the music player follows; SFX, UI: "sound"). Set `toggle` and
// `volumeTypes` before the object is enabled. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/audio/VolumeType.h"
#include "ui/toggles/NToggle.h"

namespace Nimbo::AudioSystem {

class AudioVolumeToggle final : public engine::Component {
public:
    engine::Ref<UI::ToggleSystem::NToggle> toggle;
    std::vector<VolumeType> volumeTypes;

    // The preference of `type` (Music: "music"; SFX and UI: "sound") follows `value`.
    static void SetVolumeAndSave_LibTervo(VolumeType type, bool value);

protected:
    void OnEnable() override;

private:
    void OnValueChanged(bool isOn);

    bool listening_ = false;
};

}  // namespace Nimbo::AudioSystem

namespace Nimbo::HapticSystem {

// HapticSettingToggle: an NToggle for the framework's haptic switch: shows it when enabled (no event,
// at once) and stores every change.
class HapticSettingToggle final : public engine::Component {
public:
    engine::Ref<UI::ToggleSystem::NToggle> toggle;

protected:
    void OnEnable() override;

private:
    bool listening_ = false;
};

}  // namespace Nimbo::HapticSystem

#pragma once
// AudioVolumeSlider: a volume slider for one or more volume types. When enabled it shows the mixer
// volume of the first listed type (without reporting a change); on every change it sets and saves the
// slider's normalised value for every listed type. Set `slider` and `volumeTypes` before the object is
// enabled. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "services/audio/VolumeType.h"

namespace Nimbo::AudioSystem {

class AudioVolumeSlider final : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    std::vector<VolumeType> volumeTypes;

protected:
    void OnEnable() override;

private:
    void OnValueChanged(float value);

    bool listening_ = false;
};

}  // namespace Nimbo::AudioSystem

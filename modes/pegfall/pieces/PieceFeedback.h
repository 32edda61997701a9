#pragma once
// The feedback every kind gives: sounds through the framework's audio, haptic pulses (selection ticks)
// only while the vibration setting is on. Main thread only.
#include "engine/Ref.h"

namespace Nimbo::AudioSystem {
class AudioAsset;
}

namespace Pegfall::PieceFeedback {

void PlaySound(const engine::Ref<Nimbo::AudioSystem::AudioAsset>& sound);
void HapticPulse();

}  // namespace Pegfall::PieceFeedback

/*
 * Plays a piece's sound if it has one, and reads the vibration setting at each pulse, so a change
 * takes effect from the next one.
 */
#include "modes/pegfall/pieces/PieceFeedback.h"

#include "data/prefs/PrefData.h"
#include "sdk/haptics/Haptics.h"
#include "services/audio/AudioAsset.h"

namespace Pegfall::PieceFeedback {

void PlaySound(const engine::Ref<Nimbo::AudioSystem::AudioAsset>& sound) {
    (void)Nimbo::AudioSystem::AudioAssetExtension::PlayIfNotNull(sound.Get());
}

void HapticPulse() {
    if (PrefData::Vibration()) sdk::haptics::Haptics::Get().Play(sdk::haptics::HapticKind::Selection);
}

}  // namespace Pegfall::PieceFeedback

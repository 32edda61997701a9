/*
 * Keeps the sound volumes and the haptic switch in the default save database and plays the haptic
 * pulse. Volumes are read from their save node on each call, while the switch is held in a per-run
 * cache after its first use. Writes to the switch must therefore go through SetEnableHaptic, which
 * updates cache and save together.
 */
#include "services/audio/AudioSettingDI.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "framework/common/RunScope.h"
#include "sdk/haptics/Haptics.h"

namespace Nimbo::AudioSystem {
namespace {

std::shared_ptr<SaveGameSystem::SGNode> VolumeNode(VolumeType type) {
    return (
        *(*SaveGameSystem::SaveGame::Default())["audioSetting"])[VolumeTypeUtility::ToKeyInSaveGame(type)];
}

}  // namespace

void AudioSettingDI::SetVolume(VolumeType type, float volume) {
    // NaN counts as 0, so a broken value never reaches the save as garbage.
    const float percent = std::isnan(volume) ? 0.0f : std::clamp(volume * 100.0f, 0.0f, 100.0f);
    // The cast drops the fraction: 0.999 is stored as 99, and a volume below 0.01 as 0, which is
    // silence when it is loaded again.
    VolumeNode(type)->SetInt(static_cast<int32_t>(percent));
}

float AudioSettingDI::GetVolume(VolumeType type) {
    // The default is in percent like the stored value, so a missing entry gives 1.0. The result is
    // not clamped here; the range rests on SetVolume.
    return static_cast<float>(VolumeNode(type)->GetInt(100)) / 100.0f;
}

}  // namespace Nimbo::AudioSystem

namespace Nimbo::HapticSystem {
namespace {

// The cached switch, per run (a new engine instance reads the save again).
PerRun<std::optional<bool>> gEnableHapticCached;

std::shared_ptr<SaveGameSystem::SGNode> SwitchNode() {
    return (*SaveGameSystem::SaveGame::Default())["enableHaptic"];
}

}  // namespace

bool HapticSettingDI::EnableHaptic() {
    std::optional<bool>& cached = gEnableHapticCached.Get();
    // An empty optional means not read yet, which keeps a stored false distinct from no value.
    if (!cached) cached = SwitchNode()->GetBool(true);
    return *cached;
}

void HapticSettingDI::SetEnableHaptic(bool enabled) {
    // Filling the cache here means a later EnableHaptic sees the new value without reading the
    // save.
    gEnableHapticCached.Get() = enabled;
    SwitchNode()->SetBool(enabled);
}

void HapticManager::PlayEmphasis() {
    if (EnableHaptic()) PlaySelection();
}

// Does not look at the switch; a caller that wants it respected must test it first, as
// PlayEmphasis does.
void HapticManager::PlaySelection() {
    sdk::haptics::Haptics::Get().Play(sdk::haptics::HapticKind::Selection,
                                      {.allowFallback = false, .rumble = false, .controller = -1});
}

}  // namespace Nimbo::HapticSystem

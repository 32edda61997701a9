#pragma once
// AudioDatabase: the audio groups sounds play into, by id (a data asset; designer data at kPath). Each
// group names the mixer group of the game's mixer that its sounds are routed to.
//
// Lookup builds the id map once, on first use, binding each group to its mixer group in the mixer given
// then; a duplicate id is an error of the data (logged, the first group kept). An id that is not in the
// database logs "Cannot find audio group with id: <id>" and gives none. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"

namespace Nimbo::AudioSystem {

struct AudioGroup {
    int64_t id = -1;
    std::string name;
    // The mixer group's name or path in the game's mixer ("SFX", "Master/UI").
    std::string mixerGroupName;
    // Bound from mixerGroupName when the database first builds its map; null when the mixer lacks it.
    engine::AudioMixerGroupRef audioMixerGroup;
};

class AudioDatabase final : public engine::DataAsset {
public:
    static constexpr std::string_view kPath = "Nimbo/AudioSystem/Audio Database";

    // The last id handed out to a new group (-1: none yet).
    int64_t audioGroupIdSeq = -1;
    std::vector<AudioGroup> listAudioGroup;

    // The group of `id`, or null (logged). `mixer` binds the groups on the first lookup (null: unbound).
    const AudioGroup* FindGroup(int64_t id, const engine::AudioMixer* mixer);
    bool Initialized() const { return initialized_; }

private:
    bool initialized_ = false;
    std::map<int64_t, size_t> dictAudioGroup_;  // id -> index in listAudioGroup
};

}  // namespace Nimbo::AudioSystem

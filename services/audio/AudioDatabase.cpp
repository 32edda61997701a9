/*
 * Reads the audio groups from JSON and finds them by id. The loader is registered during static
 * initialization and fills only the plain list; the id map and the mixer bindings come later, in
 * the first FindGroup call. From then on lookups go through the map to an index in the list, so
 * the list must be complete before that call and keep its order afterwards.
 */
#include "services/audio/AudioDatabase.h"

#include <memory>
#include <optional>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "runtime/Json.h"

namespace Nimbo::AudioSystem {
namespace {

// {"audioGroupIdSeq": 3, "listAudioGroup": [{"id": 1, "name": "Sfx", "audioMixerGroup": "SFX"}, ...]}
std::unique_ptr<AudioDatabase> Load(std::string_view bytes) {
    std::string error;
    const std::optional<runtime::Json> json = runtime::Json::Parse(bytes, &error);
    if (!json || !json->IsObject()) {
        engine::Log::Error(engine::Concat({"AudioDatabase: not a JSON object: ", error}));
        return nullptr;
    }
    auto database = std::make_unique<AudioDatabase>();
    // A missing key and a value that is not a whole number both end as -1.
    if (const runtime::Json* seq = json->Find("audioGroupIdSeq"))
        database->audioGroupIdSeq = seq->TryInt64().value_or(-1);
    if (const runtime::Json* list = json->Find("listAudioGroup")) {
        for (const runtime::Json& item : list->Items()) {
            const runtime::Json* id = item.Find("id");
            // Only the faulty entry is skipped; the groups after it are still read.
            if (id == nullptr || !id->TryInt64()) {
                engine::Log::Error("AudioDatabase: a group without a whole-number \"id\" is left out");
                continue;
            }
            AudioGroup group;
            group.id = *id->TryInt64();
            if (const runtime::Json* name = item.Find("name")) group.name = name->Text();
            if (const runtime::Json* mixer = item.Find("audioMixerGroup"))
                group.mixerGroupName = mixer->Text();
            database->listAudioGroup.push_back(std::move(group));
        }
    }
    return database;
}

const bool kLoader = [] {
    engine::Resources::RegisterLoader<AudioDatabase>({".json"}, &Load);
    return true;
}();

}  // namespace

const AudioGroup* AudioDatabase::FindGroup(int64_t id, const engine::AudioMixer* mixer) {
    (void)kLoader;
    if (!initialized_) {
        // Set before the loop and not reset here, so the map is built once: groups added later are
        // not found, and a different mixer passed later binds nothing.
        initialized_ = true;
        for (size_t i = 0; i < listAudioGroup.size(); ++i) {
            AudioGroup& group = listAudioGroup[i];
            // emplace leaves an existing entry alone. With ids 1, 2, 1 the map holds 1 -> 0 and 2
            // -> 1; the third group stays in the list, unbound and out of reach by id.
            if (!dictAudioGroup_.emplace(group.id, i).second) {
                engine::Log::Error(engine::Concat({"AudioDatabase: audio group id ", std::to_string(group.id),
                                                   " is used twice; the first group keeps it"}));
                continue;
            }
            if (mixer != nullptr && !group.mixerGroupName.empty())
                group.audioMixerGroup = mixer->FindGroup(group.mixerGroupName);
        }
    }
    const auto it = dictAudioGroup_.find(id);
    if (it == dictAudioGroup_.end()) {
        engine::Log::Error(engine::Concat({"Cannot find audio group with id: ", std::to_string(id)}));
        return nullptr;
    }
    // Points into the vector, so it is valid only until listAudioGroup is resized or reordered.
    return &listAudioGroup[it->second];
}

}  // namespace Nimbo::AudioSystem

#pragma once
// AudioMixer: a tree of groups (buses) rooted at "Master", plus exposed float parameters that game code
// sets by name, in decibels when they drive a group's volume. Built in code or loaded by resource path
// (Resources::Load<AudioMixer>) from a registration. Main thread only.
//
// Exposed parameters: SetFloat/GetFloat/ClearFloat on a name that is not exposed do nothing and return
// false (GetFloat then leaves 0 in its output), which callers use to detect a missing parameter.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer final : public DataAsset {
public:
    static constexpr std::string_view kMasterName = "Master";

    explicit AudioMixer(std::string name = "Mixer");

    AudioMixerGroupRef Master() const;
    // Adds a group under `parentName` (a group name or path). Misuse: a name already used, an unknown parent.
    AudioMixerGroupRef AddGroup(std::string name, std::string_view parentName = kMasterName,
                                float volumeDb = 0.0f);
    // By name ("SFX") or path ("Master/SFX"); null when absent.
    AudioMixerGroupRef FindGroup(std::string_view nameOrPath) const;
    // Groups whose path starts with `pathPrefix` ("Master/SFX" gives it and everything below it); an
    // empty prefix gives every group. In the order added.
    std::vector<AudioMixerGroupRef> FindMatchingGroups(std::string_view pathPrefix) const;
    std::vector<AudioMixerGroupRef> Groups() const;

    // Exposes a parameter holding a plain value. Misuse: a name exposed twice.
    void ExposeParameter(std::string name, float defaultValue = 0.0f);
    // Exposes a parameter that drives `groupName`'s volume in dB; its default is the group's volume now.
    void ExposeGroupVolume(std::string name, std::string_view groupName);
    bool SetFloat(std::string_view name, float value);
    // True with the value; false (value = 0) when `name` is not exposed.
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the default value; false when not exposed.
    bool ClearFloat(std::string_view name);
    std::vector<std::string> ExposedParameters() const;

    static float DbToLinear(float db);
    // -80 dB for 0 and below.
    static float LinearToDb(float linear);

private:
    struct Parameter {
        float value = 0.0f;
        float defaultValue = 0.0f;
        std::shared_ptr<AudioMixerGroup> group;  // driven group, or null
    };

    std::shared_ptr<AudioMixerGroup> Find(std::string_view nameOrPath) const;
    void Write(Parameter& parameter, float value);

    std::vector<std::shared_ptr<AudioMixerGroup>>
        groups_;  // in the order added (a parent before its children)
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine

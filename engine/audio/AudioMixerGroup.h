#pragma once
// AudioMixerGroup: one bus of an AudioMixer. A source routed into a group is heard at the product of the
// gains of the group and its ancestors. Groups are shared values owned by their mixer; a source may keep
// one after the mixer is gone (its volume then stays as it was).
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    // "Master", "Master/SFX", ...
    std::string Path() const;
    const std::shared_ptr<const AudioMixerGroup>& Parent() const { return parent_; }
    const std::string& MixerName() const { return mixerName_; }
    // This group's own volume in decibels (0 = unchanged, -80 = silent).
    float VolumeDb() const { return volumeDb_; }
    // Linear gain of this group and its ancestors.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent, std::string mixerName,
                    float volumeDb)
        : name_(std::move(name)),
          parent_(std::move(parent)),
          mixerName_(std::move(mixerName)),
          volumeDb_(volumeDb) {}

    std::string name_;
    std::shared_ptr<const AudioMixerGroup> parent_;
    std::string mixerName_;
    float volumeDb_;
};

using AudioMixerGroupRef = std::shared_ptr<const AudioMixerGroup>;

}  // namespace engine

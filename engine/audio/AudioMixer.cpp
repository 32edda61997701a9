/*
 * Keeps a tree of volume groups and a table of named float parameters, some of which drive a
 * group's volume. Groups link upwards only, so paths and gains are worked out by recursing to the
 * root at each call. Group volumes change through Write, which keeps a parameter and its group in
 * step; sources holding a group see the new level the next time they ask for its gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"

namespace engine {

std::string AudioMixerGroup::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

float AudioMixerGroup::Gain() const {
    // Multiplying linear gains adds the decibels: -20 dB under a -20 dB parent gives 0.1 * 0.1 =
    // 0.01, which is -40 dB.
    const float own = AudioMixer::DbToLinear(volumeDb_);
    return parent_ ? own * parent_->Gain() : own;
}

AudioMixer::AudioMixer(std::string name) {
    SetName(std::move(name));
    // The root goes in first and no method removes a group, so Master() can rely on front().
    groups_.push_back(std::shared_ptr<AudioMixerGroup>(
        new AudioMixerGroup(std::string(kMasterName), nullptr, Name(), 0.0f)));
}

AudioMixerGroupRef AudioMixer::Master() const {
    return groups_.front();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Find(std::string_view nameOrPath) const {
    for (const auto& g : groups_)
        if (g->Name() == nameOrPath || g->Path() == nameOrPath) return g;
    return nullptr;
}

AudioMixerGroupRef AudioMixer::AddGroup(std::string name, std::string_view parentName, float volumeDb) {
    // Find also compares paths, so a name that equals an existing group's path is refused too.
    if (!ENGINE_CHECK(!name.empty() && Find(name) == nullptr,
                      "mixer group names must be unique and non-empty"))
        return nullptr;
    std::shared_ptr<AudioMixerGroup> parent = Find(parentName);
    if (!ENGINE_CHECK(parent != nullptr, "a mixer group's parent must be a group of the mixer"))
        return nullptr;
    auto group =
        std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), parent, Name(), volumeDb));
    groups_.push_back(group);
    return group;
}

AudioMixerGroupRef AudioMixer::FindGroup(std::string_view nameOrPath) const {
    return Find(nameOrPath);
}

std::vector<AudioMixerGroupRef> AudioMixer::FindMatchingGroups(std::string_view pathPrefix) const {
    std::vector<AudioMixerGroupRef> out;
    for (const auto& g : groups_)
        if (g->Path().starts_with(pathPrefix)) out.push_back(g);
    return out;
}

std::vector<AudioMixerGroupRef> AudioMixer::Groups() const {
    return {groups_.begin(), groups_.end()};
}

void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
    if (!ENGINE_CHECK(!name.empty() && !parameters_.contains(name),
                      "exposed mixer parameters must be unique"))
        return;
    parameters_.emplace(std::move(name), Parameter{defaultValue, defaultValue, nullptr});
}

void AudioMixer::ExposeGroupVolume(std::string name, std::string_view groupName) {
    std::shared_ptr<AudioMixerGroup> group = Find(groupName);
    if (!ENGINE_CHECK(group != nullptr, "an exposed group volume must name a group of the mixer")) return;
    if (!ENGINE_CHECK(!name.empty() && !parameters_.contains(name),
                      "exposed mixer parameters must be unique"))
        return;
    // The group's present volume becomes both value and default; the shared pointer lets later
    // writes reach it without a lookup.
    parameters_.emplace(std::move(name), Parameter{group->volumeDb_, group->volumeDb_, group});
}

void AudioMixer::Write(Parameter& parameter, float value) {
    parameter.value = value;
    // The value goes in unclamped; a plain parameter has no group and only stores it.
    if (parameter.group) parameter.group->volumeDb_ = value;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    Write(it->second, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    value = it == parameters_.end() ? 0.0f : it->second.value;
    return it != parameters_.end();
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    Write(it->second, it->second.defaultValue);
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    for (const auto& [name, parameter] : parameters_) out.push_back(name);
    return out;
}

float AudioMixer::DbToLinear(float db) {
    // The floor is cut to true silence, where the formula would still give 0.0001 at -80 dB.
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // Zero and below are caught before log10, which has no finite result there; 0.5 gives about -6
    // dB, and 0.00001 (-100 dB) is raised to -80.
    return linear <= 0.0f ? -80.0f : std::max(-80.0f, 20.0f * std::log10(linear));
}

}  // namespace engine

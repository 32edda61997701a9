#pragma once
// Recording doubles of the platform-service seams: what the game asked of sound and rating.
// Install() puts one in place for the current run and returns it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Seam.h"
#include "services/audio/SoundOutput.h"
#include "ui/rating/RateManager.h"

namespace services::test {

template <class Double, class Interface>
std::shared_ptr<Double> InstallDouble() {
    auto made = std::make_shared<Double>();
    Nimbo::Seam<Interface>::Install(made);
    return made;
}

// Records each sound by name ("stop <name>", "pause <name>" for the other calls) and each pulse, then
// plays it as the device would.
struct RecordingSound : SoundOutput {
    std::vector<std::string> played;
    std::vector<std::string> others;
    int pulses = 0;
    void Play(engine::AudioPlayer& source, const engine::Ref<engine::AudioClip>& clip,
              std::string_view name) override {
        played.emplace_back(name);
        SoundOutput::Play(source, clip, name);
    }
    void Stop(engine::AudioPlayer& source, std::string_view name) override {
        others.push_back("stop " + std::string(name));
        SoundOutput::Stop(source, name);
    }
    void Pause(engine::AudioPlayer& source, std::string_view name) override {
        others.push_back("pause " + std::string(name));
        SoundOutput::Pause(source, name);
    }
    void Vibrate() override {
        ++pulses;
        SoundOutput::Vibrate();
    }
    static std::shared_ptr<RecordingSound> Install() { return InstallDouble<RecordingSound, SoundOutput>(); }
};

struct RecordingRateFlow : RateSystem::RateFlow {
    std::vector<bool> requests;  // withPopupRateInGame of each
    std::shared_ptr<WaitToken<RateSystem::RateResultData>> ShowRate(bool withPopupRateInGame) override {
        requests.push_back(withPopupRateInGame);
        return WaitToken<RateSystem::RateResultData>::CreateHasResulted({});
    }
    static std::shared_ptr<RecordingRateFlow> Install() {
        return InstallDouble<RecordingRateFlow, RateSystem::RateFlow>();
    }
};

}  // namespace services::test

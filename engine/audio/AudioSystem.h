#pragma once
// AudioSystem: the per-engine-instance audio state: the registered sources, the listener's controls and,
// while recording is on (tests and tools turn it on; off in a fresh instance, so a game that plays for
// hours keeps no history), the play record. Frame slot OnFrameStart (before any hook): every playing source advances by the
// frame's unscaled delta (less the time the app spent paused, when the listener pauses with the app).
//
// Iteration contract: the pass walks a snapshot of the enabled sources; one disabled or destroyed during
// it is skipped, one enabled during it is first advanced in the next frame.
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Ref.h"

namespace engine {

class AudioPlayer;

// One start of playback, as tests and tools inspect it.
struct AudioPlayRecord {
    std::string clip{};
    std::string source{};  // the source's object name
    std::string group{};   // output mixer group path, empty when none
    float volume = 1.0f;   // the source's volume (times the scale for one-shots)
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float delaySeconds = 0.0f;
    double unscaledTime = 0.0;  // Time::UnscaledNowAsDouble() when it started
    int frame = 0;
};

class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Get();
    static AudioSystem* Find();

    void OnFrameStart() override;
    void OnAppPause(bool paused) override;

    void Register(AudioPlayer& source);
    void Unregister(AudioPlayer& source);
    size_t SourceCount() const { return sources_.size(); }

    // Every start of playback since recording was turned on (in this engine instance).
    const std::vector<AudioPlayRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    bool Recording() const { return recording_; }
    void SetRecording(bool recording) { recording_ = recording; }
    // Called by sources at each start; kept only while recording.
    void Record(AudioPlayRecord record);

    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    bool pausesOnAppPause = true;

private:
    std::vector<Ref<AudioPlayer>> sources_;
    std::vector<Ref<AudioPlayer>> snapshot_;  // the frame walk's copy of sources_ (sources may come and go in it)
    std::vector<AudioPlayRecord> records_;
    bool recording_ = false;
    double pausedSince_ = -1.0;  // real time the app paused at, or -1
    double pausedFor_ = 0.0;     // paused real time not yet taken off a frame delta
};

}  // namespace engine

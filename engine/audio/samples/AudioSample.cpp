// Music on a mixer group whose volume a setting drives in dB, plus a one-shot effect; prints the play
// record.
#include <cstdio>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;

// Sets up the mixer and two sources, runs half a second of frames, and returns 0 only if every
// check on the outcome holds.
int main() {
    Engine::Reset();
    AudioSystem::Get().SetRecording(true);  // the listing below reads the play record
    AudioClip::Register("music_main", 30.0f);
    AudioClip::Register("sound_ButtonDown", 0.25f);
    Ref<AudioMixer> mixer = DataAsset::Create<AudioMixer>("Main Mixer");
    mixer->AddGroup("Music");
    mixer->AddGroup("SFX");
    // The group must already exist, as the parameter takes its default from the group's current
    // volume.
    mixer->ExposeGroupVolume("Music", "Music");
    mixer->ExposeGroupVolume("SFX", "SFX");

    Ref<SceneObject> host = SceneObject::Create("Sound Manager");
    Ref<AudioPlayer> music = host->AddComponent<AudioPlayer>();
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    music->SetClip(Resources::Load<AudioClip>("music_main"));
    music->SetOutputMixerGroup(mixer->FindGroup("Music"));
    // Loop, clip and group are set before this call because the play record copies them at the
    // start, and SetClip would stop the voice again.
    music->Play();
    Ref<AudioPlayer> sfx = host->AddComponent<AudioPlayer>();
    sfx->SetOutputMixerGroup(mixer->FindGroup("SFX"));
    // The record shows volume 0.50, the source's 1.0 times the scale.
    sfx->PlayOneShot(Resources::Load<AudioClip>("sound_ButtonDown"), 0.5f);

    mixer->SetFloat("Music", -15.0f);  // a volume slider at one half
    float db = 0.0f;
    const bool found = mixer->GetFloat("Music", db);
    // Starts at 1 so that the check below can see the failed GetFloat write 0.
    float missing = 1.0f;
    const bool absent = !mixer->GetFloat("UI", missing);

    // 30 frames of 1/60 s make 0.5 s, enough to end the 0.25 s effect while the looping music goes
    // on.
    Engine::Instance().StepFrames(30, 1.0 / 60.0);
    for (const AudioPlayRecord& r : AudioSystem::Get().Records())
        std::printf("played %-16s on %-14s group %-13s volume %.2f%s\n", r.clip.c_str(), r.source.c_str(),
                    r.group.c_str(), static_cast<double>(r.volume), r.oneShot ? " (one-shot)" : "");
    std::printf("music gain %.3f at %.1f dB; effect still playing: %s\n",
                static_cast<double>(music->EffectiveVolume()), static_cast<double>(db),
                sfx->IsPlaying() ? "yes" : "no");
    // Evaluated before Shutdown, while the sources and records still exist. The two records come
    // from Play and PlayOneShot.
    const bool ok = found && db == -15.0f && absent && missing == 0.0f && music->IsPlaying() &&
                    !sfx->IsPlaying() && AudioSystem::Get().Records().size() == 2;
    Engine::Shutdown();
    return ok ? 0 : 1;
}

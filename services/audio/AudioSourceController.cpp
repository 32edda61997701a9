/*
 * Runs one-shot sound players in a cycle: GetFromPool hands out a stopped controller, Play marks
 * it playing, OnUpdate notices the end of the clip and calls Stop, and Stop gives it back through
 * PutInPool. The static pool methods share one idle list, whose entries may refer to objects that
 * are gone by the time they are read. A controller is still in state Stop when handed out, so the
 * caller must call Play for the cycle to go on.
 */
#include "services/audio/AudioSourceController.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/common/RunScope.h"

namespace Nimbo::AudioSystem {
namespace {

struct PoolState {
    std::vector<engine::Ref<AudioSourceController>> listAudioSourceController;
    // Unscaled time of the last Trim that got past the interval check, whether or not it removed
    // something.
    double lastTimeUpdate = 0.0;
};

PerRun<PoolState> gPool;

}  // namespace

void AudioSourceController::Play() {
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    // PutInPool leaves the object inactive, so it is activated before its source is started.
    Owner().SetActive(true);
    if (engine::AudioPlayer* source = audioSource.Get()) source->Play();
}

void AudioSourceController::Stop() {
    // Set before PutInPool, which ignores a controller in another state.
    state_ = State::Stop;
    if (engine::AudioPlayer* source = audioSource.Get()) source->Stop();
    AudioSourceControllerPool::PutInPool(*this);
}

float AudioSourceController::Volume() const {
    const engine::AudioPlayer* source = audioSource.Get();
    return source == nullptr ? 0.0f : source->Volume();
}

// The clamp covers the value, not the factor: 1.5 with a factor of 0.5 gives 0.5. Volume reads the
// product back, so 0.8 set with that factor reads as 0.4.
void AudioSourceController::SetVolume(float value) {
    if (engine::AudioPlayer* source = audioSource.Get())
        source->SetVolume(std::clamp(value, 0.0f, 1.0f) * volumeFactor);
}

void AudioSourceController::OnUpdate() {
    if (state_ != State::Playing) return;
    const engine::AudioPlayer* source = audioSource.Get();
    if (source == nullptr) return;
    // The clip has ended: not looping, not playing, back at its start.
    if (!source->Loop() && !source->IsPlaying() && source->Time() == 0.0f) Stop();
}

AudioSourceController* AudioSourceControllerPool::GetFromPool() {
    auto& list = gPool.Get().listAudioSourceController;
    for (size_t i = list.size(); i-- > 0;) {
        AudioSourceController* controller = list[i].Get();
        // The entry leaves the list before it is tested, so a stale one is dropped and a usable
        // one cannot be handed out twice.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (controller == nullptr || controller->state() != AudioSourceController::State::Stop) continue;
        engine::SceneObject& object = controller->Owner();
        const engine::Scene active = engine::Scenes::Active();
        if (object.GetScene() != active) engine::Scenes::MoveToScene(object, active);
        if (engine::AudioPlayer* source = controller->audioSource.Get()) {
            source->Stop();
            source->SetOutputMixerGroup(nullptr);
            source->Settings() = engine::AudioPlayerSettings{};
        }
        object.SetActive(true);
        return controller;
    }
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("[ASC]");
    if (!object.IsAlive()) return nullptr;
    engine::Ref<engine::AudioPlayer> source = object->AddComponent<engine::AudioPlayer>();
    engine::Ref<AudioSourceController> controller = object->AddComponent<AudioSourceController>();
    // Without this link Play would start no sound and OnUpdate would return early, so the
    // controller would never come back by itself.
    if (AudioSourceController* c = controller.Get()) c->audioSource = source;
    return controller.Get();
}

void AudioSourceControllerPool::PutInPool(AudioSourceController& controller) {
    if (controller.state() != AudioSourceController::State::Stop) return;
    auto& list = gPool.Get().listAudioSourceController;
    const engine::Ref<AudioSourceController> ref(&controller);
    // A second Stop in a row must not list the controller twice, or two callers could be given the
    // same one.
    if (std::find(list.begin(), list.end(), ref) != list.end()) return;
    list.push_back(ref);
    controller.Owner().SetActive(false);
}

void AudioSourceControllerPool::Trim() {
    PoolState& pool = gPool.Get();
    const double now = engine::Time::UnscaledNowAsDouble();
    if (now - pool.lastTimeUpdate < static_cast<double>(updateInterval)) return;
    pool.lastTimeUpdate = now;
    auto& list = pool.listAudioSourceController;
    // With 23 stopped entries this removes indices 22, 21 and 20, then ends at 20. An entry that
    // is playing again is skipped but still counts towards the size.
    for (size_t i = list.size(); i-- > 0 && list.size() > static_cast<size_t>(maxPool);) {
        AudioSourceController* controller = list[i].Get();
        if (controller != nullptr && controller->state() != AudioSourceController::State::Stop) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (controller != nullptr) engine::Destroy(&controller->Owner());
    }
}

const std::vector<engine::Ref<AudioSourceController>>& AudioSourceControllerPool::IdleControllers() {
    return gPool.Get().listAudioSourceController;
}

}  // namespace Nimbo::AudioSystem

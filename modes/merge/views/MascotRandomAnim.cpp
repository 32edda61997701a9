/*
 * Runs an endless routine that loops one skeletal animation, waits for its length and draws the
 * next index. OnStart settles the view and the repeat count before starting it, since the routine
 * reads both.
 */
#include "modes/merge/views/MascotRandomAnim.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/AnimationState.h"

void MascotRandomAnim::OnStart() {
    if (mascotAnimation == nullptr) mascotAnimation = GetComponent<engine::SkeletalAnimationView>();
    // Set before the routine starts, because the first wait already multiplies by it.
    count = 1;
    (void)StartRoutine(PlayRandom(), "PlayRandom");
}

engine::Routine MascotRandomAnim::PlayRandom() {
    // With 5 names and 3 references only indices 0 to 2 are used, so both lists can be indexed
    // without a further check.
    const int animations = static_cast<int>(std::min(animNames.size(), referenceAssets.size()));
    if (animations == 0 || mascotAnimation == nullptr) {
        engine::Log::Error("MascotRandomAnim: no skeletal view or no animation to play; the mascot stays as it is");
        co_return;
    }
    if (animNames.size() != referenceAssets.size())
        engine::Log::Warning("MascotRandomAnim: animNames and referenceAssets differ in length; the extra entries are never played");
    while (true) {
        // currentIndex is public and can hold a value outside the lists: with 3 animations, 7
        // becomes 2.
        currentIndex = std::clamp(currentIndex, 0, animations - 1);
        const size_t index = static_cast<size_t>(currentIndex);
        if (engine::SkeletalAnimationView* view = mascotAnimation.Get())
            (void)view->State().SetAnimation(0, animNames[index], true);
        const engine::SkeletonAnimationReference* reference = referenceAssets[index].Get();
        const engine::SkeletonAnimationInfo* animation = reference != nullptr ? reference->Animation() : nullptr;
        const float length = animation != nullptr ? animation->duration : 0.0f;
        co_await engine::WaitSeconds{length * static_cast<float>(count)};
        currentIndex = engine::Random::Range(0, animations);
        count = 1;
    }
}

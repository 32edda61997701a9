/*
 * Plays moods as animations on track 0 of a skeletal view. ChangeState decides whether a new mood
 * may take over, plays it and records it in currentAnimState; a dance also starts a routine that
 * waits for its length and then asks for idle. OnStart looks for the view first, because Play does
 * nothing without one.
 */
#include "modes/blocks/effects/MascotController.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/qv/Yielder.h"
#include "modes/blocks/model/Blocks.h"
#include "shell/TimeManager.h"

namespace BreakMode {

void MascotController::OnStart() {
    if (mascotAnimation == nullptr) mascotAnimation = engine::Ref<engine::SkeletalAnimation>(GetComponent<engine::SkeletalAnimation>());
    if (mascotAnimationGraphic == nullptr)
        mascotAnimationGraphic = engine::Ref<engine::SkeletalAnimationView>(GetComponent<engine::SkeletalAnimationView>());
    ChangeState(MascotAnimState::Idle);
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
}

void MascotController::Play(std::string_view animation, bool loop) {
    if (engine::SkeletalAnimationView* view = mascotAnimationGraphic.Get()) (void)view->State().SetAnimation(0, animation, loop);
}

void MascotController::ChangeState(MascotAnimState state) {
    if (!Owner().ActiveInHierarchy()) return;
    // Handled ahead of the scare check, so crying can interrupt a scare that still holds.
    if (state == MascotAnimState::Cry) {
        Play(kCry, true);
        currentAnimState = state;
        return;
    }
    // While the scare still holds, requests that reach this line are dropped, a repeated scare
    // included.
    if (currentAnimState == MascotAnimState::Scare && Models::Blocks::IsScare()) return;
    switch (state) {
        case MascotAnimState::Idle:
            Play(kIdle, true);
            break;
        case MascotAnimState::Dance:
            // A second dance request neither restarts the animation nor starts another waiting
            // routine.
            if (currentAnimState != MascotAnimState::Dance) {
                Play(kDance, false);
                (void)StartRoutine(WaitForAnimationEnd(std::string(kDance)), "WaitForAnimationEnd");
            }
            break;
        case MascotAnimState::Scare:
            Play(kScare, true);
            break;
        case MascotAnimState::Wow:
            Play(kWow, true);
            break;
        default:
            break;
    }
    // Written after the switch, because the dance case compares against the previous mood.
    currentAnimState = state;
}

engine::Routine MascotController::WaitForAnimationEnd(std::string animationName) {
    co_await Qv::Yielder::Wait(GetAnimationDuration(animationName));
    // Another mood may have begun during the wait, and idle must not cut it off.
    if (currentAnimState == MascotAnimState::Dance) ChangeState(MascotAnimState::Idle);
}

float MascotController::GetAnimationDuration(std::string_view animationName) const {
    const engine::SkeletalAnimationView* view = mascotAnimationGraphic.Get();
    const engine::SkeletonData* data = view != nullptr ? view->Player().Data().Get() : nullptr;
    const engine::SkeletonAnimationInfo* animation = data != nullptr ? data->FindAnimation(animationName) : nullptr;
    if (animation == nullptr) {
        engine::Log::Error("MascotController: the animation \"" + std::string(animationName) +
                           "\" is missing from the mascot's skeleton data");
        // With a length of 0 the dance goes back to idle after a zero wait.
        return 0.0f;
    }
    return animation->duration;
}

}  // namespace BreakMode

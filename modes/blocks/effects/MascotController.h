#pragma once
// MascotController: the mascot beside the board, a scene singleton the board asks for its moods: it idles,
// dances once after a scoring clear, looks scared while the stack stands higher than 7 rows and cries at
// game over. A small state machine over the animations "Idle", "Cry", "Dance", "Scare" and "Wow" of one
// skeletal view (mascotAnimationGraphic), all played on track 0, all looping but "Dance".
//
// ChangeState, in order: an inactive mascot drops the request; Cry always plays; a scared mascot stays
// scared while the stack is still high (Models::Blocks::IsScare); otherwise the state plays (a running
// dance is not restarted) and becomes the current one. A dance starts one timer (scaled game time, the
// animation's length) that returns a still-dancing mascot to Idle; the timer is a routine on this object,
// so it stops with it. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/SkeletalAnimation.h"
#include "engine/render/SkeletalAnimationView.h"
#include "framework/qv/SingletonBind.h"

namespace BreakMode {

enum class MascotAnimState : std::int32_t { Idle = 0, Cry = 1, Dance = 2, Scare = 3, Wow = 4 };

class MascotController final : public Qv::SingletonBind<MascotController> {
public:
    static constexpr std::string_view kIdle = "Idle";
    static constexpr std::string_view kCry = "Cry";
    static constexpr std::string_view kDance = "Dance";
    static constexpr std::string_view kScare = "Scare";
    static constexpr std::string_view kWow = "Wow";

    // Taken from this object at start when unset. The world-space form is kept for a scene that places
    // one; the canvas view plays the mascot.
    engine::Ref<engine::SkeletalAnimation> mascotAnimation;
    engine::Ref<engine::SkeletalAnimationView> mascotAnimationGraphic;
    MascotAnimState currentAnimState = MascotAnimState::Idle;

    void ChangeState(MascotAnimState state);
    // Waits the animation's length, then returns a dancing mascot to Idle.
    engine::Routine WaitForAnimationEnd(std::string animationName);
    // The animation's duration in the view's skeleton data; 0, with an error logged, when it has none.
    float GetAnimationDuration(std::string_view animationName) const;

    // The scene's mascot, when it has one.
    static void Request(MascotAnimState state) {
        if (MascotController* mascot = TryInstance()) mascot->ChangeState(state);
    }

protected:
    void OnStart() override;

private:
    void Play(std::string_view animation, bool loop);
};

}  // namespace BreakMode

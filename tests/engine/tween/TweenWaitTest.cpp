// Routines waiting for tweens: completion, kill, and the frame in which the routine resumes.
#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// Checks in which frame a routine that awaits a tween continues. The component's routine awaits
// completion or kill, then records the frame number and the x it sees. The table test starts it,
// steps frame by frame and requires the routine to stay suspended until the expected frame.
class Waiter : public Component {
public:
    enum class Mode { Completion, Kill };
    Routine Run(Tween tween, Mode mode) {
        if (mode == Mode::Completion) {
            co_await tween.WaitForCompletion();
        } else {
            co_await tween.WaitForKill();
        }
        resumedFrame = Time::FrameCount();
        resumedValue = GetTransform().LocalPosition().x;
    }
    int resumedFrame = -1;
    float resumedValue = -1.0f;
};

using TweenWaitTest = TweenTest;

TEST_F(TweenWaitTest, RoutineResumesTheFrameAfterTheTweenEnds) {
    struct Case {
        const char* name;
        Waiter::Mode mode;
        bool keepAlive;    // SetAutoKill(false)
        int killAtFrame;   // 0: let it complete
        int resumedFrame;  // the tween (0.1 s) ends in frame 5
    };
    const Case table[] = {
        {"completion", Waiter::Mode::Completion, false, 0, 6},
        {"completion, kept alive", Waiter::Mode::Completion, true, 0, 6},
        {"completion, killed early", Waiter::Mode::Completion, false, 2, 3},
        {"kill", Waiter::Mode::Kill, false, 0, 6},
        {"kill, kept alive until killed", Waiter::Mode::Kill, true, 8, 9},
    };
    for (const Case& c : table) {
        // The table's frame numbers are compared with Time::FrameCount(), so each row must begin
        // from a count of zero.
        ResetEngine();
        Ref<SceneObject> host = SceneObject::Create("Host");
        Ref<Waiter> waiter = host->AddComponent<Waiter>();
        Tween move = Tweens::LocalMoveX(host->GetTransform(), 1.0f, 0.1f).SetAutoKill(!c.keepAlive);
        (void)waiter->StartRoutine(waiter->Run(move, c.mode));
        for (int frame = 1; frame <= 12; ++frame) {
            Step();
            // Kill comes after Step(), so the routine can only notice it in the next frame: killed
            // in frame 2, resumed in frame 3.
            if (frame == c.killAtFrame) move.Kill();
            if (frame < c.resumedFrame) {
                EXPECT_EQ(waiter->resumedFrame, -1) << c.name << " frame " << frame;
            }
        }
        EXPECT_EQ(waiter->resumedFrame, c.resumedFrame) << c.name;
        // Rows with a kill frame skip the value check, since a kill in frame 2 leaves the move
        // unfinished.
        if (c.killAtFrame == 0) {
            EXPECT_EQ(waiter->resumedValue, 1.0f) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine::test

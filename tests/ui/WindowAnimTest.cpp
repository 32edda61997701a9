// Window animations: the end poses of each kind, the interruption rule (the dropped animation never
// reports completion, the next one starts where it stood), the scale-up kind's start poses, the
// ping-pong curves, the animator kind's scrubbing and the bridge.
#include <cmath>

#include "engine/Time.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Animator.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/window/WindowAnimAnimator.h"

namespace ui::test {
namespace {

using namespace Nimbo::WindowSystem;

// The two readers fix where a pose lives: alpha on the window's own CanvasGroup, scale on its
// "Content" child. Find's result is dereferenced directly, so a window measured with Scale must
// have that child.
class WindowAnimTest : public UiKitTest {
protected:
    static float Alpha(const engine::Ref<Window>& w) { return w->GetComponent<engine::CanvasGroup>()->Alpha(); }
    static float Scale(const engine::Ref<Window>& w) {
        return w->GetTransform().Find("Content")->LocalScale().x;
    }
};

struct Pose {
    float alpha;
    float scale;
};

// One animation kind with the poses it must rest in. An animated close and an immediate one get
// separate poses because they can differ: FadeAndScaleUp ends an animated close at scale 1.1 but
// an immediate one at 0.
struct KindCase {
    Anim anim;
    const char* name;
    Pose opened;
    Pose closed;
    Pose closedImmediate;
};

const KindCase kKinds[] = {
    {Anim::Fade, "Fade", {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},
    {Anim::FadeAndScaleMirror, "FadeAndScaleMirror", {1.0f, 1.0f}, {0.0f, 0.9f}, {0.0f, 0.9f}},
    {Anim::FadeAndScaleUp, "FadeAndScaleUp", {1.0f, 1.0f}, {0.0f, 1.1f}, {0.0f, 0.0f}},
    {Anim::PingPong, "PingPong", {1.0f, 1.0f}, {0.0f, 0.22146f}, {0.0f, 0.22146f}},
};

// The 0.4 s steps have to outlast the animation in both directions, since each pose is compared
// only after the state has settled.
TEST_F(WindowAnimTest, EachKindReachesItsPoses) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        engine::Ref<Window> w = MakeWindow(k.name, k.anim);
        w->Open();
        StepSeconds(0.4);
        EXPECT_TRUE(w->IsOpened());
        EXPECT_FLOAT_EQ(Alpha(w), k.opened.alpha);
        EXPECT_FLOAT_EQ(Scale(w), k.opened.scale);
        w->Close();
        StepSeconds(0.4);
        EXPECT_TRUE(w->IsClosed());
        EXPECT_FLOAT_EQ(Alpha(w), k.closed.alpha);
        EXPECT_FLOAT_EQ(Scale(w), k.closed.scale);
        // Reopening first makes CloseImmediate leave from the opened pose, so the pose checked
        // next is its own work and not what the animated close left behind.
        w->OpenImmediate();
        w->CloseImmediate();
        EXPECT_FLOAT_EQ(Alpha(w), k.closedImmediate.alpha);
        EXPECT_FLOAT_EQ(Scale(w), k.closedImmediate.scale);
    }
}

// The interruption must land strictly inside the open, hence the check that alpha lies between 0
// and 1 after 0.15 s. The journal then has no "W:Opened", which shows that the dropped open did
// not report completion even after its time had passed.
TEST_F(WindowAnimTest, CloseHalfwayThroughAnOpenStartsFromTheHalfOpenPose) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> journal;
        engine::Ref<Window> w = MakeWindow(k.name, k.anim);
        Listen(*w, "W", journal);
        w->Open();
        StepSeconds(0.15);
        const float half = Alpha(w);
        EXPECT_GT(half, 0.0f);
        EXPECT_LT(half, 1.0f);
        w->Close();
        EXPECT_FLOAT_EQ(Alpha(w), half);  // no jump: the close starts where the open stood
        // One frame is enough to prove direction: alpha has to fall from the interrupted value,
        // not first finish rising.
        Step();
        EXPECT_LT(Alpha(w), half);
        StepSeconds(0.5);
        EXPECT_TRUE(w->IsClosed());
        EXPECT_EQ(journal, (std::vector<std::string>{"W:Open", "W:Close", "W:Closed"}));
    }
}

TEST_F(WindowAnimTest, AnimationsRunOnUnscaledTime) {
    engine::Ref<Window> w = MakeWindow("W", Anim::Fade);
    // At scale 0 scaled time stands still, so reaching Opened proves that the window runs on the
    // unscaled clock until ignoreTimeScale is cleared.
    engine::Time::SetScale(0.0f);
    w->Open();
    StepSeconds(0.4);
    EXPECT_TRUE(w->IsOpened());
    // Cleared before Close, so the close runs on scaled time: a full second at scale 0 brings no
    // progress, and it finishes only after the scale is back at 1.
    w->ignoreTimeScale = false;
    w->Close();
    StepSeconds(1.0);
    EXPECT_TRUE(w->IsClosing());
    engine::Time::SetScale(1.0f);
    StepSeconds(0.4);
    EXPECT_TRUE(w->IsClosed());
}

TEST_F(WindowAnimTest, ScaleUpStartsFromItsRestPoses) {
    engine::Ref<Window> w = MakeWindow("W", Anim::FadeAndScaleUp);
    w->OpenImmediate();
    // Something else moved the pose: a close from Opened still starts from alpha 1 and the normal scale.
    w->GetComponent<engine::CanvasGroup>()->SetAlpha(0.3f);
    w->GetTransform().Find("Content")->SetLocalScale(engine::Vector3::One() * 0.5f);
    // Both poses are read before any frame runs, so the reset from 0.3 and 0.5 to 1 must happen
    // inside the Close call itself.
    w->Close();
    EXPECT_FLOAT_EQ(Alpha(w), 1.0f);
    EXPECT_FLOAT_EQ(Scale(w), 1.0f);
    Step();
    EXPECT_GT(Scale(w), 1.0f);  // grows while it fades out
    StepSeconds(0.4);
    w->OpenImmediate();
    w->CloseImmediate();
    EXPECT_FLOAT_EQ(Scale(w), 0.0f);
    // The next open from Closed resets to the small scale before growing.
    w->Open();
    // This kind uses different scales at its ends: 0 at rest after an immediate close, 0.9 when an
    // open begins, 1 when opened and 1.1 after an animated close.
    EXPECT_FLOAT_EQ(Scale(w), 0.9f);
    EXPECT_FLOAT_EQ(Alpha(w), 0.0f);
}

TEST_F(WindowAnimTest, PingPongCurvesOvershootAndSwell) {
    const engine::AnimationCurve open = WindowAnimTweenPingPong::DefaultOpenCurve();
    const engine::AnimationCurve close = WindowAnimTweenPingPong::DefaultCloseCurve();
    // The open curve passes its end value and dips back under it (0.95 at 0.8) before settling.
    // The close curve mirrors it: at 1 - 0.5714 = 0.4286 it gives 1 - 1.144847 = -0.144847, so it
    // first moves away from its target.
    EXPECT_FLOAT_EQ(open.Evaluate(0.5714f), 1.144847f);
    EXPECT_FLOAT_EQ(open.Evaluate(0.8f), 0.95f);
    EXPECT_FLOAT_EQ(close.Evaluate(0.4286f), -0.144847f);
    engine::Ref<Window> w = MakeWindow("W", Anim::PingPong);
    w->CloseImmediate();
    w->Open();
    float peak = 0.0f;
    // The overshoot lasts only part of the open, so the largest scale over the frames is kept. The
    // limit of 1.1 leaves room for frames that miss the exact top of the curve.
    for (int i = 0; i < 30; ++i) {
        Step();
        peak = std::max(peak, Scale(w));
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_TRUE(w->IsOpened());
    EXPECT_FLOAT_EQ(Scale(w), 1.0f);
}

TEST_F(WindowAnimTest, BridgeWithoutATargetStillFinishes) {
    engine::Ref<Window> w = MakeWindow("W", Anim::None);
    engine::Ref<WindowAnimBridge> bridge = w->Owner().AddComponent<WindowAnimBridge>();
    w->windowAnim = bridge;
    // No frame is stepped in this test, so a bridge that cannot animate must report completion
    // within the call. Otherwise the window would stay in Opening.
    w->Open();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "behaviourExecuteAnim null"));
    EXPECT_TRUE(w->IsOpened());
    // A target of the wrong type is a separate case from a null one: a Canvas is a valid component
    // but not an animation, and the close still has to complete and hide the object.
    bridge->windowAnim = w->GetComponent<engine::Canvas>();
    w->Close();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "behaviourExecuteAnim not implement from IWindowAnim"));
    EXPECT_TRUE(w->IsClosed());
    EXPECT_FALSE(w->Owner().ActiveSelf());
}

TEST_F(WindowAnimTest, BridgeForwardsToItsTarget) {
    engine::Ref<Window> w = MakeWindow("W", Anim::Fade);
    engine::Ref<WindowAnimBridge> bridge = w->Owner().AddComponent<WindowAnimBridge>();
    // The bridge takes the window's own animation before it replaces it. In the opposite order the
    // bridge would become its own target.
    bridge->windowAnim = w->windowAnim;
    w->windowAnim = bridge;
    w->Open();
    EXPECT_TRUE(w->IsOpening());
    StepSeconds(0.4);
    EXPECT_TRUE(w->IsOpened());
    EXPECT_FLOAT_EQ(Alpha(w), 1.0f);
}

// ---- animator kind ----

class WindowAnimAnimatorTest : public WindowAnimTest {
protected:
    void SetUp() override {
        WindowAnimTest::SetUp();
        engine::Ref<engine::AnimatorController> controller = engine::DataAsset::Create<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        layer.states = {{.name = "Open", .length = 1.0f}, {.name = "Close", .length = 1.0f}};
        controller->AddLayer(layer);
        window_ = MakeWindow("Animated", Anim::None);
        animator_ = window_->Owner().AddComponent<engine::Animator>(controller);
        anim_ = window_->Owner().AddComponent<WindowAnimAnimator>();
        window_->windowAnim = anim_;
        // With both durations at 1 second, elapsed seconds equal normalized time, which is what
        // lets the tests compare the two directly.
        window_->openDuration = 1.0f;
        window_->closeDuration = 1.0f;
    }
    engine::Ref<Window> window_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<WindowAnimAnimator> anim_;
};

TEST_F(WindowAnimAnimatorTest, ScrubsTheOpenStateAndHoldsTheAnimatorStill) {
    // The speed is 0 even before the first request: the playing position comes from the window
    // animation, and an animator advancing by itself would add to it.
    EXPECT_FLOAT_EQ(animator_->Speed(), 0.0f);
    window_->Open();
    StepSeconds(0.5);
    EXPECT_EQ(animator_->CurrentStateName(0), "Open");
    EXPECT_NEAR(animator_->CurrentStateInfo(0).normalizedTime, 0.5f, 0.02f);
    // The total is now 1.1 s against a duration of 1 s, so the last position must be held at
    // exactly 1 and not run past it.
    StepSeconds(0.6);
    EXPECT_TRUE(window_->IsOpened());
    EXPECT_FLOAT_EQ(anim_->LastNormalized(), 1.0f);
}

TEST_F(WindowAnimAnimatorTest, MirroredCloseAfterAnInterruptedOpenTakesThePartReached) {
    window_->CloseImmediate();
    window_->Open();
    StepSeconds(0.6);
    const float reached = anim_->LastNormalized();
    EXPECT_NEAR(reached, 0.6f, 0.02f);
    window_->Close();
    // Having reached about 0.6, the close needs about 0.6 s and not the full closeDuration of 1 s.
    // It is still closing after 0.55 s and done by 0.65 s, with the position back at 0.
    StepSeconds(reached - 0.05);
    EXPECT_TRUE(window_->IsClosing());
    StepSeconds(0.1);
    EXPECT_TRUE(window_->IsClosed());
    EXPECT_FLOAT_EQ(anim_->LastNormalized(), 0.0f);
}

TEST_F(WindowAnimAnimatorTest, DeactivatedDuringTheCloseStillReportsIt) {
    engine::Ref<engine::SceneObject> parent = engine::SceneObject::Create("Parent");
    window_->Owner().GetTransform().SetParent(&parent->GetTransform());
    window_->OpenImmediate();
    window_->Close();
    StepSeconds(0.3);
    // No frame follows the deactivation, so the close, only 0.3 s into its 1 s, must complete
    // inside SetActive and jump to its end position. Acting on the parent takes the window out of
    // the active hierarchy without a request to the window itself.
    parent->SetActive(false);
    EXPECT_TRUE(window_->IsClosed());
    EXPECT_FLOAT_EQ(anim_->LastNormalized(), 0.0f);
}

}  // namespace
}  // namespace ui::test

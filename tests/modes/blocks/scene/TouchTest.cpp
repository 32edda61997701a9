// The mode's finger input: taps and swipes by their thresholds and the screen's density, multi-taps,
// the touch before the mouse, the lock, and the order of a press's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "modes/blocks/scene/TouchManager.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Pryne::TouchFinger;
using Pryne::TouchManager;

// A frame of 1/16 s: sums of frames are exact, so a press lasts exactly the threshold.
constexpr double kDt = 0.0625;

// Drives the touch manager frame by frame with injected input and logs its events as text. Each
// event is stored as name, frame and finger, such as "tap1@5#0", so one comparison covers kind,
// order and timing. Input is injected first and Frame is called after it, since the manager looks
// at the input only in its loop.
class TouchTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        engine::Scenes::Register({"Touch", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Touch"));
        Step();
        subscriptions_ = {
            TouchManager::OnTouchDown().Subscribe([this](TouchFinger& f) { Note("down", f); }),
            TouchManager::OnTouchMove().Subscribe([this](TouchFinger& f) { Note("move", f); }),
            TouchManager::OnTouchUp().Subscribe([this](TouchFinger& f) { Note("up", f); }),
            TouchManager::OnTouchTap().Subscribe([this](TouchFinger& f) { Note("tap" + std::to_string(f.tapCount), f); }),
            TouchManager::OnTouchSwipe().Subscribe([this](TouchFinger& f) { Note("swipe", f); }),
        };
    }
    void Note(const std::string& what, const TouchFinger& finger) {
        // A tap's name includes its count, so the prefix "tap" finds a tap of whatever count and
        // "tap2" finds a double one.
        events.push_back(what + "@" + std::to_string(frame_) + "#" + std::to_string(finger.Index()));
    }
    // One frame of the game and one frame of the input library.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The engine steps before the manager's loop, so the loop sees the input of the
            // current frame. The counter goes up between the two, which makes the first frame
            // number 1.
            Step(1, kDt);
            ++frame_;
            TouchManager::InputManagerLoop();
        }
    }
    // A press at (100, 100) held `heldFrames` frames, ending `pixels` to the right, then lifted.
    void Press(int heldFrames, float pixels, int finger = 0) {
        // The press takes one frame for the touch down, then heldFrames frames of even movement:
        // 49 pixels over 4 frames are 12.25 a frame. heldFrames must be at least 1 for the pixels
        // to count.
        engine::InputInjector::TouchDown(finger, {100.0f, 100.0f});
        Frame();
        for (int i = 1; i <= heldFrames; ++i) {
            engine::InputInjector::TouchMove(finger, {100.0f + pixels * static_cast<float>(i) / static_cast<float>(heldFrames), 100.0f});
            Frame();
        }
        engine::InputInjector::TouchUp(finger);
        // Two frames are needed after the lift: the touch's last one, and the one after it, in
        // which the manager raises up.
        Frame(2);
    }
    bool Saw(const std::string& prefix) const {
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::vector<std::string> events;
    std::vector<engine::SubscriptionId> subscriptions_;
    int frame_ = 0;
};

TEST_F(TouchTest, APressEndsAsATapASwipeOrNeitherByItsLengthAndDistance) {
    struct Case {
        int heldFrames;  // of 1/16 s; the touch's last frame counts one more
        float pixels;
        float dpi;
        const char* ends;  // "tap", "swipe" or "none"
    };
    // Seven held frames and the last one make 8/16 = 0.5 s, still a tap; eight make 9/16 s, which
    // is too long for a tap and also for a swipe, however far the finger goes. In time, 49 pixels
    // are a tap and 50 a swipe. At 400 dpi distances are scaled by 0.7071, so 70 pixels count as
    // 49.5 and 71 as 50.2.
    const Case cases[] = {
        {4, 49.0f, 0.0f, "tap"},   {4, 50.0f, 0.0f, "swipe"},  {7, 49.0f, 0.0f, "tap"},  // 0.5 s: a tap
        {8, 10.0f, 0.0f, "none"},  {8, 200.0f, 0.0f, "none"}, {4, 70.0f, 400.0f, "tap"},
        {4, 71.0f, 400.0f, "swipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heldFrames) + " frames, " + std::to_string(c.pixels) + " px");
        engine::Screen::SetDpi(c.dpi);
        // Without clearing, Saw would find the events of earlier cases.
        events.clear();
        Press(c.heldFrames, c.pixels);
        EXPECT_EQ(Saw("tap"), std::string(c.ends) == "tap");
        EXPECT_EQ(Saw("swipe"), std::string(c.ends) == "swipe");
        EXPECT_TRUE(Saw("up"));
        Frame(16);  // taps far apart
    }
    engine::Screen::SetDpi(400.0f);
    EXPECT_NEAR(TouchManager::ScalingFactor(), 0.7071f, 1.0e-4f);
}

TEST_F(TouchTest, APressRaisesDownMovesThenUpAndTapInTheFrameAfterItsLast) {
    engine::InputInjector::TouchDown(0, {100.0f, 100.0f});
    Frame();  // 1: down
    Frame();  // 2: held, not moved
    engine::InputInjector::TouchMove(0, {110.0f, 100.0f});
    Frame();  // 3: moved
    engine::InputInjector::TouchUp(0);
    Frame();  // 4: the touch's last frame (ended)
    Frame();  // 5: up, then the tap
    // The exact list also shows what is absent: no move for the held frame 2, and nothing in frame
    // 4, when the touch ends. Up comes before the tap in the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"down@1#0", "move@3#0", "up@5#0", "tap1@5#0"}));
    // The finger stays listed during the frame that raises its up, so handlers can still look at
    // it, and is set aside one frame later.
    EXPECT_TRUE(TouchManager::Fingers().size() == 1 && TouchManager::Fingers().front()->Up());
    Frame();
    EXPECT_TRUE(TouchManager::Fingers().empty());
    EXPECT_EQ(TouchManager::InactiveFingers().size(), 1u) << "kept for reuse";
}

TEST_F(TouchTest, TapsInARowCountUpWithinTheThreshold) {
    Press(1, 0.0f);
    Frame(4);  // 0.25 s apart
    Press(1, 0.0f);
    EXPECT_TRUE(Saw("tap1"));
    EXPECT_TRUE(Saw("tap2"));
    // The log still holds tap1 and tap2 from the first pair, which would decide the checks below.
    events.clear();
    // The longer pause of 20 frames, 1.25 s, makes the count start again at 1.
    Frame(20);  // a second apart
    Press(1, 0.0f);
    EXPECT_EQ(Saw("tap1"), true);
    EXPECT_EQ(Saw("tap2"), false);
}

TEST_F(TouchTest, ATouchComesBeforeTheMouseAndAMouseOffScreenIsNoFinger) {
    engine::InputInjector::MouseMove({500.0f, 500.0f});
    engine::InputInjector::MouseDown(0);
    // Touch index 3 is chosen to differ from the mouse's finger 0, so the index tells which of the
    // two was taken.
    engine::InputInjector::TouchDown(3, {100.0f, 100.0f});
    Frame();
    ASSERT_EQ(TouchManager::Fingers().size(), 1u);
    EXPECT_EQ(TouchManager::Fingers().front()->Index(), 3);
    engine::InputInjector::TouchUp(3);
    engine::InputInjector::MouseUp(0);
    // Three frames see the touch end, raise its up and retire the finger, so the second half
    // starts with an empty list.
    Frame(3);
    events.clear();
    engine::InputInjector::MouseMove({-10.0f, 300.0f});
    engine::InputInjector::MouseDown(0);
    Frame(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(TouchManager::Fingers().empty());
    // The button went down off screen and is still held. Coming onto the screen is enough to
    // create the finger; no new press is needed.
    engine::InputInjector::MouseMove({300.0f, 300.0f});
    Frame(1);
    ASSERT_EQ(TouchManager::Fingers().size(), 1u) << "the mouse held on the screen is finger 0";
    EXPECT_EQ(TouchManager::Fingers().front()->Index(), 0);
}

TEST_F(TouchTest, WhileLockedNothingChangesAndNoEventIsRaised) {
    engine::InputInjector::TouchDown(0, {100.0f, 100.0f});
    Frame();
    ASSERT_EQ(events.size(), 1u);
    // Locks are counted: two calls to Disable need two to Enable.
    TouchManager::Disable();
    TouchManager::Disable();
    engine::InputInjector::TouchMove(0, {200.0f, 100.0f});
    Frame();
    // The touch moves, ends and disappears entirely while the manager is locked, so it never sees
    // the touch's last frame.
    engine::InputInjector::TouchUp(0);
    Frame(2);
    // One lock remains, so this frame must still raise nothing.
    TouchManager::Enable();
    Frame();
    EXPECT_EQ(events.size(), 1u) << "locked twice, opened once";
    EXPECT_TRUE(TouchManager::Fingers().front()->down) << "the finger's state did not change";
    TouchManager::Enable();
    Frame();
    // In the first open frame the manager finds the finger's touch gone and raises the up that was
    // held back.
    EXPECT_TRUE(Saw("up@" + std::to_string(frame_)));
}

}  // namespace
}  // namespace BreakMode::test

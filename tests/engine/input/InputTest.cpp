// Injected input: applied at the start of the next frame, the same for every reader of that frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Vibration.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// "id:Phase(x,y)+(dx,dy)xTaps" per touch, then "|mouse:held,down,up@(x,y)".
std::string Describe() {
    // The result is one line of text, so a single string comparison covers the touches and the
    // left mouse button together. With no touches the text starts directly at "|mouse:".
    std::ostringstream out;
    for (const Touch& t : Input::Touches()) {
        out << t.fingerId << ':' << ToString(t.phase) << '(' << t.position.x << ',' << t.position.y << ")+("
            << t.deltaPosition.x << ',' << t.deltaPosition.y << ")x" << t.tapCount << ' ';
    }
    // Booleans print as 1 or 0 here, so "110" means held and pressed this frame, "100" still held,
    // and "001" released this frame.
    out << "|mouse:" << Input::GetMouseButton(0) << Input::GetMouseButtonDown(0) << Input::GetMouseButtonUp(0)
        << '@' << Input::MousePosition().x << ',' << Input::MousePosition().y;
    return out.str();
}

// Records what every phase of a frame sees.
class Reader : public Component {
public:
    std::vector<std::string> seen;

protected:
    void OnFixedStep() override { seen.push_back("fixed " + Describe()); }
    void OnUpdate() override { seen.push_back("update " + Describe()); }
    void OnLateUpdate() override { seen.push_back("late " + Describe()); }
};

struct FrameScript {
    std::function<void()> inject;
    std::string expected;
};

class InputTest : public EngineTest {
protected:
    // The injection comes before the step because queued input takes effect at the start of a
    // frame. Describe then runs after the frame has finished, so the state of a frame has to stay
    // readable until the next step.
    void Run(const std::vector<FrameScript>& frames) {
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i].inject();
            Step();
            EXPECT_EQ(Describe(), frames[i].expected) << "frame " << i;
        }
    }
};

TEST_F(InputTest, EveryReaderOfAFrameSeesTheSameState) {
    Ref<SceneObject> object = SceneObject::Create("Reader");
    Ref<Reader> reader = object->AddComponent<Reader>();
    InputInjector::TouchDown(0, {10, 20});
    Step();
    InputInjector::TouchMove(0, {15, 20});
    Step();
    ASSERT_EQ(reader->seen.size(), 6u) << "one fixed step, one update, one late update per frame";
    for (size_t i = 0; i < reader->seen.size(); ++i) {
        // Six entries come from two frames, so entries 0 to 2 must show the press and entries 3 to
        // 5 the move.
        const std::string& entry = reader->seen[i];
        // Cuts off the phase name up to the first space, leaving text that must be equal for the
        // fixed, update and late readers.
        const std::string state = entry.substr(entry.find(' ') + 1);
        const std::string expected = i < reader->seen.size() / 2 ? "0:Began(10,20)+(0,0)x1 |mouse:110@10,20"
                                                                 : "0:Moved(15,20)+(5,0)x1 |mouse:100@15,20";
        EXPECT_EQ(state, expected) << entry;
    }
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    // The simulated mouse follows finger 7 while it is reported. The frame after it ends, the
    // mouse jumps to finger 2 as held ("100"), without a new press.
    Run({
        {[] {
             InputInjector::TouchDown(7, {100, 100});
         },
         "7:Began(100,100)+(0,0)x1 |mouse:110@100,100"},
        {[] {}, "7:Stationary(100,100)+(0,0)x1 |mouse:100@100,100"},
        {[] {
             InputInjector::TouchMove(7, {120, 90});
             // The delta is measured from the previous frame's position, not from the previous
             // move: 130 - 100 = 30 and 80 - 100 = -20.
             InputInjector::TouchMove(7, {130, 80});  // moves of one frame add up
             InputInjector::TouchDown(2, {500, 500});
         },
         "7:Moved(130,80)+(30,-20)x1 2:Began(500,500)+(0,0)x1 |mouse:100@130,80"},
        {[] { InputInjector::TouchUp(7); },
         "7:Ended(130,80)+(0,0)x1 2:Stationary(500,500)+(0,0)x1 |mouse:001@130,80"},
        {[] {}, "2:Stationary(500,500)+(0,0)x1 |mouse:100@500,500"},
        {[] { InputInjector::TouchCancel(2); }, "2:Canceled(500,500)+(0,0)x1 |mouse:001@500,500"},
        {[] {}, "|mouse:000@500,500"},
    });
}

TEST_F(InputTest, APressAndReleaseQueuedTogetherSpreadOverTwoFrames) {
    // A finger shows one phase per frame, so three queued events need three frames and the empty
    // injections just let the queue drain. The second press is close in time and place, hence x2.
    Run({
        {[] {
             InputInjector::TouchDown(0, {1, 1});
             InputInjector::TouchUp(0);
             InputInjector::TouchDown(0, {2, 2});  // a second tap of the same finger, queued too
         },
         "0:Began(1,1)+(0,0)x1 |mouse:110@1,1"},
        {[] {}, "0:Ended(1,1)+(0,0)x1 |mouse:001@1,1"},
        {[] {}, "0:Began(2,2)+(0,0)x2 |mouse:110@2,2"},
        {[] { InputInjector::TouchUp(0); }, "0:Ended(2,2)+(0,0)x2 |mouse:001@2,2"},
        {[] {}, "|mouse:000@2,2"},
    });

    // Keys follow the same rule: the press shows in the first frame, the release in the second,
    // and the third reports neither.
    InputInjector::KeyDown(KeyCode::Alpha1);
    InputInjector::KeyUp(KeyCode::Alpha1);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha1));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha1));
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha1));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Alpha1));
}

TEST_F(InputTest, TapCountNeedsAQuickNearbyPress) {
    // The count is read while the finger is still down. The release is applied in the first of the
    // following steps, so frames must be at least 1 to keep it out of the next tap's frame.
    const auto tap = [this](Vector2 at, int frames) {
        InputInjector::TouchDown(0, at);
        Step();
        const int count = Input::GetTouch(0).tapCount;
        InputInjector::TouchUp(0);
        Step(frames);
        return count;
    };
    EXPECT_EQ(tap({100, 100}, 1), 1);
    EXPECT_EQ(tap({110, 100}, 1), 2);
    // The long pause comes after this tap's count was read, so it still gives 3; the pause resets
    // the tap that follows.
    EXPECT_EQ(tap({110, 100}, 30), 3);  // released, then 0.6 s pass
    EXPECT_EQ(tap({110, 100}, 1), 1) << "too late";
    // The previous tap was one frame ago, so time is not the reason for the reset here; the
    // distance of 190 is.
    EXPECT_EQ(tap({300, 100}, 1), 1) << "too far";
}

TEST_F(InputTest, MultiTouchOffReportsOneFinger) {
    Input::SetMultiTouchEnabled(false);
    Run({
        {[] {
             // Unlike two events of one finger, presses of different fingers are applied in the
             // same frame, and the first one takes the single reported place.
             InputInjector::TouchDown(0, {1, 1});
             InputInjector::TouchDown(1, {2, 2});
         },
         "0:Began(1,1)+(0,0)x1 |mouse:110@1,1"},
        {[] { InputInjector::TouchUp(0); }, "0:Ended(1,1)+(0,0)x1 |mouse:001@1,1"},
        {[] {}, "|mouse:000@1,1"},  // finger 1 stays hidden until lifted
        {[] {
             InputInjector::TouchUp(1);
             InputInjector::TouchDown(2, {300, 300});
         },
         "2:Began(300,300)+(0,0)x1 |mouse:110@300,300"},
    });
}

TEST_F(InputTest, MouseIsSimulatedFromTouchesOnlyWhenAsked) {
    InputInjector::MouseMove({50, 60});
    InputInjector::MouseDown(1);
    Step();
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_FALSE(Input::IsMouseSimulated());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));

    // With simulation off, the touch leaves button 0 and the position alone. Button 1 is still
    // held because no release was queued for it.
    Input::SetSimulateMouseWithTouches(false);
    InputInjector::TouchDown(0, {5, 5});
    InputInjector::MouseScroll({0, 2});
    InputInjector::MouseScroll({0, 1});
    Step();
    EXPECT_FALSE(Input::IsMouseSimulated());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    Step();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0)) << "per frame";
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read false";
}

TEST_F(InputTest, InputQueuedDuringAFrameWaitsForTheNextAndMisuseIsDropped) {
    struct Injector : Component {
        void OnUpdate() override {
            // The guard stops a second press: in the next frame the touch is applied before
            // OnUpdate runs, so the count is already 1.
            if (Input::TouchCount() == 0) InputInjector::TouchDown(4, {9, 9});
        }
    };
    Ref<SceneObject> object = SceneObject::Create("Injector");
    Ref<Injector> injector = object->AddComponent<Injector>();
    Step();
    EXPECT_EQ(Input::TouchCount(), 0) << "queued in Update, not applied in the same frame";
    EXPECT_EQ(InputInjector::QueuedCount(), 1u);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    injector->SetEnabled(false);

    // The capture has to exist before the two bad events are queued, so that it counts a warning
    // whether it is logged on queuing or in the step. Finger 9 is not down and finger 4 already
    // is.
    LogCapture log;
    InputInjector::TouchMove(9, {1, 1});
    InputInjector::TouchDown(4, {1, 1});
    Step();
    EXPECT_EQ(log.CountKind(LogKind::Warning), 2u) << log.Dump();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(9, 9));
    EXPECT_EQ(InputInjector::QueuedCount(), 0u);
}

TEST_F(InputTest, SensorsAndVibrationAreRecorded) {
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
    InputInjector::SetAcceleration({0.2f, -0.9f, 0.1f});
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0)) << "from the next frame";
    Step();
    EXPECT_EQ(Input::Acceleration(), Vector3(0.2f, -0.9f, 0.1f));

    // Vibration calls are counted at once, with no step between call and check, unlike the
    // injected acceleration above.
    EXPECT_EQ(Vibration::Count(), 0);
    Vibration::Vibrate();
    Vibration::Vibrate({0, 50, 100, 50});
    EXPECT_EQ(Vibration::Count(), 2);
    EXPECT_EQ(Vibration::LastPattern(), (std::vector<int>{0, 50, 100, 50}));
}

}  // namespace
}  // namespace engine::test

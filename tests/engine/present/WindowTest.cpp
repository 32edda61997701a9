// The window's events as the engine sees them, over SDL's display-less video driver: the mouse as one
// touch, Escape as the back key, closing as the app's quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/present/Presenter.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Pushes synthetic SDL events into the queue, lets the presenter translate them, and reads the
// outcome through Input, Screen and App. The fixture opens a 120 by 240 window for each test and
// closes it afterwards. Most tests follow one path: queue events with Mouse or Key, call Pump,
// then look at the state of the frame that has just run. The quit test calls PumpEvents without a
// step, since closing must act during the pump itself.
class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The hint has to be set before OpenWindow, because SDL chooses its video driver when the
        // video subsystem starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        WindowSettings settings;
        settings.width = 120;
        settings.height = 240;
        settings.inStepWithDisplay = false;  // no waiting on the wall clock
        ASSERT_TRUE(Presenter::OpenWindow(settings));
    }
    void TearDown() override {
        // Teardown mirrors SetUp in reverse: the window goes first, then the driver hint, then the
        // engine underneath.
        Presenter::Stop();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EngineTest::TearDown();
    }

    // SDL keeps motion and button data in different members of the event union, so the helper
    // fills the one that matches the type.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // The order matters: events are translated first, so that the step which follows runs with the
    // new input.
    void Pump() {
        Presenter::PumpEvents();
        Step();
    }
};

TEST_F(WindowTest, TheWindowIsTheScreen) {
    EXPECT_TRUE(Presenter::HasWindow());
    EXPECT_EQ(Screen::Width(), 120);
    EXPECT_EQ(Screen::Height(), 240);
}

TEST_F(WindowTest, PressDragAndReleaseOfTheMouseAreOneTouch) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Pump();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Window rows run down from the top; screen pixels up from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10.5f, 240.0f - 20.5f}));

    Mouse(SDL_MOUSEMOTION, 60, 20);
    Pump();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position.x, 60.5f);

    Mouse(SDL_MOUSEBUTTONUP, 70, 30);
    Pump();
    // A released touch stays visible for one frame with phase Ended and is gone after the next
    // pump.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{70.5f, 240.0f - 30.5f}));
    Pump();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Moving without a press is no touch.
    Mouse(SDL_MOUSEMOTION, 50, 50);
    // The helper sets the left-button mask on every motion event, so what is absent here is the
    // button-down event.
    Pump();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowTest, TouchScreenFingersAreTouchesBesideTheMouse) {
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;  // the window's width and height are 1
        event.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    Pump();
    ASSERT_EQ(Input::TouchCount(), 2);
    ASSERT_NE(Input::FindTouch(1), nullptr);  // the mouse holds finger 0
    // Finger coordinates are fractions of the window: 0.5 * 120 = 60 across, and (1 - 0.25) * 240
    // = 180 up from the bottom. No half pixel is added, unlike for the mouse.
    EXPECT_EQ(Input::FindTouch(1)->position, (Vector2{60.0f, 180.0f}));

    finger(SDL_FINGERMOTION, 7001, 0.75f, 0.25f);
    Pump();
    EXPECT_EQ(Input::FindTouch(1)->position, (Vector2{90.0f, 180.0f}));
    finger(SDL_FINGERUP, 7001, 0.75f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);
    Pump();
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
    // The lift carries its own position, so y moves to (1 - 0.5) * 240 = 120 although no motion
    // event reported it.
    EXPECT_EQ(Input::FindTouch(1)->position, (Vector2{90.0f, 120.0f}));
    Pump();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowTest, EscapeIsTheBackKey) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Pump();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Key(SDL_KEYDOWN, SDL_SCANCODE_3);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
}

TEST_F(WindowTest, ClosingTheWindowQuitsTheAppWithItsQuitHooks) {
    (void)SceneObject::Create("Saver")->AddComponent<Recorder>("saver");
    Step();
    bool quitSignalled = false;
    const SubscriptionId quit = App::SubscribeQuit([&] { quitSignalled = true; });
    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    Presenter::PumpEvents();
    EXPECT_FALSE(App::IsPlaying());
    EXPECT_TRUE(quitSignalled);
    const std::vector<std::string> hooks = HooksOf("saver");
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "Quit"), hooks.end());
    // The handler captures a local by reference, so it must be unsubscribed before the test
    // returns.
    App::Unsubscribe(quit);
}

}  // namespace
}  // namespace engine::test

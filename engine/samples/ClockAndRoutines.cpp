// Sample: the frame clock and routines. A blinker toggles every 0.25 scaled seconds while a real-time
// countdown ignores the time scale; at time scale 0 only the countdown goes on.
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/samples/SampleCheck.h"

using namespace engine;

class Blinker : public Component {
public:
    int blinks = 0;
    int countdown = 3;

protected:
    void OnStart() override {
        (void)StartRoutine(Blink(), "Blink");
        (void)StartRoutine(Countdown(), "Countdown");
    }

private:
    Routine Blink() {
        static const WaitSeconds kHalfBeat{0.25f};  // one shared wait object is fine
        for (;;) {
            co_await kHalfBeat;
            ++blinks;
        }
    }
    Routine Countdown() {
        while (countdown > 0) {
            co_await WaitRealSeconds{0.5f};
            --countdown;
            Log::Info("countdown " + std::to_string(countdown) + " at frame " +
                      std::to_string(Time::FrameCount()));
        }
    }
};

int main() {
    Engine::Reset();  // manual clock
    Engine& engine = Engine::Instance();
    Ref<Blinker> blinker = SceneObject::Create("Blinker")->AddComponent<Blinker>();

    engine.StepFrames(50, 0.02);  // 1 s
    samples::Check(blinker->blinks == 3, "three blinks in the first second (started at 0.02 s)");
    Time::SetScale(0.0f);
    engine.StepFrames(30, 0.02);  // 0.6 s frozen
    samples::Check(blinker->blinks == 3, "no blink while the time scale is 0");
    samples::Check(blinker->countdown == 0, "the real-time countdown ran regardless");
    samples::Check(Time::UnscaledNow() > Time::Now(), "unscaled time moved on, scaled time did not");
    Engine::Shutdown();
    return samples::ExitCode();
}

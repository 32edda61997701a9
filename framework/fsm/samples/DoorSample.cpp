// Sample: a door run by a state-machine graph. "closed" -> "open" trigger -> "opening" (the door swings
// while the state updates, then fires "finished") -> "open" -> "close" trigger -> "closing" -> "closed".
// The door owns its graph, registers it with FsmCenter for the update phase and starts it on its first
// frame, as the game's controllers do.
#include <cstdio>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/samples/SampleCheck.h"
#include "framework/fsm/ActionState.h"
#include "framework/fsm/FsmCenter.h"
#include "framework/fsm/FsmGraph.h"

using namespace engine;
using namespace Nimbo::FsmSystem;

class Door : public Component {
public:
    static constexpr float kSwingSeconds = 0.1f;

    float openness = 0.0f;  // 0 closed, 1 open
    std::string log;

    void Open() { graph_.SetTrigger("open"); }
    void Close() { graph_.SetTrigger("close"); }
    std::string StateName() const { return graph_.CurrentStateName().value_or("-"); }

protected:
    void OnCreate() override {
        graph_.ClearGraph();
        FsmCenter::RegisterFsmGraph(*this, graph_, true, false, false, false);
        graph_.AddNormalState<ActionState>("closed", 0, 0)->RegisterOnStateEnter([this] { Note("closed"); });
        graph_.AddNormalState<ActionState>("opening", 200, 0)
            ->RegisterOnStateEnter([this] { Note("opening"); })
            .RegisterOnStateUpdate([this] { Swing(+1.0f); });
        graph_.AddNormalState<ActionState>("open", 400, 0)->RegisterOnStateEnter([this] { Note("open"); });
        graph_.AddNormalState<ActionState>("closing", 200, 200)
            ->RegisterOnStateEnter([this] { Note("closing"); })
            .RegisterOnStateUpdate([this] { Swing(-1.0f); });
        graph_.AddTransition("closed", "open", "opening");
        graph_.AddTransition("opening", Transition::kFinishedName, "open");
        graph_.AddTransition("open", "close", "closing");
        graph_.AddTransition("closing", Transition::kFinishedName, "closed");
        graph_.SetEntryState("closed");
    }
    void OnStart() override { graph_.StartGraph(); }
    void OnDestroy() override {
        FsmCenter::UnRegisterFsmGraph(*this);
        graph_.StopGraph();
    }

private:
    void Note(const char* state) {
        log += std::string(log.empty() ? "" : " ") + state + "@" + std::to_string(Time::FrameCount());
    }
    void Swing(float direction) {
        constexpr float kEpsilon = 1e-4f;  // frame deltas of 0.02 s do not add up exactly in floats
        openness += direction * Time::Delta() / kSwingSeconds;
        if (openness >= 1.0f - kEpsilon || openness <= kEpsilon) {
            openness = openness >= 0.5f ? 1.0f : 0.0f;
            graph_.SetTriggerFinished();
        }
    }

    FsmGraph graph_;
};

int main() {
    Engine::Reset();  // manual clock
    const LogSubscription sink = Log::AttachStderrSink();
    Ref<Door> door;
    Scenes::Register(
        {"DoorDemo", 0, [&door](Scene) { door = SceneObject::Create("Door")->AddComponent<Door>(); }});
    Scenes::Load("DoorDemo");  // also runs the load-time hooks: "Fsm Center" exists from here on
    Engine& engine = Engine::Instance();

    engine.Step(0.02);  // frame 1: the door starts closed
    samples::Check(door->StateName() == "closed", "the door starts closed");
    door->Open();                // between frames 1 and 2: enters "opening" at once
    engine.StepFrames(5, 0.02);  // frames 2..6: 5 updates of 0.02 s swing it fully open
    samples::Check(door->StateName() == "open" && door->openness == 1.0f,
                   "five frames later the door is open");
    door->Close();
    door->Close();  // "close" names no transition of "closing": logged, nothing happens
    engine.StepFrames(5, 0.02);
    samples::Check(door->StateName() == "closed" && door->openness == 0.0f,
                   "and five frames later closed again");

    std::printf("%s\n", door->log.c_str());
    samples::Check(door->log == "closed@1 opening@1 open@6 closing@6 closed@11",
                   "hooks ran in the frames expected");
    Log::Unsubscribe(sink);
    Engine::Shutdown();
    return samples::ExitCode();
}

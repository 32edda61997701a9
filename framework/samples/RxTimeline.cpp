// Sample: a boot-like timeline on the dispatcher awaiting wait tokens. It waits five frames, a loading
// window that opens after 0.5 s of unscaled time, an answer computed on a worker thread, the next emission
// of a "ready" stream, and a fetch that never answers (given up after 1 s through a time-out callback). The
// timeline runs on NimboRx's persistent object, so it survives the scene switch in the middle.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/samples/SampleCheck.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/Subject.h"
#include "framework/rx/SubscribeExtension.h"
#include "framework/rx/WaitToken.h"
#include "runtime/Task.h"

using namespace Nimbo::RxSystem;
using engine::samples::Check;

namespace {

struct Boot {
    std::shared_ptr<Subject<>> ready = std::make_shared<Subject<>>();
    std::shared_ptr<WaitToken<std::string>> answer;
    bool fetchTimedOut = false;
    bool done = false;
};

void Say(const std::string& what) {
    std::printf("frame %3d  t=%.2f  %s\n", engine::Time::FrameCount(), engine::Time::UnscaledNow(),
                what.c_str());
}

engine::Routine Timeline(Boot& boot) {
    Say("timeline starts");
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
    Say("waited 5 frames");

    auto window = std::make_shared<WaitToken<>>();
    NimboRx::RunActionDelayUnscaledTime([window] { window->SetResult(); }, 0.5f);
    co_await window;
    Say("loading window open");

    boot.answer = std::make_shared<WaitToken<std::string>>();
    (void)runtime::Task<>::Run([answer = boot.answer] { answer->SetResult("42 from a worker"); });
    co_await boot.answer;
    Say("worker answered: " + boot.answer->Result());

    engine::Scenes::Load("Game");  // at this frame's boundary; the timeline lives on
    co_await SubscribeExtension::WaitEmit(boot.ready);
    Say("ready stream emitted");

    auto fetch = std::make_shared<WaitToken<bool>>();
    fetch->OnFinishTimeOutUnscaledTime(
        [&boot](const auto& token) {
            boot.fetchTimedOut = !token->IsFinished();
            Say(boot.fetchTimedOut ? "fetch timed out" : "fetch done");
        },
        1.0f);
    co_await engine::WaitRealSeconds{1.1f};
    boot.done = true;
    Say("timeline done");
}

// Emits the ready stream two frames after the game scene starts.
class GameStarter final : public engine::Component {
public:
    explicit GameStarter(std::shared_ptr<Subject<>> ready) : ready_(std::move(ready)) {}

protected:
    void OnUpdate() override {
        if (++frames_ == 2) ready_->Emit();
    }

private:
    std::shared_ptr<Subject<>> ready_;
    int frames_ = 0;
};

}  // namespace

int main() {
    engine::Engine::Reset();
    engine::Engine& engine = engine::Engine::Instance();
    Boot boot;
    engine::Scenes::Register({"Boot", 0, [](engine::Scene) { (void)engine::SceneObject::Create("Splash"); }});
    engine::Scenes::Register({"Game", 1, [&boot](engine::Scene) {
                                  (void)engine::SceneObject::Create("Game")->AddComponent<GameStarter>(
                                      boot.ready);
                              }});
    engine::Scenes::Load("Boot");  // the load-time hook creates the dispatcher
    Check(NimboRx::IsMainThread(), "the dispatcher recorded the main thread at load time");
    Check(!NimboRx::RunRoutine(Timeline(boot)).IsNull(), "the timeline runs on the dispatcher");

    for (int frame = 0; frame < 600 && !boot.done; ++frame) {
        // The worker's answer arrives on its own time: wait for it rather than spin frames.
        if (boot.answer && !boot.answer->IsFinished())
            (void)boot.answer->WaitTask().WaitFor(std::chrono::seconds(30));
        engine.Step(1.0 / 60.0);
    }
    Check(boot.done, "the timeline reached its end");
    Check(boot.fetchTimedOut, "the silent fetch was given up by its time-out");
    Check(engine::SceneObject::Find("Game").IsAlive(), "the game scene was loaded in between");
    engine::Engine::Shutdown();
    return engine::samples::ExitCode();
}

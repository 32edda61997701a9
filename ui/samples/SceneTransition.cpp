// Sample: the default scene transitioner takes the game from a home scene to a play scene behind its
// loading window: the bar fills before the play scene starts, the window stays up its minimum second and
// closes; the transitioner survives the change. A request for a scene that does not exist is reported
// and leaves the screen as it was.
//
//   ui_sample_scene_transition [--screenshot FILE] [--size WxH]
// draws the loading window offscreen to FILE (PNG) while the bar fills.
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/EventSystem.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/samples/SampleArgs.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/window/Window.h"

using namespace engine;
using Nimbo::SceneTransitionerSystem::SceneTransitioner;

namespace {

void BuildHome(Scene) {
    (void)EventSystem::Create();
    Ref<Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Home Canvas", 0);
    if (Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load("UI/Layouts/Samples/Sample Panel"))
        (void)Nimbo::UI::LayoutBuilder::Build(*layout, canvas->GetRectTransform());
}

void Frames(Engine& engine, int frames) {
    engine.StepFrames(frames, 1.0 / 60.0);
}

}  // namespace

int main(int argc, char** argv) {
    ui::samples::Args args;
    if (!ui::samples::ParseArgs(argc, argv, args)) return 2;
    ui::samples::StartEngine(args);
    Engine& engine = Engine::Instance();
    Scenes::Register({"Home", 0, &BuildHome});
    Scenes::Register({"Play", 1, [](Scene) { (void)SceneObject::Create("Board"); }});
    Scenes::Load("Home");
    Frames(engine, 2);

    SceneTransitioner* transitioner = SceneTransitioner::Default();
    samples::Check(transitioner != nullptr, "the default transitioner is made from its settings");
    if (transitioner == nullptr) return samples::ExitCode();
    const Ref<SceneTransitioner> keep(transitioner);
    std::string events;
    transitioner->instanceEvent.onLoadStart.AddListener([&](const std::string& s) { events += "start " + s + "; "; });
    transitioner->instanceEvent.onLoadDone.AddListener([&](const std::string& s) { events += "done " + s + "; "; });
    transitioner->instanceEvent.onTransitionEnd.AddListener([&](const std::string& s) { events += "end " + s; });

    transitioner->LoadSceneAsync("Play");
    Frames(engine, 40);  // the window's fade, then the bar half way
    samples::Check(Scenes::Active().Name() == "Home", "the play scene waits for the bar to fill");
    if (!args.screenshot.empty()) (void)ui::samples::SaveScreenshot(args.screenshot, "the loading window is drawn");
    Frames(engine, 40);
    samples::Check(Scenes::Active().Name() == "Play", "the play scene starts once the bar is full");
    Frames(engine, 90);
    samples::Check(keep != nullptr && keep->Window()->IsClosed(), "the window closes after its minimum second");
    samples::Check(events == "start Play; done Play; end Play", "the transitioner's events come in order");
    std::printf("events: %s\n", events.c_str());

    keep->LoadSceneAsync("Nowhere");
    Frames(engine, 60);
    samples::Check(keep->Window()->IsClosed() && Scenes::Active().Name() == "Play",
                   "a scene that does not exist is reported and the screen stays as it was");
    Engine::Shutdown();
    return samples::ExitCode();
}

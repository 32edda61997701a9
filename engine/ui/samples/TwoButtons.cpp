// Sample: a canvas with two buttons, pressed by injected touches. The event system routes each finger's
// press and release to the button under it; a press that slides off its button clicks nothing.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

int main() {
    Engine::Reset();
    Engine& engine = Engine::Instance();
    Screen::SetSize(1080, 1920);
    EventSystem::Create();

    CanvasDef def;
    def.scaleWithScreen = true;
    def.referenceResolution = {540, 960};  // canvas units are two pixels each on this screen
    Ref<Canvas> canvas = UiBuilder::CreateCanvas(def);
    RectTransform& root = canvas->GetRectTransform();

    int plays = 0;
    int quits = 0;
    Ref<Button> play = UiBuilder::CreateButton(
        "Play", root, RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-120, 0}, {200, 80}});
    Ref<Button> quit = UiBuilder::CreateButton(
        "Quit", root, RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 0}, {200, 80}});
    (void)UiBuilder::CreateText("Label", *play->GetComponent<RectTransform>(), "<b>Play</b>");
    play->OnClick().AddListener([&plays] { ++plays; });
    quit->OnClick().AddListener([&quits] { ++quits; });

    // Play sits at canvas x -120 = screen x 540 - 240 = 300; Quit at 780.
    InputInjector::TouchDown(0, {300, 960});
    engine.Step(0.02);
    InputInjector::TouchUp(0);
    engine.Step(0.02);
    samples::Check(plays == 1 && quits == 0, "a tap on Play clicks Play once");

    InputInjector::TouchDown(1, {780, 960});
    InputInjector::TouchDown(2, {300, 960});
    engine.Step(0.02);
    InputInjector::TouchUp(1);
    InputInjector::TouchUp(2);
    engine.Step(0.02);
    samples::Check(plays == 2 && quits == 1, "two fingers click both buttons");

    InputInjector::TouchDown(0, {780, 960});
    engine.Step(0.02);
    InputInjector::TouchMove(0, {780, 1400});
    engine.Step(0.02);
    InputInjector::TouchUp(0);
    engine.Step(0.02);
    samples::Check(quits == 1, "a press released off its button clicks nothing");

    std::printf("plays %d, quits %d\n", plays, quits);
    Engine::Shutdown();
    return samples::ExitCode();
}

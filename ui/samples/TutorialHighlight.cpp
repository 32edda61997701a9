// Sample: a one-time tutorial step on a home screen. The step blocks input for half a second, then
// highlights the play button over a dimmed screen while a hand points at it; the player's tap on the
// highlighted copy presses the real button, and the step is stored as done. A second run of the step
// finds it done and shows nothing.
//
//   ui_sample_tutorial_highlight [--screenshot FILE] [--size WxH]
// draws the highlighted screen offscreen to FILE (PNG) on the way.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/samples/SampleArgs.h"
#include "ui/tutorial/TutorialDI.h"
#include "ui/tutorial/TutorialHighlighter.h"
#include "ui/tutorial/TutorialMotor_HighlightButtonSimple.h"
#include "ui/tutorial/TutorialPointer.h"

using namespace engine;
using Nimbo::SaveGameSystem::SaveGame;
using Nimbo::TutorialSystem::TutorialDI;
using Nimbo::TutorialSystem::TutorialHighlighter;
using Nimbo::TutorialSystem::TutorialMotor_HighlightButtonSimple;
using Nimbo::TutorialSystem::TutorialPointer;
using Nimbo::TutorialSystem::TutorialPointerObject;
using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::UiLayout;

namespace {

int presses = 0;
Ref<Button> play;
Ref<TutorialMotor_HighlightButtonSimple> step;

// The home screen's step: the ready-made highlight, plus a hand on the button while it runs.
class PlayButtonStep final : public Component {
protected:
    void OnUpdate() override {
        const bool running = step != nullptr && step->IsStarted() && !step->IsNotifiedCompleted();
        const bool highlighted = running && TutorialHighlighter::Instance()->IsBusy();
        if (highlighted && hand_ == nullptr && play != nullptr)
            hand_ = TutorialPointer::Instance()->Point_AutoOffsetX(play->Owner(), 60.0f, 60.0f);
        if (!running && hand_ != nullptr) hand_->DestroySelf();
    }

private:
    Ref<TutorialPointerObject> hand_;
};

void BuildScene(Scene) {
    (void)EventSystem::Create();
    Ref<Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Home Canvas", 0);
    Ref<UiLayout> layout = UiLayout::Load("UI/Layouts/Samples/Sample Tutorial Home");
    if (layout == nullptr) return;
    Ref<RectTransform> home = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    play = LayoutBuilder::Find<Button>(home->Owner(), "BtnPlay");
    play->OnClick().AddListener([] { ++presses; });

    (void)TutorialHighlighter::Create();
    (void)TutorialPointer::Create();
    Ref<SceneObject> object = SceneObject::Create("Tutorial Play");
    step = object->AddComponent<TutorialMotor_HighlightButtonSimple>();
    step->category = "sample";
    step->tutorialId = "play_button";
    step->button = play;
    step->delay = 0.5f;
    (void)object->AddComponent<PlayButtonStep>();
}

void Frames(Engine& engine, int frames) {
    engine.StepFrames(frames, 1.0 / 60.0);
}

void Tap(Engine& engine, Vector2 at) {
    InputInjector::TouchDown(0, at);
    Frames(engine, 1);
    InputInjector::TouchUp(0);
    Frames(engine, 1);
}

// The play button's centre on the screen.
Vector2 PlayPoint() {
    return play->GetComponent<RectTransform>()->GetTransform().Position().XY();
}

}  // namespace

int main(int argc, char** argv) {
    ui::samples::Args args;
    if (!ui::samples::ParseArgs(argc, argv, args)) return 2;
    EngineConfig config;
    config.dataPath = ui::samples::FreshDataPath("tutorial");
    ui::samples::StartEngine(args, config);
    Engine& engine = Engine::Instance();
    Scenes::Register({"Home", 0, &BuildScene});
    Scenes::Load("Home");
    Frames(engine, 2);

    step->StartMotor();
    Frames(engine, 1);
    samples::Check(TutorialHighlighter::Instance()->IsBlockingUserAction(), "the step blocks input while it waits");
    Tap(engine, PlayPoint());
    samples::Check(presses == 0, "a tap on the play button during the wait does nothing");

    Frames(engine, 45);  // the half second's wait, the dimming's fade-in, the hand
    samples::Check(TutorialHighlighter::Instance()->IsBusy(), "the play button is highlighted after the wait");
    samples::Check(TutorialPointer::Instance()->listPointer.size() == 1, "a hand points at it");
    if (!args.screenshot.empty()) (void)ui::samples::SaveScreenshot(args.screenshot, "the highlighted screen is drawn");

    Tap(engine, PlayPoint());
    Frames(engine, 30);
    samples::Check(presses == 1, "a tap on the highlighted copy presses the real button");
    samples::Check(TutorialDI::IsTutorialCompleted("sample", "play_button"), "the step is stored as done");
    samples::Check(!TutorialHighlighter::Instance()->IsBusy() && !TutorialHighlighter::Instance()->IsBlockingUserAction(),
                   "the highlight and the block are gone");
    samples::Check(TutorialPointer::Instance()->listPointer.empty(), "the hand is gone");

    // The step's object goes; a new one for the same step finds it done, turns itself off and shows
    // nothing.
    Destroy(&step->Owner());
    Frames(engine, 1);
    Ref<SceneObject> again = SceneObject::Create("Tutorial Play Again");
    again->SetActive(false);
    Ref<TutorialMotor_HighlightButtonSimple> second = again->AddComponent<TutorialMotor_HighlightButtonSimple>();
    second->category = "sample";
    second->tutorialId = "play_button";
    again->SetActive(true);
    samples::Check(!again->ActiveSelf() && !second->IsValid(), "a done step does not run again");

    SaveGame::Logout(SaveGame::DefaultDatabaseId());
    Engine::Shutdown();
    std::filesystem::remove_all(config.dataPath);
    return samples::ExitCode();
}

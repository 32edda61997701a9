// Sample: three toasts shown one after the other over a screen. Each new one appears at the toast place
// and the older ones slide up; each closes by itself after its time, and the toast layer hides when the
// last one has gone.
//
//   ui_sample_toasts [--screenshot FILE] [--size WxH]
// draws the three stacked toasts offscreen to FILE (PNG).
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/samples/SampleArgs.h"
#include "ui/toast/ToastMultiple.h"

using namespace engine;
using Nimbo::ToastSystem::ToastMultiple;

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
    Scenes::Load("Home");
    Frames(engine, 2);

    ToastMultiple::Show("Unlock at level 5");
    Frames(engine, 10);
    ToastMultiple::Show("Reach level 3");
    Frames(engine, 10);
    ToastMultiple::Show("Ads not available now, please try again later");
    Frames(engine, 30);
    ToastMultiple* toasts = ToastMultiple::Instance();
    samples::Check(toasts != nullptr && toasts->Showing().size() == 3, "three toasts are up");
    if (toasts == nullptr) return samples::ExitCode();
    const float newest = toasts->Showing()[2]->AnchoredPosition().y;
    const float oldest = toasts->Showing()[0]->AnchoredPosition().y;
    samples::Check(oldest > newest, "the oldest toast sits highest");
    std::printf("toast heights: %.0f %.0f %.0f\n", oldest, toasts->Showing()[1]->AnchoredPosition().y, newest);
    if (!args.screenshot.empty()) (void)ui::samples::SaveScreenshot(args.screenshot, "the toasts are drawn");
    Frames(engine, 180);
    samples::Check(toasts->Showing().empty() && !toasts->m_canvas->Owner().ActiveSelf(),
                   "the toasts close by themselves and the layer hides");
    Engine::Shutdown();
    return samples::ExitCode();
}

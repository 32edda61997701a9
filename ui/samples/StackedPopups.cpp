// Sample: two popups stacked over a panel, all three built from layouts under resources/UI/Layouts/Samples.
// The panel's button opens the first popup, the first popup's button the second; the back key then closes
// the top window twice. The log shows each window's events in order and the canvas sorting orders the
// "Popup" layer gives them (55, then 56 above it); while a popup is up, its dimmer takes the touches meant
// for the panel below.
//
//   ui_sample_stacked_popups [--screenshot FILE] [--size WxH]
// draws the screen with both popups up offscreen to FILE (PNG) on the way.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/samples/SampleArgs.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

using namespace engine;
using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::UiLayout;
using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowEventData;
using Nimbo::WindowSystem::WindowManager;
using Nimbo::WindowSystem::WindowTemplates;

namespace {

std::string events;

void Note(const std::string& what) {
    std::printf("  event %s\n", what.c_str());
    if (!events.empty()) events += " ";
    events += what;
}

// The phone's back key: closes the open window drawn on top.
class BackKeyCloser final : public Component {
protected:
    void OnUpdate() override {
        if (!Input::GetKeyDown(KeyCode::Escape)) return;
        Window* top = nullptr;
        int topOrder = 0;
        for (const auto& [name, ref] : WindowManager::DictWindowInstance()) {
            Window* w = ref.Get();
            if (w == nullptr || !w->IsOpeningOrOpened()) continue;
            const int order = w->GetComponent<Canvas>()->SortingOrder();
            if (top == nullptr || order > topOrder) {
                top = w;
                topOrder = order;
            }
        }
        if (top != nullptr) {
            std::printf("back closes %s\n", top->Owner().Name().c_str());
            top->Close();
        }
    }
};

// Journals a window's events under a short label, once per window.
void Watch(Window* window, const std::string& label) {
    if (window == nullptr || window->OnOpen().ListenerCount() > 0) return;
    window->OnOpen().AddListener([label](const WindowEventData&) { Note(label + ":Open"); });
    window->OnOpened().AddListener([label](const WindowEventData&) { Note(label + ":Opened"); });
    window->OnClose().AddListener([label](const WindowEventData&) { Note(label + ":Close"); });
    window->OnClosed().AddListener([label](const WindowEventData&) { Note(label + ":Closed"); });
}

int OrderOf(std::string_view name) {
    Window* w = WindowManager::GetRegisteredWindow(name);
    return w != nullptr ? w->GetComponent<Canvas>()->SortingOrder() : -1;
}

// Opens a popup by name with its events journaled, and reports its sorting order.
Window* OpenPopup(std::string_view name, const std::string& label) {
    Window* window = WindowManager::GetWindow(name);
    Watch(window, label);
    if (window != nullptr) window->Open();
    std::printf("opened %s at sorting order %d\n", label.c_str(), OrderOf(name));
    return window;
}

void BuildScene(Scene) {
    (void)EventSystem::Create();
    (void)SceneObject::Create("Back Key")->AddComponent<BackKeyCloser>();
    Ref<Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Panel Canvas", 0);
    Ref<UiLayout> panelLayout = UiLayout::Load("UI/Layouts/Samples/Sample Panel");
    if (panelLayout == nullptr) return;
    Ref<RectTransform> panel = LayoutBuilder::Build(*panelLayout, canvas->GetRectTransform());
    LayoutBuilder::Find<Button>(panel->Owner(), "BtnOpen")->OnClick().AddListener([] {
        Window* info = OpenPopup("Sample Popup Info", "info");
        if (info == nullptr) return;
        if (auto* next = LayoutBuilder::Find<Button>(info->Owner(), "Content/BtnNext"); next && next->OnClick().ListenerCount() == 0)
            next->OnClick().AddListener([] { (void)OpenPopup("Sample Popup Confirm", "confirm"); });
    });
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

void Back(Engine& engine) {
    InputInjector::KeyDown(KeyCode::Escape);
    Frames(engine, 1);
    InputInjector::KeyUp(KeyCode::Escape);
    Frames(engine, 30);
}

}  // namespace

int main(int argc, char** argv) {
    ui::samples::Args args;
    if (!ui::samples::ParseArgs(argc, argv, args)) return 2;
    ui::samples::StartEngine(args);
    Engine& engine = Engine::Instance();
    const float cx = static_cast<float>(args.width) / 2.0f;
    const float cy = static_cast<float>(args.height) / 2.0f;
    WindowTemplates::AddLayout("Sample Popup Info", "UI/Layouts/Samples/Sample Popup Info");
    WindowTemplates::AddLayout("Sample Popup Confirm", "UI/Layouts/Samples/Sample Popup Confirm");
    Scenes::Register({"Sample", 0, &BuildScene});
    Scenes::Load("Sample");
    Frames(engine, 2);

    // The panel's button sits at the screen's centre.
    Tap(engine, {cx, cy});
    Frames(engine, 30);
    samples::Check(WindowManager::IsWindowOpened("sample popup info"), "the panel's button opens the first popup");
    samples::Check(OrderOf("sample popup info") == 55, "the first popup sorts at the Popup layer's start, 55");

    // The first popup's "Open another" button: 60 above the bottom of its 900-high content, 160 high (canvas
    // units; the canvas fits the 1080 x 1920 design to the screen).
    const float scale =
        std::min(static_cast<float>(args.width) / 1080.0f, static_cast<float>(args.height) / 1920.0f);
    Tap(engine, {cx, cy - (450 - 60 - 80) * scale});
    Frames(engine, 30);
    samples::Check(WindowManager::IsWindowOpened("sample popup confirm"), "the first popup's button opens the second");
    samples::Check(OrderOf("sample popup info") == 55 && OrderOf("sample popup confirm") == 56,
                   "the second popup sorts above the first (55, 56)");

    if (!args.screenshot.empty()) (void)ui::samples::SaveScreenshot(args.screenshot, "the stacked popups are drawn");

    // Where the panel's button is, the second popup's dimmer takes the touch.
    Tap(engine, {cx, cy});
    Frames(engine, 30);
    samples::Check(WindowManager::CountWindowOpen() == 2, "a tap on the dimmer opens nothing below it");

    Back(engine);
    samples::Check(!WindowManager::IsWindowOpeningOrOpened("sample popup confirm") &&
                       WindowManager::IsWindowOpened("sample popup info"),
                   "back closes the top popup");
    Back(engine);
    samples::Check(WindowManager::CountWindowOpen() == 0, "back again closes the first popup");

    const std::string expected =
        "info:Open info:Opened confirm:Open confirm:Opened confirm:Close confirm:Closed info:Close info:Closed";
    samples::Check(events == expected, "each window's events come in order");
    std::printf("events: %s\n", events.c_str());
    Engine::Shutdown();
    return samples::ExitCode();
}

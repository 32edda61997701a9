#pragma once
// Fixture of the UI kit's tests: a fresh engine on a manual clock reading the shipped resources (theme,
// sorting database, layouts), a 1080 x 1920 screen, an event system and a first scene loaded (so the
// dispatcher that runs delayed requests exists). Helpers make windows by code and tap the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/EngineFixture.h"
#include "ui/window/Window.h"
#include "ui/window/WindowAnimTween.h"

namespace Nimbo::WindowSystem {
inline void PrintTo(WindowState state, std::ostream* os) {
    *os << ToString(state);
}
}  // namespace Nimbo::WindowSystem

namespace ui::test {

using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowEventData;
using Nimbo::WindowSystem::WindowState;

inline constexpr double kFrame = 1.0 / 60.0;

enum class Anim { None, Fade, FadeAndScaleMirror, FadeAndScaleUp, PingPong };

class UiKitTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
        ResetEngine();
        engine::Screen::SetSize(1080, 1920);
        (void)engine::EventSystem::Create();
        engine::Scenes::Register({"Ui Test", -1, [](engine::Scene) {}});
        engine::Scenes::Register({"Other", -1, [](engine::Scene) {}});
        engine::Scenes::Register({"Game", -1, [](engine::Scene) {}});
        engine::Scenes::Load("Ui Test");
        Step();
    }

    void Step(int frames = 1, double delta = kFrame) { E().StepFrames(frames, delta); }
    void StepSeconds(double seconds, double delta = kFrame) {
        Step(static_cast<int>(seconds / delta + 0.5), delta);
    }

    // A live window object: root canvas, canvas group, raycaster, a full-screen raycast image and a child
    // "Content", sorting in the "Popup" layer, with the animation `anim`. Its first action is left to
    // the caller (set `window->firstAction` before the object activates through `inactive`).
    engine::Ref<Window> MakeWindow(const std::string& name, Anim anim = Anim::FadeAndScaleUp,
                                   engine::SceneObject* parent = nullptr) {
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create(name, parent);
        engine::SceneObject& object = rect->Owner();
        rect->Stretch();
        engine::Ref<engine::Canvas> canvas = object.AddComponent<engine::Canvas>();
        if (parent != nullptr) canvas->SetOverrideSorting(true);
        (void)object.AddComponent<engine::GraphicRaycaster>();
        engine::Ref<engine::CanvasGroup> group = object.AddComponent<engine::CanvasGroup>();
        (void)object.AddComponent<engine::Image>();  // the dimmer: takes every touch
        engine::Ref<engine::RectTransform> content = engine::RectTransform::Create("Content", &object);
        content->SetSizeDelta({600, 600});
        (void)content->Owner().AddComponent<engine::Image>();
        engine::Ref<Window> window = object.AddComponent<Window>();
        window->sortingConfig.useWindowSorting = true;
        window->sortingConfig.windowSortingLayerId = 2;
        window->firstAction.actionType = Nimbo::WindowSystem::FirstAction::ActionType::CloseImmediate;
        window->firstAction.fireEvent = false;
        using namespace Nimbo::WindowSystem;
        engine::Ref<WindowAnimTweenBase> a;
        switch (anim) {
            case Anim::None: break;
            case Anim::Fade: a = object.AddComponent<WindowAnimTweenFade>(); break;
            case Anim::FadeAndScaleMirror: a = object.AddComponent<WindowAnimTweenFadeAndScaleMirror>(); break;
            case Anim::FadeAndScaleUp: a = object.AddComponent<WindowAnimTweenFadeAndScaleUp>(); break;
            case Anim::PingPong: a = object.AddComponent<WindowAnimTweenPingPong>(); break;
        }
        if (a != nullptr) {
            a->canvasGroup = group;
            a->content = content;
            window->windowAnim = a;
        }
        return window;
    }

    // Records the four events of `window` as "<label>:Open", ... into `journal`.
    void Listen(Window& window, const std::string& label, std::vector<std::string>& journal) {
        auto add = [&journal, label](const char* what) {
            return [&journal, label, what](const WindowEventData&) { journal.push_back(label + ":" + what); };
        };
        window.OnOpen().AddListener(add("Open"));
        window.OnOpened().AddListener(add("Opened"));
        window.OnClose().AddListener(add("Close"));
        window.OnClosed().AddListener(add("Closed"));
    }

    void Tap(engine::Vector2 at) {
        engine::InputInjector::TouchDown(0, at);
        Step();
        engine::InputInjector::TouchUp(0);
        Step();
    }

    engine::LogCapture log_;
};

// The UI kit fixture over a fresh default save database, for what keeps its state there.
class UiKitSaveTest : public UiKitTest {
protected:
    using SaveGame = Nimbo::SaveGameSystem::SaveGame;
    void SetUp() override {
        UiKitTest::SetUp();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
    }
    void TearDown() override {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        UiKitTest::TearDown();
    }
};

}  // namespace ui::test

// WindowManager: templates by case-insensitive name, the registry across scene changes, counting, the
// one-shot scene actions, controllers, the back key for the window on top, and the refusals (unknown
// name, close of nothing, open during a scene load) that leave the open windows as they were.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "runtime/Json.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTheme.h"

#include "tests/ui/UiKitFixture.h"
#include "ui/window/WindowControllerBase.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace ui::test {
namespace {

using Nimbo::WindowSystem::WindowControllerBase;
using Nimbo::WindowSystem::WindowManager;
using Nimbo::WindowSystem::WindowTemplates;

// A controller that journals its hooks.
class PopupPauseManager final : public WindowControllerBase<PopupPauseManager> {
public:
    // The mixed case is deliberate: SetUp registers the template as "Window/popup pause", so the
    // name has to be lowered before the lookup.
    static constexpr std::string_view kWindowPath = "Popup Pause";
    // Static, so tests can read the journal without holding a controller, and it survives the
    // window being destroyed. It also outlives a test, which is why SetUp clears it.
    static inline std::vector<std::string> hooks;

protected:
    void OnAwake() override { hooks.push_back("Awake"); }
    // Start comes with a frame, not with the open call, so it is journalled after Opened when the
    // window opens immediately.
    void OnStart() override { hooks.push_back("Start"); }
    void Window_OnOpen(const WindowEventData&) override { hooks.push_back("Open"); }
    void Window_OnOpened(const WindowEventData&) override { hooks.push_back("Opened"); }
    void Window_OnClose(const WindowEventData&) override { hooks.push_back("Close"); }
    void Window_OnClosed(const WindowEventData&) override { hooks.push_back("Closed"); }
};

// Fixture with three ready templates: "popup pause" has a controller and counts its builds, while
// "popup a" and "popup b" are plain windows for tests that need more than one.
class WindowManagerTest : public UiKitTest {
protected:
    // The base SetUp runs first because it resets the engine and loads the first scene; the
    // templates are then registered with that fresh engine.
    void SetUp() override {
        UiKitTest::SetUp();
        PopupPauseManager::hooks.clear();
        builds_ = 0;
        // A template built by code (what the catalogue does for layouts), counting its builds.
        engine::Resources::RegisterTemplate("Window/popup pause", [this](engine::SceneObject& root) {
            // Counts builds of the template, not windows made from it: two opens, or an open after
            // a scene change, still leave it at 1. The lambda holds `this`, so it must not run
            // after the test ends.
            ++builds_;
            BuildTemplate(root);
            (void)root.AddComponent<PopupPauseManager>();
        });
        // Resource keys are written in lower case under "Window/", since that is the path the
        // manager forms: "Popup A" is looked up as "Window/popup a".
        engine::Resources::RegisterTemplate("Window/popup a", [](engine::SceneObject& root) { BuildTemplate(root); });
        engine::Resources::RegisterTemplate("Window/popup b", [](engine::SceneObject& root) { BuildTemplate(root); });
    }

    // Static, so builders that capture nothing can call it too. It gives the root what a window
    // needs here, with no animation component and no content child, unlike MakeWindow.
    static void BuildTemplate(engine::SceneObject& root) {
        engine::RectTransform::Ensure(root)->Stretch();
        (void)root.AddComponent<engine::Canvas>();
        (void)root.AddComponent<engine::GraphicRaycaster>();
        (void)root.AddComponent<engine::Image>();
        engine::Ref<Window> window = root.AddComponent<Window>();
        // Window sorting on, with layer id 2: the same values MakeWindow sets field by field.
        window->sortingConfig = {true, 2};
        // With both durations at zero a window is already opened when OpenWindow returns, and
        // closed when CloseWindow returns, so tests check the state without a Step.
        window->openDuration = 0.0f;  // immediate: these tests look at the registry, not the animation
        window->closeDuration = 0.0f;
    }

    int builds_ = 0;
};

TEST_F(WindowManagerTest, NamesAreCaseInsensitiveAndTemplatesLoadOnce) {
    Window* first = WindowManager::OpenWindow("Popup Pause");
    // The second spelling leads to the same registry key, so the call returns the live window
    // instead of cloning another.
    Window* second = WindowManager::OpenWindow("popup pause");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(builds_, 1);
    EXPECT_TRUE(WindowManager::IsWindowRegistered("POPUP PAUSE"));
    // The form with a window also checks which instance holds the name, not just that the name is
    // taken.
    EXPECT_TRUE(WindowManager::IsWindowRegistered("Popup Pause", first));
    // The "(Clone)" suffix shows that the registry holds a copy named after the lower-case
    // template, not the template itself.
    EXPECT_EQ(first->Owner().Name(), "popup pause(Clone)");
    EXPECT_EQ(WindowManager::DictWindowInstance().count("popup pause"), 1u);
}

TEST_F(WindowManagerTest, UnknownWindowIsReportedAndOpensNothing) {
    Window* a = WindowManager::OpenWindow("Popup A");
    // Taken after Popup A opens and before the failing call, so the later comparison shows that
    // the failure neither opened nor closed a window.
    const int open = WindowManager::CountWindowOpen();
    EXPECT_EQ(WindowManager::OpenWindow("Popup Missing"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "Window <color=red>popup missing</color> not found at path: Resources/Window/popup missing"));
    EXPECT_EQ(WindowManager::CountWindowOpen(), open);
    EXPECT_TRUE(a->IsOpened());
    // Popup B does have a template, so a null result here means that only the registry was
    // searched.
    EXPECT_EQ(WindowManager::OpenExistingWindow("popup b"), nullptr);  // never loads
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Window not found: popup b"));
}

TEST_F(WindowManagerTest, CloseOfAWindowNeverOpened) {
    Window* a = WindowManager::OpenWindow("Popup A");
    // Popup B has a template but no instance yet. The close does not create one: it returns null
    // and logs a warning, not an error.
    EXPECT_EQ(WindowManager::CloseWindow("Popup B"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Warning, "WindowManager: no window \"popup b\" to close"));
    EXPECT_TRUE(a->IsOpened());
    // A registered window that was never opened runs the whole close path.
    Window* b = WindowManager::GetWindow("Popup B");
    ASSERT_NE(b, nullptr);
    // GetWindow creates and registers the window without opening it, so its state is still Null,
    // which is neither open nor closed.
    EXPECT_EQ(b->GetWindowState(), WindowState::Null);
    EXPECT_EQ(WindowManager::CloseWindow("popup b"), b);
    EXPECT_TRUE(b->IsClosed());
    EXPECT_FALSE(b->Owner().ActiveSelf());
}

TEST_F(WindowManagerTest, SceneChangeEmptiesTheRegistryEntries) {
    Window* first = WindowManager::OpenWindow("Popup Pause");
    ASSERT_NE(first, nullptr);
    // The open window belongs to the old scene and goes with it. From here `first` points to a
    // destroyed object and must not be dereferenced.
    engine::Scenes::Load("Other");
    Step();
    EXPECT_FALSE(WindowManager::IsWindowRegistered("popup pause"));
    EXPECT_EQ(WindowManager::CountWindowOpen(), 0);
    // The name is free again, so this clones a new window from the template that was kept.
    Window* fresh = WindowManager::GetWindow("popup pause");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(WindowManager::IsWindowRegistered("popup pause", fresh));
    EXPECT_EQ(builds_, 1);  // the template itself stays
}

TEST_F(WindowManagerTest, CountsOpeningAndOpenedWindows) {
    (void)WindowManager::OpenWindow("Popup A");
    (void)WindowManager::OpenWindow("Popup B");
    (void)WindowManager::PreLoadWindow("Popup Pause");
    // Three windows are registered but only two count: the preloaded one is closed.
    EXPECT_EQ(WindowManager::CountWindowOpen(), 2);
    EXPECT_EQ(WindowManager::CountWindowOpen("POPUP A"), 1);
    EXPECT_TRUE(WindowManager::IsWindowOpened("popup b"));
    (void)WindowManager::CloseWindowImmediate("popup b");
    EXPECT_FALSE(WindowManager::IsWindowOpeningOrOpened("popup b"));
    EXPECT_EQ(WindowManager::CountWindowOpen(), 1);
}

TEST_F(WindowManagerTest, PreLoadLeavesTheWindowClosedWithoutEvents) {
    Window* w = WindowManager::PreLoadWindow("Popup Pause");
    ASSERT_NE(w, nullptr);
    // Preloading ends in the closed state, whereas GetWindow leaves a new window at Null.
    EXPECT_TRUE(w->IsClosed());
    EXPECT_FALSE(w->Owner().ActiveSelf());
    // One Awake and nothing else: no open or close hook fires, and no frame has run that could
    // bring Start.
    EXPECT_EQ(PopupPauseManager::hooks, (std::vector<std::string>{"Awake"}));
}

TEST_F(WindowManagerTest, RegistrationRules) {
    engine::Ref<Window> a = MakeWindow("A");
    engine::Ref<Window> b = MakeWindow("B");
    EXPECT_FALSE(WindowManager::RegisterWindow(a.Get(), ""));
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Window name cannot empty"));
    EXPECT_TRUE(WindowManager::RegisterWindow(a.Get(), "Shop"));
    // "SHOP" and "Shop" share the key "shop", so b is refused and a keeps its entry, as the lookup
    // below confirms.
    EXPECT_FALSE(WindowManager::RegisterWindow(b.Get(), "SHOP"));
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Cannot register window <color=red>shop</color> because it already exists"));
    EXPECT_EQ(WindowManager::GetRegisteredWindow("shop"), a.Get());
    // Destroys the window at once, without a Step and without unregistering it, so the entry for
    // "shop" is left pointing at a dead window.
    engine::DestroyImmediate(&a->Owner());
    EXPECT_TRUE(WindowManager::RegisterWindow(b.Get(), "Shop"));  // a dead entry is replaced
    // A null window is logged as an error although the call returns true, unlike the empty and
    // duplicate names above, which return false.
    EXPECT_TRUE(WindowManager::RegisterWindow(nullptr, "Nothing"));
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Window want to register is null"));
}

TEST_F(WindowManagerTest, ControllerHooksFollowItsWindow) {
    PopupPauseManager* controller = PopupPauseManager::SimpleStaticOpen();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetWindowComponent(), WindowManager::GetRegisteredWindow("popup pause"));
    // Gives the controller a frame for Start. Open and Opened have already fired inside the open
    // call, so Start lands between Opened and Close in the expected list.
    Step();
    PopupPauseManager::SimpleStaticClose();
    EXPECT_EQ(PopupPauseManager::hooks,
              (std::vector<std::string>{"Awake", "Open", "Opened", "Start", "Close", "Closed"}));
}

TEST_F(WindowManagerTest, SecondManagerRemovesItself) {
    // Asking for the instance first makes sure a manager exists, so the one added below is the
    // second.
    WindowManager& first = WindowManager::Instance();
    engine::Ref<engine::SceneObject> other = engine::SceneObject::Create("Other Manager");
    (void)other->AddComponent<WindowManager>();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Chỉ có một Window Manager được tồn tại ---> Xóa"));
    // The Ref reads as null once its object is destroyed. No Step runs before this check, so the
    // removal happens while the component is being added.
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(&WindowManager::Instance(), &first);
    // Living in the persistent scene lets the manager and its registry outlast scene loads.
    EXPECT_TRUE(first.Owner().GetScene().IsPersistentScene());
}

// ---- scene loads ----

TEST_F(WindowManagerTest, OneShotActionsRunAfterTheirScene) {
    std::vector<std::string> ran;
    (void)WindowManager::RegisterActionOnceOnSceneLoaded([&] { ran.push_back("game"); }, "Game");
    (void)WindowManager::RegisterActionOnceOnSceneLoaded([&] { ran.push_back("any"); });
    (void)WindowManager::RegisterActionOnceOnSceneLoaded([] { throw std::runtime_error("action failed"); });
    (void)WindowManager::RegisterActionOnceOnSceneLoaded([&] { ran.push_back("any 2"); });
    // The returned handle identifies one registration: the first removal succeeds, a second with
    // the same handle returns false, and the action never runs.
    auto dropped = WindowManager::RegisterActionOnceOnSceneLoaded([&] { ran.push_back("dropped"); });
    EXPECT_TRUE(WindowManager::UnRegisterActionOnceOnSceneLoaded(dropped));
    EXPECT_FALSE(WindowManager::UnRegisterActionOnceOnSceneLoaded(dropped));

    engine::Scenes::Load("Other");
    Step();
    // Actions without a scene name run on the next load in the order they were registered. The one
    // that throws is logged and does not stop "any 2" after it; "game" keeps waiting for its own
    // scene.
    EXPECT_EQ(ran, (std::vector<std::string>{"any", "any 2"}));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Exception, "action failed"));
    engine::Scenes::Load("Other");
    Step();
    // A second load of the same scene adds nothing, because each action is dropped once it has
    // run.
    EXPECT_EQ(ran.size(), 2u);
    engine::Scenes::Load("Game");
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"any", "any 2", "game"}));
}

TEST_F(WindowManagerTest, OpenOnSceneLoadedOpensInTheNewScene) {
    (void)WindowManager::OpenWindowOnSceneLoaded("Popup A", nullptr, "Game");
    engine::Scenes::Load("Game");
    Step();
    // Looks the window up in the registry instead of opening it, so the check cannot itself create
    // the window it is looking for.
    Window* a = WindowManager::GetRegisteredWindow("popup a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsOpened());
    // The window must belong to the scene that was loaded, not to the one that was active when the
    // request was made.
    EXPECT_EQ(a->Owner().GetScene().Name(), "Game");
}

TEST_F(WindowManagerTest, OpenDuringASceneSwitchIsRefused) {
    Window* a = WindowManager::OpenWindow("Popup A");
    ASSERT_NE(a, nullptr);
    // Starts out non-null, so the null found later proves both that the scene builder ran and that
    // its open was refused.
    Window* duringBuild = a;
    engine::Scenes::Register({"Opens While Built", -1, [&](engine::Scene) {
                                  duringBuild = WindowManager::OpenWindow("Popup B");
                              }});
    engine::Scenes::Load("Opens While Built");
    Step();
    EXPECT_EQ(duringBuild, nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "WindowManager: cannot open window \"popup b\" while scene \"Opens While Built\" is "
                              "loading; use OpenWindowOnSceneLoaded"));
    // The refusal comes before anything is registered, so the name stays free for the open that
    // follows.
    EXPECT_FALSE(WindowManager::IsWindowRegistered("popup b"));
    // Once the scene is up the same request works.
    EXPECT_NE(WindowManager::OpenWindow("Popup B"), nullptr);
}

TEST_F(WindowManagerTest, CatalogueTemplatesRegisterUnderTheirResourcePath) {
    int builds = 0;
    WindowTemplates::Add("Popup From Code", [&](engine::SceneObject& root) {
        ++builds;
        BuildTemplate(root);
    });
    // Add only lists the builder in the catalogue; the resource path stays empty until the window
    // is first asked for.
    EXPECT_EQ(engine::Resources::LoadTemplate("Window/popup from code"), nullptr);
    Window* w = WindowManager::OpenWindow("POPUP FROM CODE");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(engine::Resources::LoadTemplate("Window/popup from code"), nullptr);
    engine::Scenes::Load("Other");
    Step();
    (void)WindowManager::OpenWindow("popup from code");
    // The second open, after the scene change, clones the template already registered under the
    // resource path instead of calling the builder again.
    EXPECT_EQ(builds, 1);
}

// A window layout with a close button, or naming another button, or none ("backButton": "").
void RegisterBackKeyLayout(const std::string& name, const std::string& backButton) {
    // `backButton` is spliced in as raw JSON right after the animation value, so a text that adds
    // a field must begin with its own comma: `, "backButton": "Content/BtnOk"` gives {"animation":
    // "none", "backButton": "Content/BtnOk"}.
    const std::string text = R"({"name": ")" + name + R"(", "window": {"animation": "none")" + backButton + R"(},
      "children": [{"name": "Content", "rect": {"size": [900, 700]}, "image": {"color": "panel"},
        "children": [{"name": "BtnClose", "rect": {"anchor": "topRight"}, "button": {"style": "close", "label": "X"}},
                     {"name": "BtnOk", "rect": {"anchor": "bottom"}, "button": {"style": "primary", "label": "OK"}}]}]})";
    // The text is captured by value because the factory runs later, after this function has
    // returned.
    engine::Resources::RegisterAsset("UI/Layouts/" + name, [text] {
        return std::make_unique<Nimbo::UI::UiLayout>(*runtime::Json::Parse(text));
    });
    WindowTemplates::AddLayout(name, "UI/Layouts/" + name);
}

// The back key goes to the open window drawn on top: its back button (the layout's close button unless
// it names another or none) is pressed when it is shown; a window without one takes the key and stays.
TEST_F(WindowManagerTest, TheBackKeyPressesTheBackButtonOfTheWindowOnTop) {
    RegisterBackKeyLayout("Popup Closes", "");
    RegisterBackKeyLayout("Popup Oks", R"(, "backButton": "Content/BtnOk")");
    RegisterBackKeyLayout("Popup Keeps", R"(, "backButton": "")");
    EXPECT_FALSE(WindowManager::AnswerBackKey()) << "no window open";

    std::map<std::string, int> presses;
    const auto open = [this, &presses](const char* name) {
        Window* window = WindowManager::OpenWindow(name);
        EXPECT_NE(window, nullptr) << name << log_.Dump();
        // Both buttons are listened to on every window, so a press of the wrong one shows up in
        // `presses` too. The lambda keeps the `name` pointer, which is valid throughout because
        // callers pass string literals.
        for (const char* button : {"Content/BtnClose", "Content/BtnOk"})
            Nimbo::UI::LayoutBuilder::Find<engine::Button>(window->Owner(), button)->OnClick().AddListener(
                [&presses, name, button] { ++presses[std::string(name) + " " + button]; });
        return window;
    };
    Window* closes = open("Popup Closes");
    Window* oks = open("Popup Oks");
    // Opened last, so it is drawn on top. The windows then answer the key in reverse order of
    // opening: Keeps, Oks, Closes.
    Window* keeps = open("Popup Keeps");
    Step();
    EXPECT_TRUE(WindowManager::AnswerBackKey());
    EXPECT_TRUE(presses.empty()) << "the top window has no back button: it takes the key";
    // Closing the top window uncovers the next one, which gets the following back key.
    keeps->CloseImmediate();
    EXPECT_TRUE(WindowManager::AnswerBackKey());
    oks->CloseImmediate();
    EXPECT_TRUE(WindowManager::AnswerBackKey());
    // The whole map is compared, so this also shows that Popup Oks pressed only the button it
    // names, although it has a close button as well.
    EXPECT_EQ(presses, (std::map<std::string, int>{{"Popup Oks Content/BtnOk", 1}, {"Popup Closes Content/BtnClose", 1}}));
    Nimbo::UI::LayoutBuilder::Find<engine::Button>(closes->Owner(), "Content/BtnClose")->Owner().SetActive(false);
    EXPECT_TRUE(WindowManager::AnswerBackKey()) << "a close button not shown is not pressed";
    // Still 1 from the earlier press: the window took the key without pressing its hidden button.
    EXPECT_EQ(presses["Popup Closes Content/BtnClose"], 1);
    closes->CloseImmediate();
    EXPECT_FALSE(WindowManager::AnswerBackKey());
}

TEST_F(WindowManagerTest, ALayoutsBackButtonMustBeOneOfItsButtons) {
    const Nimbo::UI::UiTheme& theme = Nimbo::UI::UiTheme::Instance();
    std::string error;
    // "Content" exists but has no child "Nope", so the layout is rejected as a whole: the result
    // is null and the reason is written to `error`.
    EXPECT_EQ(Nimbo::UI::UiLayout::FromJson(
                  R"({"name": "P", "window": {"backButton": "Content/Nope"}, "children": [{"name": "Content", "rect": {"size": [10, 10]}}]})",
                  theme, error),
              nullptr);
    EXPECT_NE(error.find("window.backButton: no button at \"Content/Nope\""), std::string::npos) << error;
    const std::unique_ptr<Nimbo::UI::UiLayout> plain = Nimbo::UI::UiLayout::FromJson(
        R"({"name": "P", "window": {}, "children": [{"name": "Content", "rect": {"size": [10, 10]}}]})", theme, error);
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_EQ(plain->WindowSection()->backButton, "") << "no close button, none by default";
}

// A layer above the window kit places its part on a window by name (the ads' automatic MRec): the part runs
// after the window's own builder, once per key, on that window only.
TEST_F(WindowManagerTest, ADecorationRunsAfterTheBuilderOfItsWindowOnly) {
    std::vector<std::string> steps;
    WindowTemplates::Add("Popup Decorated", [&](engine::SceneObject& root) {
        steps.push_back("build");
        BuildTemplate(root);
    });
    WindowTemplates::Add("Popup Plain", [&](engine::SceneObject& root) { BuildTemplate(root); });
    // Makes a decorator that journals its name and adds a child "Part". The name is copied into
    // the inner lambda, which runs long after this call returns; `steps` is held by reference and
    // outlives it.
    const auto decorate = [&](std::string name) {
        return [&steps, name](engine::SceneObject& root) {
            steps.push_back(name);
            (void)engine::SceneObject::Create("Part", &root);
        };
    };
    // The window name ignores case here as well, so this call and the next address the same window
    // and the same key, and "first" never reaches the journal.
    WindowTemplates::Decorate("POPUP DECORATED", "part", decorate("first"));
    WindowTemplates::Decorate("popup decorated", "part", decorate("part"));  // replaces the first, by key
    Window* decorated = WindowManager::OpenWindow("Popup Decorated");
    Window* plain = WindowManager::OpenWindow("Popup Plain");
    ASSERT_NE(decorated, nullptr);
    ASSERT_NE(plain, nullptr);
    // The Popup Plain builder journals nothing, so a decoration run on that window by mistake
    // would appear here as a third entry.
    EXPECT_EQ(steps, (std::vector<std::string>{"build", "part"}));
    EXPECT_NE(decorated->GetTransform().Find("Part"), nullptr) << "the window opened holds the part";
    EXPECT_EQ(plain->GetTransform().Find("Part"), nullptr);
}

TEST_F(WindowManagerTest, TemplateWithoutAWindowIsNotFound) {
    // The template loads, but its root has no Window component, so the open fails with the same
    // "not found" error as a missing template.
    engine::Resources::RegisterTemplate("Window/popup empty", [](engine::SceneObject&) {});
    EXPECT_EQ(WindowManager::OpenWindow("Popup Empty"), nullptr);
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Error, "Window <color=red>popup empty</color> not found"));
}

}  // namespace
}  // namespace ui::test

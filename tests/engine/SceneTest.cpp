// Scene loading: persistent objects, hook order, async activation, load-time hooks, lookups.
#include "engine/LoadHooks.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

// Registered once for the whole test binary: journals its runs.
const bool kHookRegistered = RegisterLoadHook("test-hook", [] { Journal().push_back("hook:Run"); });

// Gives each test two registered scenes, "Boot" at build index 0 and "Game" at 1. Their build
// functions run when a scene is loaded, so registering them creates no objects.
class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register(
            {"Boot", 0, [](Scene) { (void)SceneObject::Create("boot")->AddComponent<Recorder>("boot"); }});
        Scenes::Register(
            {"Game", 1, [](Scene) {
                 Ref<SceneObject> root = SceneObject::Create("game");
                 (void)root->AddComponent<Recorder>("game");
                 (void)SceneObject::Create("child", root.Get())->AddComponent<Recorder>("gameChild");
             }});
        // Writes the notice into the same journal as the component hooks, so one comparison checks
        // the order of both.
        loadedSub_ = Scenes::SubscribeLoaded([](Scene s) { Journal().push_back("loaded:" + s.Name()); });
    }
    SubscriptionId loadedSub_ = 0;
};

TEST_F(SceneTest, FirstLoadCreatesObjectsNotifiesThenRunsLoadHooksBeforeAnyStart) {
    ASSERT_TRUE(kHookRegistered);
    ASSERT_TRUE(Scenes::Load("Boot"));
    // Start is absent here because it waits for the first frame; the load itself runs only Create
    // and Enable, then the notice, then the load hook.
    EXPECT_EQ(Journal(), (Hooks{"boot:Create", "boot:Enable", "loaded:Boot", "hook:Run"}));
    Step();
    // The load left four entries, 0 to 3, so index 4 is the first one the frame added.
    EXPECT_EQ(Journal()[4], "boot:Start");
    Journal().clear();
    // Loads by build index this time; 1 is "Game".
    ASSERT_TRUE(Scenes::Load(1));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hook:Run"), 0) << "once per engine instance";
    ResetEngine();
    Journal().clear();
    // A null build function is accepted and makes an empty scene. The journal below then holds the
    // hook alone: no object hooks, and no "loaded:Boot", because the fixture's subscription does
    // not outlive the reset.
    Scenes::Register({"Boot", 0, nullptr});
    ASSERT_TRUE(Scenes::Load("Boot"));
    EXPECT_EQ(Journal(), (Hooks{"hook:Run"})) << "a reset re-arms the load-time hooks";
}

TEST_F(SceneTest, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(Scenes::Load("Boot"));
    Ref<SceneObject> keeper = SceneObject::Create("keeper");
    (void)keeper->AddComponent<Recorder>("keeper");
    // Moves the object into the persistent scene, which has to happen before the next load or it
    // would go down with "Boot".
    keeper->KeepAcrossLoads();
    // Taken before the load, so that the same reference can be asked afterwards whether its object
    // is gone.
    Ref<SceneObject> boot = SceneObject::Find("boot");
    ASSERT_TRUE(boot.IsAlive());
    // Lets the first frame's hooks run and then drops them, leaving only the scene switch in the
    // journal.
    Step();
    Journal().clear();

    ASSERT_TRUE(Scenes::Load("Game"));
    // The old scene is torn down completely before the new one is built. "keeper" has no entry at
    // all: being kept neither disables nor enables it again.
    EXPECT_EQ(Journal(), (Hooks{"boot:Disable", "boot:Destroy", "game:Create", "game:Enable",
                                "gameChild:Create", "gameChild:Enable", "loaded:Game"}));
    EXPECT_FALSE(boot.IsAlive());
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_TRUE(keeper->GetScene().IsPersistentScene());
    EXPECT_EQ(Scenes::Active().Name(), "Game");
    EXPECT_EQ(Scenes::Active().BuildIndex(), 1);
    // "child" hangs under "game" and "keeper" counts in the persistent scene, which leaves one
    // root.
    EXPECT_EQ(Scenes::Active().RootCount(), 1u);
}

// Requests a load from its update: the switch waits for the frame boundary.
struct Loader : Component {
    void OnUpdate() override {
        // A true result means the request was accepted, not that the switch has happened. The flag
        // stops further requests; a refused one would be tried again in the next update.
        if (!requested) requested = Scenes::Load("Game");
    }
    void OnDestroy() override {
        Journal().push_back("loader:Destroy@" + std::string(FrameOk() ? "end" : "mid"));
    }
    // Tells from the engine's phase whether the destruction falls in the scene switch ("end") or
    // elsewhere in the frame ("mid").
    static bool FrameOk() { return Engine::Instance().Phase() == FramePhase::SceneSwitch; }
    bool requested = false;
};

TEST_F(SceneTest, ObjectsKeptAcrossLoadsDuringABuildStillWaitForTheWholeScene) {
    Scenes::Register({"Managers", 2, [](Scene) {
                          Ref<SceneObject> manager = SceneObject::Create("manager");
                          (void)manager->AddComponent<Recorder>("manager");
                          // Changes the object's scene while the build function is still running,
                          // the moment at which its hooks could slip out early.
                          manager->KeepAcrossLoads();
                          Journal().push_back("build:after keep");
                          (void)SceneObject::Create("other")->AddComponent<Recorder>("other");
                      }});
    ASSERT_TRUE(Scenes::Load("Managers"));
    // The build's own entry comes first, so no hook ran until the build function had returned. The
    // hooks then follow creation order, "manager" before "other", although the two are now in
    // different scenes.
    EXPECT_EQ(Journal(), (Hooks{"build:after keep", "manager:Create", "manager:Enable", "other:Create",
                                "other:Enable", "loaded:Managers", "hook:Run"}));
    EXPECT_TRUE(SceneObject::Find("manager")->GetScene().IsPersistentScene());
    ASSERT_TRUE(Scenes::Load("Boot"));
    EXPECT_TRUE(SceneObject::Find("manager").IsAlive());
    EXPECT_FALSE(SceneObject::Find("other").IsAlive());
}

TEST_F(SceneTest, ALoadRequestedInsideAFrameHappensAtTheFrameBoundary) {
    ASSERT_TRUE(Scenes::Load("Boot"));
    (void)SceneObject::Create("loader")->AddComponent<Loader>();
    // One step covers it all: the request during update, the rest of that frame and the switch at
    // its end.
    Step();
    EXPECT_EQ(Scenes::Active().Name(), "Game");
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "loader:Destroy@end"), Journal().end());
    const auto late = std::find(Journal().begin(), Journal().end(), "boot:Late");
    const auto destroy = std::find(Journal().begin(), Journal().end(), "boot:Destroy");
    EXPECT_LT(late, destroy) << "the old scene finished its frame first";
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    ASSERT_TRUE(Scenes::Load("Boot"));
    std::shared_ptr<SceneLoadOperation> op = Scenes::LoadAsync("Game");
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the load cannot activate in the meantime.
    op->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // More frames do not move the progress past 0.9 while activation is held back, and "Boot"
    // stays active.
    Step(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Scenes::Active().Name(), "Boot");
    op->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Scenes::Active().Name(), "Game");
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
    LogCapture log;
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_FALSE(Scenes::Load(7));
    EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Scene \"Nowhere\" is not registered"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Scene with build index 7 is not registered"));
}

// Empty components, used only as types to search for. Marker is attached four times below, Other
// never, so a search for Other has to come back null.
struct Marker : Component {};
struct Other : Component {};

TEST_F(SceneTest, FindReturnsActiveEnabledMatchesAcrossLoadedScenes) {
    ASSERT_TRUE(Scenes::Load("Boot"));
    EXPECT_EQ(Scenes::FindComponent<Marker>(), nullptr);
    Ref<SceneObject> hidden = SceneObject::Create("hidden");
    (void)hidden->AddComponent<Marker>();
    // Two ways to be left out of a search: here the component is enabled but its object is
    // inactive, while further down the object is active and the component disabled.
    hidden->SetActive(false);
    Ref<SceneObject> shown = SceneObject::Create("shown");
    Ref<Marker> disabled = shown->AddComponent<Marker>();
    disabled->SetEnabled(false);
    Ref<Marker> live = shown->AddComponent<Marker>();
    Ref<SceneObject> kept = SceneObject::Create("kept");
    Ref<Marker> persistent = kept->AddComponent<Marker>();
    kept->KeepAcrossLoads();
    EXPECT_EQ(Scenes::FindComponent<Marker>(), live.Get());
    // "live" and "persistent" make 2. Passing true adds the one on the inactive object and the
    // disabled one, which makes 4.
    EXPECT_EQ(Scenes::FindComponents<Marker>().size(), 2u);
    EXPECT_EQ(Scenes::FindComponents<Marker>(true).size(), 4u);
    EXPECT_EQ(Scenes::FindComponent<Other>(), nullptr);
    EXPECT_EQ(SceneObject::Find("shown"), shown);
    EXPECT_EQ(SceneObject::Find("hidden"), nullptr) << "inactive objects are not found by name";
    // Takes effect at once, without a step, so the next search already falls through to the
    // persistent scene.
    DestroyImmediate(live);
    EXPECT_EQ(Scenes::FindComponent<Marker>(), persistent.Get()) << "the persistent scene is searched last";
}

}  // namespace
}  // namespace engine::test

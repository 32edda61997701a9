// Singleton bases: creation, duplicates, the destroying latch, scene search and the plain and asset
// variants; plus the managers' first-instance rule.
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/DataAsset.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "framework/common/FirstInstance.h"
#include "framework/qv/Singleton.h"
#include "framework/qv/SingletonAsset.h"
#include "framework/qv/SingletonBind.h"
#include "framework/qv/SingletonFree.h"
#include "framework/qv/SingletonResourcesTemplate.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using engine::LogKind;
using engine::Ref;
using engine::SceneObject;
using engine::Scenes;

// Bound singletons are not created on demand: Instance() gives null and logs an error until a
// scene brings a copy that registers itself. The awakes counter is per object, so 1 means that
// this very copy was woken exactly once.
struct Hud : Qv::SingletonBind<Hud> {
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};
// Bound like Hud, but the instance outlives scene loads. That is what lets a reloaded scene bring
// a second copy while the first is still registered.
struct DataHolder : Qv::SingletonBindAlive<DataHolder> {
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};
// Free singletons are created by Instance() when none exists. This one is also moved to the
// persistent scene, while Board below stays in the scene it was created in.
struct SoundManager : Qv::SingletonFreeAlive<SoundManager> {};
struct Board : Qv::SingletonFree<Board> {};

class SingletonTest : public FrameworkTest {};

TEST_F(SingletonTest, FreeInstanceCreatesOneObjectNamedAfterTheTypeAndKeepsItAcrossLoads) {
    // The first call finds nothing and creates the object. The second call must return the same
    // pointer, and the component count of 1 rules out a hidden extra copy.
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(Scenes::FindComponents<SoundManager>().size(), 1u);
    EXPECT_EQ(first->Owner().Name(), "SoundManager");
    EXPECT_TRUE(first->Owner().GetScene().IsPersistentScene()) << "KeepAlive singletons survive scene loads";

    Board* board = Board::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->Owner().GetScene().IsPersistentScene());
    // One load checks both lifetimes: SoundManager sits in the persistent scene and survives,
    // Board goes down with the scene that is unloaded.
    ASSERT_TRUE(Scenes::Load("Other"));
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_FALSE(Board::Initialized()) << "a non-alive free singleton dies with its scene";
    EXPECT_EQ(Board::Instance(), nullptr) << "its destruction latched: no new one is created";
}

TEST_F(SingletonTest, TryInstanceNeverCreatesSearchesOrLogs) {
    EXPECT_EQ(SoundManager::TryInstance(), nullptr);
    EXPECT_EQ(Hud::TryInstance(), nullptr);
    EXPECT_TRUE(Scenes::FindComponents<SoundManager>().empty()) << "nothing was created";
    // This check has to come before a Hud::Instance() call without a copy in the scene, because
    // that call logs its error even with all switches off.
    EXPECT_TRUE(logs.Texts().empty()) << "no missing-singleton error: " << logs.Dump();
    (void)SceneObject::Create("hud")->AddComponent<Hud>();
    EXPECT_NE(Hud::TryInstance(), nullptr);
    EXPECT_EQ(Hud::TryInstance(), Hud::Instance());
    // The owner object is destroyed, not just the component. DestroyImmediate does not wait for a
    // frame, so the slot must already be empty on the next line.
    engine::DestroyImmediate(&Hud::TryInstance()->Owner());
    EXPECT_EQ(Hud::TryInstance(), nullptr);
}

TEST_F(SingletonTest, CreationAndDestructionLogOnlyWithTheCoreSwitch) {
    engine::DestroyImmediate(&Board::Instance()->Owner());
    EXPECT_TRUE(logs.Texts().empty()) << logs.Dump();
    Qv::Logs::Settings::CoreLogEnable = true;
    // A second type is used because Board has been destroyed by now, and a destroyed free
    // singleton is not created again: Board::Instance() would be null here and could not be
    // dereferenced.
    engine::DestroyImmediate(&SoundManager::Instance()->Owner());
    // Comparing the whole list checks the order and also that no other plain log line slipped in
    // between creation and destruction.
    EXPECT_EQ(logs.Texts(LogKind::Log),
              (std::vector<std::string>{"[SingletonMono][SoundManager] Initialized. KeepAlive=True",
                                        "[SingletonMono][SoundManager] Destroyed."}));
}

TEST_F(SingletonTest, ADuplicateArrivingWithAReloadedSceneDestroysItselfAndLeavesTheFirstInPlace) {
    Qv::Logs::Settings::CoreLogEnable = true;
    // The builder fills the scene on each load of "Other", so the first load makes the holder that
    // registers and the second load makes the duplicate.
    buildOther = [] { (void)SceneObject::Create("holder")->AddComponent<DataHolder>(); };
    ASSERT_TRUE(Scenes::Load("Other"));
    DataHolder* first = DataHolder::Instance();
    ASSERT_NE(first, nullptr);
    // Drops the lines of the first load, so that the counts below cover only what the duplicate
    // causes.
    logs.Clear();

    ASSERT_TRUE(Scenes::Load("Other"));  // reloaded: the scene brings a second copy
    EXPECT_EQ(logs.Count(LogKind::Log, "[SingletonMono][DataHolder] Initialized multiple times"), 1u);
    EXPECT_FALSE(logs.Contains(LogKind::Log, "[SingletonMono][DataHolder] Destroyed."))
        << "a duplicate's destruction is not the instance's";
    EXPECT_TRUE(DataHolder::Initialized());
    EXPECT_EQ(DataHolder::Instance(), first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(Scenes::FindComponents<DataHolder>().size(), 1u) << "the copy was destroyed at once";
    // Both objects are called "holder", so the search by name would be able to turn up a leftover
    // of the copy; it must give the first one's object.
    EXPECT_EQ(Scenes::Find("holder"), Ref<SceneObject>(&first->Owner())) << "its whole object went with it";
}

TEST_F(SingletonTest, AMissingSceneSingletonGivesTheForcedErrorUntilItsSceneHasComeAndGone) {
    const std::string missing = "[SingletonMono][Hud] must be added to scene before run! Instance=null";
    // No scene has held a Hud yet, so the latch is not set and the failed lookup is reported.
    EXPECT_EQ(Hud::Instance(), nullptr);
    EXPECT_EQ(logs.Count(LogKind::Error, missing), 1u) << "forced: all switches are off";

    buildOther = [] { (void)SceneObject::Create("hud")->AddComponent<Hud>(); };
    ASSERT_TRUE(Scenes::Load("Other"));
    Hud* hud = Hud::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->awakes, 1);

    buildOther = nullptr;
    // Loading "Main" unloads "Other" together with the registered Hud, and that destruction sets
    // the latch. The logs are cleared afterwards, so the check below sees only the calls that
    // follow.
    ASSERT_TRUE(Scenes::Load("Main"));
    logs.Clear();
    EXPECT_FALSE(Hud::Initialized());
    EXPECT_EQ(Hud::Instance(), nullptr);
    EXPECT_FALSE(logs.Contains(LogKind::Error, missing)) << "after its scene unloaded the latch is silent";

    buildOther = [] { (void)SceneObject::Create("hud")->AddComponent<Hud>(); };
    ASSERT_TRUE(Scenes::Load("Other"));
    ASSERT_NE(Hud::Instance(), nullptr) << "the next scene's copy registers itself despite the latch";
    // This is a new object with its own counter, so 1 again means one wake-up and not a value
    // carried over from the first Hud.
    EXPECT_EQ(Hud::Instance()->awakes, 1);
}

TEST_F(SingletonTest, AfterTheAppQuitsAFreeSingletonIsNeitherFoundNorCreated) {
    ASSERT_NE(SoundManager::Instance(), nullptr);
    engine::App::Quit();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // A null result alone would not show whether the old component was left behind or a new one
    // was made and not returned, so the scenes are searched too.
    EXPECT_TRUE(Scenes::FindComponents<SoundManager>(true).empty());
}

// A plain singleton without a scene object. The counters are static because they must stay
// readable after the instance they count has been disposed.
struct Counter : Qv::Singleton<Counter> {
    static inline int initializes = 0;
    static inline int disposes = 0;
    void Initialize() override { ++initializes; }
    void OnDispose() override { ++disposes; }
};

TEST_F(SingletonTest, PlainSingletonInitialisesOnceAndDisposeMakesRoomForAFreshOne) {
    // Static counters keep their values between tests in one process, so they are set back before
    // the first Instance() call.
    Counter::initializes = Counter::disposes = 0;
    Qv::Logs::Settings::CoreLogEnable = true;
    Counter& first = Counter::Instance();
    EXPECT_EQ(&Counter::Instance(), &first);
    EXPECT_EQ(Counter::initializes, 1);
    first.Dispose();
    first.Dispose();  // no longer the stored one: nothing
    EXPECT_EQ(Counter::disposes, 1);
    EXPECT_FALSE(Counter::HasInstance());
    Counter& second = Counter::Instance();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(Counter::initializes, 2);
    // Two creations with one disposal between them: the repeated Dispose() adds neither a line nor
    // a count.
    EXPECT_EQ(logs.Texts(LogKind::Log),
              (std::vector<std::string>{"[Singleton][Counter] Initialized", "[Singleton][Counter] Destroyed.",
                                        "[Singleton][Counter] Initialized"}));

    // The second instance is still stored at this point, so an empty slot afterwards can only come
    // from the reset.
    ResetEngine();
    EXPECT_FALSE(Counter::HasInstance()) << "a new run starts without the old run's instance";
}

struct Templated : Qv::SingletonResourcesTemplate<Templated> {};

TEST_F(SingletonTest, TemplateSingletonClonesItsTemplateOrNamesWhatIsMissing) {
    const std::string path = "Singletons/Templated/Templated";
    EXPECT_EQ(Templated::ResourcePath(), path);
    // First failure: nothing is registered under the path, which is built from the type name used
    // twice.
    EXPECT_EQ(Templated::Instance(), nullptr);
    EXPECT_TRUE(
        logs.Contains(LogKind::Error, "[SingletonMono][Templated] Wrong resources path: " + path + "!"));

    // Second failure: the template now exists, but its builder adds no component, so the error
    // changes from a wrong path to a missing component.
    engine::Resources::RegisterTemplate(path, [](SceneObject&) {});
    logs.Clear();
    EXPECT_EQ(Templated::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains(LogKind::Error,
                              "[SingletonMono][Templated] Component not found in object: " + path + "!"));

    // Starts again from a fresh engine before the same path is registered with a template that
    // does carry the component.
    ResetEngine();
    engine::Resources::RegisterTemplate(path,
                                        [](SceneObject& root) { (void)root.AddComponent<Templated>(); });
    Templated* instance = Templated::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Owner().IsTemplate()) << "the instance is a live clone";
    EXPECT_EQ(Templated::Instance(), instance);
}

// This asset singleton needs no registered resource: Instance() makes the asset itself. Tuning
// below differs in that it copies an asset registered under its path and gives null when there is
// none.
struct Settings : Qv::SingletonAsset<Settings> {
    int initializes = 0;
    void Initialize() override { ++initializes; }
};
struct Tuning : Qv::SingletonResourcesAsset<Tuning> {
    // Marks where the data came from: the registered asset sets 7, so reading 7 instead of the
    // default 0 proves that the copy was taken from it.
    int value = 0;
    int initializes = 0;
    void Initialize() override { ++initializes; }
};

TEST_F(SingletonTest, AssetSingletonsCreateOrCopyTheirAssetAndDisposeEmptiesTheSlot) {
    Settings* settings = Settings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Settings::Instance(), settings);
    EXPECT_EQ(settings->initializes, 1);
    settings->Dispose();
    EXPECT_NE(Settings::Instance(), settings);

    EXPECT_EQ(Tuning::Instance(), nullptr);
    EXPECT_TRUE(logs.Texts(LogKind::Error).empty()) << "the missing-path error is switch-controlled";
    Qv::Logs::Settings::LogEnable = true;
    // A failed lookup is not remembered. Each call tries again, which is why this one can log
    // after the switch is turned on, and why the call after the registration below succeeds.
    EXPECT_EQ(Tuning::Instance(), nullptr);
    EXPECT_TRUE(logs.Contains(
        LogKind::Error,
        "[SingletonResourcesScriptable][Tuning] Wrong resources path: Scriptable/Tuning/Tuning!"));

    engine::Resources::RegisterAsset("Scriptable/Tuning/Tuning", [] {
        auto t = std::make_unique<Tuning>();
        t->value = 7;
        return t;
    });
    Tuning* tuning = Tuning::Instance();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->value, 7);
    EXPECT_EQ(tuning->initializes, 1);
    EXPECT_NE(tuning, engine::Resources::Load<Tuning>("Scriptable/Tuning/Tuning").Get())
        << "a copy is stored";

    // The asset is still registered and was stored a moment ago, yet after quitting neither the
    // stored copy nor a new one is handed out.
    engine::App::Quit();
    EXPECT_EQ(Tuning::Instance(), nullptr);
}

// A manager following the first-instance rule.
struct Manager : engine::Component {
    // Static, because a losing copy is destroyed before a test could read a counter inside it.
    static inline int starts = 0;
    // Claim() tells whether this copy got the slot. The winner is moved to the persistent scene; a
    // loser is destroyed with its whole object inside this call, as destroyComponentOnly is not
    // set.
    void OnCreate() override { won = Nimbo::FirstInstance<Manager>::Claim(*this, {.keepAcrossLoads = true}); }
    void OnStart() override { ++starts; }
    // Frees the slot when the holder dies. Without it the manager on object "d" in the test below
    // could not win.
    void OnDestroy() override { Nimbo::FirstInstance<Manager>::Release(*this); }
    bool won = false;
};
// The gentler variant: a losing Part removes only itself, so the object and the Part already on it
// stay.
struct Part : engine::Component {
    void OnCreate() override {
        (void)Nimbo::FirstInstance<Part>::Claim(*this, {.destroyComponentOnly = true});
    }
    void OnDestroy() override { Nimbo::FirstInstance<Part>::Release(*this); }
};

TEST_F(SingletonTest, FirstInstanceKeepsTheFirstCopyAndLaterCopiesDestroyThemselvesAtOnce) {
    Manager::starts = 0;
    Ref<SceneObject> a = SceneObject::Create("a");
    Ref<Manager> first = a->AddComponent<Manager>();
    Ref<SceneObject> b = SceneObject::Create("b");
    // The claim runs while the component is being added, so when AddComponent returns, both the
    // component and its object are dead and their Refs compare equal to null.
    Ref<Manager> second = b->AddComponent<Manager>();
    EXPECT_TRUE(first->won);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(b, nullptr) << "the losing copy's object is destroyed immediately";
    EXPECT_TRUE(a->GetScene().IsPersistentScene());
    // OnStart waits for the next step. The loser is gone by then, so the counter reaches 1 and not
    // 2.
    Step();
    EXPECT_EQ(Manager::starts, 1) << "the losing copy never starts";

    Ref<SceneObject> c = SceneObject::Create("c");
    (void)c->AddComponent<Part>();
    Ref<Part> extra = c->AddComponent<Part>();
    EXPECT_EQ(extra, nullptr);
    EXPECT_TRUE(c.IsAlive()) << "destroyComponentOnly keeps the object";
    EXPECT_EQ(c->GetComponents<Part>().size(), 1u);

    engine::DestroyImmediate(a);
    EXPECT_EQ(Nimbo::FirstInstance<Manager>::Get(), nullptr);
    Ref<Manager> next = SceneObject::Create("d")->AddComponent<Manager>();
    EXPECT_TRUE(next->won) << "a destroyed instance frees the slot";
}

}  // namespace
}  // namespace framework::test

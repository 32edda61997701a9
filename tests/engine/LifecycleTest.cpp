// Hook order, execution order, start timing and (de)activation.
#include <climits>

#include <stdexcept>

#include "engine/App.h"
#include "engine/Scenes.h"
#include "engine/detail/EngineCore.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

// Runs components through creation, activation, enabling and frame steps, and compares the hooks
// they ran with exact expected sequences. The recording components append "name:Hook" entries to
// one shared Journal, and HooksOf picks out one name's hooks in the order they ran. Create, Enable
// and Disable are written at once, inside the call that causes them, while Start and the frame
// hooks need a Step. After a journal clear, an expectation covers only what ran later, so moving a
// clear changes what a test proves.
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, HooksRunInDocumentedOrderAcrossTheFirstFrames) {
    Ref<SceneObject> object = SceneObject::Create("a");
    (void)object->AddComponent<Recorder>("a");
    EXPECT_EQ(HooksOf("a"), (Hooks{"Create", "Enable"})) << "created and enabled inside AddComponent";
    Step();
    EXPECT_EQ(HooksOf("a"), (Hooks{"Create", "Enable", "Start", "Fixed", "Update", "Late", "Gui"}));
    Journal().clear();
    Step();
    EXPECT_EQ(HooksOf("a"), (Hooks{"Fixed", "Update", "Late", "Gui"}));
    Journal().clear();
    // Destroy takes effect late: the next frame still runs all four frame hooks on the object, and
    // Disable and Destroy follow after Gui.
    Destroy(object);
    Step();
    EXPECT_EQ(HooksOf("a"), (Hooks{"Fixed", "Update", "Late", "Gui", "Disable", "Destroy"}));
}

struct Hub : Recorder {
    // The smallest 32-bit value, so no other order can sort ahead of it. An order comparison done
    // by subtraction would overflow on it.
    static constexpr int kExecutionOrder = INT32_MIN;
    using Recorder::Recorder;
};
struct Late : Recorder {
    static constexpr int kExecutionOrder = 100;
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, ExecutionOrderRunsTheMinimumFirstInEveryPhaseWithTiesInCreationOrder) {
    Ref<SceneObject> object = SceneObject::Create("o");
    (void)object->AddComponent<Late>("late");
    (void)object->AddComponent<Recorder>("first");
    (void)object->AddComponent<Hub>("hub");
    (void)object->AddComponent<Recorder>("second");
    // Drops the Create and Enable entries, which ran inside each AddComponent and so do not follow
    // the execution order.
    Journal().clear();
    Step();
    // The components were added as late, first, hub, second, so creation order alone would give a
    // different list. The two plain Recorders share one order that falls between Hub and Late, and
    // keep their creation order within it.
    const Hooks expected = {"hub:Start",     "first:Start",  "second:Start", "late:Start", "hub:Fixed",
                            "first:Fixed",   "second:Fixed", "late:Fixed",   "hub:Update", "first:Update",
                            "second:Update", "late:Update",  "hub:Late",     "first:Late", "second:Late",
                            "late:Late",     "hub:Gui",      "first:Gui",    "second:Gui", "late:Gui"};
    EXPECT_EQ(Journal(), expected);
}

// Adds a Recorder to a new object during its own update, once.
struct Spawner : Component {
    Ref<SceneObject> spawned;
    void OnUpdate() override {
        // OnUpdate runs every frame, so without this guard the second Step would add another
        // "spawned" recorder, and its Create and Enable would show up among the expected frame
        // hooks.
        if (spawned.IsNull()) {
            spawned = SceneObject::Create("child");
            (void)spawned->AddComponent<Recorder>("spawned");
        }
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstFrameHookAndSkipsTheRunningPass) {
    (void)SceneObject::Create("s")->AddComponent<Spawner>();
    Step();
    // Fixed is missing because that pass was over when the component was added, and Update because
    // the running pass leaves it out. Start still comes before Late, so starts are also run
    // between the update and late passes, not just at the beginning of a frame.
    EXPECT_EQ(HooksOf("spawned"), (Hooks{"Create", "Enable", "Start", "Late", "Gui"}))
        << "the update pass that added it does not visit it";
    Journal().clear();
    Step();
    EXPECT_EQ(HooksOf("spawned"), (Hooks{"Fixed", "Update", "Late", "Gui"}));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesActiveDescendantsAndReactivatingEnablesThem) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> child = SceneObject::Create("child", root.Get());
    Ref<SceneObject> grandchild = SceneObject::Create("grandchild", child.Get());
    Ref<SceneObject> sleeping = SceneObject::Create("sleeping", root.Get());
    // Switched off before any component is added, so the recorders added to it below get neither
    // Create nor Enable at that point.
    sleeping->SetActive(false);
    (void)root->AddComponent<Recorder>("root");
    (void)child->AddComponent<Recorder>("child");
    Ref<Recorder> disabled = grandchild->AddComponent<Recorder>("disabled");
    // The component was created and enabled by its add and gets its Disable here, so it has none
    // left to give when the root is switched off.
    disabled->SetEnabled(false);
    (void)grandchild->AddComponent<Recorder>("grandchild");
    (void)sleeping->AddComponent<Recorder>("sleeping");
    Ref<Recorder> sleepingOff = sleeping->AddComponent<Recorder>("sleepingOff");
    sleepingOff->SetEnabled(false);
    Step();
    Journal().clear();

    // The walk goes from parent to child and calls the hooks before SetActive returns, so no Step
    // is needed before the check.
    root->SetActive(false);
    EXPECT_EQ(Journal(), (Hooks{"root:Disable", "child:Disable", "grandchild:Disable"}));
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    // An object's own flag is not changed by its ancestors. Reactivating the root relies on this
    // to tell the grandchild, which comes back, from the sleeping object, which does not.
    EXPECT_TRUE(grandchild->ActiveSelf());
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty()) << "inactive objects get no frame hooks";

    root->SetActive(true);
    EXPECT_EQ(Journal(), (Hooks{"root:Enable", "child:Enable", "grandchild:Enable"}))
        << "a disabled component and an object inactive itself stay quiet";
    EXPECT_TRUE(HooksOf("sleeping").empty()) << "never activated, so never created";
    // The root is active again, so this flag was the last thing holding the object back and its
    // hooks run inside this call.
    sleeping->SetActive(true);
    EXPECT_EQ(HooksOf("sleeping"), (Hooks{"Create", "Enable"})) << "created at its first activation";
    EXPECT_EQ(HooksOf("sleepingOff"), (Hooks{"Create"})) << "created with its object even while disabled";
}

// Each overrides one life-cycle hook; the last inherits all three from a base that records them.
struct CreateOnly : Component {
    void OnCreate() override { Journal().push_back("createOnly:Create"); }
};
struct EnableOnly : Component {
    void OnEnable() override { Journal().push_back("enableOnly:Enable"); }
};
struct DisableOnly : Component {
    void OnDisable() override { Journal().push_back("disableOnly:Disable"); }
};
struct RecordingBase : Component {
    void OnCreate() override { Journal().push_back("inherited:Create"); }
    void OnEnable() override { Journal().push_back("inherited:Enable"); }
    void OnDisable() override { Journal().push_back("inherited:Disable"); }
};
// Overrides nothing itself, so a check that looked only at the class's own members would wrongly
// skip its hooks.
struct Inheriting : RecordingBase {};
struct Plain : Component {};

// Activation skips the hooks a class leaves to Component, and calls every one it or a base overrides.
TEST_F(LifecycleTest, ActivationCallsTheLifeCycleHooksAClassOverridesOrInherits) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->SetActive(false);
    Ref<SceneObject> object = SceneObject::Create("object", parent.Get());
    (void)object->AddComponent<Plain>();
    (void)object->AddComponent<CreateOnly>();
    (void)object->AddComponent<EnableOnly>();
    (void)SceneObject::Create("child", object.Get())->AddComponent<DisableOnly>();
    (void)object->AddComponent<Inheriting>();
    ASSERT_TRUE(Journal().empty());

    // On, off, on: Create runs at the first switch only, Enable at the first and third, and
    // Disable at the second. That gives an inheriting component Create, Enable, Disable, Enable.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(HooksOf("createOnly"), (Hooks{"Create"}));
    EXPECT_EQ(HooksOf("enableOnly"), (Hooks{"Enable", "Enable"}));
    EXPECT_EQ(HooksOf("disableOnly"), (Hooks{"Disable"}));
    EXPECT_EQ(HooksOf("inherited"), (Hooks{"Create", "Enable", "Disable", "Enable"}));
}

// Moves `sibling` ahead of its own object among their parent's children in one hook.
struct SiblingMover : Component {
    Ref<SceneObject> sibling;
    // Does nothing while `sibling` is null or its object is gone. The three classes below differ
    // only in the hook that calls this.
    void Move() const {
        if (SceneObject* s = sibling.Get()) s->GetTransform().SetAsFirstSibling();
    }
};
struct MovesOnCreate : SiblingMover {
    void OnCreate() override { Move(); }
};
struct MovesOnEnable : SiblingMover {
    void OnEnable() override { Move(); }
};
struct MovesOnDisable : SiblingMover {
    void OnDisable() override { Move(); }
};

// A hook that reorders the hierarchy while an activation walks it: the objects below at the walk's start
// still all get their hooks, each once, whichever hook did it.
TEST_F(LifecycleTest, AnActivationReachesEveryObjectAHookMovedDuringTheWalk) {
    struct Case {
        const char* name;
        Ref<SiblingMover> (*add)(SceneObject&);
        bool deactivate;  // the walk under test switches the parent off (else on, for the first time)
        Hooks hooks;      // of the moved sibling in that walk
    };
    const Case cases[] = {
        {"OnCreate",
         [](SceneObject& o) -> Ref<SiblingMover> { return o.AddComponent<MovesOnCreate>(); },
         false,
         {"Create", "Enable"}},
        {"OnEnable",
         [](SceneObject& o) -> Ref<SiblingMover> { return o.AddComponent<MovesOnEnable>(); },
         false,
         {"Create", "Enable"}},
        {"OnDisable",
         [](SceneObject& o) -> Ref<SiblingMover> { return o.AddComponent<MovesOnDisable>(); },
         true,
         {"Disable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        Ref<SceneObject> parent = SceneObject::Create("parent");
        // Starts the parent in the state opposite to the one under test. For the OnDisable case it
        // is active, so Create and Enable have already run during setup and are cleared below.
        parent->SetActive(c.deactivate);
        (void)parent->AddComponent<Plain>();
        Ref<SceneObject> first = SceneObject::Create("first", parent.Get());
        Ref<SceneObject> second = SceneObject::Create("second", parent.Get());
        // The pointer is set after the add. That is early enough, because in no case does the
        // moving hook run inside AddComponent: the parent is inactive for the first two, and
        // nothing is disabled yet for the third.
        c.add(*first)->sibling = second;
        (void)second->AddComponent<Recorder>("second");
        Journal().clear();

        // The hook on "first" turns the children from first, second into second, first in the
        // middle of the walk. A walk by live index would go on to index 1, find "first" again and
        // miss "second".
        parent->SetActive(!c.deactivate);
        EXPECT_EQ(HooksOf("second"), c.hooks);
        // Without this check the case would also pass if the mover never ran, since an undisturbed
        // walk gives "second" the same hooks.
        EXPECT_EQ(second->GetTransform().SiblingIndex(), 0) << "the hook ran";
    }
}

TEST_F(LifecycleTest, StartWaitsForTheFirstEnableAndRunsOnce) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Ref<Recorder> r = object->AddComponent<Recorder>("r");
    // Undoes the enable made by AddComponent before any start point, so the two frames below must
    // bring neither Start nor frame hooks.
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(HooksOf("r"), (Hooks{"Create", "Enable", "Disable"}));
    // Enabled twice before the next start point: each switch is recorded, but a single Start may
    // follow.
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(HooksOf("r"), (Hooks{"Create", "Enable", "Disable", "Enable", "Disable", "Enable", "Start",
                                   "Fixed", "Update", "Late", "Gui"}));
}

// An enable undone before the start point leaves the start queue's entry behind; a later enable must
// still start the component exactly once, at the same point as a first enable would.
TEST_F(LifecycleTest, AnEnableUndoneBeforeAStartPointStillStartsAtTheNextEnable) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Ref<Recorder> r = object->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    Step();  // the start point meets the entry while nothing is queued
    r->SetEnabled(true);
    // Takes the enable back through the object instead of the component's own flag. Both ways lead
    // to the same Disable and Enable hooks, and the two enables before the Step must still give
    // one Start.
    object->SetActive(false);
    object->SetActive(true);
    Step();
    EXPECT_EQ(HooksOf("r"), (Hooks{"Create", "Enable", "Disable", "Enable", "Disable", "Enable", "Start",
                                   "Fixed", "Update", "Late", "Gui"}));
}

// Starts by enabling `target`, which was enabled and disabled again before this start point.
template <int Order>
struct Enabler : Recorder {
    static constexpr int kExecutionOrder = Order;
    using Recorder::Recorder;
    Ref<Component> target;
    void OnStart() override {
        // Records "a:Start" first, so the journal shows it ahead of the "b:Enable" that the next
        // line causes.
        Recorder::OnStart();
        if (Component* t = target.Get()) t->SetEnabled(true);
    }
};
template <int Order>
struct Ordered : Recorder {
    static constexpr int kExecutionOrder = Order;
    using Recorder::Recorder;
};

TEST_F(LifecycleTest, AComponentEnabledByAStartAtTheStartPointStartsThereInTheSameTurn) {
    // Its queue entry ahead of the enabling start has been passed: it starts after the others of the
    // point. Behind it, the entry is still to come: it starts at that place.
    struct Case {
        const char* name;
        bool targetFirst;
        Hooks expected;
    };
    // In the first case the orders are b -1, a 0, c 2: b is passed over while disabled, a starts
    // and enables it, c starts, and b comes last. In the second they are a 0, b 1, c 2, so b is
    // enabled before its place is reached and starts there.
    const Case cases[] = {
        {"target ordered first", true, {"a:Start", "b:Enable", "c:Start", "b:Start"}},
        {"target ordered between", false, {"a:Start", "b:Enable", "b:Start", "c:Start"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Ref<SceneObject> object = SceneObject::Create("o");
        Ref<Enabler<0>> a = object->AddComponent<Enabler<0>>("a");
        Ref<Component> b = test.targetFirst ? Ref<Component>(object->AddComponent<Ordered<-1>>("b").Get())
                                            : Ref<Component>(object->AddComponent<Ordered<1>>("b").Get());
        (void)object->AddComponent<Ordered<2>>("c");
        // The add has already enabled b and queued its start. Disabling it now leaves an entry
        // that the start point meets while b is off, unless a has enabled it by then.
        b->SetEnabled(false);
        a->target = b;
        Journal().clear();
        Step();
        Hooks startPoint;  // the first start point runs before every frame hook
        // Leaves out the frame hooks of the same Step, so only the order of starts and of the
        // enable between them is compared.
        for (const std::string& entry : Journal())
            if (entry.ends_with(":Start") || entry.ends_with(":Enable")) startPoint.push_back(entry);
        EXPECT_EQ(startPoint, test.expected);
        // The destroy is carried out during the extra Step, so this case's components are gone
        // before the next case adds its own.
        Destroy(object);
        Step();
    }
}

// Overrides only OnUpdate, so it must appear in no other pass list.
struct UpdateOnly : Component {
    int updates = 0;
    void OnUpdate() override { ++updates; }
};
struct NoFrameHooks : Component {};

TEST_F(LifecycleTest, OnlyOverriddenFrameHooksAreRegistered) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Ref<UpdateOnly> u = object->AddComponent<UpdateOnly>();
    (void)object->AddComponent<NoFrameHooks>();
    Step();
    auto& world = E().Core().world;
    // Two components were added, but only the one that overrides OnUpdate is counted.
    EXPECT_EQ(world.PassSize(detail::PassKind::Update), 1u);
    EXPECT_EQ(world.PassSize(detail::PassKind::FixedStep), 0u);
    EXPECT_EQ(world.PassSize(detail::PassKind::LateUpdate), 0u);
    EXPECT_EQ(world.PassSize(detail::PassKind::Gui), 0u);
    EXPECT_EQ(u->updates, 1);
    // The component leaves the list within this call; no Step is needed before the size is read
    // again.
    object->SetActive(false);
    EXPECT_EQ(world.PassSize(detail::PassKind::Update), 0u) << "an inactive component leaves the pass";
}

// Disables the next component in the same update pass, and re-enables itself never.
struct Disabler : Component {
    Ref<Component> target;
    void OnUpdate() override {
        if (Component* t = target.Get()) t->SetEnabled(false);
    }
};

TEST_F(LifecycleTest, AComponentDisabledEarlierInAPassIsNotCalledLaterInThatPass) {
    Ref<SceneObject> object = SceneObject::Create("o");
    // Both components have the default order, so creation order decides. The disabler must be
    // added first, or the victim would get its Update before being switched off.
    Ref<Disabler> d = object->AddComponent<Disabler>();
    Ref<Recorder> victim = object->AddComponent<Recorder>("victim");
    d->target = victim;
    Journal().clear();
    Step();
    // Start and Fixed ran before the update pass. Disable is recorded from inside that pass, and
    // Update, Late and Gui never follow.
    EXPECT_EQ(HooksOf("victim"), (Hooks{"Start", "Fixed", "Disable"}));
}

struct Thrower : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionFromAHookIsLoggedAndThePassGoesOn) {
    // Must exist before the Step, so that it is listening when the exception is logged.
    LogCapture log;
    Ref<SceneObject> object = SceneObject::Create("o");
    (void)object->AddComponent<Thrower>();
    (void)object->AddComponent<Recorder>("after");
    Step();
    EXPECT_TRUE(log.Contains(LogKind::Exception, "std::runtime_error: boom")) << log.Dump();
    // The log entry carries the name of the object that owns the throwing component.
    EXPECT_EQ(log.Entries().front().contextName, "o");
    // "after" was added behind the thrower with the same order, so its Update can only be there if
    // the pass continued past the exception.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "after:Update"), Journal().end());
}

TEST_F(LifecycleTest, AppEntryPointsReachActiveEnabledComponentsInExecutionOrder) {
    Ref<SceneObject> object = SceneObject::Create("o");
    (void)object->AddComponent<Recorder>("plain");
    (void)object->AddComponent<Hub>("hub");
    Ref<Recorder> off = object->AddComponent<Recorder>("off");
    off->SetEnabled(false);
    Journal().clear();
    // The hooks are called directly, without a Step, and so reach components that have not started
    // yet. "hub" comes first although "plain" was added before it.
    App::Pause(true);
    App::Pause(true);  // repeated state: nothing
    App::Focus(false);
    App::Pause(false);
    EXPECT_EQ(Journal(), (Hooks{"hub:Pause(true)", "plain:Pause(true)", "hub:Focus(false)",
                                "plain:Focus(false)", "hub:Pause(false)", "plain:Pause(false)"}));
}

}  // namespace
}  // namespace engine::test

// End-of-frame and immediate destroy, the destroyed test, and destroy from inside hooks.
#include "engine/DataAsset.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

class DestroyTest : public EngineTest {};

enum class Mode { EndOfFrame, Immediate };

struct DestroyCase {
    const char* name;
    Mode mode;
    // Tells whether handles still read alive between the destroy call and the next Step; IsAlive
    // and the comparison with nullptr must both agree with it.
    bool aliveRightAfterCall;
};

class DestroyModeTest : public DestroyTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyModeTest, DisableThenDestroyHooksReachTheWholeSubtreeAndHandlesDie) {
    const DestroyCase& c = GetParam();
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> child = SceneObject::Create("child", root.Get());
    Ref<SceneObject> inactive = SceneObject::Create("inactive", root.Get());
    (void)root->AddComponent<Recorder>("root");
    Ref<Recorder> childRecorder = child->AddComponent<Recorder>("child");
    (void)inactive->AddComponent<Recorder>("inactive");
    // The recorder here was already created and enabled, so its Disable runs now and is wiped with
    // the journal below. The later destroy therefore finds it disabled and adds only a Destroy
    // entry.
    inactive->SetActive(false);
    // Runs one frame first, so that Start is behind the recorders and does not show up in the
    // lists compared below.
    Step();
    Journal().clear();

    if (c.mode == Mode::Immediate) {
        DestroyImmediate(root);
    } else {
        Destroy(root);
    }
    EXPECT_EQ(root.IsAlive(), c.aliveRightAfterCall);
    EXPECT_EQ(childRecorder.IsAlive(), c.aliveRightAfterCall);
    EXPECT_EQ(root == nullptr, !c.aliveRightAfterCall);
    // In EndOfFrame mode this frame still runs the doomed objects' hooks and then destroys them.
    // In Immediate mode nothing is left to run, so the journal stays as the call left it.
    Step();
    EXPECT_FALSE(root.IsAlive());
    EXPECT_FALSE(child.IsAlive());
    EXPECT_FALSE(childRecorder.IsAlive());
    EXPECT_EQ(root.Get(), nullptr);
    EXPECT_TRUE(root == nullptr) << "a dead handle compares equal to none";

    // All disables first, then all destroys; the inactive child was created earlier, so it gets
    // OnDestroy but no OnDisable.
    Hooks expected = {"root:Disable", "child:Disable", "root:Destroy", "child:Destroy", "inactive:Destroy"};
    // Destroy only requests the end, so the active recorders get one more full frame. Each hook
    // goes through root and then child before the next hook begins, and all of it comes before the
    // first Disable.
    if (c.mode == Mode::EndOfFrame) {
        expected.insert(expected.begin(), {"root:Fixed", "child:Fixed", "root:Update", "child:Update",
                                           "root:Late", "child:Late", "root:Gui", "child:Gui"});
    }
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(E().Core().world.ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, DestroyModeTest,
                         ::testing::Values(DestroyCase{"EndOfFrame", Mode::EndOfFrame, true},
                                           DestroyCase{"Immediate", Mode::Immediate, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DestroyTest, HandlesStayDeadWhenTheirSlotIsReused) {
    Ref<SceneObject> first = SceneObject::Create("first");
    DestroyImmediate(first);
    Step();
    std::vector<Ref<SceneObject>> many;
    // Creating many objects gives the freed slot every chance to be taken again. The old handle
    // must then neither come back to life nor compare equal to the newcomer.
    for (int i = 0; i < 64; ++i) many.push_back(SceneObject::Create("n"));
    EXPECT_FALSE(first.IsAlive());
    for (const auto& r : many) EXPECT_NE(r, first);
    ResetEngine();
    for (const auto& r : many) EXPECT_FALSE(r.IsAlive()) << "handles die with the engine instance";
}

// Destroys `target` (or itself when none) from OnUpdate, in the chosen way.
struct Destroyer : Component {
    Ref<Object> target;
    bool immediate = false;
    bool selfObject = false;
    int updates = 0;
    void OnUpdate() override {
        ++updates;
        // The owner takes precedence over the target. A target that is unset or already dead
        // yields null, and then the component destroys itself, so running this for a second frame
        // after its target died would remove the Destroyer too.
        Object* victim = selfObject ? static_cast<Object*>(&Owner()) : target.Get();
        if (victim == nullptr) victim = this;
        if (immediate) {
            DestroyImmediate(victim);
        } else {
            Destroy(victim);
        }
        // Still safe to touch our own members after destroying ourselves.
        updates += 0;
    }
};

struct SelfCase {
    const char* name;
    bool immediate;
    bool selfObject;
    // Hooks of the recorder that sits behind the Destroyer on the same object, counted from its
    // first frame.
    Hooks expected;
};

class DestroyDuringUpdateTest : public DestroyTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(DestroyDuringUpdateTest, AComponentDestroyingItselfOrItsObjectInUpdate) {
    const SelfCase& c = GetParam();
    Ref<SceneObject> object = SceneObject::Create("o");
    Ref<Destroyer> d = object->AddComponent<Destroyer>();
    d->immediate = c.immediate;
    d->selfObject = c.selfObject;
    Ref<Recorder> after = object->AddComponent<Recorder>("after");
    // Drops the Create and Enable that AddComponent ran at once; Start waits for the frame, so it
    // opens every expected list.
    Journal().clear();
    Step();
    EXPECT_EQ(HooksOf("after"), c.expected);
    EXPECT_FALSE(d.IsAlive());
    EXPECT_EQ(after.IsAlive(), !c.selfObject);
    Step();
}

// The Destroyer was added first, so its update runs before the recorder's. Destroying only the
// component leaves the recorder's frame whole in both modes. Destroying the object at the end of
// the frame adds Disable and Destroy after Gui, while doing it immediately cuts the frame short:
// Start, Fixed, then Disable and Destroy with no Update.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyDuringUpdateTest,
    ::testing::Values(
        SelfCase{"ComponentEndOfFrame", false, false, {"Start", "Fixed", "Update", "Late", "Gui"}},
        SelfCase{"ComponentImmediate", true, false, {"Start", "Fixed", "Update", "Late", "Gui"}},
        SelfCase{"ObjectEndOfFrame",
                 false,
                 true,
                 {"Start", "Fixed", "Update", "Late", "Gui", "Disable", "Destroy"}},
        SelfCase{"ObjectImmediate", true, true, {"Start", "Fixed", "Disable", "Destroy"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DestroyTest, DestroyingAnotherComponentLaterInThePassSkipsIt) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Ref<Destroyer> d = object->AddComponent<Destroyer>();
    d->immediate = true;
    // Made after the Destroyer's object, so the victim's update is still to come when it is
    // destroyed; it has had Start and Fixed but must get no Update.
    Ref<Recorder> victim = SceneObject::Create("victim")->AddComponent<Recorder>("victim");
    d->target = victim;
    Journal().clear();
    Step();
    EXPECT_EQ(HooksOf("victim"), (Hooks{"Start", "Fixed", "Disable", "Destroy"}));
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_TRUE(d.IsAlive());
    // Just the Destroyer is counted; the object's Transform is not part of the component count.
    EXPECT_EQ(d->Owner().ComponentCount(), 1u);
}

// Destroys `next` from its OnDestroy; the chain must finish within one destroy point.
struct ChainLink : Component {
    Ref<SceneObject> next;
    void OnDestroy() override { Destroy(next); }
};

TEST_F(DestroyTest, DestroysRequestedByDestroyHooksFinishAtTheSameDestroyPoint) {
    Ref<SceneObject> a = SceneObject::Create("a");
    Ref<SceneObject> b = SceneObject::Create("b");
    Ref<SceneObject> c = SceneObject::Create("c");
    a->AddComponent<ChainLink>()->next = b;
    b->AddComponent<ChainLink>()->next = c;
    // Only a is requested here. Its OnDestroy requests b, and b's requests c, so the destroy point
    // has to go on until no new requests appear; handling only those present at its start would
    // leave b and c alive after this single Step.
    Destroy(a);
    Step();
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_FALSE(c.IsAlive());
}

// The first instance wins; a later copy destroys its own object at once from OnCreate.
struct Singleton : Recorder {
    using Recorder::Recorder;
    // Static, so it outlives the engine instance and has to be set back to 0 by the test. It is
    // not lowered on destroy.
    static inline int instances = 0;
    void OnCreate() override {
        Recorder::OnCreate();
        // The base hook has already noted Create by now, so the journal shows Create before the
        // Destroy that this call causes.
        if (++instances > 1) DestroyImmediate(&Owner());
    }
};

TEST_F(DestroyTest, ImmediateDestroyInsideOnCreateNeverReachesStartOrUpdate) {
    Singleton::instances = 0;
    Ref<Singleton> first = SceneObject::Create("first")->AddComponent<Singleton>("first");
    Ref<Singleton> second = SceneObject::Create("second")->AddComponent<Singleton>("second");
    EXPECT_TRUE(first.IsAlive());
    EXPECT_FALSE(second.IsAlive()) << "AddComponent returns a dead handle";
    Step(2);
    // Neither Enable nor Disable appears: the object died inside OnCreate, before the component
    // was enabled, so there was nothing to disable.
    EXPECT_EQ(HooksOf("second"), (Hooks{"Create", "Destroy"}));
}

TEST_F(DestroyTest, RemovingOnlyAComponentKeepsTheObject) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Ref<Recorder> a = object->AddComponent<Recorder>("a");
    Ref<Recorder> b = object->AddComponent<Recorder>("b");
    Destroy(a);
    Destroy(a);  // a second request changes nothing
    EXPECT_EQ(object->GetComponent<Recorder>(), a.Get()) << "still found until the destroy point";
    Step();
    EXPECT_FALSE(a.IsAlive());
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(object->ComponentCount(), 1u);
    // Both recorders match, and the lookup gave a while it was there because it was added first;
    // with a gone the answer moves on to b.
    EXPECT_EQ(object->GetComponent<Recorder>(), b.Get());
}

TEST_F(DestroyTest, DelayedDestroyHappensAtTheFirstDestroyPointPastTheScaledDelay) {
    Ref<SceneObject> object = SceneObject::Create("o");
    Destroy(object, 0.1f);
    int frames = 0;
    // The limit of 100 frames turns a destroy that fails to happen into a failed check instead of
    // an endless loop.
    while (object.IsAlive() && frames < 100) {
        Step(1, 0.025);
        ++frames;
    }
    // Frames of 0.025 s add up to 0.025, 0.05, 0.075 and 0.1 s, so the 0.1 s delay is used up in
    // the fourth.
    EXPECT_EQ(frames, 4);
}

struct Asset : DataAsset {
    int value = 0;
};

TEST_F(DestroyTest, DataAssetsAreCreatedCopiedAndDestroyedThroughHandles) {
    Ref<Asset> original = DataAsset::Create<Asset>();
    original->SetName("table");
    original->value = 7;
    // The copy takes over the value and gets "(Clone)" added to its name, but it is an object of
    // its own, so destroying the original leaves it alive.
    Ref<Asset> copy = DataAsset::Copy(*original);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->Name(), "table(Clone)");
    EXPECT_NE(copy, original);
    DestroyImmediate(original);
    EXPECT_FALSE(original.IsAlive());
    EXPECT_TRUE(copy.IsAlive());
    // Assets follow the same rule as scene objects: alive after the request, dead after the next
    // destroy point.
    Destroy(copy);
    EXPECT_TRUE(copy.IsAlive());
    Step();
    EXPECT_FALSE(copy.IsAlive());
}

}  // namespace
}  // namespace engine::test

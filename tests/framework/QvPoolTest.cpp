// Qv::PoolManager: tracking rules, IPoolable callbacks, reuse order, recycle placement, registration.
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "framework/qv/IPoolable.h"
#include "framework/qv/PoolExtensions.h"
#include "framework/qv/PoolManager.h"
#include "framework/qv/PoolRegister.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using Qv::PoolExtensions;
using Qv::PoolManager;

// Counts its callbacks and notes whether the object was active during each, which tells on which
// side of the activation change the manager makes the call.
struct Ball : engine::Component, Qv::IPoolable {
    int spawns = 0;
    int recycles = 0;
    bool activeAtSpawn = false;
    bool activeAtRecycle = false;
    void OnSpawnCallback() override {
        ++spawns;
        activeAtSpawn = Owner().ActiveSelf();
    }
    void OnRecycleCallback() override {
        ++recycles;
        activeAtRecycle = Owner().ActiveSelf();
    }
};
// Carries no IPoolable, so its clones are tracked just when a pool exists or the spawn asks for
// one.
struct Plain : engine::Component {};

class QvPoolTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Each template is held twice, as an object and through its component, because the pool
        // calls accept either; both lead to the same pool.
        ballTemplate = SceneObject::CreateTemplate("Ball");
        ball = ballTemplate->AddComponent<Ball>();
        plainTemplate = SceneObject::CreateTemplate("Plain");
        plain = plainTemplate->AddComponent<Plain>();
    }
    PoolManager& M() { return *PoolManager::Instance(); }

    Ref<SceneObject> ballTemplate, plainTemplate;
    Ref<Ball> ball;
    Ref<Plain> plain;
};

TEST_F(QvPoolTest, AnIPoolableTemplateIsTrackedEvenWithoutPoolOrRequest) {
    // The last argument asks for no pool, and none was registered. The IPoolable on the template
    // is reason enough to create one.
    Ref<SceneObject> spawned =
        M().Spawn(ballTemplate, {}, Vector3::Zero(), Vector3::One(), engine::Quaternion::Identity(), false);
    ASSERT_TRUE(spawned.IsAlive());
    EXPECT_TRUE(M().HasPooled(ballTemplate)) << "the pool was created";
    EXPECT_TRUE(M().HasSpawned(spawned));
    M().Recycle(spawned);
    EXPECT_TRUE(spawned.IsAlive()) << "kept, not destroyed";
    EXPECT_EQ(M().PooledCount(ballTemplate), 1u);
    EXPECT_FALSE(spawned->ActiveSelf());
    EXPECT_EQ(spawned->GetTransform().Parent(), &M().GetTransform()) << "free clones sit under the manager";
}

TEST_F(QvPoolTest, ExtensionsCreateThePoolOnFirstSpawnAndReuseTheSameCloneWithCallbacksEachTime) {
    Ref<Ball> first = PoolExtensions::Spawn(ball);
    ASSERT_TRUE(first.IsAlive());
    EXPECT_EQ(first->spawns, 1);
    EXPECT_TRUE(first->activeAtSpawn) << "told after activation";
    PoolExtensions::Recycle(first);
    EXPECT_EQ(first->recycles, 1);
    EXPECT_TRUE(first->activeAtRecycle) << "told before deactivation";
    // The same clone comes back with the new placement, and its counters go on from the first use:
    // they are not reset between spawns.
    Ref<Ball> again = PoolExtensions::Spawn(ball, Ref<SceneObject>(), Vector3{1, 2, 0});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->spawns, 2);
    EXPECT_EQ(again->GetTransform().Position(), (Vector3{1, 2, 0}));
}

TEST_F(QvPoolTest, RecyclingTwiceDestroysTheCloneAndAnUntrackedSpawnIsNeverKept) {
    // Turned on for the message that is checked below.
    Qv::Logs::Settings::LogEnable = true;
    Ref<Ball> b = PoolExtensions::Spawn(ball);
    PoolExtensions::Recycle(b);
    // The first call already took the clone off the spawned list, so this one finds it unknown and
    // destroys it, although it also sits in the free list.
    PoolExtensions::Recycle(b);
    EXPECT_TRUE(logs.Contains(engine::LogKind::Log,
                              "[PoolManager] Destroy 'Ball(Clone)' cause of it never register with pooled."));
    // The destruction takes effect with the step; until then the clone still counts as alive.
    Step();
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(M().PooledCount(ballTemplate), 1u) << "listed until a spawn meets it";
    // The pool's one entry is dead by now. The spawn drops it and builds a new clone instead of
    // handing out a destroyed one.
    Ref<Ball> fresh = PoolExtensions::Spawn(ball);
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_NE(fresh, b) << "the destroyed clone was dropped, a new one made";

    // Neither an IPoolable, nor a pool, nor a request: these clones are plain copies that the
    // manager does not list.
    Ref<SceneObject> u1 =
        M().Spawn(plainTemplate, {}, Vector3::Zero(), Vector3::One(), engine::Quaternion::Identity(), false);
    Ref<SceneObject> u2 =
        M().Spawn(plainTemplate, {}, Vector3::Zero(), Vector3::One(), engine::Quaternion::Identity(), false);
    EXPECT_NE(u1, u2);
    EXPECT_FALSE(M().HasPooled(plainTemplate));
    EXPECT_FALSE(M().HasSpawned(u1));
}

TEST_F(QvPoolTest, FreeClonesAreReusedOldestRecycledFirst) {
    std::vector<Ref<Ball>> out;
    for (int i = 0; i < 3; ++i) out.push_back(PoolExtensions::Spawn(ball));
    // Recycled in the order 1, 0, 2 and handed out in the same order, so the free list is a queue;
    // a stack would give 2 first.
    for (int i : {1, 0, 2}) PoolExtensions::Recycle(out[static_cast<size_t>(i)]);
    EXPECT_EQ(PoolExtensions::Spawn(ball), out[1]);
    EXPECT_EQ(PoolExtensions::Spawn(ball), out[0]);
    EXPECT_EQ(PoolExtensions::Spawn(ball), out[2]);
}

// Spawns that switch between templates take each clone from its own template's pool, never from the pool
// of the template spawned just before; a template without a pool gets a fresh clone.
TEST_F(QvPoolTest, SpawnsSwitchingTemplatesTakeFromEachTemplatesOwnPool) {
    Ref<SceneObject> b1 = PoolExtensions::Spawn(ballTemplate);
    PoolExtensions::Recycle(b1);
    // The ball pool has a free clone at this point. The plain template has no pool, so it must get
    // a new object and leave that clone where it is.
    Ref<SceneObject> unpooled =
        M().Spawn(plainTemplate, {}, Vector3::Zero(), Vector3::One(), engine::Quaternion::Identity(), false);
    EXPECT_NE(unpooled, b1);
    EXPECT_EQ(unpooled->Name(), "Plain(Clone)");
    EXPECT_FALSE(M().HasPooled(plainTemplate));
    EXPECT_EQ(M().PooledCount(ballTemplate), 1u) << "the ball's free clone stayed";

    Ref<SceneObject> p1 = PoolExtensions::Spawn(plainTemplate);  // creates the plain pool
    PoolExtensions::Recycle(p1);
    EXPECT_EQ(PoolExtensions::Spawn(ballTemplate), b1);
    EXPECT_EQ(PoolExtensions::Spawn(plainTemplate), p1);
    // b1 was handed out just above and not given back, so nothing is free for this template.
    EXPECT_NE(PoolExtensions::Spawn(ballTemplate), b1) << "the ball pool is empty: a fresh clone";
    EXPECT_EQ(M().PooledCount(ballTemplate), 0u);
    EXPECT_EQ(M().PooledCount(plainTemplate), 0u);
}

// The callbacks go to the first IPoolable the clone carries at each spawn and recycle, whatever was
// added to or removed from it while it was free.
// Steady reuse keeps the order, also once the free list reclaims the room its taken entries left; a free
// clone destroyed meanwhile is skipped and replaced.
TEST_F(QvPoolTest, SteadyReuseKeepsTheOldestRecycledFirstOrder) {
    constexpr size_t kFree = 6;
    std::vector<Ref<Ball>> out;
    for (size_t i = 0; i < kFree; ++i) out.push_back(PoolExtensions::Spawn(ball));
    for (const Ref<Ball>& b : out) PoolExtensions::Recycle(b);
    // Each turn takes the clone at the head and puts it back at the tail, so the list keeps its
    // length while the six come round in turn: turn 7 gives out[1] again. Forty turns are six full
    // rounds and four more.
    for (size_t turn = 0; turn < 40; ++turn) {
        Ref<Ball> b = PoolExtensions::Spawn(ball);
        ASSERT_EQ(b, out[turn % kFree]) << "turn " << turn;
        PoolExtensions::Recycle(b);
        EXPECT_EQ(M().PooledCount(ballTemplate), kFree);
    }
    // The free list now runs out[4], out[5], out[0], ...: destroy the third in line.
    engine::DestroyImmediate(Ref<SceneObject>(&out[0]->Owner()));
    std::vector<Ref<Ball>> next;
    for (size_t i = 0; i < kFree; ++i) next.push_back(PoolExtensions::Spawn(ball));
    EXPECT_EQ(next[0], out[4]);
    EXPECT_EQ(next[1], out[5]);
    // The third spawn passes over the dead out[0], and those behind it move up one place: next[2]
    // is out[1] and next[4] is out[3].
    for (size_t i = 2; i < kFree - 1; ++i) EXPECT_EQ(next[i], out[i - 1]) << i;
    // Five live clones served the first five spawns, so the sixth finds the list empty and gets a
    // new one.
    EXPECT_TRUE(next.back().IsAlive());
    for (const Ref<Ball>& b : out) EXPECT_NE(next.back(), b) << "a new clone fills the gap";
}

// A reused clone hears its hooks in the order a fresh one does, and the recycle hook still sees the world
// placement the object had in play.
TEST_F(QvPoolTest, AReusedCloneHearsTheHooksOfAFreshOneAndKeepsItsPlacementUntilRecycled) {
    struct Hooked : engine::Component, Qv::IPoolable {
        // Set on the template and carried over to its clones, which therefore write into the same
        // vector; that vector must outlive them.
        std::vector<std::string>* journal = nullptr;
        Vector3 positionAtRecycle;
        engine::Quaternion rotationAtRecycle;
        Vector3 scaleAtRecycle;
        void Note(const char* hook) {
            // Hooks that run before the pointer is set are left out.
            if (journal != nullptr) journal->push_back(hook);
        }
        void OnEnable() override { Note("enable"); }
        void OnDisable() override { Note("disable"); }
        void OnSpawnCallback() override { Note("spawn"); }
        // Reads the placement inside the hook, the last moment at which it should still be the one
        // from play: a recycled clone is moved under the manager.
        void OnRecycleCallback() override {
            Note("recycle");
            const engine::Transform& t = Owner().GetTransform();
            positionAtRecycle = t.Position();
            rotationAtRecycle = t.Rotation();
            scaleAtRecycle = t.LossyScale();
        }
    };
    std::vector<std::string> journal;
    Ref<SceneObject> original = SceneObject::CreateTemplate("Hooked");
    original->AddComponent<Hooked>()->journal = &journal;
    Ref<SceneObject> parent = SceneObject::Create("parent");
    engine::Transform& p = parent->GetTransform();
    // Shift, turn and scale make the clone's world placement differ from its local one, so a hook
    // called after the clone had left this parent would read other values.
    p.SetPosition({3, -1, 0});
    p.SetRotation(engine::Quaternion::Euler({0, 0, 30}));
    p.SetLocalScale({2, 2, 1});

    std::vector<std::vector<std::string>> rounds;
    Ref<SceneObject> first;
    for (int round = 0; round < 3; ++round) {
        journal.clear();
        // The same call in each round: round 0 builds the clone and the later two reuse it, so a
        // difference between the journals can only come from reuse.
        Ref<SceneObject> obj = PoolExtensions::Spawn(original, parent, Vector3{1, 2, 0}, Vector3{0.5f, 1, 1},
                                                     engine::Quaternion::Euler({0, 0, 45}));
        ASSERT_TRUE(obj.IsAlive());
        if (round == 0) first = obj;
        EXPECT_EQ(obj, first) << "reused";
        const engine::Transform& t = obj->GetTransform();
        // Copied by value before the recycle, because t would afterwards show the placement in the
        // pool.
        const Vector3 position = t.Position();
        const engine::Quaternion rotation = t.Rotation();
        const Vector3 scale = t.LossyScale();
        PoolExtensions::Recycle(obj);
        rounds.push_back(journal);
        const Hooked& hooked = *obj->GetComponent<Hooked>();
        EXPECT_EQ(hooked.positionAtRecycle, position);
        // The dot product of two unit quaternions is 1 for the same rotation, which leaves room
        // for rounding.
        EXPECT_NEAR(engine::Quaternion::Dot(hooked.rotationAtRecycle, rotation), 1.0f, 1e-6f);
        EXPECT_EQ(hooked.scaleAtRecycle, scale);
    }
    // The spawn callback follows the activation and the recycle callback precedes the
    // deactivation, so the component is enabled in both.
    EXPECT_EQ(rounds[0], (std::vector<std::string>{"enable", "spawn", "recycle", "disable"}));
    EXPECT_EQ(rounds[1], rounds[0]);
    EXPECT_EQ(rounds[2], rounds[0]);
}

TEST_F(QvPoolTest, CallbacksReachTheIPoolableAReusedCloneCarriesNow) {
    struct Case {
        const char* name;
        bool startsPoolable;  // else a plain template, tracked because the spawn asks for a pool
        bool removeOld;
        bool addNew;
        int oldTold;  // spawns + recycles told to the first component after the second cycle
        int newTold;
    };
    // A full cycle is two calls, so an unchanged component has heard 4 after two cycles. A second
    // one added behind it hears nothing, because the first found is the one told. A replacement,
    // or one added to a plain clone, was there for the second cycle alone and has heard 2.
    for (const Case c :
         {Case{"unchanged", true, false, false, 4, 0}, Case{"another added", true, false, true, 4, 0},
          Case{"replaced", true, true, true, 0, 2}, Case{"removed", true, true, false, 0, 0},
          Case{"added to a plain clone", false, false, true, 0, 2}}) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> original = SceneObject::CreateTemplate(c.name);
        if (c.startsPoolable) (void)original->AddComponent<Ball>();
        Ref<SceneObject> clone = PoolExtensions::Spawn(original);
        ASSERT_TRUE(clone.IsAlive());
        PoolExtensions::Recycle(clone);
        // Held as a Ref so that its end can be seen after the removal below.
        Ref<Ball> old = c.startsPoolable ? Ref<Ball>(clone->GetComponent<Ball>()) : Ref<Ball>();
        Ref<Ball> added;
        if (c.addNew) added = clone->AddComponent<Ball>();
        if (c.removeOld) engine::DestroyImmediate(old);

        // The receiver has to be looked up anew here: one remembered from the first spawn would be
        // dead in the "replaced" case.
        EXPECT_EQ(PoolExtensions::Spawn(original), clone);
        PoolExtensions::Recycle(clone);
        // A destroyed component can no longer be read and counts as 0, which is what the rows that
        // remove it expect.
        EXPECT_EQ(old.IsAlive() ? old->spawns + old->recycles : 0, c.oldTold);
        EXPECT_EQ(added.IsAlive() ? added->spawns + added->recycles : 0, c.newTold);
    }
}

// Counts its starts and updates; a pooled object's components start once, at the first start point they
// meet enabled out of the pool, whatever the object went through in the pool before.
struct Starter : engine::Component {
    int starts = 0;
    int updates = 0;
    void OnStart() override { ++starts; }
    void OnUpdate() override { ++updates; }
};

// A free function, because the lambdas in the table below must convert to plain function pointers
// and so cannot capture the fixture to call its Step.
void Frame() {
    engine::Engine::Instance().Step(engine::test::kFrame);
}

TEST_F(QvPoolTest, PooledComponentsStartOnceAtTheFirstFrameTheyAreOutEnabled) {
    struct Case {
        const char* name;
        // What happens to the clone between the first spawn and the second.
        void (*inBetween)(Ref<SceneObject> clone);
        int startsAfterSecondSpawnFrame;
    };
    const Case cases[] = {
        {"recycled before any frame", [](Ref<SceneObject> clone) { PoolExtensions::Recycle(clone); }, 1},
        {"a frame passed while pooled",
         [](Ref<SceneObject> clone) {
             PoolExtensions::Recycle(clone);
             Frame();
         },
         1},
        {"started before it was recycled",
         [](Ref<SceneObject> clone) {
             // This frame starts the component before it goes into the pool; the second spawn must
             // not start it again.
             Frame();
             PoolExtensions::Recycle(clone);
             Frame();
         },
         1},
        {"disabled by game code before it was recycled",
         [](Ref<SceneObject> clone) {
             // Switched off by the game and not by the pool, so the next spawn must leave it off.
             // That is why this row expects no start yet.
             clone->GetComponent<Starter>()->SetEnabled(false);
             PoolExtensions::Recycle(clone);
             Frame();
         },
         0},
        {"re-parented by game code while pooled",
         [](Ref<SceneObject> clone) {
             PoolExtensions::Recycle(clone);
             Ref<SceneObject> holder = SceneObject::Create("holder");
             // Moving a free clone elsewhere does not take it off the free list: the next spawn
             // still returns it.
             clone->GetTransform().SetParent(&holder->GetTransform(), true);
             Frame();
         },
         1},
        {"its Starter replaced while pooled",
         [](Ref<SceneObject> clone) {
             PoolExtensions::Recycle(clone);
             // The new Starter counts from zero, so the one start expected for this row is its
             // own, made after it was added in the pool.
             engine::DestroyImmediate(Ref<Starter>(clone->GetComponent<Starter>()));
             (void)clone->AddComponent<Starter>();
             Frame();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> original = SceneObject::CreateTemplate(c.name);
        (void)original->AddComponent<Ball>();
        (void)original->AddComponent<Starter>();
        Ref<SceneObject> clone = PoolExtensions::Spawn(original);
        ASSERT_TRUE(clone.IsAlive());
        c.inBetween(clone);
        EXPECT_EQ(PoolExtensions::Spawn(original), clone);
        Step();
        Starter* starter = clone->GetComponent<Starter>();
        ASSERT_NE(starter, nullptr);
        EXPECT_EQ(starter->starts, c.startsAfterSecondSpawnFrame);
        // Taken after the second spawn's first frame, so that the rows can share one check however
        // many updates they have had.
        const int updates = starter->updates;
        // Changes nothing where the component is already on. For the disabled row it opens the way
        // to the start, which then comes in the steps after the third spawn.
        starter->SetEnabled(true);
        PoolExtensions::Recycle(clone);
        EXPECT_EQ(PoolExtensions::Spawn(original), clone);
        Step(2);
        EXPECT_EQ(starter->starts, 1) << "started once in all";
        // Exactly one update per step, so a component started late neither misses its first update
        // nor gets one twice.
        EXPECT_EQ(starter->updates, updates + 2);
        // Leaves no clone in play while the next case runs its frames.
        PoolExtensions::Recycle(clone);
    }
}

TEST_F(QvPoolTest, RegisteringTopsUpButNeverShrinks) {
    struct Case {
        int size;
        size_t expected;
    };
    // The size is a minimum for the free clones: 10 fills the empty pool, 5 is already covered and
    // removes none, and 15 adds the five that are lacking.
    for (const Case c : {Case{10, 10}, Case{5, 10}, Case{15, 15}}) {
        M().RegisterPool(ballTemplate, c.size);
        EXPECT_EQ(M().PooledCount(ballTemplate), c.expected) << "register " << c.size;
    }
    // Drops the free clones but keeps the template's entry, so the two questions below get
    // different answers.
    M().UnRegisterPool(ballTemplate);
    EXPECT_EQ(M().PooledCount(ballTemplate), 0u);
    EXPECT_TRUE(M().HasPooled(ballTemplate)) << "the template stays registered";
}

TEST_F(QvPoolTest, TheGivenLocalScaleHoldsUnderAScaledParent) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // The scale is taken as local and the position as world: under the parent's factor 2 the clone
    // keeps 0.5 as its local scale, while (4, 0, 0) is where it stands in the world and not an
    // offset to be doubled.
    Ref<Ball> b = PoolExtensions::Spawn(ball, parent, Vector3{4, 0, 0}, Vector3{0.5f, 0.5f, 0.5f},
                                        engine::Quaternion::Identity());
    EXPECT_EQ(b->GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(b->GetTransform().Position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(b->GetTransform().Parent(), &parent->GetTransform());
}

TEST_F(QvPoolTest, RecycleAllAndThePoolRegisterComponent) {
    Ref<Ball> a = PoolExtensions::Spawn(ball);
    Ref<Ball> b = PoolExtensions::Spawn(ball);
    // Takes back the clones of this one template that are still out, here both a and b, without
    // the caller holding them.
    M().RecycleAll(ball);
    EXPECT_EQ(M().SpawnedCount(), 0u);
    EXPECT_EQ(M().PooledCount(ballTemplate), 2u);
    EXPECT_FALSE(a->Owner().ActiveSelf() || b->Owner().ActiveSelf());

    Ref<SceneObject> host = SceneObject::Create("register");
    (void)host->AddComponent<Qv::PoolRegister>(
        Qv::PoolRegister::StartupPoolMode::WhenCreated,
        std::vector<Qv::PoolRegister::Object>{{plainTemplate, 3}, {{}, 4}});
    // No frame has run since the component was added, so the registration happens during its
    // creation.
    EXPECT_EQ(M().PooledCount(plainTemplate), 3u) << "registered when created; the empty entry is skipped";
    // Empties the pool it had filled and also switches the component itself off.
    host->GetComponent<Qv::PoolRegister>()->UnRegisterPools(false);
    EXPECT_EQ(M().PooledCount(plainTemplate), 0u);
    EXPECT_FALSE(host->GetComponent<Qv::PoolRegister>()->Enabled());
}

}  // namespace
}  // namespace framework::test

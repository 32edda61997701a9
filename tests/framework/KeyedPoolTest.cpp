// Nimbo::PoolSystem keyed pools: ids, take-out and put-in rules, delayed put-ins on both clocks,
// prewarm, clean-up after scene loads, misuse texts, and the manager's life.
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/pool/PoolManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using engine::LogKind;
using engine::Ref;
using engine::SceneObject;
using Nimbo::PoolSystem::Pool;
using Nimbo::PoolSystem::PoolException;
using Nimbo::PoolSystem::PoolId;
using Nimbo::PoolSystem::PoolManager;

// Checks how keyed pools hand out, take back, delay, prewarm and drop their items, both through
// the static manager and through pool handles. The base fixture loads a scene first, and that load
// creates the manager. Time moves only when a test calls Step, with frames of 0.02 s, so delays
// can be counted in frames. Loading another scene triggers the clean-up of dead models and items,
// and misuse shows up either as a logged error or as a PoolException.
struct Coin : engine::Component {};

// Provides two models of different kinds: `coin` is a component on its template, `gem` is a
// template object itself. Pools of components and pools of plain objects can both be built from
// them.
class KeyedPoolTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        coinTemplate = SceneObject::CreateTemplate("Coin");
        coin = coinTemplate->AddComponent<Coin>();
        gem = SceneObject::CreateTemplate("Gem");
    }
    Ref<SceneObject> coinTemplate, gem;
    Ref<Coin> coin;
};

TEST_F(KeyedPoolTest, TextIdsIgnoreCaseAndAPutBackItemIsTheNextTakenOut) {
    // The first GetOut for an unknown id creates the pool from the given model. "Coin", "COIN",
    // "coin" and "cOiN" all lead to that pool, so the counts at the end stay at one pool and one
    // item.
    Ref<Coin> first = PoolManager::GetOut<Coin>("Coin", coin);
    ASSERT_TRUE(first.IsAlive());
    EXPECT_TRUE(first->Owner().ActiveSelf());
    PoolManager::PutIn<Coin>("COIN", first);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(PoolManager::GetOut<Coin>("coin", coin), first);
    EXPECT_EQ(PoolManager::PoolCount(), 1u);
    EXPECT_EQ(PoolManager::GetPool<Coin>("cOiN")->CountAll(), 1);
}

TEST_F(KeyedPoolTest, PutInRulesForFreeForeignAndDestroyedItems) {
    auto pool = PoolManager::CreatePool(coin);  // the model is its own id
    // Both pools share one model, so an item of the second has the right type for the first and
    // differs only in which pool made it.
    auto otherPool = PoolManager::CreatePool<Coin>("other coins", coin);
    Ref<Coin> a = pool->GetOut();
    Ref<Coin> b = pool->GetOut();
    pool->PutIn(a);
    pool->PutIn(a);
    EXPECT_EQ(pool->CountNotUsing(), 1) << "putting in a free item changes nothing";
    EXPECT_EQ(pool->CountUsing(), 1);

    Ref<Coin> foreign = otherPool->GetOut();
    pool->PutIn(foreign);
    EXPECT_TRUE(
        logs.Contains(LogKind::Error, "Cannot put in because object not in list of pool -> destroy object"));
    // The destruction of the foreign item is checked after a frame has passed, not right after
    // PutIn.
    Step();
    EXPECT_FALSE(foreign.IsAlive()) << "an item of another pool is destroyed";

    // Kills `b` while the pool still lists it as out. Putting the dead reference in removes it
    // from the pool, so the total falls from 2 to 1 and `a` remains.
    engine::DestroyImmediate(&b->Owner());
    pool->PutIn(b);
    EXPECT_FALSE(pool->Contains(b)) << "an out item that died is dropped";
    EXPECT_EQ(pool->CountAll(), 1);
}

TEST_F(KeyedPoolTest, AnImmediatePutInCancelsAPendingDelayedOne) {
    auto pool = PoolManager::CreatePool(coin);
    Ref<Coin> c = pool->GetOut();
    // The last argument picks the clock: false follows the time scale, true ignores it.
    pool->PutIn(c, 1.0f, false);
    Step(10);  // 0.2 s
    EXPECT_TRUE(c->Owner().ActiveSelf());
    pool->PutIn(c);
    EXPECT_EQ(PoolManager::PendingCount(false), 0u);
    EXPECT_EQ(pool->GetOut(), c);
    // 0.2 s plus 50 x 0.02 s is 1.2 s, past the 1 s delay. Had the old request survived, it would
    // now deactivate an item that has been taken out again.
    Step(50);  // past the original second
    EXPECT_TRUE(c->Owner().ActiveSelf()) << "the cancelled put-in never runs";
    EXPECT_EQ(pool->CountUsing(), 1);
}

TEST_F(KeyedPoolTest, ADelayedPutInRunsAtTheFirstStepPastItsDelayAndASecondRequestIsRefused) {
    auto pool = PoolManager::CreatePool(coin);
    Ref<Coin> c = pool->GetOut();
    pool->PutIn(c, 0.1f, false);
    // The refused request has the shorter delay on purpose: had it replaced the first, the item
    // would already be free after the four steps below.
    pool->PutIn(c, 0.02f, false);
    EXPECT_TRUE(logs.ContainsSubstring(LogKind::Error, "already pending")) << logs.Dump();
    Step(4);
    EXPECT_TRUE(pool->Contains(c) && !pool->IsFree(c)) << "0.08 s: the first (0.1 s) request stays";
    // The fifth frame brings the clock to 5 x 0.02 = 0.1 s, the full delay.
    Step(1);
    EXPECT_TRUE(pool->IsFree(c));

    Ref<Coin> d = pool->GetOut();
    // Even without a delay the item is not put in during the call, so the caller can still use it
    // for the rest of the frame.
    pool->PutIn(d, 0.0f, true);
    EXPECT_FALSE(pool->IsFree(d)) << "a delay of 0 runs at the next per-frame step";
    Step();
    EXPECT_TRUE(pool->IsFree(d));
}

TEST_F(KeyedPoolTest, AtTimeScaleZeroOnlyTheUnscaledPutInRuns) {
    auto pool = PoolManager::CreatePool(coin);
    Ref<Coin> scaled = pool->GetOut();
    Ref<Coin> unscaled = pool->GetOut();
    engine::Time::SetScale(0.0f);
    pool->PutIn(scaled, 0.5f, false);
    pool->PutIn(unscaled, 0.5f, true);
    // 30 frames are 0.6 s of unscaled time, past the 0.5 s delay, while the scaled clock has not
    // moved at all.
    Step(30);
    EXPECT_TRUE(pool->IsFree(unscaled));
    EXPECT_FALSE(pool->IsFree(scaled));
    engine::Time::SetScale(1.0f);
    // 26 x 0.02 = 0.52 s of scaled time. The request kept its whole delay through the frozen
    // period, so it needs the full 0.5 s from here.
    Step(26);
    EXPECT_TRUE(pool->IsFree(scaled));
}

TEST_F(KeyedPoolTest, PrewarmFillsUpToTheTotalWithInactiveFreeItems) {
    auto pool = PoolManager::CreatePool(coin);
    (void)pool->GetOut();
    (void)pool->GetOut();
    // The argument is a total that includes items in use: with two out, three are created. The
    // later Prewarm(4) finds five and neither adds nor removes one.
    pool->Prewarm(5);
    EXPECT_EQ(pool->CountAll(), 5);
    EXPECT_EQ(pool->CountNotUsing(), 3);
    pool->Prewarm(4);
    EXPECT_EQ(pool->CountAll(), 5);
    Ref<Coin> taken = pool->GetOut(false);
    EXPECT_FALSE(taken->Owner().ActiveSelf())
        << "prewarmed items are inactive and GetOut(false) keeps them so";
}

TEST_F(KeyedPoolTest, AfterAModelDiesASceneLoadDropsItsPoolAndTheIdCanBeUsedAgain) {
    Ref<SceneObject> model = SceneObject::CreateTemplate("Temp");
    auto pool = PoolManager::CreatePool<SceneObject>("temp", model);
    Ref<SceneObject> item = pool->GetOut();
    auto coins = PoolManager::CreatePool(coin);
    Ref<Coin> lost = coins->GetOut();
    // One model and one taken-out item die before the load, which is why both clean-up messages
    // below report a count of 1.
    engine::DestroyImmediate(model);
    engine::DestroyImmediate(&lost->Owner());
    ASSERT_TRUE(engine::Scenes::Load("Other"));
    EXPECT_TRUE(logs.Contains(LogKind::Log, "PoolManager remove pool has model null: 1")) << logs.Dump();
    EXPECT_TRUE(logs.Contains(LogKind::Log, "Pool(listUsing) remove all null object count: 1"));
    // An unknown id gives a null pool here and does not throw. The id really is free again, as
    // creating a pool under a registered id throws "Storage already exists!".
    EXPECT_EQ(PoolManager::GetPool<SceneObject>("temp"), nullptr);
    EXPECT_FALSE(item.IsAlive()) << "it lived in the unloaded scene";
    EXPECT_EQ(coins->CountAll(), 0);
    EXPECT_NO_THROW((void)PoolManager::CreatePool<SceneObject>("temp", gem));
}

TEST_F(KeyedPoolTest, ADisposedPoolRefusesEverything) {
    auto pool = PoolManager::CreatePool(coin);
    Ref<Coin> out = pool->GetOut();
    Ref<Coin> free = pool->GetOut();
    pool->PutIn(free);
    // The local handle outlives the manager's list of pools. Calls on it after this point are
    // refused with a logged error instead of an exception, and GetOut returns null.
    PoolManager::DisposeAllPool();
    EXPECT_TRUE(pool->IsDisposed());
    EXPECT_EQ(pool->GetOut(), nullptr);
    pool->Prewarm(3);
    // This object never belonged to the pool, yet putting it into a disposed one still destroys
    // it, as the check after the step shows.
    Ref<Coin> late = Ref<Coin>(SceneObject::Create("late")->AddComponent<Coin>());
    pool->PutIn(late);
    for (const char* text :
         {"Cannot get out because pool has been disposed", "Cannot prewarm because pool has been disposed",
          "Cannot put in because pool has been disposed -> destroy obj"})
        EXPECT_TRUE(logs.Contains(LogKind::Error, text)) << text;
    Step();
    EXPECT_FALSE(out.IsAlive()) << "disposing destroys every item";
    EXPECT_FALSE(late.IsAlive());
    EXPECT_EQ(PoolManager::PoolCount(), 0u);
}

TEST_F(KeyedPoolTest, MisuseThrowsWithItsText) {
    (void)PoolManager::CreatePool<Coin>("coin", coin);
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    // Two cases rely on the "coin" pool created above: "COIN" collides with it because ids ignore
    // case, and asking for it as a SceneObject pool hits the type check. The last text shows
    // "nothing" in lower case although "Nothing" was passed, so the id is reported in its folded
    // form.
    const std::vector<Case> cases = {
        {"Pool id cannot null", [] { (void)PoolManager::GetPool(PoolId()); }},
        {"Pool id cannot null",
         [&] { (void)PoolManager::GetOut<Coin>(PoolId(static_cast<const char*>(nullptr)), coin); }},
        {"Pool model cannot null",
         [] { (void)PoolManager::CreatePool<SceneObject>("x", Ref<SceneObject>()); }},
        {"Model of pool cannot null", [] { (void)Pool<SceneObject>::CreateInstance("x", {}); }},
        {"Storage already exists!", [&] { (void)PoolManager::CreatePool<Coin>("COIN", coin); }},
        {"PoolStorage type not correct", [] { (void)PoolManager::GetPool<SceneObject>("Coin"); }},
        {"Cannot find this pool to PutIn: nothing", [&] { (void)PoolManager::PutIn<Coin>("Nothing", coin); }},
    };
    // Texts are compared in full. A call that returns normally is reported as a failure, and
    // another exception type leaves the loop and fails the test.
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for: " << c.text;
        } catch (const PoolException& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST_F(KeyedPoolTest, TheManagerIsCreatedAtLoadPersistsAndRefusesASecondCopy) {
    PoolManager* manager = PoolManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Owner().Name(), "Pool Manager");
    EXPECT_TRUE(manager->Owner().GetScene().IsPersistentScene());
    Ref<SceneObject> second = SceneObject::Create("second");
    (void)second->AddComponent<PoolManager>();
    // No Step comes before this check: the duplicate's whole object is gone as soon as
    // AddComponent returns.
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(PoolManager::Instance(), manager);
}

// Skips the base fixture's scene load, so the state before the load hook can be seen.
class KeyedPoolLoadTest : public FrameworkTest {
protected:
    bool LoadFirstScene() override { return false; }
};

TEST_F(KeyedPoolLoadTest, TheLoadHookLogsAndCreatesTheManagerOnce) {
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    ASSERT_TRUE(engine::Scenes::Load("Main"));
    EXPECT_EQ(logs.Count(LogKind::Log, "Pool Manager -> Auto Init"), 1u);
    // The manager lives in the persistent scene and survives this load, so the hook finds it and
    // the count of init messages stays at 1.
    ASSERT_TRUE(engine::Scenes::Load("Other"));
    EXPECT_EQ(logs.Count(LogKind::Log, "Pool Manager -> Auto Init"), 1u);
    EXPECT_NE(PoolManager::Instance(), nullptr);
}

}  // namespace
}  // namespace framework::test

// The facade: start-up of the networks, removal of failed ones, the initialised token, the reload loop,
// the service lookups, the single instance, the where/reason parameters and the resume guard.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ads/core/ParametersWhereReason.h"
#include "ads/core/AdsUtility.h"
#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using engine::LogKind;

// Drives the ads facade through its life on a manual clock. A test builds scripted networks and a
// manager, starts it, steps frames and then reads the static lookups, the tokens and the log. The
// manager is reached both as an object and through static calls, so state left by one manager is
// visible to the next within a test. Start-up and the resume guard are counted in frames, and the
// start limit and the reload loop in seconds, so the number and order of the frame steps belong to
// what is checked.
class AdsManagerTest : public AdsTest {};

TEST_F(AdsManagerTest, NetworksStartTogetherAfterFiveFrameEndsAndFailedOnesAreRemoved) {
    ScriptedNetwork& first = AddNetwork("first");
    ScriptedNetwork& failing = AddNetwork("failing");
    ScriptedNetwork& throwing = AddNetwork("throwing");
    ScriptedNetwork& last = AddNetwork("last");
    failing.initAnswer = InitAnswer::Fails;
    throwing.initAnswer = InitAnswer::Throws;
    // Two networks that fail in different ways and a null entry stand between two good ones, so
    // one bad entry must not stop those after it.
    AdsManager& manager = MakeManager({&first, &failing, nullptr, &throwing, &last});
    // The token and the callback are both taken before Initialize, to show that early listeners
    // are served too.
    auto initialized = AdsManager::WaitInitialized();
    bool called = false;
    AdsManager::OnInitialized([&] { called = true; });

    // Read before Initialize, so that frame + 5 below is counted from the frame of the call.
    const int frame = engine::Time::FrameCount();
    manager.Initialize();
    EXPECT_TRUE(manager.IsInitializing);
    Frame(4);
    EXPECT_EQ(first.initializeCalls, 0);
    Frame();
    EXPECT_EQ(first.initializeCalls, 1);
    EXPECT_EQ(first.initializeFrame, frame + 5);
    EXPECT_EQ(last.initializeFrame, frame + 5);
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_FALSE(manager.IsInitializing);
    EXPECT_TRUE(initialized->IsFinished());
    EXPECT_TRUE(called);

    EXPECT_TRUE(log.Contains(LogKind::Error, "There is null ads service in the list"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "AdsService failing init failed -> remove"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "AdsService throwing init failed -> remove"));
    // Five entries went in and two were removed, which leaves 3: the null entry is reported as an
    // error but stays in the list.
    ASSERT_EQ(AdsManager::ListAdsService().size(), 3u);  // first, the null entry, last
    EXPECT_EQ(AdsManager::GetAdsService("failing"), nullptr);
    EXPECT_EQ(AdsManager::GetAdsService("unknown"), nullptr);
    EXPECT_EQ(AdsManager::GetAdsService("last"), &last);
    // Without an id the lookup gives the first entry of that type, and the null entry does not
    // disturb it.
    EXPECT_EQ(AdsManager::GetAdsService<ScriptedNetwork>(), &first);
    EXPECT_EQ(AdsManager::GetAdsService<ScriptedNetwork>("last"), &last);

    bool late = false;
    // No frame is stepped before the check, so a callback added after start-up has to run inside
    // this call.
    AdsManager::OnInitialized([&] { late = true; });
    EXPECT_TRUE(late);
    EXPECT_TRUE(AdsManager::WaitInitialized()->IsFinished());

    log.Clear();
    manager.Initialize();
    EXPECT_TRUE(log.Contains(LogKind::Error, "AdsManager đã được init rồi, không cần init lại"));
}

// A service type that no manager here lists, so that a typed lookup has something to miss. It is
// used only as a template argument and no object of it is made.
class OtherService final : public AdsService {
public:
    std::string ServiceId() const override { return "other"; }

protected:
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override {
        return WaitToken<bool>::CreateHasResulted(true);
    }
    void ExecuteTerminate() override {}
};

TEST_F(AdsManagerTest, AServiceOfTheWrongTypeIsACastError) {
    ScriptedNetwork& network = AddNetwork("net");
    InitializedManager({&network});
    // The id finds a network, but of another type, and that throws. With no id given the type
    // itself is searched for, and finding none gives null.
    EXPECT_THROW((void)AdsManager::GetAdsService<OtherService>("net"), std::bad_cast);
    EXPECT_EQ(AdsManager::GetAdsService<OtherService>(), nullptr);
}

TEST_F(AdsManagerTest, ANetworkSilentAtItsStartIsRemovedAtTheLimitAndItsLateAnswerIgnored) {
    ScriptedNetwork& silent = AddNetwork("silent");
    silent.initAnswer = InitAnswer::Never;
    ScriptedNetwork& live = AddNetwork("live");
    AdsManager& manager = MakeManager({&silent, &live});
    manager.Initialize();
    // By the limit named in the log text, 30 s, this stops at 29 s and the later step reaches 31
    // s. The networks start only five frames in, about 0.08 s, which the one-second margins cover.
    Seconds(AdsConst::silentStartLimitSeconds - 1.0);
    EXPECT_FALSE(AdsManager::IsInitialized());
    EXPECT_TRUE(manager.IsInitializing);
    EXPECT_FALSE(AdsManager::WaitInitialized()->IsFinished());
    // A second call during start-up is refused with an error and does not restart the limit:
    // counted anew from here, start-up could not be over two seconds later.
    manager.Initialize();
    EXPECT_TRUE(log.Contains(LogKind::Error, "AdsManager đang init, đừng init nữa"));
    Seconds(2.0);
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             "AdsService silent did not report its start within 30 s; it counts as failed to start"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "AdsService silent init failed -> remove"));
    EXPECT_EQ(AdsManager::GetAdsService("silent"), nullptr);
    EXPECT_EQ(AdsManager::GetAdsService("live"), &live);
    // The network object outlives its removal from the list, so its start token can still be given
    // a result.
    silent.initToken->SetResult(true);
    Frame();
    EXPECT_EQ(AdsManager::GetAdsService("silent"), nullptr) << "a late start is ignored";
}

TEST_F(AdsManagerTest, TheReloadLoopRunsOneSecondAfterStartUpThenEveryInterval) {
    struct Case {
        float interval;
        std::vector<double> loadTimes;  // seconds after initialisation
    };
    // The first pass comes one second after start-up whatever the interval is. An interval below
    // one second acts as one second: 0.5 gives 1, 2, 3, 4, while 10 gives 1, 11, 21.
    const Case cases[] = {{0.5f, {1, 2, 3, 4}}, {10.0f, {1, 11, 21}}, {2.0f, {1, 3, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // Each case needs a facade that has not started yet, so the engine and the save session
        // are renewed first. The scene must then be loaded again, because the dispatcher runs only
        // with one.
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        LoadScene();
        ScriptedNetwork& network = AddNetwork("net");
        network.SetPlacements({"only"});
        network.script.load = LoadAnswer::Failed;  // every pass loads again
        AdsManager& manager = MakeManager({&network});
        manager.adsCheckingInterval = c.interval;
        manager.Initialize();
        Frame(5);
        ASSERT_TRUE(AdsManager::IsInitialized());
        const double start = engine::Time::RealSinceStartAsDouble();
        std::vector<double> passes;
        int interstitialLoads = 0;
        // Half a second beyond the last expected pass, so a surplus pass in that time makes the
        // count wrong.
        const double end = c.loadTimes.back() + 0.5;
        while (engine::Time::RealSinceStartAsDouble() - start < end) {
            Frame(1, 0.05);
            const int loads = static_cast<int>(network.script.loads);
            // Several loads within one frame count as one pass, since only a change of the total
            // between frames is recorded.
            if (loads != interstitialLoads) {
                passes.push_back(engine::Time::RealSinceStartAsDouble() - start);
                interstitialLoads = loads;
            }
        }
        ASSERT_EQ(passes.size(), c.loadTimes.size());
        // A pass is noticed at the end of a 0.05 s frame, so it can be seen up to one step late;
        // 0.06 allows for that.
        for (size_t i = 0; i < passes.size(); ++i) EXPECT_NEAR(passes[i], c.loadTimes[i], 0.06) << i;
    }
}

TEST_F(AdsManagerTest, ALaterCopyDestroysItselfAndTheInstanceLivesAcrossScenes) {
    ScriptedNetwork& network = AddNetwork("net");
    AdsManager& manager = InitializedManager({&network});
    auto hasInstance = AdsManager::WaitHasInstance();
    EXPECT_TRUE(hasInstance->IsFinished());
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Create("Ads Manager (copy)");
    (void)copy->AddComponent<AdsManager>();
    // The second manager destroys its whole object while it is being added, and the reference to
    // that object then compares equal to null.
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(AdsManager::Instance(), &manager);

    engine::Scenes::Register({"Other", 1, [](engine::Scene) {}});
    // MakeManager does not mark its object as persistent, so surviving this load is the manager's
    // own work.
    ASSERT_TRUE(engine::Scenes::Load("Other"));
    Frame();
    EXPECT_EQ(AdsManager::Instance(), &manager);

    engine::Destroy(&manager.Owner());
    Frame();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_EQ(network.terminateCalls, 1);
    // The initialised state outlives the instance, so it does not tell whether a manager exists.
    // WaitHasInstance does: a new token from it is unfinished again.
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_FALSE(AdsManager::WaitHasInstance()->IsFinished());
}

TEST_F(AdsManagerTest, EmptyWhereAndReasonGiveEventsWithoutParameters) {
    EXPECT_EQ(Core::ParametersWhereReason::Create("", "")->Count(), 0u);
    EXPECT_EQ(Core::ParametersWhereReason::CreateOrNull("", ""), nullptr);
    auto both = Core::ParametersWhereReason::Create("home", "revive");
    EXPECT_EQ(both->Count(), 2u);

    ScriptedNetwork& network = AddNetwork("net");
    network.script.load = LoadAnswer::None;
    AdsManager& manager = InitializedManager({&network});
    // Optional strings keep an event without a place apart from one that holds a text.
    std::vector<std::optional<std::string>> wheres;
    auto handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager.interstitial.PhaseEvents.OnAfterShow,
        [&](const OnAfterShowInterstitialData& e) { wheres.push_back(e.Where()); });
    manager.interstitial.Show("", "");  // nothing loaded yet: NoAdsServiceReady
    manager.interstitial.Show("menu", "");
    // Both shows fail for want of an ad, yet each raises its event before Show returns.
    ASSERT_EQ(wheres.size(), 2u);
    EXPECT_EQ(wheres[0], std::nullopt);
    EXPECT_EQ(wheres[1], "menu");

    // Built with null parameters; SetReason has to create them before it can store the text.
    OnAfterShowInterstitialData data(ShowInterstitialResult::Null, "", "", nullptr);
    data.SetReason("coins");
    ASSERT_NE(data.parameters, nullptr);
    EXPECT_EQ(data.Reason(), "coins");
    // Where reads the entry as a string, so a number stored under the same key throws instead of
    // reading as absent.
    data.parameters->Set("where", 5);
    EXPECT_THROW((void)data.Where(), std::bad_any_cast);
}

TEST_F(AdsManagerTest, TheResumeGuardHoldsForTwentyNineFramesAfterADisplayedAd) {
    ScriptedNetwork& network = AddNetwork("net");
    AdsManager& manager = InitializedManager({&network});
    // Long enough for the reload loop's first pass, one second after start-up, to load an ad.
    Seconds(1.5);
    ASSERT_TRUE(manager.interstitial.IsAnyReady());
    auto token = manager.interstitial.Show();
    EXPECT_TRUE(AdsManager::IsApplicationResumeFromFullScreenAds());
    network.interstitial.CellOf("default")->SetAdsClosed();
    // The show ends in this frame, and the 29 guarded frames are counted after it.
    Frame();
    ASSERT_TRUE(token->HasResulted());
    Frame(29);
    EXPECT_TRUE(AdsManager::IsApplicationResumeFromFullScreenAds());  // 29th frame
    Frame();
    EXPECT_FALSE(AdsManager::IsApplicationResumeFromFullScreenAds());  // 30th

    network.script.failOnShow = true;
    Seconds(4);
    auto failed = manager.interstitial.Show();
    ASSERT_TRUE(failed->HasResulted());
    EXPECT_EQ(failed->Result(), ShowInterstitialResult::Failed);
    // A show that fails displays no ad, so it does not raise the guard.
    EXPECT_FALSE(AdsManager::IsApplicationResumeFromFullScreenAds());
}

}  // namespace
}  // namespace ads::test

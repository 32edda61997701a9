// The automatic shows: the app-open ad at launch and on resume with its 30-frame guard, the collapsible
// banner once per run, the MRec of a window with its gap, and the watched-ads counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/autoshow/AutoShowAppOpenAds.h"
#include "ads/autoshow/AutoShowBannerAds.h"
#include "ads/autoshow/AutoShowMRecAds.h"
#include "ads/autoshow/RecordTotalAdsWatched.h"
#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "engine/App.h"
#include "tests/ads/AdsFixture.h"
#include "ui/window/Window.h"

namespace ads::test {
namespace {

using Nimbo::UserEventHistorySystem::UEHistory;
using Nimbo::UserEventHistorySystem::UEHLibrary;

// Gives each test a scripted network and leaves the manager to the test, because the order
// differs: some need a component waiting before the facade exists, others must script the loads
// before the first reload pass. Tests then move time and pauses along and count requests, which
// tells a show that was never asked for from one that was asked for and refused.
class AutoShowTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
    }

    // Counts the app-open manager's show requests (every request emits OnAfterValidate).
    void CountAppOpenRequests() {
        // Reads through manager, so a test has to assign it before calling this.
        handles.push_back(Nimbo::RxSystem::SubscribeExtension::Subscribe(
            *manager->appOpen.PhaseEvents.OnAfterValidate, [this](const auto&) { ++appOpenRequests; }));
    }

    // The launch routine belongs to the added component, so the moment of this call decides where
    // its waiting and its timeout begin.
    AutoShowAppOpenAds& AddAppOpenComponent() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Auto Show App Open");
        return *object->AddComponent<AutoShowAppOpenAds>();
    }

    ScriptedNetwork* network = nullptr;
    // Null until the test makes its facade.
    AdsManager* manager = nullptr;
    int appOpenRequests = 0;
    std::vector<Nimbo::RxSystem::DisposablePtr> handles;
};

TEST_F(AutoShowTest, TheLaunchShowWaitsForTheFacadeThenForAReadyAd) {
    AutoShowAppOpenAds& component = AddAppOpenComponent();
    Seconds(3);  // no facade yet: it keeps waiting, however long
    manager = &MakeManager({network});
    CountAppOpenRequests();
    manager->Initialize();
    Seconds(0.5);
    EXPECT_EQ(appOpenRequests, 0);
    Seconds(1.2);  // the first reload pass loads the app-open placements; the next poll finds one
    EXPECT_EQ(appOpenRequests, 1);
    EXPECT_TRUE(manager->appOpen.IsShowing);
    EXPECT_EQ(AutoShowAppOpenAds::Instance(), &component);

    // A second component removes itself together with its object. The Ref is kept because it then
    // compares equal to null, which a plain reference could not show.
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Create("Second");
    (void)copy->AddComponent<AutoShowAppOpenAds>();
    EXPECT_EQ(copy, nullptr);
}

TEST_F(AutoShowTest, TheLaunchShowGivesUpAfterItsTimeout) {
    // Set before the manager starts, so that the first reload pass already gets no answer and no
    // ad ever becomes ready.
    network->script.load = LoadAnswer::None;
    manager = &InitializedManager({network});
    CountAppOpenRequests();
    AddAppOpenComponent();
    // Brackets a limit of about ten seconds: nothing is logged after 9.8 s, and the message is
    // there after 10.8 s. The short steps keep the measurement fine enough for that.
    Seconds(9.8, 0.1);
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
    Seconds(1.0, 0.1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
    EXPECT_EQ(appOpenRequests, 0);
}

TEST_F(AutoShowTest, AReturnFromTheBackgroundAsksForAnAppOpenAdUnlessAFullScreenAdCausedIt) {
    manager = &InitializedManager({network});
    AutoShowAppOpenAds& component = AddAppOpenComponent();
    // Set before any frame has run, so the launch show stays out of the count and each request
    // seen below comes from a resume.
    component.showWhenOpenApp = false;
    CountAppOpenRequests();
    Seconds(1.5);

    auto rewarded = manager->rewarded.Show();
    // This first pause falls while the rewarded ad is showing; the second one below comes shortly
    // after it closed. Neither may ask for an app-open ad.
    engine::App::Pause(true);  // the ad takes the screen
    engine::App::Pause(false);
    network->rewarded.CellOf("default")->SetEarnedReward();
    network->rewarded.CellOf("default")->SetAdsClosed();
    Frame();
    ASSERT_EQ(rewarded->Result(), ShowRewardedResult::Finished);
    // With the frame above, this makes 11 frames since the close, which is inside the 30-frame
    // guard.
    Frame(10);
    engine::App::Pause(true);
    engine::App::Pause(false);
    // Longer than the delay of about half a second before a resume's request, so a request that
    // was merely late would still be caught.
    Seconds(1);
    EXPECT_EQ(appOpenRequests, 0);

    // Another 40 frames take the test past the guard, so the next return counts as a real one.
    Frame(40);
    engine::App::Pause(true);
    engine::App::Pause(false);
    Frame(3);
    // The request follows the return with a delay: there is none yet at this point, and there is
    // one 0.1 s later.
    Seconds(0.45);
    EXPECT_EQ(appOpenRequests, 0);
    Seconds(0.1);
    EXPECT_EQ(appOpenRequests, 1);
}

TEST_F(AutoShowTest, GoingToTheBackgroundDuringTheLaunchMovesTheShowToTheReturn) {
    network->script.load = LoadAnswer::None;  // nothing ready: the launch routine keeps polling
    manager = &InitializedManager({network});
    CountAppOpenRequests();
    AddAppOpenComponent();
    Seconds(2);
    engine::App::Pause(true);
    // The ad becomes ready while the app is in the background, so both the resume and a launch
    // routine that was still polling would find it.
    network->script.load = LoadAnswer::Loaded;
    manager->appOpen.LoadAllPlacementNotReady();
    engine::App::Pause(false);
    Seconds(1);
    EXPECT_EQ(appOpenRequests, 1);  // the resume's request, not the launch's
    // Runs past the launch routine's ten-second limit. One request and no timeout message together
    // show that the pause ended that routine instead of merely delaying it.
    Seconds(10);
    EXPECT_EQ(appOpenRequests, 1);
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
}

TEST_F(AutoShowTest, TheCollapsibleBannerShowsOncePerRunUnlessForced) {
    network->script.load = LoadAnswer::Loaded;
    manager = &InitializedManager({network});
    std::vector<std::string> requests;
    handles.push_back(Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager->collapsibleBanner.PhaseEvents.OnAfterValidate,
        [&](const OnAfterValidateCollapsibleBannerData& e) {
            requests.push_back(e.Where().value_or("") + "/" + e.Reason().value_or(""));
        }));
    engine::Ref<engine::SceneObject> first = engine::SceneObject::Create("Banner");
    (void)first->AddComponent<AutoShowBannerAds>();
    Frame();
    EXPECT_EQ(requests, (std::vector<std::string>{"scene_boot/auto_show"}));
    // Asking is not enough to set the flag; it stays false until a banner is found on screen.
    EXPECT_FALSE(AutoShowBannerAds::Showed());
    Seconds(5.5);  // the retry finds the banner that went on screen when it loaded
    EXPECT_TRUE(AutoShowBannerAds::Showed());

    // With the banner hidden, the second component's silence can come just from the once-per-run
    // flag and not from a banner that is still showing.
    manager->collapsibleBanner.HideAll();
    engine::Ref<engine::SceneObject> second = engine::SceneObject::Create("Banner 2");
    AutoShowBannerAds& later = *second->AddComponent<AutoShowBannerAds>();
    Frame();
    EXPECT_EQ(requests.size(), 1u);
    later.ForceShow();
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(AutoShowTest, AWindowsMRecComesWithTheWindowAndKeepsItsGap) {
    manager = &InitializedManager({network});
    Seconds(2);
    auto banner = manager->collapsibleBanner.Show();
    // Makes sure a banner really is up; otherwise the later check that the window hides it would
    // pass for nothing.
    ASSERT_EQ(manager->collapsibleBanner.GetListAdsCellShowing().size(), 1u);

    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Popup With MRec");
    auto window = object->AddComponent<Nimbo::WindowSystem::Window>();
    // Added after the Window on the same object, which the component finds by itself, as the next
    // check shows.
    auto& mrec = *object->AddComponent<AutoShowMRecAds>();
    EXPECT_EQ(mrec.window, window);

    window->OpenImmediate();
    Frame();
    EXPECT_TRUE(manager->mRec.IsAnyShowing());
    EXPECT_TRUE(manager->collapsibleBanner.GetListAdsCellShowing().empty());
    // Closing acts at once: with no frame stepped, the MRec is gone and the banner it displaced is
    // back.
    window->CloseImmediate();
    EXPECT_FALSE(manager->mRec.IsAnyShowing());
    EXPECT_EQ(manager->collapsibleBanner.GetListAdsCellShowing().size(), 1u);

    window->OpenImmediate();
    Seconds(1.3);
    EXPECT_FALSE(manager->mRec.IsAnyShowing());  // 1.5 s after the last one ended
    // In total 1.6 s since the last MRec ended, just past the gap of 1.5 s. The window stayed open
    // all along, so the early request was held back and not dropped.
    Seconds(0.3);
    EXPECT_TRUE(manager->mRec.IsAnyShowing());
}

TEST_F(AutoShowTest, WatchedAdsAreCountedPerFormat) {
    manager = &InitializedManager({network});
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Record");
    (void)object->AddComponent<RecordTotalAdsWatched>();
    Seconds(1.5);
    // inter and watched are running totals, not amounts per row, since the history is not reset
    // between rows. The second row, a rewarded ad closed without its reward, must therefore leave
    // both totals at 1 and 0.
    struct Case {
        bool rewarded;
        bool reward;
        float inter;
        float watched;
    };
    const Case cases[] = {{false, false, 1, 0}, {true, false, 1, 0}, {true, true, 1, 1}};
    for (const Case& c : cases) {
        if (c.rewarded) {
            auto token = manager->rewarded.Show();
            // The reward has to come before the close, because closing ends the show and settles
            // its result.
            if (c.reward) network->rewarded.CellOf("default")->SetEarnedReward();
            network->rewarded.CellOf("default")->SetAdsClosed();
        } else {
            auto token = manager->interstitial.Show();
            network->interstitial.CellOf("default")->SetAdsClosed();
        }
        // Leaves time for the closed ad to be loaded again, which the third row needs, as it shows
        // the rewarded placement a second time.
        Seconds(5);
        EXPECT_EQ(UEHistory::GetTotalAmount(UEHLibrary::watch_inter_ads), c.inter);
        EXPECT_EQ(UEHistory::GetTotalAmount(UEHLibrary::watch_rewarded_ads), c.watched);
    }
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Warning, "UEH"));
}

}  // namespace
}  // namespace ads::test

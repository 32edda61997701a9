// The overlays around full-screen ads (blocking overlay, delay notice, small notice), the rewarded-ad
// button on every show result, and the two layout helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/overlays/AdsButton.h"
#include "ads/overlays/FitPositionRemoveAds.h"
#include "ads/overlays/KeepAdsBgAspect.h"
#include "ads/overlays/MergeGamePlaying.h"
#include "ads/overlays/NotifyShowAdsDelay.h"
#include "ads/overlays/ShowingAdsOverlay.h"
#include "data/prefs/PrefData.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/common/Seam.h"
#include "tests/ads/AdsFixture.h"
#include "tests/sdk/CallRecorder.h"

namespace ads::test {
namespace {

using engine::LogKind;

// Stands in for the game's own answer to whether a round is in play. The test keeps a pointer to
// it and can change the answer after it is installed.
struct Playing final : MergeGamePlaying {
    bool IsPlaying() override { return playing; }
    bool playing = true;
};

// Set up like the full-screen manager tests but without a journal: the checks here look at what
// the widgets show and not at the events.
class OverlaysTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
        manager = &InitializedManager({network});
        Seconds(1.5);
    }

    ShowingAdsOverlayManager& AddOverlayManager() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Ads Overlays");
        return *object->AddComponent<ShowingAdsOverlayManager>();
    }
    // Closes the "default" placement of the named format, which must be the one on screen. The
    // second that follows gives the end events and the overlays time to react. Rewarded ads closed
    // this way end as Skipped, since no reward was reported.
    void Close(const std::string& format) {
        if (format == "rewarded") network->rewarded.CellOf("default")->SetAdsClosed();
        if (format == "interstitial") network->interstitial.CellOf("default")->SetAdsClosed();
        Seconds(1);
    }

    ScriptedNetwork* network = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(OverlaysTest, TheOverlayCoversAValidatedShowUntilItEnds) {
    ShowingAdsOverlayManager& overlays = AddOverlayManager();
    ShowingAdsOverlayUI* overlay = overlays.OverlayUI();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->IsOpen());
    // The overlay manager reacts without a frame having passed since it was added, and the overlay
    // is open by the time Show() returns.
    auto rewarded = manager->rewarded.Show();
    EXPECT_TRUE(overlay->IsOpen());
    Close("rewarded");
    EXPECT_FALSE(overlay->IsOpen());

    auto inter = manager->interstitial.Show();
    EXPECT_TRUE(overlay->IsOpen());
    Close("interstitial");
    EXPECT_FALSE(overlay->IsOpen());

    network->script.load = LoadAnswer::None;
    network->interstitial.dictAdsCell.Clear();
    // This load gets no answer, so "p2" stays unready too and the show has nothing to select. The
    // app-open ad loaded during start-up is untouched, which is why it can still be shown below.
    network->interstitial.Load("p2");
    EXPECT_EQ(manager->interstitial.Show()->Result(), ShowInterstitialResult::NoAdsServiceReady);
    EXPECT_FALSE(overlay->IsOpen());
    auto appOpen = manager->appOpen.Show();
    EXPECT_FALSE(appOpen->IsFinished());
    EXPECT_FALSE(overlay->IsOpen());  // app-open ads have no overlay
}

// Without the overlay manager there is no delay notice, so this component covers delayed shows as
// well. It opens when the delayed show is validated at 2 s, not when the delay is requested.
TEST_F(OverlaysTest, TheOverlayAloneCoversEveryValidatedShowDelayedOrNot) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Ads Overlay");
    ShowingAdsOverlay& alone = *object->AddComponent<ShowingAdsOverlay>();
    Frame();  // it listens from its start
    ShowingAdsOverlayUI* overlay = alone.OverlayUI();
    ASSERT_NE(overlay, nullptr);
    auto rewarded = manager->rewarded.Show();
    EXPECT_TRUE(overlay->IsOpen());
    Close("rewarded");
    EXPECT_FALSE(overlay->IsOpen());

    auto inter = manager->interstitial.ShowDelay(2.0f);
    EXPECT_FALSE(overlay->IsOpen());
    Seconds(2.1);
    EXPECT_TRUE(overlay->IsOpen());  // no notice here: the overlay covers the delayed show too
    Close("interstitial");
    ASSERT_TRUE(inter->HasResulted());
    EXPECT_FALSE(overlay->IsOpen());
}

// The result is there as soon as Show() returns, and no frame is run before the check. An overlay
// opened for this show must therefore have been closed within the same call.
TEST_F(OverlaysTest, AnInterstitialThatFailsAtOnceNeverLeavesTheOverlayUp) {
    ShowingAdsOverlayManager& overlays = AddOverlayManager();
    network->script.failOnShow = true;
    EXPECT_EQ(manager->interstitial.Show()->Result(), ShowInterstitialResult::Failed);
    ASSERT_NE(overlays.OverlayUI(), nullptr);
    EXPECT_FALSE(overlays.OverlayUI()->IsOpen());
}

// Follows the notice through its phases: counting down to the ad, standing in for the overlay,
// then counting down to the game. The collapsible banner is hidden when the delay starts and asked
// back when the notice closes, provided the game is in play.
TEST_F(OverlaysTest, ADelayedInterstitialShowsTheNoticeInsteadOfTheOverlay) {
    auto playing = std::make_shared<Playing>();
    // The notice learns through this seam whether a game is in play. The pointer is kept so that
    // the last part of the test can change the answer.
    Nimbo::Seam<MergeGamePlaying>::Install(playing);
    ShowingAdsOverlayManager& overlays = AddOverlayManager();
    manager->collapsibleBanner.Show();
    network->collapsibleBanner.CellOf("default")->SetAdsLoaded();
    ASSERT_TRUE(manager->collapsibleBanner.IsAnyShowing());

    auto token = manager->interstitial.ShowDelay(2.0f);
    NotifyShowAdsDelayOverlayUI* notice = overlays.DelayOverlayUI();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_EQ(notice->textTime->GetText(), "ad will show in 2.0 secs");
    EXPECT_FALSE(manager->collapsibleBanner.IsAnyShowing());
    Frame();
    EXPECT_EQ(notice->textTime->GetText(), "ad will show in 2.0 secs");  // 2 - 1/60 still rounds to 2.0
    Seconds(0.5);
    // One frame and half a second have passed: 2 - 0.017 - 0.5 = 1.483, written as 1.5.
    EXPECT_EQ(notice->textTime->GetText(), "ad will show in 1.5 secs");
    Seconds(1.6);
    // About 2.12 s have passed in total, more than the delay; the text stops at 0.0 and does not
    // go negative.
    EXPECT_EQ(notice->textTime->GetText(), "ad will show in 0.0 secs");
    EXPECT_FALSE(overlays.OverlayUI()->IsOpen());  // the notice stands in for the overlay

    Close("interstitial");
    ASSERT_TRUE(token->HasResulted());
    EXPECT_TRUE(notice->IsOpen());
    // The rest of the text is a running count, so only its beginning is compared.
    EXPECT_EQ(notice->textTime->GetText().rfind("continue after ", 0), 0u) << notice->textTime->GetText();
    engine::Time::SetScale(0.0f);  // a popup holds the game: the count stands still, the notice still closes
    Seconds(1.0);
    EXPECT_FALSE(notice->IsOpen());
    engine::Time::SetScale(1.0f);
    // Either state will do: the banner is asked to show again, but it may still be waiting for its
    // ad to load.
    EXPECT_TRUE(manager->collapsibleBanner.IsAnyShowing() ||
                !manager->collapsibleBanner.listShowProcess.empty());

    // Outside a game in play the banner does not come back.
    manager->collapsibleBanner.HideAll();
    playing->playing = false;
    notice->Open(0.5f);
    notice->Close();
    EXPECT_FALSE(manager->collapsibleBanner.IsAnyShowing());
    EXPECT_TRUE(manager->collapsibleBanner.listShowProcess.empty());
}

// The full notice counts scaled time and the small one real time. With the scale at 0 the two
// drift apart: after a second one still says 2.0 and the other 1.0.
TEST_F(OverlaysTest, TheNoticesCountOnTheirOwnClocks) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Notice");
    (void)object->AddComponent<NotifyShowAdsDelayOverlay>();
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    auto panel = engine::UiBuilder::CreateRect("Small", *canvas->GetComponent<engine::RectTransform>());
    auto text = engine::UiBuilder::CreateText("Time", *panel, "");
    // The component sits on the canvas and not on the panel it hides, so it stays active and can
    // open the panel again. The frame below lets it start, which hides the panel.
    NotifyShowAdsDelaySmallUI& small = *canvas->Owner().AddComponent<NotifyShowAdsDelaySmallUI>();
    small.panel = &panel->Owner();
    small.textTime = text;
    Frame();
    EXPECT_FALSE(panel->Owner().ActiveSelf());

    engine::Time::SetScale(0.0f);
    auto token = manager->interstitial.ShowDelay(2.0f);
    // The argument includes inactive objects in the search, so the notice is found whether or not
    // it is open.
    NotifyShowAdsDelayOverlayUI* notice = object->GetComponentInChildren<NotifyShowAdsDelayOverlayUI>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(notice->textTime->GetText(), "ad will show in 2.0 secs");  // scaled: frozen
    EXPECT_EQ(text->GetText(), "Ads after 1.0");                         // unscaled: running
    Seconds(1.1);
    EXPECT_FALSE(panel->Owner().ActiveSelf());  // the delay ended on real time
    EXPECT_TRUE(notice->IsOpen());              // OpenAndClose(3) after the delay's end
    // The closing count of the full notice runs on scaled time, so it needs the scale back before
    // it can end.
    engine::Time::SetScale(1.0f);
    Close("interstitial");
    Seconds(3);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Skipped);
}

// onClick stands for the reward and not for the tap: it fires after a Finished ad, or at once when
// ads are switched off. The attribution event belongs to the tap, and is sent once per tap before
// the ad's outcome is known.
TEST_F(OverlaysTest, TheRewardedButtonActsOnlyOnAFinishedAd) {
    // The cloud event waits for the analytics start-up, which this scene lacks; the attribution one goes.
    sdk::test::CallRecorder calls;
    // Counts by event name, so other calls to the same service do not disturb the numbers.
    const auto attributed = [&calls] {
        size_t count = 0;
        for (const auto& call : calls.Of("attribution", "SendEvent"))
            if (call.Arg("name") == sdk::CallValue(std::string("af_rewarded_logicgame"))) ++count;
        return count;
    };
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    auto image = engine::UiBuilder::CreateImage("Revive", *canvas->GetComponent<engine::RectTransform>());
    AdsButton& button = *image->Owner().AddComponent<AdsButton>();
    button.where = "result";
    button.reason = "revive";
    int granted = 0;
    button.onClick.AddListener([&] { ++granted; });
    // Keeps a share of the parameters from the latest validate event, so they can still be read
    // after the show has ended.
    AdsParametersPtr parameters;
    auto handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager->rewarded.PhaseEvents.OnAfterValidate,
        [&](const OnAfterValidateRewardedData& e) { parameters = e.parameters; });

    struct Case {
        const char* name;
        std::function<void()> end;
        int granted;
    };
    const Case cases[] = {
        {"skipped", [&] { network->rewarded.CellOf("default")->SetAdsClosed(); }, 0},
        {"failed", [&] { network->rewarded.CellOf("default")->SetAdsDisplayFailed(1, "x"); }, 0},
        {"finished",
         [&] {
             network->rewarded.CellOf("default")->SetEarnedReward();
             network->rewarded.CellOf("default")->SetAdsClosed();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        granted = 0;
        calls.Clear();
        // The case before used up the loaded ad. Without a new load the tap would find nothing to
        // show and the case's end step would have no cell to act on.
        manager->rewarded.LoadAllPlacementNotReady();
        button.InvokeOnClick();
        EXPECT_EQ(attributed(), 1u);
        EXPECT_EQ(granted, 0);  // never before the ad
        c.end();
        Seconds(1);
        EXPECT_EQ(granted, c.granted);
        ASSERT_NE(parameters, nullptr);
    }
    // The value is stored as std::string and must be read as exactly that type; any_cast throws on
    // another one.
    EXPECT_EQ(std::any_cast<std::string>(*parameters->Find("where")), "result");

    // Not ready, then pending: nothing.
    granted = 0;
    network->script.load = LoadAnswer::None;
    network->rewarded.dictAdsCell.Clear();
    button.InvokeOnClick();
    EXPECT_EQ(granted, 0);

    // No rewarded ad is loaded at this point, so the reward below cannot come from a show. The tap
    // pays within the call and still sends its attribution event.
    button.SetNoAds(true);
    calls.Clear();
    button.InvokeOnClick();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(attributed(), 1u);
}

// A second tap while the ad shows is answered Pending, and reports the network repeats after the close
// reach an ended cell: the reward is paid once, and the guard and overlay are down afterwards.
TEST_F(OverlaysTest, TheRewardedButtonPaysOnceForOneAd) {
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    auto image = engine::UiBuilder::CreateImage("Gift", *canvas->GetComponent<engine::RectTransform>());
    AdsButton& button = *image->Owner().AddComponent<AdsButton>();
    int granted = 0;
    button.onClick.AddListener([&] { ++granted; });
    manager->rewarded.LoadAllPlacementNotReady();
    button.InvokeOnClick();
    // The test keeps its own hold on the cell, because the network drops it after the show while
    // the repeated reports below still need it.
    const auto cell = network->rewarded.CellOf("default");
    ASSERT_NE(cell, nullptr);
    button.InvokeOnClick();
    cell->SetEarnedReward();
    cell->SetAdsClosed();
    Seconds(1);
    cell->SetEarnedReward();
    cell->SetAdsClosed();
    Seconds(1);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
}

// The move happens within SetRemoveAds(true) and changes only y: (10, 200) becomes (10, 40).
TEST_F(OverlaysTest, ThePositionMovesOnceAdsAreRemovedAndNeverBack) {
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    auto rect = engine::UiBuilder::CreateRect("Bar", *canvas->GetComponent<engine::RectTransform>(),
                                              {.position = {10, 200}});
    FitPositionRemoveAds& fit = *rect->Owner().AddComponent<FitPositionRemoveAds>();
    fit.positionYWithNoAds = 40;
    Frame();
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{10, 200}));
    PrefData::SetRemoveAds(true);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{10, 40}));
    // A third height tells the outcomes apart: going back would give 200 and fitting again would
    // give 40, so 300 shows that neither happened when the flag was cleared and the object enabled
    // again.
    rect->SetAnchoredPosition({10, 300});
    PrefData::SetRemoveAds(false);
    rect->Owner().SetActive(false);
    rect->Owner().SetActive(true);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{10, 300}));
}

TEST_F(OverlaysTest, TheAdBackgroundKeepsItsTexturesShape) {
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    auto image = engine::UiBuilder::CreateImage("Bg", *canvas->GetComponent<engine::RectTransform>());
    (void)image->Owner().AddComponent<engine::AspectRatioFitter>();
    KeepAdsBgAspect& keep = *image->Owner().AddComponent<KeepAdsBgAspect>();
    // The sprite is set after the component was added, so the ratio has to be taken from the image
    // later, within the next frame. 1200 / 628 is about 1.91083, inside the tolerance around
    // 1.9108. The fitter is found by the component itself; the test does not assign it.
    image->SetSprite(engine::MakeSprite("main", {1200, 628}));
    Frame();
    EXPECT_NEAR(keep.aspectRatioFitter->AspectRatio(), 1.9108f, 1e-4f);
}

}  // namespace
}  // namespace ads::test

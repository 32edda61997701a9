// The fake network: its modes, its placements, the placeholder screens and their buttons (pressed as a
// player would), the banner and MRec boxes, the native filling, and the shows that can no longer end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/native/NativeLayout.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Text.h"
#include "tests/ads/AdsFixture.h"
#include "ui/window/Window.h"

namespace ads::test {
namespace {

using namespace Nimbo::AdsSystem::AdsServices::Fake;
using engine::LogKind;

// Runs the fake network behind a real facade, with placeholder screens in place of ads. SetUp
// switches the network on before the manager starts, makes it the only network and journals the
// three full-screen formats. A show waits for a short delay, opens a screen and ends its token
// when a button is pressed, so the tests step time before they touch anything. Banners and MRec
// boxes answer at once, and native layouts are filled after a delay of their own. The log, the
// journal and the screens are then compared with the expected outcome.
class FakeNetworkTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Fake Ads");
        object->KeepAcrossLoads();
        fake = object->AddComponent<FakeAdsService>().Get();
        fake->activeMode = FakeAdsActiveMode::On;
        manager = &InitializedManager({fake});
        Journal(manager->interstitial);
        Journal(manager->rewarded);
        Journal(manager->appOpen);
    }

    // The full-screen screen after the show's delay.
    FakeAdsFullScreenUI& OpenedScreen() {
        // Meant to be called after a show: the delay ends between 0.4 s, where a test below still
        // finds the screen closed, and this 0.6 s, which is 36 frames.
        Seconds(0.6);
        FakeAdsFullScreenUI* screen = fake->FakeAdsFullScreenUI();
        EXPECT_NE(screen, nullptr);
        Seconds(0.3);  // the window's fade
        EXPECT_TRUE(screen->IsOpen());
        return *screen;
    }

    FakeAdsService* fake = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(FakeNetworkTest, EveryServedFormatListsThreePlacements) {
    const std::vector<std::string> names{"default", "fake_2", "fake_3"};
    EXPECT_EQ(fake->Interstitial().GetListPlacementName(), names);
    EXPECT_EQ(fake->Rewarded().GetListPlacementName(), names);
    EXPECT_EQ(fake->AppOpen().GetListPlacementName(), names);
    EXPECT_EQ(fake->Banner().GetListPlacementName(), names);
    EXPECT_EQ(fake->MRec().GetListPlacementName(), names);
    EXPECT_EQ(fake->Native().GetListPlacementName(), names);
    // The fake network does not serve this format, so its list stays empty where the others have
    // three names.
    EXPECT_TRUE(fake->CollapsibleBanner().GetListPlacementName().empty());
    // A name already in the list is refused with an error. Removing works the same way: true while
    // the name is there, false the second time.
    EXPECT_FALSE(fake->Interstitial().AddPlacement("fake_2", "x"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Đã tồn tại placement với name: fake_2"));
    EXPECT_TRUE(fake->Rewarded().RemovePlacement("fake_3"));
    EXPECT_FALSE(fake->Rewarded().RemovePlacement("fake_3"));
}

TEST_F(FakeNetworkTest, TheActiveModeTurnsEveryFormatOnOrOffAtOnce) {
    struct Case {
        FakeAdsActiveMode mode;
        engine::RuntimePlatform platform;
        bool serves;
    };
    // Off wins even in the editor, and OnlyOnEditor depends on the platform. The value 7 is
    // outside the enum and counts as off, with an error in the log.
    const Case cases[] = {
        {FakeAdsActiveMode::On, engine::RuntimePlatform::Device, true},
        {FakeAdsActiveMode::Off, engine::RuntimePlatform::DesktopEditor, false},
        {FakeAdsActiveMode::OnlyOnEditor, engine::RuntimePlatform::Device, false},
        {FakeAdsActiveMode::OnlyOnEditor, engine::RuntimePlatform::DesktopEditor, true},
        {static_cast<FakeAdsActiveMode>(7), engine::RuntimePlatform::DesktopEditor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        // Platform and mode are both set before the first check, and no frame is stepped after
        // them, so the switch has to take effect immediately.
        engine::App::SetPlatform(c.platform);
        fake->SetActiveMode(c.mode);
        // Readiness follows the mode alone: a name that is in no list is ready too.
        EXPECT_EQ(fake->Interstitial().IsReady("anything"), c.serves);
        EXPECT_EQ(manager->rewarded.IsAnyReady(), c.serves);
        EXPECT_EQ(manager->appOpen.IsAnyReady(), c.serves);
        EXPECT_EQ(manager->native.IsAnyReady(), c.serves);
        // The MRec is asked through its selection call, which takes a position and a size and
        // gives no value when nothing can serve.
        EXPECT_EQ(fake->MRec()
                      .SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(MRecPosition::BottomCenter,
                                                                             MRecSize::Default)
                      .has_value(),
                  c.serves);
    }
    EXPECT_TRUE(log.Contains(LogKind::Error, "Chưa code ActiveMode này: 7"));
    // The last case leaves the editor platform set, so the device is put back.
    engine::App::SetPlatform(engine::RuntimePlatform::Device);
}

TEST_F(FakeNetworkTest, SilentShowsAnswerAtOnceWithoutAScreen) {
    // Silent mode, and a run nobody can answer (no window) whatever the mode.
    for (const bool unattended : {false, true}) {
        SCOPED_TRACE(unattended ? "unattended" : "silent");
        // The unattended round keeps the normal show mode, so only the unattended flag can be what
        // suppresses the screen.
        fake->SetShowMode(unattended ? FakeAdsShowMode::Normal : FakeAdsShowMode::Silent);
        FakeAdsService::SetUnattended(unattended);
        // The result is read straight from the returned token with no frame between, so the show
        // has to finish inside the call.
        EXPECT_EQ(manager->interstitial.Show()->Result(), ShowInterstitialResult::Skipped);
        EXPECT_EQ(manager->rewarded.Show()->Result(), ShowRewardedResult::Finished);
        Seconds(6);  // past the app-open's own guard window of the others
        EXPECT_EQ(manager->appOpen.Show()->Result(), ShowAppOpenResult::Success);
        // Screens are made as children of the service's object, so a missing child proves that
        // none was built.
        EXPECT_FALSE(fake->Owner().GetTransform().Find("Fake Full Screen Ads UI(Clone)"));
        Seconds(6);
    }
    // The flag is static and outlives this service. Left on, it would keep the screens of later
    // tests from opening.
    FakeAdsService::SetUnattended(false);
}

TEST_F(FakeNetworkTest, TheScreensButtonsChooseTheResult) {
    struct Case {
        const char* button;
        ShowRewardedResult result;
    };
    // The back key has no button of its own and counts as a skip.
    const Case cases[] = {{"finish", ShowRewardedResult::Finished},
                          {"skip", ShowRewardedResult::Skipped},
                          {"fail", ShowRewardedResult::Failed},
                          {"back key", ShowRewardedResult::Skipped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        journal.clear();
        // With the time scale at zero, a delay that ran on scaled time would never end and the
        // screen would not open.
        engine::Time::SetScale(0.0f);  // the delay runs on real time
        auto token = manager->rewarded.Show("home", "revive");
        Seconds(0.4);
        // The screen can already be fetched during the delay, so having one does not mean that it
        // is open.
        EXPECT_EQ(fake->FakeAdsFullScreenUI()->IsOpen(), false);
        FakeAdsFullScreenUI& screen = OpenedScreen();
        engine::Time::SetScale(1.0f);
        EXPECT_EQ(screen.textTitleAds->GetText(), "Đây là rewarded ads test");
        EXPECT_FALSE(token->IsFinished());
        const std::string button = c.button;
        if (button == "back key") {
            // The key is held for one frame and released in the next, so the screen sees a full
            // press.
            engine::InputInjector::KeyDown(engine::KeyCode::Escape);
            Frame();
            engine::InputInjector::KeyUp(engine::KeyCode::Escape);
            Frame();
        } else {
            Tap(*(button == "finish" ? screen.buttonFinish
                  : button == "skip" ? screen.buttonSkip
                                     : screen.buttonFail));
        }
        // The token ends with the press itself, before the screen has finished closing; the half
        // second below is for the closing.
        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), c.result);
        EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
        Seconds(0.5);
        EXPECT_FALSE(screen.IsOpen());
        // One validate entry and one show entry per round, in that order. No placement was asked
        // for, so the first in the list, "default", serves the show.
        EXPECT_EQ(journal, (std::vector<std::string>{
                               "validate:3:fake:default",
                               "show:" + std::to_string(static_cast<int>(c.result)) + ":fake:default"}));
    }
}

TEST_F(FakeNetworkTest, AnInterstitialScreenAndAnAppOpenScreen) {
    // Set before the show, because the app-open screen displays this name.
    engine::App::SetProductName("Nimbo Test");
    auto inter = manager->interstitial.Show();
    FakeAdsFullScreenUI& screen = OpenedScreen();
    EXPECT_EQ(screen.textTitleAds->GetText(), "Đây là interstitial ads test");
    Tap(*screen.buttonSkip);
    EXPECT_EQ(inter->Result(), ShowInterstitialResult::Skipped);
    // A second press on the closed screen's button does nothing.
    screen.buttonSkip->Click();

    // An app-open ad is held back for some seconds after another full-screen ad, and six seconds
    // are enough to get past that.
    Seconds(6);
    auto open = manager->appOpen.Show();
    // The same 0.6 s delay and 0.3 s fade as in OpenedScreen, which handles only the other screen.
    Seconds(0.9);
    FakeAdsAppOpenUI* appOpen = fake->FakeAdsAppOpenUI();
    ASSERT_NE(appOpen, nullptr);
    EXPECT_TRUE(appOpen->IsOpen());
    EXPECT_EQ(appOpen->textAppName->GetText(), "Nimbo Test");
    Tap(*appOpen->buttonSuccess);
    EXPECT_EQ(open->Result(), ShowAppOpenResult::Success);
}

TEST_F(FakeNetworkTest, AShowWhoseScreenCannotBeMadeOrWhoseNetworkGoesEndsFailed) {
    // Replaced before the first show, while no screen has been built, so the broken text is what
    // the network has to load.
    engine::Resources::RegisterText("UI/Layouts/Fake Full Screen Ads UI", "{ not a layout");
    auto token = manager->interstitial.Show();
    // The show fails only after its delay, when the screen is needed; until then it looks like any
    // other.
    Seconds(0.6);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Failed);
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             "Cannot found AdsFullScreenFakeUI at path: "
                             "Resources/Nimbo/AdsSystem/FakeAds/Fake Full Screen Ads UI"));
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());

    // App-open ads have a screen of their own, which the broken layout does not touch. There is no
    // six-second wait either, as the failed interstitial displayed nothing that would hold this
    // show back.
    auto open = manager->appOpen.Show();
    Seconds(0.9);
    ASSERT_NE(fake->FakeAdsAppOpenUI(), nullptr);
    // Switching the service's object off ends the open show as failed within this call, so the
    // facade is not left believing that an ad is still up.
    fake->Owner().SetActive(false);
    ASSERT_TRUE(open->HasResulted());
    EXPECT_EQ(open->Result(), ShowAppOpenResult::Failed);
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
    // Switched on again so that the old button can be pressed. The log is then cleared, so what it
    // holds afterwards comes from that press.
    fake->Owner().SetActive(true);
    log.Clear();
    Tap(*fake->FakeAdsAppOpenUI()->buttonSuccess);  // the screen of the ended show answers nothing
    // Pressing the old button must not try to end the finished token a second time, which would be
    // reported with this text.
    EXPECT_FALSE(log.ContainsSubstring(LogKind::Error, "WaitToken finished"));
}

TEST_F(FakeNetworkTest, BannerAndMRecBoxesArePlacedByPosition) {
    const auto shown = manager->mRec.Show(MRecPosition::Centered);
    // Boxes have no opening delay: the token is finished when Show returns.
    ASSERT_TRUE(shown->HasResulted());
    EXPECT_EQ(shown->Result(), ShowMRecResult::Success);
    FakeMRecAdsUI* screen = fake->FakeAdsMRecUI();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->listCellUI.size(), 1u);
    EXPECT_TRUE(screen->Owner().ActiveSelf());
    auto* rect = screen->listCellUI.front()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));

    struct Case {
        BannerPosition position;
        engine::Vector2 anchor;
        engine::Vector2 offset;  // in halves of the box: (w/2, h/2) = (1, 1)
    };
    // A corner box is anchored to its corner and moved inward by half its size. For a box of 300
    // by 50, TopLeft gives (150, -25) and BottomRight gives (-150, 25).
    const Case cases[] = {
        {BannerPosition::TopLeft, {0, 1}, {1, -1}},        {BannerPosition::TopCenter, {0.5f, 1}, {0, -1}},
        {BannerPosition::TopRight, {1, 1}, {-1, -1}},      {BannerPosition::BottomLeft, {0, 0}, {1, 1}},
        {BannerPosition::BottomCenter, {0.5f, 0}, {0, 1}}, {BannerPosition::BottomRight, {1, 0}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.position));
        // Hiding the previous box first keeps exactly one cell in the list, so front() is the box
        // of this case.
        manager->banner.HideAll();
        manager->banner.Show(c.position);
        FakeBannerAdsUI* banners = fake->FakeAdsBannerUI();
        ASSERT_NE(banners, nullptr);
        ASSERT_EQ(banners->listCellUI.size(), 1u);
        auto* box = banners->listCellUI.front()->GetComponent<engine::RectTransform>();
        // Equal minimum and maximum anchors pin the box to one point, so it keeps its size and is
        // not stretched with the screen.
        EXPECT_EQ(box->AnchorMin(), c.anchor);
        EXPECT_EQ(box->AnchorMax(), c.anchor);
        // The size is read from the box itself, so the check holds for any box size.
        EXPECT_EQ(box->AnchoredPosition(),
                  (engine::Vector2{c.offset.x * box->Width() / 2, c.offset.y * box->Height() / 2}));
    }
    manager->banner.HideAll();
    EXPECT_TRUE(fake->FakeAdsBannerUI()->listCellUI.empty());
    // Hiding the last box also switches its screen object off.
    EXPECT_FALSE(fake->FakeAdsBannerUI()->Owner().ActiveSelf());
    // An empty reference is answered with false and an error, and nothing is hidden.
    EXPECT_FALSE(fake->FakeAdsBannerUI()->Hide(engine::Ref<FakeBannerAdsCellUI>()));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot hide fake banner cell ui because not exist"));
}

TEST_F(FakeNetworkTest, ANativeLayoutIsFilledAfterTheDelay) {
    auto layout = std::make_shared<NativeLayout>();
    std::string headline;
    // Registered before the show, because the action is called when the text is filled in.
    // Elements without an action can be read through their content, as the price is below.
    layout->textHeadline.RegisterSetContentAction([&](const std::string& text) { headline = text; });
    auto token = manager->native.Show(layout);
    // The layout is still empty at 0.9 s and filled at 1.1 s, so the delay is about one second.
    Seconds(0.9);
    EXPECT_FALSE(token->IsFinished());
    Seconds(0.2);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowNativeResult::Success);
    EXPECT_EQ(headline, "Fake Headline");
    EXPECT_EQ(layout->textPrice.content, "Fake Price");
    // The icon is made even though no action was registered for it.
    ASSERT_NE(layout->mainIcon.content, nullptr);
    EXPECT_EQ(layout->mainIcon.content->Width(), 128);
    EXPECT_TRUE(layout->listImage.empty());  // no image element: filled without one, still a success

    // Ratings are kept as whole tenths, so that 4.3 is stored as 43 and rounding noise in the
    // float does not count as a new value.
    std::set<int> ratings;
    for (int i = 0; i < 400; ++i) {
        const float rating = FakeNativeAdsService::RandomStarRating();
        ASSERT_GE(rating, 4.0f);
        ASSERT_LE(rating, 5.0f);
        ratings.insert(static_cast<int>(std::lround(rating * 10)));
        // Holds only for ratings on a full tenth: 4.25 would give 42.5 and miss by 0.5.
        EXPECT_NEAR(rating * 10, std::round(rating * 10), 1e-3);
    }
    // From 4.0 to 5.0 there are 11 possible tenths. Asking for 10 of them leaves room for one that
    // 400 random draws happen to miss.
    EXPECT_GE(ratings.size(), 10u);
}

}  // namespace
}  // namespace ads::test

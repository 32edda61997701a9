// The placement services: the quick-start load and replace rules, the show routine and its results, the
// view selections and preload, the hide helpers, and the not-supported services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using engine::LogKind;

// Works on a network that is initialised directly, not by a start-up of the manager. Its
// interstitial, rewarded, app-open, banner and MRec services list "default" and "p2", and its
// script answers loads at once until a test changes it. Both pointers are borrowed from the
// fixture helpers, so nothing here frees them.
class PlacementsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
        manager = &MakeManager({network});
        (void)network->Initialize();
    }
    ScriptedNetwork* network = nullptr;
    AdsManager* manager = nullptr;
};

// A quick-start service of its own, with the constructor's placement only.
class BareInterstitials final : public InterstitialAdsServiceQuickStart {
protected:
    // Returning null means that even a load that got this far would have no cell to work with.
    std::shared_ptr<InterstitialAdsCell> CreateAdsCell(const AdsPlacement&) override { return nullptr; }
};

// The service is wired to a working network by hand, so the network is not the reason for the
// refusal. The load leaves the table empty, and the show hands back a token that has already ended
// as Failed, with no frame run in between.
TEST_F(PlacementsTest, TheConstructorsDefaultPlacementNeverLoads) {
    BareInterstitials service;
    service.AdsService = network;
    service.Load("default");
    EXPECT_EQ(service.dictAdsCell.Count(), 0u);
    EXPECT_FALSE(service.IsReady("default"));
    auto token = service.Show("default", nullptr);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Failed);
}

// Uniqueness depends on the name alone: a second "default" is refused although its key differs.
// Case counts, so "Default" is a separate placement and is still listed after "default" has been
// removed.
TEST_F(PlacementsTest, PlacementNamesAreUniqueAndExact) {
    RewardedAdsServiceQuickStart& rewarded = network->rewarded;
    rewarded.ClearListPlacement();
    EXPECT_TRUE(rewarded.AddPlacement("default", "k"));
    EXPECT_FALSE(rewarded.AddPlacement("default", "k2"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot add rewarded placement because exist: default"));
    EXPECT_TRUE(rewarded.AddPlacement("Default", "k3"));
    EXPECT_TRUE(rewarded.RemovePlacement("default"));
    EXPECT_FALSE(rewarded.RemovePlacement("default"));
    EXPECT_EQ(rewarded.GetListPlacementName(), (std::vector<std::string>{"Default"}));
    // The network's constructor already listed "p2" for banners, so this first add in the test is
    // the duplicate.
    EXPECT_FALSE(network->banner.AddPlacement("p2", "x"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Cannot add banner placement because exist: p2"));
}

TEST_F(PlacementsTest, AFullScreenPlacementHoldsOneCellAndReplacesAFailedOne) {
    // With no answer the first cell stays in loading, so the second Load has to recognise a cell
    // in progress. One cell and one network load after two calls prove that it did.
    network->script.load = LoadAnswer::None;
    auto& service = network->interstitial;
    service.Load("default");
    service.Load("default");
    EXPECT_EQ(service.dictAdsCell.Count(), 1u);
    EXPECT_EQ(network->script.loads, 1);

    // Holding the shared pointer keeps the old cell alive after its replacement. Its address
    // cannot be reused by the new cell, so the comparison further down is meaningful.
    auto first = service.CellOf("default");
    first->SetAdsLoadFailed(1, "no fill");
    EXPECT_FALSE(service.IsReady("default"));
    network->script.load = LoadAnswer::Loaded;
    // A failed cell does not block its placement: this Load destroys it, which gives the single
    // destroy counted below, and puts a new cell in its place that is ready at once.
    service.Load("default");
    EXPECT_NE(service.CellOf("default"), first);
    EXPECT_EQ(network->script.destroys, 1);
    EXPECT_TRUE(service.IsReady("default"));

    // A name that is not listed creates no cell, so the count stays at the one held for "default".
    service.Load("missing");
    EXPECT_EQ(service.dictAdsCell.Count(), 1u);
}

// The token is finished by the routine's frame step and not by the close callback. Tests that read
// a result after SetAdsClosed therefore have to run a frame first.
TEST_F(PlacementsTest, TheShowRoutineEndsAtTheFirstFrameAfterTheClose) {
    auto& rewarded = network->rewarded;
    rewarded.Load("default");
    auto token = rewarded.Show("default", Core::ParametersWhereReason::Create("home", "coins"));
    // This copy keeps the cell usable for the callbacks and checks below, whatever the service
    // does with its own entry.
    auto cell = rewarded.CellOf("default");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Showing);
    ASSERT_NE(cell->Parameters, nullptr);
    // Frames alone do not end a show. Without a close from the network the token is still open
    // after three of them.
    Frame(3);
    EXPECT_FALSE(token->IsFinished());
    // The reward is reported before the close, while the show is still running, and the result
    // read after the next frame is Finished.
    cell->SetEarnedReward();
    cell->SetAdsClosed();
    EXPECT_FALSE(token->IsFinished());
    Frame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowRewardedResult::Finished);
    // The end of the show also uses up the cell: it leaves the table and is destroyed once, so
    // another show needs a new load.
    EXPECT_EQ(rewarded.CellOf("default"), nullptr);
    EXPECT_EQ(network->script.destroys, 1);

    // A successful interstitial ends Skipped, a successful app-open Success.
    network->interstitial.Load("default");
    auto inter = network->interstitial.Show("default", nullptr);
    // The cell can be fetched without a null check because it stays in the table until the frame
    // after its close.
    network->interstitial.CellOf("default")->SetAdsClosed();
    Frame();
    EXPECT_EQ(inter->Result(), ShowInterstitialResult::Skipped);
    network->appOpen.Load("default");
    auto open = network->appOpen.Show("default", nullptr);
    network->appOpen.CellOf("default")->SetAdsClosed();
    Frame();
    EXPECT_EQ(open->Result(), ShowAppOpenResult::Success);
}

// The scripted cell reports its display failure from inside ExecuteShow, so the failure arrives
// before Show has returned. The token must carry its result without any frame.
TEST_F(PlacementsTest, AShowThatFailsAtOnceEndsWithinTheCall) {
    network->script.failOnShow = true;
    network->interstitial.Load("default");
    auto token = network->interstitial.Show("default", nullptr);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Failed);
    EXPECT_EQ(network->interstitial.CellOf("default"), nullptr);
    // The failed show removed the cell, so this second call finds nothing loaded and also answers
    // Failed at once instead of waiting.
    EXPECT_EQ(network->interstitial.Show("default", nullptr)->Result(), ShowInterstitialResult::Failed);
}

// Deactivating the network's owner must not leave a caller waiting on a show that can no longer
// close. The running show ends as Failed during the deactivation itself, since no frame runs
// before the check, and its cell is dropped and destroyed.
TEST_F(PlacementsTest, AShowEndsFailedWhenItsNetworkGoesAway) {
    network->rewarded.Load("default");
    auto token = network->rewarded.Show("default", nullptr);
    Frame();
    network->Owner().SetActive(false);
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowRewardedResult::Failed);
    EXPECT_EQ(network->rewarded.CellOf("default"), nullptr);
    EXPECT_EQ(network->script.destroys, 1);

    // The owner has to be active again for the load. Switching it off afterwards shows that a
    // loaded interstitial is refused at once too, not only a show already under way.
    network->Owner().SetActive(true);
    network->interstitial.Load("default");
    network->Owner().SetActive(false);
    auto refused = network->interstitial.Show("default", nullptr);
    ASSERT_TRUE(refused->HasResulted());
    EXPECT_EQ(refused->Result(), ShowInterstitialResult::Failed);
}

// ---- views ----

TEST_F(PlacementsTest, AViewPlacementIsOneViewAtOnePlaceAtATime) {
    // A view cell is tied to the position it was created for, so being ready at the top says
    // nothing about the bottom. Loading the same placement at the bottom destroys the top cell and
    // creates another, so the placement still has one cell.
    auto& banner = network->banner;
    banner.Load("default", BannerPosition::TopCenter, BannerSize());
    auto top = banner.CellOf("default");
    // A size of 0 by 0 counts as the same as the default size, so this asks for exactly what was
    // loaded.
    EXPECT_TRUE(banner.IsReady("default", BannerPosition::TopCenter, BannerSize(0, 0)));
    EXPECT_FALSE(banner.IsReady("default", BannerPosition::BottomCenter, BannerSize()));
    banner.Load("default", BannerPosition::BottomCenter, BannerSize());
    EXPECT_NE(banner.CellOf("default"), top);
    EXPECT_EQ(banner.CellOf("default")->ViewPosition(), BannerPosition::BottomCenter);
    EXPECT_EQ(network->script.destroys, 1);

    auto showToken = banner.Show("default", BannerPosition::BottomCenter, BannerSize(),
                                 Core::ParametersWhereReason::Create("a", ""));
    EXPECT_EQ(showToken->Result(), ShowBannerResult::Success);
    // Taken before the second show, which passes null parameters. That show still succeeds on the
    // view already on screen, and the parameters of the first one must survive it.
    const AdsParametersPtr first = banner.CellOf("default")->Parameters;
    EXPECT_EQ(banner.Show("default", BannerPosition::BottomCenter, BannerSize(), nullptr)->Result(),
              ShowBannerResult::Success);
    EXPECT_EQ(banner.CellOf("default")->Parameters, first);

    // From here loads stay unanswered, so "p2" is still loading when it is shown. The show fails
    // at once but leaves the cell loading, so the load already under way is not lost.
    network->script.load = LoadAnswer::None;
    banner.Load("p2", BannerPosition::TopCenter, BannerSize());
    EXPECT_EQ(banner.Show("p2", BannerPosition::TopCenter, BannerSize(), nullptr)->Result(),
              ShowBannerResult::Failed);
    EXPECT_EQ(banner.CellOf("p2")->AdsStatus(), BannerAdsCellStatus::Loading);
}

// Follows one selection through its order of preference: a ready view at the requested place, then
// a placement that needs a load, then a hidden view that can be moved. A call that starts a load
// returns no name, so callers have to ask again.
TEST_F(PlacementsTest, TheAnyPlacementSelectionStartsOneLoadPerCall) {
    auto& mrec = network->mRec;
    network->SetPlacements({"a", "b", "c"});
    network->script.load = LoadAnswer::None;
    const MRecPosition here = MRecPosition::BottomCenter;
    // Each pass starts the load of the next listed placement: the first call takes "a", the second
    // "b" and the third "c", which makes 3 loads in all.
    for (const char* expected : {"a", "b", "c"}) {
        EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(here, MRecSize::Default),
                  std::nullopt);
        EXPECT_NE(mrec.CellOf(expected), nullptr) << expected;
    }
    EXPECT_EQ(network->script.loads, 3);
    // All loading: nothing to do.
    EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(here, MRecSize::Default),
              std::nullopt);
    EXPECT_EQ(network->script.loads, 3);
    // The second is ready: it wins although the first is still loading.
    mrec.CellOf("b")->SetAdsLoaded();
    EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(here, MRecSize::Default), "b");
    // A failed cell is replaced before a hidden one elsewhere is moved.
    mrec.CellOf("a")->SetAdsLoadFailed(1, "x");
    // At this point "a" has failed, "b" is ready and "c" is loading, all of them at the bottom.
    // Asking for the top reloads "a" there first and leaves the ready "b" where it is.
    EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(MRecPosition::TopCenter,
                                                                         MRecSize::Default),
              std::nullopt);
    EXPECT_EQ(mrec.CellOf("a")->ViewPosition(), MRecPosition::TopCenter);
    EXPECT_EQ(mrec.CellOf("a")->AdsStatus(), MRecAdsCellStatus::Loading);
    // Then the hidden view at another place moves here.
    EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(MRecPosition::TopCenter,
                                                                         MRecSize::Default),
              std::nullopt);
    EXPECT_EQ(mrec.CellOf("b")->ViewPosition(), MRecPosition::TopCenter);
}

// With a single placement listed there is no other view to offer, so even one on screen gives way.
// Its cell is destroyed and a new one is loaded at the requested place.
TEST_F(PlacementsTest, AViewOnScreenElsewhereIsMovedForTheRequest) {
    auto& banner = network->banner;
    network->SetPlacements({"only"});
    banner.Load("only", BannerPosition::TopCenter, BannerSize());
    banner.Show("only", BannerPosition::TopCenter, BannerSize(), nullptr);
    // The scripted load answers at once, yet the call that starts it still returns no name. Only
    // the later selection by name returns "only".
    EXPECT_EQ(banner.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(BannerPosition::BottomCenter,
                                                                           BannerSize()),
              std::nullopt);
    EXPECT_EQ(banner.CellOf("only")->ViewPosition(), BannerPosition::BottomCenter);
    EXPECT_EQ(network->script.destroys, 1);
    // An unlisted name gives no placement and does not fall back to another one that is ready.
    EXPECT_EQ(banner.SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(
                  "none", BannerPosition::BottomCenter, BannerSize()),
              std::nullopt);
    EXPECT_EQ(banner.SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(
                  "only", BannerPosition::BottomCenter, BannerSize()),
              "only");
}

// Two placements and two calls add up to 2 loads, after which both placements have a cell and
// there is nothing left to start.
TEST_F(PlacementsTest, ThePreloadStartsAtMostOneLoadAndLeavesLiveCellsAlone) {
    auto& banner = network->banner;
    banner.LoadAllPlacementNotReady(BannerPosition::TopCenter, BannerSize());
    banner.LoadAllPlacementNotReady(BannerPosition::TopCenter, BannerSize());
    EXPECT_EQ(network->script.loads, 2);
    // Unlike the selection, the preload does not move a view: asking for another place starts no
    // load, and the cell keeps its top position.
    banner.LoadAllPlacementNotReady(BannerPosition::BottomCenter, BannerSize());
    EXPECT_EQ(network->script.loads, 2);
    EXPECT_EQ(banner.CellOf("default")->ViewPosition(), BannerPosition::TopCenter);
}

// List order matters here. The selection stops at the blank key in front, so three calls log three
// errors, create no cell and do not reach "good".
TEST_F(PlacementsTest, ABlankKeyAheadOfTheListHoldsBackThePlacementsAfterIt) {
    auto& mrec = network->mRec;
    mrec.ClearListPlacement();
    mrec.AddPlacement("blank", " ");
    mrec.AddPlacement("good", "key");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(MRecPosition::BottomCenter,
                                                                             MRecSize::Default),
                  std::nullopt);
    EXPECT_EQ(mrec.dictAdsCell.Count(), 0u);
    EXPECT_EQ(log.Count(LogKind::Error, "Placement key empty"), 3u);
}

TEST_F(PlacementsTest, HideAllReachesListedPlacementsAndTempHideAllEveryCell) {
    auto& banner = network->banner;
    banner.Load("default", BannerPosition::BottomCenter, BannerSize());
    banner.Show("default", BannerPosition::BottomCenter, BannerSize(), nullptr);
    // Removing a placement takes it off the list but leaves its cell in the table. The rest of the
    // test uses this difference to tell the two kinds of hide apart.
    banner.RemovePlacement("default");
    banner.HideAll();
    EXPECT_EQ(banner.CellOf("default")->AdsStatus(), BannerAdsCellStatus::Showing);
    // The flag belongs to the class and not to this service, so a value left behind by HideAll
    // would affect other services as well.
    EXPECT_FALSE(AdsErrorLogger::stopLogNotSupportAds);
    banner.TempHideAll();
    EXPECT_EQ(banner.CellOf("default")->AdsStatus(), BannerAdsCellStatus::Hiding);
    banner.ResumeFromTempHideAll();
    EXPECT_EQ(banner.CellOf("default")->AdsStatus(), BannerAdsCellStatus::Showing);
    // Destroying by position works on cells, not on the list, so it also clears the view whose
    // placement was removed.
    banner.Destroy(BannerPosition::BottomCenter);
    EXPECT_EQ(banner.dictAdsCell.Count(), 0u);
}

TEST_F(PlacementsTest, ANotSupportedServiceIsEmptyAndFailsEveryShowSilently) {
    InterstitialAdsService_NotSupport interstitial;
    MRecAdsService_NotSupport mrec;
    NativeAdsService_NotSupport native;
    // Cleared after the services are built, so the final count covers only the calls below.
    log.Clear();
    EXPECT_FALSE(interstitial.IsAnyReady());
    EXPECT_TRUE(interstitial.GetListPlacementName().empty());
    EXPECT_FALSE(interstitial.AddPlacement("a", "b"));
    EXPECT_EQ(interstitial.Show("a", nullptr)->Result(), ShowInterstitialResult::Failed);
    EXPECT_EQ(mrec.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(MRecPosition::Centered, MRecSize()),
              std::nullopt);
    EXPECT_EQ(mrec.Show("a", MRecPosition::Centered, MRecSize(), nullptr)->Result(), ShowMRecResult::Failed);
    mrec.HideAll();
    EXPECT_EQ(native.Show("a", nullptr, nullptr)->Result(), ShowNativeResult::Failed);
    EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
}

}  // namespace
}  // namespace ads::test

// The merge scene's ads over the ads framework: the results of the framework's shows as the merge game
// tells them apart, the medium rectangle at the bottom centre, and no network.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "meta/common/FrameworkGameAds.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsShowMode;
using Result = GameAds::Result;

class FrameworkGameAdsTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        ads_ = std::make_shared<FrameworkGameAds>();
        fake_ = engine::Scenes::FindComponent<FakeAdsService>();
        ASSERT_NE(fake_, nullptr) << "the boot scene's ads manager carries the fake network";
    }
    // The result of one show, stepping until it is answered (at most 5 s).
    template <class Show>
    std::optional<Result> Answer(Show show) {
        std::optional<Result> result;
        show([&result](Result r) { result = r; });
        for (int i = 0; i < 300 && !result; ++i) Frame();
        return result;
    }

    std::shared_ptr<FrameworkGameAds> ads_;
    FakeAdsService* fake_ = nullptr;
};

TEST_F(FrameworkGameAdsTest, TheFrameworksResultsReachTheMergeGame) {
    fake_->activeMode = FakeAdsActiveMode::On;
    fake_->showMode = FakeAdsShowMode::Silent;  // answers at once: interstitial Skipped, rewarded Finished
    // The manager's next reload loads the fake placements; the first interstitial waits a minute from the
    // start, and one within 30 s of a rewarded ad is capped (the remote defaults).
    Seconds(61.0);
    EXPECT_EQ(Answer([&](GameAds::Done d) { ads_->ShowInterstitial(0.0f, std::move(d)); }), Result::Skipped);
    EXPECT_EQ(Answer([&](GameAds::Done d) { ads_->ShowRewarded("result_popup", "revive", std::move(d)); }),
              Result::Finished);
    EXPECT_EQ(Answer([&](GameAds::Done d) { ads_->ShowInterstitial(0.0f, std::move(d)); }),
              Result::NotEnoughCondition);

    fake_->activeMode = FakeAdsActiveMode::Off;
    EXPECT_EQ(Answer([&](GameAds::Done d) { ads_->ShowRewarded("result_popup", "revive", std::move(d)); }),
              Result::NoAd);
}

TEST_F(FrameworkGameAdsTest, WithoutAnAdsManagerEveryShowIsNoAdAtOnce) {
    engine::DestroyImmediate(&fake_->Owner());
    std::optional<Result> rewarded;
    std::optional<Result> interstitial;
    ads_->ShowRewarded("w", "r", [&](Result r) { rewarded = r; });
    ads_->ShowInterstitial(1.5f, [&](Result r) { interstitial = r; });
    EXPECT_EQ(rewarded, Result::NoAd);
    EXPECT_EQ(interstitial, Result::NoAd);
}

TEST_F(FrameworkGameAdsTest, TheMediumRectangleShowsAtTheBottomCentreUntilHidden) {
    using Nimbo::AdsSystem::AdsManager;
    fake_->activeMode = FakeAdsActiveMode::On;
    Seconds(11.0);  // the fake placements load
    Nimbo::AdsSystem::MRecAdsManager& mrec = *AdsManager::MRec();
    ads_->ShowMRec();
    Seconds(0.5);
    ASSERT_TRUE(mrec.IsAnyShowing());
    for (const auto& cell : mrec.GetListAdsCellShowing())
        EXPECT_EQ(cell->ViewPosition(), Nimbo::AdsSystem::MRecPosition::BottomCenter);
    ads_->HideAllMRec();
    Seconds(0.5);
    EXPECT_FALSE(mrec.IsAnyShowing());
    // The collapsible banner's calls reach its manager whether a network serves it or not.
    ads_->ShowCollapsibleBanner();
    ads_->HideAllCollapsibleBanner();
    Seconds(0.5);
    EXPECT_FALSE(AdsManager::CollapsibleBanner()->IsAnyShowing());

    // Without an ads manager the view calls do nothing.
    engine::DestroyImmediate(&fake_->Owner());
    ads_->ShowMRec();
    ads_->HideAllMRec();
    ads_->ShowCollapsibleBanner();
    ads_->HideAllCollapsibleBanner();
}

}  // namespace
}  // namespace merge::test

// The daily reward's popup: today's day marked while it may be claimed, "CLAIM" and "COLLECTED", a claim
// (plain or doubled after a watched ad) opening the reward list over the day's rewards and paying them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/ui/RectTransform.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/daily/DailyRewardUI.h"
#include "tests/meta/MetaViewFixture.h"

namespace meta::test {
namespace {

// The test fixture for the popup. It keeps the data the popup was built over, so a test can change
// the track and reopen the same popup to see the effect.
class DailyRewardUITest : public MetaViewTest {
protected:
    // Stands for a launch followed by opening the popup: LoadData works out whether today may be
    // claimed before the views are built and shown.
    engine::Ref<DailyRewardUI> Open() {
        // A copy, because LoadData and the test that shortens the track change the data.
        data = engine::DataAsset::Copy(*DailyRewardData::Load());
        data->LoadData();
        engine::Ref<DailyRewardUI> panel = DailyRewardUI::Build(Parent(), data);
        EXPECT_NE(panel, nullptr);
        panel->Open();
        return panel;
    }
    // A button without a "Label" gives an empty string, so the comparison in the test fails
    // instead of a null pointer being read.
    static std::string Label(const DailyRewardUI& panel) {
        const engine::Text* label = Meta::Views::Find<engine::Text>(panel.btnClaim->Owner(), "Label");
        return label != nullptr ? label->GetText() : std::string();
    }

    engine::Ref<DailyRewardData> data;
};

TEST_F(DailyRewardUITest, TodaysDayIsClaimedOnceAndTheNextDayIsOfferedTomorrow) {
    PrefData::SetCash(0);
    engine::Ref<DailyRewardUI> panel = Open();
    ASSERT_EQ(panel->Items.size(), 7u);
    EXPECT_EQ(Label(*panel), "CLAIM");
    EXPECT_TRUE(panel->btnClaim->interactable);
    EXPECT_TRUE(Shown(panel->btnClaimX2));
    EXPECT_TRUE(Shown(panel->Items[0]->getIt));
    EXPECT_TRUE(Shown(panel->Items[1]->lockGroup));
    EXPECT_EQ(ads->mrecShown, 1);

    Press(panel->btnClaim.Get());
    EXPECT_EQ(hud->requests, std::vector<std::string>{"reward 1 x1"});
    EXPECT_EQ(PrefData::Cash(), 100);
    EXPECT_FALSE(panel->Opening) << "the claim closes the popup";
    // Calls the claim directly, since the popup with its button has just closed; the data itself
    // has to refuse the second claim.
    panel->ClaimReward();
    EXPECT_EQ(PrefData::Cash(), 100) << "a second press finds nothing to claim";
    EXPECT_EQ(hud->requests.size(), 1u);

    // No new launch here: the same popup and data are opened again, and the views must follow the
    // claim made a moment ago.
    panel->Open();  // the same day
    EXPECT_EQ(Label(*panel), "COLLECTED");
    EXPECT_FALSE(panel->btnClaim->interactable);
    EXPECT_FALSE(Shown(panel->btnClaimX2));
    EXPECT_TRUE(Shown(panel->Items[0]->ovelay)) << "claimed";
    EXPECT_TRUE(Shown(panel->Items[1]->lockGroup)) << "tomorrow's";
    EXPECT_FALSE(Shown(panel->Items[1]->getIt));

    AdvanceDays(1);
    // A new launch is needed, as LoadData is what compares the new date with the claim and offers
    // day 2.
    engine::Ref<DailyRewardUI> tomorrow = Open();
    EXPECT_EQ(Label(*tomorrow), "CLAIM");
    EXPECT_TRUE(Shown(tomorrow->Items[1]->frameSelected));
}

TEST_F(DailyRewardUITest, NoBoxOpensEmptyNeitherADayPastTheTrackNorTheHalfOfTheButtonRow) {
    engine::Ref<DailyRewardUI> panel = Open();
    // Corners 0 and 2 lie diagonally opposite, so the mean of their x is the centre whatever the
    // pivot.
    const auto middle = [](const engine::Component& c) {
        const std::array<engine::Vector3, 4> corners = c.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return (corners[0].x + corners[2].x) * 0.5f;
    };
    const engine::Component& content = *panel->GetTransform().Find("Content")->Owner().GetComponent<engine::RectTransform>();
    // Claimable: the doubled and the plain claim side by side, about the row's middle.
    ASSERT_TRUE(Shown(panel->btnClaimX2));
    EXPECT_NEAR((middle(*panel->btnClaim) + middle(*panel->btnClaimX2)) * 0.5f, middle(content), 1.0f);
    // Two buttons lying on top of each other in the middle would pass the check above; this one
    // makes sure they stand apart.
    EXPECT_GT(std::abs(middle(*panel->btnClaim) - middle(content)), 100.0f);
    // Collected: the plain claim alone, in the middle.
    Press(panel->btnClaim.Get());
    Seconds(0.5);
    panel->Open();
    EXPECT_FALSE(Shown(panel->btnClaimX2));
    EXPECT_NEAR(middle(*panel->btnClaim), middle(content), 1.0f) << "no empty half beside it";

    // A shorter track: the views past its end are not shown.
    data->rewards.resize(5);
    // The popup keeps its seven views over a track of five, so those at index 5 and 6 must be
    // switched off on reopening.
    panel->Open();
    for (size_t k = 0; k < panel->Items.size(); ++k)
        EXPECT_EQ(panel->Items[k]->Owner().ActiveSelf(), k < 5) << "day " << k + 1;
}

TEST_F(DailyRewardUITest, TheDoubledClaimPaysTwiceAfterAWatchedAdOnly) {
    PrefData::SetCash(0);
    engine::Ref<DailyRewardUI> panel = Open();
    // The answer is set before the press, which asks for the ad. A skipped ad must use up nothing:
    // the same button still pays afterwards.
    ads->answer = GameAds::Result::Skipped;
    Press(panel->btnClaimX2.Get());
    EXPECT_EQ(PrefData::Cash(), 0);
    EXPECT_TRUE(hud->requests.empty());
    ads->answer = GameAds::Result::Finished;
    Press(panel->btnClaimX2.Get());
    // Day 1 pays 100 coins, doubled, into a purse set to 0.
    EXPECT_EQ(PrefData::Cash(), 200);
    EXPECT_EQ(hud->requests, std::vector<std::string>{"reward 1 x2"});
    EXPECT_EQ(ads->shows.back(), "rewarded daily_reward/claim_x2");
}

}  // namespace
}  // namespace meta::test

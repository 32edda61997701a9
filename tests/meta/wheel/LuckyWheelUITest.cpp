// The lucky wheel's popup: the free spin and its cool-down label, the 350-coin spin at its price edge, the
// ad spin, the spin resting on the weighted pick with input blocked and the back key held, the result
// reveal, the plain and doubled claims, and the disc turning about its own centre inside the popup.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "data/prefs/PrefData.h"
#include "meta/claims/RewardItemView.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/countdown/UITimeReset.h"
#include "meta/wheel/LuckyWheelUI.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/ui/RectTransform.h"
#include "tests/meta/MetaViewFixture.h"
#include "tests/ui/ScreenPicture.h"

namespace meta::test {
namespace {

// Plays the wheel's popup from the press on a spin button to the claimed reward, on simulated
// frames and a clock the tests move. A test sets the spin count, balance or ad result, puts all
// the weight on one segment if the reward matters, and presses a button; the disc then turns until
// the popup reports the spin over. Next comes a timed reveal, after which the claims can be
// pressed. The last two tests watch the disc itself, first by its corner positions on every frame
// and then by comparing two rendered pictures.
class LuckyWheelUITest : public MetaViewTest {
protected:
    void SetUp() override {
        MetaViewTest::SetUp();
        // The weights get rewritten by the tests, so the popup works on a copy and the loaded
        // asset keeps its own.
        data = engine::DataAsset::Copy(*LuckyWheelData::Load());
        panel = LuckyWheelUI::Build(Parent(), data);
        ASSERT_NE(panel, nullptr);
        panel->Open();
        Frames(1);
    }
    // Every spin rests on `segment`: all the weight on it.
    void Rig(int segment) {
        // The popup was built with this same data object, so the new weights reach it without a
        // rebuild; they have to be set before the spin button is pressed.
        data->percent.percents.assign(8, 0);
        data->percent.percents[static_cast<size_t>(segment)] = 100;
    }
    // The spin must already be running. The limit of 400 frames turns a wheel that does not stop
    // into a failure instead of an endless loop.
    void SpinToTheEnd() {
        ASSERT_TRUE(panel->IsSpinning());
        for (int i = 0; i < 400 && panel->IsSpinning(); ++i) Frames(1);
        ASSERT_FALSE(panel->IsSpinning());
    }
    // Through the result's reveal: the claims show 2.3 s in, input comes back at 2.8 s.
    void Reveal() { Seconds(2.9); }

    engine::Ref<LuckyWheelData> data;
    engine::Ref<LuckyWheelUI> panel;
};

TEST_F(LuckyWheelUITest, TheFreeSpinRestsOnThePickThenTheCoolDownCountsFromEightHours) {
    Rig(2);  // 100 coins
    // Starting from nothing, the later balance of 100 can come from the reward alone.
    PrefData::SetCash(0);
    EXPECT_TRUE(Shown(panel->normalGroup));
    EXPECT_FALSE(Shown(panel->adsGroup));
    Press(panel->btnSpin.Get());
    // The free spin is used up at the press, before the disc has come to rest.
    EXPECT_EQ(PrefData::WheelSpinCount(), 0);
    EXPECT_FALSE(Shown(panel->btnSpin)) << "the spin buttons hide while it turns";
    Frames(10);
    EXPECT_TRUE(hud->blocked) << "all input is blocked while it turns";
    EXPECT_TRUE(hud->lockBack);
    SpinToTheEnd();
    // Where the disc rests and what is paid are two separate values, and both must match the
    // weighted pick.
    EXPECT_EQ(panel->wheel->oldIndex, 2);
    EXPECT_EQ(panel->rewardIndex, 2);
    EXPECT_TRUE(Shown(panel->rewardGroup));
    EXPECT_TRUE(Shown(panel->adsGroup)) << "no free spin left: the paid spins and the cool-down";
    EXPECT_EQ(panel->lifeTime->currentTime, 28800 - 0) << "the label starts at the full cool-down";

    EXPECT_FALSE(Shown(panel->btnClaim));
    // 1.4 seconds into the reveal falls between the two claims: the doubled one is up, the plain
    // one is still hidden.
    Seconds(1.4);
    EXPECT_TRUE(Shown(panel->btnClaimX2)) << "the doubled claim comes first";
    EXPECT_FALSE(Shown(panel->btnClaim));
    panel->PhysicalBack();
    EXPECT_TRUE(panel->Opening) << "the back key does nothing while the result is up";
    Reveal();
    EXPECT_FALSE(hud->blocked) << "input is back after the reveal";
    Press(panel->btnClaim.Get());
    EXPECT_EQ(PrefData::Cash(), 100);
    EXPECT_FALSE(Shown(panel->rewardGroup));
    // The button is hidden by now, so the method is called directly; a second call must add
    // nothing to the 100 coins.
    panel->ClaimReward();
    EXPECT_EQ(PrefData::Cash(), 100) << "a result is claimed once";

    AdvanceSeconds(3600);
    panel->UpdateUI();
    // 28800 - 3600 leaves 25200 seconds, which the label shows as 07:00:00.
    EXPECT_EQ(panel->lifeTime->currentTime, 28800 - 3600);
    EXPECT_EQ(TextOf(engine::Ref<engine::Text>(panel->lifeTime->txtCurrentTime)), "Free spin in 07:00:00");
}

TEST_F(LuckyWheelUITest, TheCoinSpinCostsThreeHundredFiftyAndOneCoinShortOpensTheShop) {
    // Without a free spin the popup offers the paid ones; UpdateUI is needed because the count was
    // changed behind its back.
    PrefData::SetWheelSpinCount(0);
    panel->UpdateUI();
    Rig(0);
    PrefData::SetCash(349);
    Press(panel->btnSpinCoin.Get());
    EXPECT_FALSE(panel->IsSpinning());
    EXPECT_EQ(PrefData::Cash(), 349);
    EXPECT_EQ(hud->requests, std::vector<std::string>{"store"});

    PrefData::SetCash(350);
    Press(panel->btnSpinCoin.Get());
    // Checked before the disc stops, so the payment cannot be waiting for the result.
    EXPECT_EQ(PrefData::Cash(), 0) << "paid when the spin starts";
    SpinToTheEnd();
    Reveal();
    Press(panel->btnClaimX2.Get());
    // The spin left the balance at 0, so 100 is exactly twice the segment's 50 coins.
    EXPECT_EQ(PrefData::Cash(), 2 * 50) << "the doubled claim after a watched ad";
    EXPECT_EQ(ads->shows.back(), "rewarded lucky_wheel/claim_x2");
}

TEST_F(LuckyWheelUITest, TheAdSpinTurnsOnlyAfterAWatchedAd) {
    PrefData::SetWheelSpinCount(0);
    panel->UpdateUI();
    // The failed ad comes first: were the spin started by the press and not by the ad's result,
    // the disc would turn here.
    ads->answer = GameAds::Result::Failed;
    Press(panel->btnSpinByAds.Get());
    EXPECT_FALSE(panel->IsSpinning());
    ads->answer = GameAds::Result::Finished;
    Press(panel->btnSpinByAds.Get());
    EXPECT_TRUE(panel->IsSpinning());
    EXPECT_EQ(ads->shows.back(), "rewarded lucky_wheel/spin");
}

TEST_F(LuckyWheelUITest, WhenTheCoolDownRunsOutTheFreeSpinComesBack) {
    PrefData::SetWheelSpinCount(0);
    // Places the last spin 28797 seconds ago, which leaves 3 seconds of the cool-down.
    PrefData::SetWheelCacheTime(std::to_string(runtime::Clock::UtcNow().ToUnixSeconds() - 28800 + 3));
    panel->UpdateUI();
    EXPECT_TRUE(Shown(panel->adsGroup));
    AdvanceSeconds(3);
    // The clock has passed the end, and these frames let the running label notice it; the test
    // does not call UpdateUI again, so the popup has to switch groups by itself.
    Seconds(3.2);
    EXPECT_EQ(PrefData::WheelSpinCount(), 1);
    EXPECT_TRUE(Shown(panel->normalGroup));
}

TEST_F(LuckyWheelUITest, TheDiscTurnsAboutItsOwnCentreAndEveryRimPointKeepsToItsCircle) {
    engine::RectTransform* disc = panel->spin->GetComponent<engine::RectTransform>();
    ASSERT_NE(disc, nullptr);
    // The mean of the four corners is the same at every angle, so any change in it is real
    // movement and not rotation.
    const auto centre = [disc] {
        engine::Vector3 sum;
        for (const engine::Vector3& corner : disc->GetWorldCorners()) sum = sum + corner;
        return sum * 0.25f;
    };
    // The middle of the disc's top edge: a point on its rim.
    const auto rim = [disc] {
        const std::array<engine::Vector3, 4> c = disc->GetWorldCorners();
        return (c[1] + c[2]) * 0.5f;
    };
    // Measured before the spin, as the reference for every later frame.
    const engine::Vector3 still = centre();
    const float radius = (rim() - still).Magnitude();
    // On a collapsed or tiny disc the half-unit tolerances below would prove nothing.
    ASSERT_GT(radius, 100.0f);
    Rig(3);
    Press(panel->btnSpin.Get());
    for (int step = 0; step < 400 && panel->IsSpinning(); ++step) {
        Frames(1);
        // Tested on each frame, since a disc that wandered off and came back would look right at
        // the end.
        ASSERT_LT((centre() - still).Magnitude(), 0.5f) << "step " << step << ": the disc's centre moved";
        ASSERT_NEAR((rim() - still).Magnitude(), radius, 0.5f) << "step " << step;
    }
    EXPECT_FALSE(panel->IsSpinning());
    // A disc that stood still would pass both distance checks, so the resting segment is checked
    // as well.
    EXPECT_EQ(panel->wheel->oldIndex, 3) << "the disc turned to the pick";
}

TEST_F(LuckyWheelUITest, WhileItSpinsOnlyTheDiscChangesAndItStaysInsideThePopup) {
    engine::Screen::SetSize(540, 960);
    ASSERT_TRUE(engine::Presenter::StartOffscreen());
    // A fade still running would change pixels all over the popup and spoil the comparison.
    Seconds(0.5);  // the popup faded in
    Press(panel->btnSpin.Get());
    // The spin buttons hide when the spin starts; by waiting, the first picture is taken with that
    // change behind it.
    Seconds(0.6);
    const ui::test::ScreenPicture early = ui::test::ScreenPicture::Take();
    Seconds(0.5);
    const ui::test::ScreenPicture later = ui::test::ScreenPicture::Take();
    // Had the spin ended before the second picture, the result's reveal would add changes outside
    // the disc.
    ASSERT_TRUE(panel->IsSpinning());

    const ui::test::PixelRect popup = ui::test::OnScreen(*Meta::Views::Find<engine::RectTransform>(panel->Owner(), "Content"));
    // The disc: the circle within its (turned) square.
    const std::array<engine::Vector3, 4> corners = panel->spin->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    // Half the length of one side, which does not depend on the angle. It is rounded up so that
    // the circle is not cut: a side of 301 gives 151.
    const int r = static_cast<int>(std::ceil((corners[1] - corners[0]).Magnitude() * 0.5f));
    const int cx = static_cast<int>(std::lround(middle.x));
    const int cy = static_cast<int>(std::lround(middle.y));
    // The upright box around the circle; the corners of the turned square may reach beyond it and
    // are left out.
    const ui::test::PixelRect disc{cx - r, cy - r, cx + r, cy + r};
    const ui::test::PixelRect changed = later.ChangedFrom(early);
    EXPECT_FALSE(changed.Empty()) << "the disc turned between the two frames";
    // Two pixels of margin allow for rounding and soft edges at the rim.
    EXPECT_TRUE(disc.Grown(2).Contains(changed)) << "changed " << changed << " outside the disc " << disc;
    EXPECT_TRUE(popup.Contains(disc)) << "the disc " << disc << " leaves the popup " << popup;
}

}  // namespace
}  // namespace meta::test

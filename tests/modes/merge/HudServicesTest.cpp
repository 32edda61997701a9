// What the merge HUD asks of the services around it: the music at scene entry, the big-ball sound of the
// ball popups, no interstitial over the rating popup, the coins of the in-game gift flying to the game
// panel's coin icon, and the claimed background and ball style put on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/hud/GameUI.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/popups/NewBallPopup.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/RectTransform.h"
#include "meta/claims/ItemClaim.h"
#include "meta/claims/NotificationUI.h"
#include "ui/rating/PopupRateManager.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

class HudServicesTest : public MergeTest {
protected:
    // Matches the exact name in the fixture's running record. The record is not cleared between
    // scenes, so a second scene adds to the count of the first.
    int Played(std::string_view name) const {
        return static_cast<int>(std::ranges::count(sound->played, std::string(name)));
    }
    // The coins flying now under the coin notice overlay.
    static int FlyingCoins() {
        const NotificationUI* overlay = NotificationUI::TryInstance();
        // A missing overlay counts as no coins, so a test that expects 0 has to make sure the
        // overlay exists first.
        if (overlay == nullptr) return 0;
        int n = 0;
        const engine::Transform& t = overlay->Owner().GetTransform();
        // A coin that is switched off but still a child is left out of the count.
        for (int i = 0; i < t.ChildCount(); ++i)
            if (const NotiItem* item = t.Child(i)->Owner().GetComponent<NotiItem>(); item && item->Owner().ActiveSelf())
                ++n;
        return n;
    }
    // A failed assertion here ends this helper, not the test that called it.
    void ReloadScene() {
        ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
        Frame(2);
        ASSERT_TRUE(HUD::Initialized());
    }
};

TEST_F(HudServicesTest, TheMusicStartsAtSceneEntryOnlyWhileTheMusicSettingIsOn) {
    // The fixture's own scene entry has already played the music once. After the reload with the
    // setting off the total must still be 1.
    EXPECT_EQ(Played("music"), 1);
    PrefData::SetMusic(false);
    ReloadScene();
    EXPECT_EQ(Played("music"), 1);
    PrefData::SetMusic(true);
    ReloadScene();
    EXPECT_EQ(Played("music"), 2);
}

TEST_F(HudServicesTest, TheBallPopupsPlayTheBigBallSound) {
    Play();
    Hud().OpenNewBallPopup(7);
    EXPECT_EQ(Played("big_ball_popup"), 1);
    Hud().NewBall->OnClose();
    Seconds(0.4);
    // The count runs on from the popup before, so 2 means one sound for each popup.
    Hud().OpenRecommendBallPopup(3);
    EXPECT_EQ(Played("big_ball_popup"), 2);
}

TEST_F(HudServicesTest, NoInterstitialIsAskedForWhileTheRatingPopupIsUp) {
    ASSERT_NE(RateSystem::PopupRateManager::OpenStatic(), nullptr);
    Frame(30);
    ASSERT_TRUE(RateSystem::PopupRateManager::IsOpeningOrOpened());
    // Both calls below must leave this counter as it is, as well as ask for no ad.
    const int inters = PrefData::CurrentInter();
    Hud().ShowInterAds();
    Hud().ShowInterAdsWithCount(3.0f);
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_EQ(PrefData::CurrentInter(), inters);
}

TEST_F(HudServicesTest, TheGiftsCoinsFlyToTheGamePanelsCoinIcon) {
    ASSERT_NE(NotificationUI::TryInstance(), nullptr) << "the merge scene places the coin notice overlay";
    Play();
    const engine::RectTransform& icon = *Hud().Game->coinIcon;
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "double claim" : "plain claim");
        // A thousand is offered once, so without this reset the second pass could not open the
        // gift for thousand 1 again.
        PrefData::SetRewardIngameShowed(0);
        Hud().OpenRewardIngame(1);
        // By now both claim buttons have appeared; the plain one comes last.
        Seconds(2.4);
        const int tingtings = Played("tingting");
        if (doubled) {
            Hud().RewardIngame->btnClaimX2->InvokeOnClick();
        } else {
            Hud().RewardIngame->ButtonClaim_OnClick();
        }
        // After 0.4 s all coins are in the air, after 0.9 s the first arrivals bump the icon, and
        // after 2.4 s none is left. Each coin plays one sound, counted from the value taken before
        // the claim.
        Seconds(0.4);
        EXPECT_EQ(FlyingCoins(), NotificationUI::kIconCount);
        Seconds(0.5);
        EXPECT_GT(icon.GetTransform().LocalScale().x, 1.0f) << "the coin icon bumps as coins arrive";
        Seconds(1.5);
        EXPECT_EQ(FlyingCoins(), 0);
        EXPECT_EQ(Played("tingting") - tingtings, NotificationUI::kIconCount);
    }
    // One overlay per run: a second merge scene reuses it.
    const NotificationUI* overlay = NotificationUI::TryInstance();
    ReloadScene();
    EXPECT_EQ(NotificationUI::TryInstance(), overlay);
}

TEST_F(HudServicesTest, AClaimedBackgroundAndBallStyleShowAtOnce) {
    BackgroundManager& background = BackgroundOf();
    ItemClaim::UnlockBackground(2);
    EXPECT_EQ(background.scrollImage->GetSprite()->texture, "Art/Game/Background/2.svg");

    Play();
    // The ball lies on the board before the claim, so the check covers redrawing a ball that
    // already exists: level 3 in style 2.
    BallItem& ball = OnFloor(3, 0.0f);
    ItemClaim::UnlockBall(2);
    EXPECT_EQ(Manager().gameStyle, static_cast<BallStyle>(2));
    const BallConfigData& config = *Merge().BallConfig;
    EXPECT_EQ(ball.icon->GetSprite(), config.GetBallIcon(3, 2)) << "the board is redrawn in the claimed style";

    // The next scene's owners take the hooks over.
    ReloadScene();
    // The id differs from the one claimed before, so a sprite kept from the first scene cannot
    // pass the check. BackgroundOf() is asked again because the earlier reference belongs to the
    // old scene.
    ItemClaim::UnlockBackground(1);
    EXPECT_EQ(BackgroundOf().scrollImage->GetSprite()->texture, "Art/Game/Background/1.svg");
    ItemClaim::UnlockBall(1);
    EXPECT_EQ(Manager().gameStyle, static_cast<BallStyle>(1));
}

}  // namespace
}  // namespace merge::test

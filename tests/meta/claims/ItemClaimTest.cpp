// Reward claims: what each reward type pays (with multipliers and at the 32-bit limit), the merge-scene
// hooks, the coin notice a coin claim shows, and the reward icon table.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/claims/ItemClaim.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/claims/NotificationUI.h"
#include "meta/claims/RewardConfigData.h"
#include "meta/claims/RewardItemView.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

// Tests of reward claims, run against the stored preferences. The fixture starts each test with
// 100 coins and notes the cash and remove-ads events in the order they arrive. A test then calls
// Claim with a multiplier and a flag for the visible notice, and reads the outcome back from
// PrefData, from the installed hooks or from the coins under the overlay. The overlay and the coin
// target are not part of the common setup: a test that wants flying coins has to place them before
// it claims.
constexpr double kFrame = 1.0 / 60.0;

// The preference values a claim can touch, as one comparable record.
struct Paid {
    int cash = 0, bomb = 0, levelUp = 0, reroll = 0, bigBall = 0, background = 0, style = 0;
    bool removeAds = false, background1 = false, style2 = false;
    // The list fills the members by position, so it must keep their declaration order. The
    // counters are all plain ints, and two of them swapped would still compile and mislabel what
    // was paid.
    static Paid Now() {
        return {PrefData::Cash(),
                PrefData::BoosterDestruct(),
                PrefData::BoosterLevelup(),
                PrefData::BoosterReroll(),
                PrefData::BoosterBiggest(),
                PrefData::CurrentBackground(),
                PrefData::BallStyleIndex(),
                PrefData::RemoveAds(),
                PrefData::HasUnlockBackground(1),
                PrefData::HasUnlockBallStyle(2)};
    }
    // Comparing the whole record means a claim that also touches some other preference listed here
    // fails, not only one that misses its own.
    friend bool operator==(const Paid&, const Paid&) = default;
};

class ItemClaimTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The starting coins are set before the listeners exist, so the setter's event does not
        // show up in the recorded list.
        PrefData::SetCash(100);
        events.clear();
        for (const int code : {Qv::EventCodes::OnCashChanged, Qv::EventCodes::OnRemoveAds})
            Qv::EventDispatcher::Instance().AddListener(
                code, Qv::EventDispatcher::SimpleCallback([this, code] { events.push_back(code); }));
    }
    void Step(int frames = 1) { E().StepFrames(frames, kFrame); }
    // The added half rounds to the nearest whole frame: 0.35 s gives 21 frames. Plain truncation
    // could lose a frame when the division lands just below a whole number.
    void Seconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }

    // The coin notice overlay with its coin template, and the home panel's coin icon as the claim's target.
    void PlaceOverlayAndTarget() {
        engine::Ref<engine::RectTransform> root = engine::RectTransform::Create("Notice Canvas");
        (void)root->Owner().AddComponent<engine::Canvas>();
        const engine::Ref<engine::SceneObject> coin = engine::SceneObject::CreateTemplate("Flying Coin");
        (void)coin->AddComponent<engine::RectTransform>();
        (void)coin->AddComponent<engine::Image>();
        engine::Ref<NotiItem> item = coin->AddComponent<NotiItem>();
        engine::Ref<engine::RectTransform> overlayRect =
            engine::RectTransform::Create("Notification", &root->Owner());
        overlayRect->Stretch();
        overlay = overlayRect->Owner().AddComponent<NotificationUI>();
        // The overlay makes its flying coins from this template, so it has to be set before the
        // first claim with a notice.
        overlay->itemUi = item;
        target = &engine::RectTransform::Create("Coin Icon", &root->Owner())->Owner();
        // The hook is bound to the fixture's method rather than to an object, so the icon is
        // looked up when the hook is called.
        ItemClaimHooks::InstallCoinTarget(ItemClaimHooks::CoinTarget(this, &ItemClaimTest::CoinIcon));
    }
    engine::Ref<engine::SceneObject> CoinIcon() { return target; }
    // Counts active children only, because a coin that has landed stays under the overlay as an
    // inactive pooled object. Here the overlay is given no other children, so no check of the
    // component is needed.
    int FlyingCoins() const {
        int n = 0;
        const engine::Transform& t = overlay->Owner().GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) n += t.Child(i)->Owner().ActiveSelf() ? 1 : 0;
        return n;
    }

    std::vector<int> events;
    engine::Ref<NotificationUI> overlay;
    engine::Ref<engine::SceneObject> target;
};

TEST_F(ItemClaimTest, EachRewardTypePaysItsOwnPreference) {
    struct Case {
        RewardType type;
        int amount;
        // Edits a snapshot taken before the claim into the one wanted after it. The additions
        // already include the multiplier 2 used below: 3 level-ups become 6.
        std::function<void(Paid&)> expect;
    };
    const std::vector<Case> cases = {
        {RewardType::Coin, 50, [](Paid& p) { p.cash += 100; }},
        {RewardType::BoosterBomb, 2, [](Paid& p) { p.bomb += 4; }},
        {RewardType::BoosterLevelUp, 3, [](Paid& p) { p.levelUp += 6; }},
        {RewardType::BoosterReroll, 1, [](Paid& p) { p.reroll += 2; }},
        {RewardType::BoosterBigBall, 5, [](Paid& p) { p.bigBall += 10; }},
        // multi and Amount do not count for the one-off rewards
        {RewardType::RemoveAds, 7, [](Paid& p) { p.removeAds = true; }},
        {RewardType::Background2, 7, [](Paid& p) { p.background = 1, p.background1 = true; }},
        {RewardType::Ball3, 7, [](Paid& p) { p.style = 2, p.style2 = true; }},
        {static_cast<RewardType>(9), 7, [](Paid&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Taken anew for each case, since the payments pile up over the loop: the coin case leaves
        // 200 coins and the later cases start from there.
        Paid expected = Paid::Now();
        c.expect(expected);
        ItemClaim{c.type, c.amount}.Claim(2, false);
        EXPECT_EQ(Paid::Now(), expected);
        // A second claim of a one-off reward changes nothing more.
        if (c.type == RewardType::RemoveAds || c.type == RewardType::Background2 ||
            c.type == RewardType::Ball3) {
            ItemClaim{c.type, c.amount}.Claim(1, false);
            EXPECT_EQ(Paid::Now(), expected);
        }
    }
    // The remove-ads event appears twice because the repeated claim sends it again although the
    // preference is already set. The single cash event comes from the coin case.
    EXPECT_EQ(events, (std::vector<int>{Qv::EventCodes::OnCashChanged, Qv::EventCodes::OnRemoveAds,
                                        Qv::EventCodes::OnRemoveAds}));
}

TEST_F(ItemClaimTest, SumsStopAtTheThirtyTwoBitLimit) {
    PrefData::SetCash(INT_MAX - 10);
    // The product 2,000,000,000 still fits in an int; it is adding it to the balance that passes
    // the limit.
    ItemClaim{RewardType::Coin, 1'000'000'000}.Claim(2, false);
    EXPECT_EQ(PrefData::Cash(), INT_MAX);
    PrefData::SetBoosterReroll(INT_MAX);
    ItemClaim{RewardType::BoosterReroll, 1}.Claim(1, false);
    EXPECT_EQ(PrefData::BoosterReroll(), INT_MAX);
    // Cash stands at INT_MAX here. The exact sum is 2147483647 - 4294967296 = -2147483649, one
    // below INT_MIN. Limiting the product first would give INT_MIN + INT_MAX = -1, so this holds
    // only if the sum is worked out in a wider type and cut once at the end.
    ItemClaim{RewardType::Coin, INT_MIN}.Claim(2, false);
    EXPECT_EQ(PrefData::Cash(), INT_MIN) << "and at the low end";
}

TEST_F(ItemClaimTest, BoostersAreTheFourBoosterKinds) {
    // The four boosters are neighbours, values 1 to 4; 0 and 5 to 7 are the other rewards.
    // Inserting a type among them would shift this range.
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ((ItemClaim{static_cast<RewardType>(type), 1}.IsBooster()), type >= 1 && type <= 4) << type;
}

TEST_F(ItemClaimTest, TheMergeSceneShowsWhatWasUnlocked) {
    int backgrounds = 0;
    std::vector<BallStyle> styles;
    // Both hooks are kept in named variables because taking one out later needs the same hook that
    // was installed.
    const ItemClaimHooks::ChangeBackground background([&backgrounds] { ++backgrounds; });
    const ItemClaimHooks::ChangeBallStyle style([&styles](BallStyle s) { styles.push_back(s); });
    ItemClaimHooks::InstallChangeBackground(background);
    ItemClaimHooks::InstallChangeBallStyle(style);
    // An amount of 0 still unlocks the background and calls the hook, as one-off rewards ignore
    // the amount.
    ItemClaim{RewardType::Background2, 0}.Claim(1, true);
    ItemClaim{RewardType::Ball3, 0}.Claim(1, true);
    EXPECT_EQ(backgrounds, 1);
    // The reward names count from 1 and the stored indexes from 0, so Ball3 is style 2 and
    // Background2 is background 1.
    EXPECT_EQ(styles, std::vector<BallStyle>{static_cast<BallStyle>(2)});
    EXPECT_EQ(PrefData::BallStyle(), static_cast<BallStyle>(2));

    // Only the installed hook's owner takes it out; without hooks the claims still pay.
    EXPECT_FALSE(ItemClaimHooks::UninstallChangeBackground(ItemClaimHooks::ChangeBackground([] {})));
    EXPECT_TRUE(ItemClaimHooks::UninstallChangeBackground(background));
    EXPECT_TRUE(ItemClaimHooks::UninstallChangeBallStyle(style));
    // Put back to 0 so that the next claim has something to change; otherwise the check for 1
    // would pass without it.
    PrefData::SetCurrentBackground(0);
    ItemClaim{RewardType::Background2, 0}.Claim(1, false);
    EXPECT_EQ(PrefData::CurrentBackground(), 1);
    EXPECT_EQ(backgrounds, 1);
}

TEST_F(ItemClaimTest, ACoinClaimWithANoticeFliesFiveCoins) {
    PlaceOverlayAndTarget();
    ItemClaim{RewardType::Coin, 0}.Claim(1, true);  // even a claim of no coins shows the notice
    EXPECT_EQ(events, std::vector<int>{Qv::EventCodes::OnCashChanged}) << "the setter's event";
    // The fifth coin starts 4 x 0.075 = 0.3 s after the first, and the first lands only at 0.7 s,
    // so at 0.35 s all five are in the air.
    Seconds(0.35);
    EXPECT_EQ(FlyingCoins(), 5);
    // Now 1.55 s in, well past the last landing at about 0.3 + 0.7 = 1.0 s.
    Seconds(1.2);
    EXPECT_EQ(FlyingCoins(), 0) << "back in the pool";
    EXPECT_EQ(events.size(), 1u) << "MoveCash sends no event of its own";

    ItemClaim{RewardType::Coin, 10}.Claim(1, false);
    // Long enough for all five coins to have appeared if a notice had been started.
    Seconds(0.5);
    EXPECT_EQ(FlyingCoins(), 0) << "no notice asked";
}

TEST_F(ItemClaimTest, WithoutTheOverlayACoinClaimStillPays) {
    // A notice is requested, but neither the overlay nor the coin target was placed; the payment
    // must not depend on them.
    ItemClaim{RewardType::Coin, 20}.Claim(1, true);
    EXPECT_EQ(PrefData::Cash(), 120);
}

TEST_F(ItemClaimTest, ARewardCellShowsTheIconAndWhatItPays) {
    engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create("Reward Cell");
    engine::Ref<engine::Image> icon = rect->Owner().AddComponent<engine::Image>();
    engine::Ref<engine::Text> amount =
        engine::RectTransform::Create("Amount", &rect->Owner())->Owner().AddComponent<engine::Text>();
    engine::Ref<RewardItemView> cell = rect->Owner().AddComponent<RewardItemView>();
    cell->icon = icon;
    cell->txtAmount = amount;
    cell->UpdateUI(ItemClaim{RewardType::BoosterReroll, 3}, 2);
    EXPECT_EQ(amount->GetText(), "6");
    EXPECT_EQ(icon->GetSprite(), RewardConfigData::GetRewardIcon(RewardType::BoosterReroll));
    cell->UpdateUI(ItemClaim{RewardType::RemoveAds, 0}, 2);
    EXPECT_EQ(amount->GetText(), "") << "no number for an amount of 0, whatever the multiplier";
    EXPECT_EQ(icon->GetSprite(), RewardConfigData::GetRewardIcon(RewardType::RemoveAds));

    // The cell is hidden first to show that PlayEffect turns it on itself. The scale of 1.5 is
    // expected before any frame has run, and 15 frames later it must be back at 1.
    rect->Owner().SetActive(false);
    cell->PlayEffect();
    EXPECT_TRUE(rect->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(rect->Owner().GetTransform().LocalScale().x, 1.5f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(rect->Owner().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ItemClaimTest, EveryRewardTypeHasAnIcon) {
    for (int type = 0; type < 8; ++type) {
        const engine::SpriteRef icon = RewardConfigData::GetRewardIcon(static_cast<RewardType>(type));
        ASSERT_NE(icon, nullptr) << type;
        EXPECT_FALSE(icon->name.empty());
    }
    // The first value past the table returns null and logs an error with the id, so a caller has
    // to be ready for a missing icon.
    EXPECT_EQ(RewardConfigData::GetRewardIcon(static_cast<RewardType>(8)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find row with id: 8"));
}

}  // namespace
}  // namespace meta::test

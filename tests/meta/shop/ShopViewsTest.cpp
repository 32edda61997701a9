// The shop's cells and counter: buying a skin or background at the price edges (exactly the balance, one
// coin short), boosters at 500, the free coin pack's five watches a day, and where the coin counter leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/ui/Image.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/shop/CurrencyInfo.h"
#include "meta/shop/ShopData.h"
#include "meta/shop/ShopItemViews.h"
#include "meta/shop/ShopPanel.h"
#include "tests/meta/MetaViewFixture.h"

namespace meta::test {
namespace {

class ShopViewsTest : public MetaViewTest {
protected:
    // The base fixture goes first, because loading the shop and installing hooks need the
    // environment it prepares.
    void SetUp() override {
        MetaViewTest::SetUp();
        shop = ShopData::Load();
        ASSERT_NE(shop, nullptr);
        ItemClaimHooks::InstallChangeBallStyle(ItemClaimHooks::ChangeBallStyle(this, &ShopViewsTest::Redrawn));
        ItemClaimHooks::InstallChangeBackground(ItemClaimHooks::ChangeBackground(this, &ShopViewsTest::BackgroundShown));
    }
    // The hooks hold a pointer to this fixture, so they are removed before it goes away. Each is
    // named by an equal delegate, built from the same object and method as at installation, and
    // the base is torn down last.
    void TearDown() override {
        (void)ItemClaimHooks::UninstallChangeBallStyle(ItemClaimHooks::ChangeBallStyle(this, &ShopViewsTest::Redrawn));
        (void)ItemClaimHooks::UninstallChangeBackground(ItemClaimHooks::ChangeBackground(this, &ShopViewsTest::BackgroundShown));
        MetaViewTest::TearDown();
    }
    void Redrawn(BallStyle style) { applied.push_back("style " + std::to_string(static_cast<int>(style))); }
    // The hook passes no number, so the selection is read back here; the text is right only if the
    // new background was saved before the hook ran.
    void BackgroundShown() { applied.push_back("background " + std::to_string(PrefData::CurrentBackground())); }

    // Skin and background cells use the same layout; the type given here decides which behaviour
    // is attached to it.
    template <class Cell>
    engine::Ref<Cell> MakeCell() {
        engine::SceneObject* node = Meta::Views::Build("UI/Layouts/Merge/Shop Skin Cell", Parent());
        EXPECT_NE(node, nullptr);
        return Cell::Attach(*node);
    }
    // Booster cells come from a complete panel and are picked by type; an empty reference means
    // the panel has no such cell. The panel built here is also the one the booster test later gets
    // from ShopPanel::Live.
    engine::Ref<ShopBoosterItemView> MakeBooster(BoosterType type) {
        engine::Ref<ShopPanel> panel = ShopPanel::Build(Parent(), shop);
        EXPECT_NE(panel, nullptr);
        for (const engine::Ref<ShopBoosterItemView>& cell : panel->boosters)
            if (cell->type == type) return cell;
        return {};
    }

    engine::Ref<ShopData> shop;
    // Texts in the order the hooks fired, so a repeated or missing redraw shows as well as a wrong
    // one.
    std::vector<std::string> applied;
};

TEST_F(ShopViewsTest, ASkinCostingExactlyTheBalanceIsBoughtSelectedAndLeavesNothing) {
    const ShopObjectItemData& planet = shop->Object.Items[2];
    // The balance equals the price, the lowest amount that still buys; a strict greater-than
    // comparison would fail here.
    PrefData::SetCash(planet.Price);
    engine::Ref<ShopObjectItemView> cell = MakeCell<ShopObjectItemView>();
    std::vector<int> selected;
    cell->UpdateUI(planet, [&selected](ShopObjectItemView& c) { selected.push_back(c.ItemId()); });
    EXPECT_TRUE(Shown(cell->btnBuy));
    EXPECT_FALSE(cell->btnSelect->interactable) << "only an owned style can be selected";
    EXPECT_EQ(TextOf(cell->txtPrice), std::to_string(planet.Price));
    // Setting the balance above may already have raised events; what is left after this comes from
    // the purchase.
    cashEvents.clear();

    Press(cell->btnBuy.Get());
    EXPECT_EQ(PrefData::Cash(), 0);
    EXPECT_FALSE(cashEvents.empty()) << "every counter hears of the payment";
    EXPECT_TRUE(PrefData::HasUnlockBallStyle(2));
    EXPECT_EQ(PrefData::BallStyleIndex(), 2);
    EXPECT_EQ(applied, std::vector<std::string>{"style 2"}) << "the balls redraw at once";
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_FALSE(Shown(cell->btnBuy));
    EXPECT_TRUE(cell->btnSelect->interactable);
    EXPECT_TRUE(Shown(cell->selectFrame));
    EXPECT_TRUE(Shown(cell->used));
    // A purchase that succeeds must not also send the player to get more coins.
    EXPECT_TRUE(hud->requests.empty());
}

TEST_F(ShopViewsTest, OneCoinShortBuysNothingAndLeadsToTheCoinSection) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "style");
        const int price = background ? shop->Background.Items[3].Price : shop->Object.Items[3].Price;
        // One coin below the edge; the balance must still be price - 1 afterwards, so a failed
        // purchase takes no part of the price.
        PrefData::SetCash(price - 1);
        // Both rounds use the same hud, and the check below expects exactly one request.
        hud->requests.clear();
        if (background) {
            engine::Ref<ShopBackgroundItemView> cell = MakeCell<ShopBackgroundItemView>();
            cell->UpdateUI(shop->Background.Items[3], {});
            Press(cell->btnBuy.Get());
            EXPECT_FALSE(PrefData::HasUnlockBackground(3));
            EXPECT_EQ(PrefData::CurrentBackground(), 0);
        } else {
            engine::Ref<ShopObjectItemView> cell = MakeCell<ShopObjectItemView>();
            cell->UpdateUI(shop->Object.Items[3], {});
            Press(cell->btnBuy.Get());
            EXPECT_FALSE(PrefData::HasUnlockBallStyle(3));
            EXPECT_EQ(PrefData::BallStyleIndex(), 0);
        }
        EXPECT_EQ(PrefData::Cash(), price - 1);
        EXPECT_EQ(hud->requests, std::vector<std::string>{"store"}) << "no shop panel open: the store tab";
        EXPECT_TRUE(applied.empty());
    }
}

TEST_F(ShopViewsTest, ABoughtBackgroundIsSelectedAndShownAtOnce) {
    const ShopBackgroundItemData& forest = shop->Background.Items[2];
    // The 10 coins on top must be left over, which shows that the price is taken and not the whole
    // balance.
    PrefData::SetCash(forest.Price + 10);
    engine::Ref<ShopBackgroundItemView> cell = MakeCell<ShopBackgroundItemView>();
    cell->UpdateUI(forest, {});
    EXPECT_EQ(cell->preview->GetSprite(), forest.IconSprite());
    Press(cell->btnBuy.Get());
    EXPECT_EQ(PrefData::Cash(), 10);
    EXPECT_TRUE(PrefData::HasUnlockBackground(2));
    EXPECT_EQ(applied, std::vector<std::string>{"background 2"});

    // Called directly, as there is no second cell here to take the selection away.
    cell->TurnOffSelectFrame();  // another background was chosen
    EXPECT_FALSE(Shown(cell->selectFrame));
    EXPECT_FALSE(Shown(cell->used));
    EXPECT_TRUE(Shown(cell->haved));
    Press(cell->btnSelect.Get());
    EXPECT_EQ(PrefData::Cash(), 10) << "an owned background is selected for free";
    // One entry from the purchase and one from the selection: choosing an owned background must
    // show it again.
    EXPECT_EQ(applied.size(), 2u);
}

TEST_F(ShopViewsTest, BoostersCostFiveHundred) {
    // The starting stock is read and not assumed, so the checks below compare with it plus one.
    const int bombs = PrefData::BoosterDestruct();
    engine::Ref<ShopBoosterItemView> cell = MakeBooster(BoosterType::DestroyBall);
    ASSERT_NE(cell, nullptr);
    PrefData::SetCash(500);
    Press(cell->btnBuy.Get());
    EXPECT_EQ(PrefData::Cash(), 0);
    EXPECT_EQ(PrefData::BoosterDestruct(), bombs + 1);
    EXPECT_EQ(TextOf(cell->txtCount), "x" + std::to_string(bombs + 1));
    PrefData::SetCash(499);
    Press(cell->btnBuy.Get());
    EXPECT_EQ(PrefData::Cash(), 499);
    EXPECT_EQ(PrefData::BoosterDestruct(), bombs + 1);
    EXPECT_EQ(hud->requests, std::vector<std::string>{"store"});

    // The shop's own counter leads to the coin section: the panel is open, so no tab change.
    ShopPanel* panel = ShopPanel::Live();
    ASSERT_NE(panel, nullptr);
    panel->Open();
    hud->requests.clear();
    // The balance is still 499, so this press falls short again; with the panel open the hud must
    // get no request.
    Press(cell->btnBuy.Get());
    EXPECT_TRUE(hud->requests.empty());
}

TEST_F(ShopViewsTest, TheFreePackPaysFiveWatchedAdsADay) {
    engine::Ref<ShopPanel> panel = ShopPanel::Build(Parent(), shop);
    ShopFreeCoinPackView& pack = *panel->freeCoin;
    PrefData::SetCash(0);
    panel->Open();
    EXPECT_EQ(TextOf(pack.txtDes), "5/5");
    // Each press plays an ad that is watched to the end and lowers the count by one, from 5 to 0.
    for (int watch = 0; watch < 5; ++watch) Press(pack.btnWatch.Get());
    EXPECT_EQ(PrefData::Cash(), 5 * shop->Coin.Free.Reward);
    EXPECT_EQ(TextOf(pack.txtDes), "0/5");
    EXPECT_FALSE(pack.btnWatch->interactable);
    EXPECT_EQ(ads->shows.size(), 5u);
    EXPECT_EQ(ads->shows.front(), "rewarded shop/free_coin");
    // Called past the disabled button, so the count itself has to stop the payment at 0.
    pack.Buy();  // an ad that ends after the last pack
    EXPECT_EQ(PrefData::Cash(), 5 * shop->Coin.Free.Reward) << "no sixth pack";

    ads->answer = GameAds::Result::Skipped;
    // Two packs are put back and the view refreshed, because the button was disabled at 0 and a
    // press has to reach the ad again.
    PrefData::SetCurrentCoinFree(2);
    panel->UpdateFreeCoinPack();
    Press(pack.btnWatch.Get());
    EXPECT_EQ(PrefData::CurrentCoinFree(), 2) << "an ad not watched to the end pays nothing";

    AdvanceDays(1);
    Restart();
    ShopData::Load()->LoadData();
    // The two left over are not added to the new day's packs: the count is 5, not 7.
    EXPECT_EQ(PrefData::CurrentCoinFree(), 5);
}

TEST_F(ShopViewsTest, TheCoinCounterLeadsToMoreCoinsDuringAGameAndElseToTheShop) {
    engine::Ref<ShopPanel> panel = ShopPanel::Build(Parent(), shop);
    CurrencyInfo& counter = *panel->currency;
    hud->playing = true;
    counter.OpenShop();
    hud->playing = false;
    counter.OpenShop();
    // The order matches the two calls: the first during a game, the second outside one.
    EXPECT_EQ(hud->requests, (std::vector<std::string>{"more coins", "store"}));

    panel->Open();
    PrefData::SetCash(70);
    EXPECT_EQ(TextOf(counter.txtCoin), "70");
    EXPECT_TRUE(counter.IsFlashing());
    Frames(3);
    // A second change during the first flash; the text must follow at once, and the scale must
    // still end at 1 and not at some value caught halfway.
    PrefData::SetCash(90);
    EXPECT_EQ(TextOf(counter.txtCoin), "90") << "redrawn while the flash goes on";
    Seconds(0.3);
    EXPECT_FALSE(counter.IsFlashing());
    EXPECT_FLOAT_EQ(counter.txtCoin->GetTransform().LocalScale().x, 1.0f) << "the flash ends where it began";
}

}  // namespace
}  // namespace meta::test

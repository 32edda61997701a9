// What the merge scene tells the player of one thing is the same wherever it shows: each booster's name,
// icon and description on the bar, in the booster popup, in the shop and on the rewards that pay it (the
// booster table's), the shop's boosters those its table puts on sale, and one coin picture on every
// counter, price, reward and coin effect.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/claims/RewardConfigData.h"
#include "meta/common/IconSprites.h"
#include "meta/common/BoosterInfo.h"
#include "meta/shop/ShopData.h"
#include "meta/shop/ShopItemViews.h"
#include "meta/shop/ShopPanel.h"
#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/visuals/GameEffect.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

std::string TextureOf(const engine::SpriteRef& sprite) {
    return sprite != nullptr ? sprite->texture : std::string("<none>");
}

std::string TextureOf(const engine::Image* image) {
    return image != nullptr ? TextureOf(image->GetSprite()) : std::string("<no image>");
}

std::string TextOf(const engine::SceneObject& root, const std::string& path) {
    const engine::Transform* node = root.GetTransform().Find(path);
    const engine::Text* text = node != nullptr ? node->Owner().GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string("<no text at ") + path + ">";
}

const engine::Image* ImageAt(const engine::SceneObject& root, const std::string& path) {
    const engine::Transform* node = root.GetTransform().Find(path);
    return node != nullptr ? node->Owner().GetComponent<engine::Image>() : nullptr;
}

class NamesAndIconsTest : public MergeTest {};

TEST_F(NamesAndIconsTest, EachBoosterHasOneNameIconAndDescriptionOnTheBarThePopupTheShopAndItsRewards) {
    const struct {
        BoosterType type;
        const char* bar;  // its button on the bar
        RewardType reward;
    } boosters[] = {
        {BoosterType::DestroyBall, "BtnDestroy", RewardType::BoosterBomb},
        {BoosterType::LevelUp, "BtnLevelUp", RewardType::BoosterLevelUp},
        {BoosterType::Reroll, "BtnReroll", RewardType::BoosterReroll},
        {BoosterType::BiggestPop, "BtnBiggest", RewardType::BoosterBigBall},
    };
    Play();
    const engine::SceneObject& bar = Hud().Game->boosterController->Owner();
    ShopPanel& shop = dynamic_cast<ShopPanel&>(*Hud().Shop);
    std::set<std::string> names;
    std::set<std::string> icons;
    for (const auto& b : boosters) {
        SCOPED_TRACE(BoosterTypeName(b.type));
        const std::shared_ptr<const BoosterInfoRow> info = BoosterInfoTable::Find(b.type);
        ASSERT_NE(info, nullptr);
        const std::string icon = TextureOf(BoosterInfoTable::Icon(b.type));
        ASSERT_FALSE(icon.empty()) << "the booster's icon has art";
        names.insert(info->name);
        icons.insert(icon);
        // The bar.
        EXPECT_EQ(TextOf(bar, std::string(b.bar) + "/Name"), info->name);
        EXPECT_EQ(TextureOf(ImageAt(bar, std::string(b.bar) + "/Glyph")), icon);
        // The booster popup.
        UseBoosterUI& popup = *Hud().Booster;
        popup.SetBoosterType(b.type);
        EXPECT_EQ(popup.txtBoosterName->GetText(), info->name);
        EXPECT_EQ(popup.txtTitle->GetText(), info->description);
        EXPECT_EQ(TextureOf(popup.imgIcon.Get()), icon);
        // The shop's cell for it.
        const ShopBoosterItemView* cell = nullptr;
        for (const engine::Ref<ShopBoosterItemView>& c : shop.boosters)
            if (c.IsAlive() && c->type == b.type) cell = c.Get();
        ASSERT_NE(cell, nullptr) << "on sale";
        EXPECT_EQ(TextOf(cell->Owner(), "Name"), info->name);
        EXPECT_EQ(TextOf(cell->Owner(), "Hint"), BoosterInfoTable::OneLine(info->description));
        EXPECT_EQ(TextureOf(ImageAt(cell->Owner(), "Icon")), icon);
        EXPECT_EQ(TextOf(cell->Owner(), "BtnBuy/Price"), std::to_string(ShopData::BoosterPrice));
        // A reward that pays it (the daily reward, the wheel, the missions).
        EXPECT_EQ(TextureOf(RewardConfigData::GetRewardIcon(b.reward)), icon);
    }
    EXPECT_EQ(names.size(), std::size(boosters)) << "no two boosters share a name";
    EXPECT_EQ(icons.size(), std::size(boosters)) << "nor an icon";
    // The bar's fifth button: its name and icon the table's too.
    EXPECT_EQ(TextOf(bar, "BtnChange/Name"), BoosterInfoTable::Find(BoosterType::Change)->name);
    EXPECT_EQ(TextureOf(ImageAt(bar, "BtnChange/Glyph")), TextureOf(BoosterInfoTable::Icon(BoosterType::Change)));
}

TEST_F(NamesAndIconsTest, TheShopSellsTheBoostersItsTableListsInItsOrder) {
    const ShopPanel& shop = dynamic_cast<ShopPanel&>(*Hud().Shop);
    const std::vector<ShopBoosterItemData>& onSale = Data().Shop->Booster.Items;
    ASSERT_FALSE(onSale.empty());
    ASSERT_EQ(shop.boosters.size(), onSale.size());
    for (size_t i = 0; i < onSale.size(); ++i) {
        EXPECT_EQ(shop.boosters[i]->type, onSale[i].Type) << i;
        EXPECT_TRUE(shop.boosters[i]->Owner().ActiveSelf()) << i;
    }
    // The layout's cells past the list are not shown.
    for (size_t i = onSale.size();; ++i) {
        const engine::Transform* cell = shop.GetTransform().Find("List/Viewport/Content/Boosters/Booster" + std::to_string(i));
        if (cell == nullptr) break;
        EXPECT_FALSE(cell->Owner().ActiveSelf()) << i;
    }
}

TEST_F(NamesAndIconsTest, EveryCoinTheSceneDrawsIsTheOneCoinPicture) {
    const std::string coin = TextureOf(Meta::IconSprites::Load("Database/Game Item/Icon/coin"));
    ASSERT_FALSE(coin.empty());
    // Every coin image of the HUD's panels and popups (counters, prices, the revive, the booster popup).
    std::vector<std::string> found;
    const std::function<void(const engine::Transform&, const std::string&)> visit = [&](const engine::Transform& t,
                                                                                        const std::string& path) {
        const std::string name = t.Owner().Name();
        if (name == "CoinIcon" || name == "Coin") {
            const engine::Image* image = t.Owner().GetComponent<engine::Image>();
            EXPECT_EQ(TextureOf(image), coin) << path;
            found.push_back(path);
        }
        for (int i = 0; i < t.ChildCount(); ++i) visit(*t.Child(i), path + "/" + t.Child(i)->Owner().Name());
    };
    visit(Hud().GetTransform(), "HUD");
    for (const char* required : {"Home Panel/Coins/CoinIcon", "Game Panel/Header/Coins/CoinIcon",
                                 "Result Popup/Content/Coins/CoinIcon", "Result Popup/Content/BtnContinueByCoin/Coin",
                                 "Booster Popup/Content/AdsFrame/BtnCoin/Coin", "Shop Panel/Header/Coins/CoinIcon"}) {
        bool seen = false;
        for (const std::string& path : found) seen = seen || path.find(required) != std::string::npos;
        EXPECT_TRUE(seen) << required << " draws a coin";
    }
    // The coin rewards, the free coin pack and the board's coin effect.
    EXPECT_EQ(TextureOf(RewardConfigData::GetRewardIcon(RewardType::Coin)), coin);
    EXPECT_EQ(TextureOf(Data().Shop->Coin.Free.IconSprite()), coin);
    const engine::SpriteView* effect = GameEffect::CoinTemplate()->coin->GetComponent<engine::SpriteView>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(TextureOf(effect->GetSprite()), coin);
}

}  // namespace
}  // namespace merge::test

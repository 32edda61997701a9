#pragma once
// ShopData: the merge game's shop (designer data, resource "Database/Shop", held by DataManager as Shop):
// the ball styles and the board backgrounds bought once with coins, and the free coin pack paid for a
// rewarded ad five times a calendar day. Ownership, selection and the coin balance live in PrefData
// ("ubs_"/"ubg_" + id, "gameStyle", "currentBackground", "cash", "currentCoinFree"); the shop keeps only the
// date of the last refill of free packs, under the preferences "shop_day" and "shop_year".
//
//   {"Object":     {"Items": [{"Id": 0, "Price": 0}, ...]},
//    "Background": {"Items": [{"Id": 0, "Price": 0, "Icon": "Database/Shop/Background/0"}, ...]},
//    "Booster":    {"Items": [{"Type": "DestroyBall"}, ...]},
//    "Coin":       {"Free": {"PackName": "FREE COINS", "Reward": 100, "Icon": "Database/Game Item/Icon/coin"}}}
//
// The boosters on sale, in the shop's order, each for BoosterPrice coins (their names, icons and
// descriptions are the booster table's, meta/common/BoosterInfo.h).
//
// Rules checked at load (a file breaking one is refused whole): the entry at position i of each list has
// Id i (the skins panel and GetCurrentBackground index the lists by the stored id), both lists hold
// entry 0, prices and the reward are not negative, no booster is on sale twice. Icons are sprite paths (Meta::IconSprites).
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/BoosterType.h"
#include "data/tables/RecordInfo.h"
#include "meta/common/BoosterInfo.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

struct ShopObjectItemData {
    int Id = 0;     // the BallStyle value
    int Price = 0;  // coins
};
NIMBO_RECORD(ShopObjectItemData, Id, Price);

struct ShopBackgroundItemData {
    int Id = 0;  // the background number
    int Price = 0;
    std::string Icon;  // sprite path: the background's picture, also the board's

    engine::SpriteRef IconSprite() const;
};
NIMBO_RECORD(ShopBackgroundItemData, Id, Price, Icon);

struct ShopCoinItemData {
    std::string PackName;
    int Reward = 0;  // coins per watch
    std::string Icon;

    engine::SpriteRef IconSprite() const;
};
NIMBO_RECORD(ShopCoinItemData, PackName, Reward, Icon);

struct ShopObjectData {
    std::vector<ShopObjectItemData> Items;
};
NIMBO_RECORD(ShopObjectData, Items);

struct ShopBackgroundData {
    std::vector<ShopBackgroundItemData> Items;
};
NIMBO_RECORD(ShopBackgroundData, Items);

struct ShopBoosterItemData {
    BoosterType Type = BoosterType::DestroyBall;
};
NIMBO_RECORD(ShopBoosterItemData, Type);

struct ShopBoosterData {
    std::vector<ShopBoosterItemData> Items;
};
NIMBO_RECORD(ShopBoosterData, Items);

struct ShopCoinData {
    ShopCoinItemData Free;
};
NIMBO_RECORD(ShopCoinData, Free);

struct ShopContent {
    ShopObjectData Object;
    ShopBackgroundData Background;
    ShopBoosterData Booster;
    ShopCoinData Coin;
};
NIMBO_RECORD(ShopContent, Object, Background, Booster, Coin);

class ShopData final : public engine::DataAsset, public ShopContent {
public:
    using Content = ShopContent;
    static constexpr std::string_view kTypeName = "ShopData";
    static constexpr std::string_view kResourcePath = "Database/Shop";
    static constexpr int BoosterPrice = 500;

    explicit ShopData(Content content = {}) : ShopContent(std::move(content)) {}
    // The field, not the engine's base class of the same name.
    using ShopContent::Object;

    // The shipped shop (kResourcePath), or none (logged).
    static engine::Ref<ShopData> Load();
    static bool Check(const Content& content, std::string& error);

    // The local day of the year and the year of the last refill of free packs (0 before the first).
    int day = 0;
    int year = 0;
    std::string dayKey = "shop_day";
    std::string yearKey = "shop_year";

    // At boot: reads day and year from their preferences; on a later calendar day than those (local clock)
    // the free packs are refilled to 5 and today is written to both keys at once.
    void LoadData();
    // Writes day and year to their keys (pause and quit).
    void SaveData() const;
    // The picture of the selected background (PrefData::CurrentBackground); a stored number without an
    // entry logs "ShopData: no background <n>; background 0 shown" and gives entry 0's picture.
    engine::SpriteRef GetCurrentBackground() const;
};

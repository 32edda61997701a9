/*
 * Checks the shop's lists, renews the free coin offers once a day and picks the background to
 * show. Check guards the rule that an entry's position equals its id, and GetCurrentBackground
 * relies on it to use the saved number as an index. LoadData compares the saved day with today
 * and, on a later day, refills the offers and stores the new day through SaveData.
 */
#include "meta/shop/ShopData.h"

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "meta/common/CalendarDay.h"
#include "meta/common/IconSprites.h"
#include "meta/common/MetaAsset.h"
#include "meta/common/SavedState.h"

namespace {

// Stops at the first fault and describes it in error, which is left alone on success. Ids 0, 1, 3
// fail at index 2, with 3 found where 2 is expected. A price of 0 passes.
template <class Item>
bool CheckItems(const std::vector<Item>& items, std::string_view list, std::string& error) {
    if (items.empty()) {
        error = engine::Concat({list, ".Items: the list needs entry 0"});
        return false;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = engine::Concat({list, ".Items[", std::to_string(i), "]"});
        if (items[i].Id != static_cast<int>(i)) {
            error = engine::Concat({where, ".Id: ", std::to_string(items[i].Id), " where ", std::to_string(i),
                                    " is expected (entries are indexed by id)"});
            return false;
        }
        if (items[i].Price < 0) {
            error = engine::Concat({where, ".Price: a price cannot be negative"});
            return false;
        }
    }
    return true;
}

}  // namespace

engine::SpriteRef ShopBackgroundItemData::IconSprite() const {
    return Meta::IconSprites::Load(Icon);
}

engine::SpriteRef ShopCoinItemData::IconSprite() const {
    return Meta::IconSprites::Load(Icon);
}

engine::Ref<ShopData> ShopData::Load() {
    return Meta::LoadMetaAsset<ShopData>(kResourcePath);
}

bool ShopData::Check(const Content& content, std::string& error) {
    if (!CheckItems(content.Object.Items, "Object", error)) return false;
    if (!CheckItems(content.Background.Items, "Background", error)) return false;
    const std::vector<ShopBoosterItemData>& boosters = content.Booster.Items;
    for (size_t i = 0; i < boosters.size(); ++i) {
        // Compares each booster with those before it, so the message names the later of two equal
        // types. An empty list passes.
        for (size_t j = 0; j < i; ++j) {
            if (boosters[j].Type == boosters[i].Type) {
                error = engine::Concat({"Booster.Items[", std::to_string(i), "].Type: ", BoosterTypeName(boosters[i].Type),
                                        " is on sale already"});
                return false;
            }
        }
    }
    if (content.Coin.Free.Reward < 0) {
        error = "Coin.Free.Reward: a reward cannot be negative";
        return false;
    }
    return true;
}

void ShopData::LoadData() {
    const Meta::CalendarDay saved = Meta::SavedState::Day(yearKey, dayKey, 1);
    day = saved.dayOfYear;
    year = saved.year;
    (void)Meta::SavedState::Int(PrefData::currentCoinFree, 0, PrefData::kMaxCoinFree, PrefData::kMaxCoinFree);
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    // The year takes part in the comparison, so day 1 of a new year counts as later than day 365
    // of the old one. On the same day, or with the clock set back, nothing is refilled.
    if (Meta::CalendarDay::Key(year, day) < today.Key()) {
        day = today.dayOfYear;
        year = today.year;
        PrefData::SetCurrentCoinFree(PrefData::kMaxCoinFree);
        SaveData();
    }
}

void ShopData::SaveData() const {
    engine::Preferences::SetInt(dayKey, day);
    engine::Preferences::SetInt(yearKey, year);
}

engine::SpriteRef ShopData::GetCurrentBackground() const {
    const int current = PrefData::CurrentBackground();
    const std::vector<ShopBackgroundItemData>& items = Background.Items;
    // The sign is tested before the cast, as a negative number would turn into a huge index. With
    // 4 backgrounds, a saved 7 logs an error and shows entry 0.
    if (current >= 0 && static_cast<size_t>(current) < items.size())
        return items[static_cast<size_t>(current)].IconSprite();
    engine::Log::Error(engine::Concat({"ShopData: no background ", std::to_string(current), "; background 0 shown"}));
    return items.empty() ? engine::SpriteRef() : items.front().IconSprite();
}

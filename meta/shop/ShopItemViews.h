#pragma once
// The shop's cells. Main thread only.
//
// ShopObjectItemView / ShopBackgroundItemView: one ball style or background (the skins panel lists one per
// shop entry, in order). UpdateUI shows the buy button (with the price) while the item is not owned and
// enables the select button otherwise, and the selection frame on the selected item; it hides the "new"
// tag of an owned item and leaves the "in use" and "owned" tags as they are. Buy: fewer coins than the
// price opens the shop's coin section and changes nothing; otherwise the price is paid (event 101), the
// item is unlocked, selected and applied at once. Select stores the selection ("gameStyle" /
// "currentBackground"), shows the frame, applies it (the merge scene redraws its balls or its background
// through ItemClaimHooks), tells the panel (onSlelect: the previous cell drops its frame) and shows the
// "in use" tag.
//
// ShopBoosterItemView: one booster for 500 coins; fewer coins open the coin section.
// ShopFreeCoinPackView: the free coin pack, its reward paid after a finished rewarded ad while packs are
// left today ("n/5"); at 0 its button is disabled.
#include <functional>
#include <string>

#include "data/prefs/BoosterType.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "meta/shop/ShopData.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class RewardedAdButton;

// What the style and background cells share.
class ShopSkinItemView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> selectFrame;
    engine::Ref<ButtonBase> btnBuy;
    engine::Ref<ButtonBase> btnSelect;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::SceneObject> used;
    engine::Ref<engine::SceneObject> haved;
    engine::Ref<engine::SceneObject> tagNew;
    engine::Ref<engine::Image> preview;  // the item's picture (the background cell's `icon`)

    void Buy();
    void Select();
    void TurnOffSelectFrame();
    virtual int ItemId() const = 0;
    virtual int Price() const = 0;
    virtual bool Owned() const = 0;
    virtual bool Selected() const = 0;

protected:
    // Finds the cell's parts under `node` (the cell layout) and binds its two buttons.
    void Bind(engine::SceneObject& node);
    void Refresh();
    virtual void Unlock() const = 0;
    virtual void Store() const = 0;
    virtual void Apply() const = 0;
    virtual void NotifySelected() = 0;
    void OnCloned(const engine::CloneMap& map) override;
};

// A style or background cell (`Self`) over its kind of shop entry (`Data`): the entry it shows and the
// panel's selection callback, which gets the cell as its own kind.
template <class Self, class Data>
class ShopSkinItemViewOf : public ShopSkinItemView {
public:
    Data model;
    std::function<void(Self&)> onSlelect;

    static engine::Ref<Self> Attach(engine::SceneObject& node);

    int ItemId() const override { return model.Id; }
    int Price() const override { return model.Price; }

protected:
    void NotifySelected() override {
        if (onSlelect) onSlelect(static_cast<Self&>(*this));
    }
};

class ShopObjectItemView final : public ShopSkinItemViewOf<ShopObjectItemView, ShopObjectItemData> {
public:
    // The cell shows `item` (its picture is a ball of `style`); `select` runs when it is selected.
    void UpdateUI(const ShopObjectItemData& item, std::function<void(ShopObjectItemView&)> select);

    bool Owned() const override;
    bool Selected() const override;

protected:
    void Unlock() const override;
    void Store() const override;
    void Apply() const override;
};

class ShopBackgroundItemView final : public ShopSkinItemViewOf<ShopBackgroundItemView, ShopBackgroundItemData> {
public:
    void UpdateUI(const ShopBackgroundItemData& item, std::function<void(ShopBackgroundItemView&)> select);

    bool Owned() const override;
    bool Selected() const override;

protected:
    void Unlock() const override;
    void Store() const override;
    void Apply() const override;
};

extern template class ShopSkinItemViewOf<ShopObjectItemView, ShopObjectItemData>;
extern template class ShopSkinItemViewOf<ShopBackgroundItemView, ShopBackgroundItemData>;

class ShopBoosterItemView final : public engine::Component {
public:
    engine::Ref<ButtonBase> btnBuy;
    BoosterType type = BoosterType::DestroyBall;
    engine::Ref<engine::Text> txtCount;  // may be none

    // The cell on `node` ("BtnBuy" with its "Price", "Count", "Icon", "Name", "Hint") for boosters of `kind`:
    // the booster table's icon, name and description, the shop's price.
    static engine::Ref<ShopBoosterItemView> Attach(engine::SceneObject& node, BoosterType kind);
    void UpdateUI();
    void Buy();
    // The count of `kind` ("booster1".."booster7") and adding to it.
    static int Count(BoosterType kind);
    static void Add(BoosterType kind, int amount);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class ShopFreeCoinPackView final : public engine::Component {
public:
    engine::Ref<RewardedAdButton> btnWatch;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtPackName;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtReward;
    ShopCoinItemData model;

    // The cell on `node` ("BtnWatch", "Icon", "Name", "Left", "Reward"); the watch button's ad tag is the
    // node's layout values ("where", "reason").
    static engine::Ref<ShopFreeCoinPackView> Attach(engine::SceneObject& node, std::string where = "shop",
                                                    std::string reason = "free_coin");
    void UpdateUI(const ShopCoinItemData& pack);
    // The reward (event 101), one pack less, redrawn. Nothing when no pack is left.
    void Buy();

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

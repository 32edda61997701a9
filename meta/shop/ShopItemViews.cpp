/*
 * Fills the shop's cells from shop entries and saved preferences, and turns their button presses
 * into coin payments and preference writes. The style and background cells share one flow: the
 * base class runs Buy, Select and Refresh, and each kind supplies the preference reads and writes
 * through virtual hooks. The booster and free pack cells redraw from PrefData after a change, so
 * their count labels follow the saved numbers. For the style, background and pack cells UpdateUI
 * must follow Attach before a button is used, because the buttons act on the entry that UpdateUI
 * stores in model.
 */
#include "meta/shop/ShopItemViews.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/common/BallPictures.h"
#include "meta/common/BoosterInfo.h"
#include "meta/common/MetaViews.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/shop/ShopData.h"
#include "meta/shop/ShopPanel.h"
#include "ui/panel/ButtonBase.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

// A part that the layout lacks becomes an empty reference instead of stopping the cell from being
// built.
engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
    return object != nullptr ? engine::Ref<engine::SceneObject>(object) : engine::Ref<engine::SceneObject>();
}

// A ball style's picture in the skins list: a middle-sized ball of that style.
constexpr int kPreviewLevel = 4;

}  // namespace

// --- style and background cells ---------------------------------------------------------------------

void ShopSkinItemView::Bind(engine::SceneObject& node) {
    selectFrame = RefOf(Node(node, "Frame"));
    btnBuy = Find<ButtonBase>(node, "BtnBuy");
    btnSelect = Find<ButtonBase>(node, "BtnSelect");
    // The price sits under the buy button, so hiding that button in Refresh takes the price with
    // it.
    txtPrice = Find<engine::Text>(node, "BtnBuy/Price");
    used = RefOf(Node(node, "Used"));
    haved = RefOf(Node(node, "Haved"));
    tagNew = RefOf(Node(node, "New"));
    preview = Find<engine::Image>(node, "Preview");
    // Listeners are added here and not in UpdateUI, so a cell can be given a new entry without its
    // buttons gaining a second listener.
    if (ButtonBase* buy = btnBuy.Get()) buy->AddListener(ButtonBase::Action(this, &ShopSkinItemView::Buy));
    if (ButtonBase* select = btnSelect.Get()) select->AddListener(ButtonBase::Action(this, &ShopSkinItemView::Select));
}

// Reads Owned, Selected and Price through the virtual hooks, which look at model, so model has to
// be set before this runs.
void ShopSkinItemView::Refresh() {
    const bool owned = Owned();
    Show(btnBuy, !owned);
    if (ButtonBase* select = btnSelect.Get()) select->SetState(owned);
    Show(selectFrame, Selected());
    if (engine::Text* price = txtPrice.Get()) price->SetText(std::to_string(Price()));
    if (owned) Show(tagNew, false);
}

// Payment comes first and is the only step that can refuse; nothing is unlocked or stored before
// TrySpend has succeeded. A bought item is also selected, so Select does the storing and applying,
// and the last two lines bring the buttons to the state that Refresh would give an owned item.
void ShopSkinItemView::Buy() {
    if (!CoinBalance::TrySpend(Price())) {
        ShopPanel::OpenShopAndFocusCoinOnLive();
        return;
    }
    Unlock();
    Select();
    Show(btnBuy, false);
    if (ButtonBase* select = btnSelect.Get()) select->SetState(true);
}

// Store runs before Apply and NotifySelected, so code reached from either one already reads the
// new selection from the preferences. The background hook passes no number at all, which makes
// that order matter most there. The two tags are set after the callback, so they end up right for
// this cell whatever the callback did to them.
void ShopSkinItemView::Select() {
    Store();
    Show(selectFrame, true);
    Apply();
    NotifySelected();
    Show(used, true);
    Show(haved, false);
}

// The visual reverse of Select. It leaves the preferences alone, because the newly selected cell
// has already stored its own id by the time its callback runs.
void ShopSkinItemView::TurnOffSelectFrame() {
    Show(selectFrame, false);
    Show(used, false);
    Show(haved, true);
}

// Maps each reference from the source cell's part to the matching part of the copy. A new
// reference field needs its own line here, or the copy would go on driving the source's part.
void ShopSkinItemView::OnCloned(const engine::CloneMap& map) {
    selectFrame = map.Map(selectFrame);
    btnBuy = map.Map(btnBuy);
    btnSelect = map.Map(btnSelect);
    txtPrice = map.Map(txtPrice);
    used = map.Map(used);
    haved = map.Map(haved);
    tagNew = map.Map(tagNew);
    preview = map.Map(preview);
}

// AddComponent needs the concrete cell type, which is why the derived class is passed in as Self.
// Data is not filled here; the cell shows no entry until UpdateUI.
template <class Self, class Data>
engine::Ref<Self> ShopSkinItemViewOf<Self, Data>::Attach(engine::SceneObject& node) {
    engine::Ref<Self> cell = node.AddComponent<Self>();
    cell->Bind(node);
    return cell;
}

// Attach is defined in this source file only, and the header declares these instantiations extern,
// so both must be instantiated here for other files to link. A further kind of cell needs a line
// in each place.
template class ShopSkinItemViewOf<ShopObjectItemView, ShopObjectItemData>;
template class ShopSkinItemViewOf<ShopBackgroundItemView, ShopBackgroundItemData>;

void ShopObjectItemView::UpdateUI(const ShopObjectItemData& item, std::function<void(ShopObjectItemView&)> select) {
    // The entry is copied before Refresh, which takes the id and the price from model.
    model = item;
    onSlelect = std::move(select);
    if (engine::Image* picture = preview.Get())
        picture->SetSprite(Nimbo::Seam<BallPictures>::Get().StyleIcon(kPreviewLevel, item.Id));
    Refresh();
}

bool ShopObjectItemView::Owned() const {
    return PrefData::HasUnlockBallStyle(model.Id);
}

bool ShopObjectItemView::Selected() const {
    return model.Id == PrefData::BallStyleIndex();
}

void ShopObjectItemView::Unlock() const {
    PrefData::UnlockBallStyle(model.Id);
}

// Writes the style both as an enum value and as an index, from the same id so that the two agree.
// Selected compares with the index.
void ShopObjectItemView::Store() const {
    PrefData::SetBallStyle(static_cast<BallStyle>(model.Id));
    PrefData::SetBallStyleIndex(model.Id);
}

void ShopObjectItemView::Apply() const {
    ItemClaimHooks::OnBallStyleChanged(static_cast<BallStyle>(model.Id));
}

void ShopBackgroundItemView::UpdateUI(const ShopBackgroundItemData& item,
                                      std::function<void(ShopBackgroundItemView&)> select) {
    model = item;
    onSlelect = std::move(select);
    if (engine::Image* picture = preview.Get()) picture->SetSprite(item.IconSprite());
    Refresh();
}

bool ShopBackgroundItemView::Owned() const {
    return PrefData::HasUnlockBackground(model.Id);
}

bool ShopBackgroundItemView::Selected() const {
    return model.Id == PrefData::CurrentBackground();
}

void ShopBackgroundItemView::Unlock() const {
    PrefData::UnlockBackground(model.Id);
}

void ShopBackgroundItemView::Store() const {
    PrefData::SetCurrentBackground(model.Id);
}

// Unlike the ball style hook this one gets no argument, so the number must already be in the
// preferences; Select sees to that by calling Store first.
void ShopBackgroundItemView::Apply() const {
    ItemClaimHooks::OnBackgroundChanged();
}

// --- boosters ---------------------------------------------------------------------------------------

engine::Ref<ShopBoosterItemView> ShopBoosterItemView::Attach(engine::SceneObject& node, BoosterType kind) {
    engine::Ref<ShopBoosterItemView> cell = node.AddComponent<ShopBoosterItemView>();
    // The kind must be set before the UpdateUI call below, which looks up the count by it.
    cell->type = kind;
    cell->btnBuy = Find<ButtonBase>(node, "BtnBuy");
    cell->txtCount = Find<engine::Text>(node, "Count");
    if (engine::Image* icon = Find<engine::Image>(node, "Icon")) icon->SetSprite(BoosterInfoTable::Icon(kind));
    // Without a table row for this kind, the name and the hint keep the text they have in the
    // layout.
    if (const std::shared_ptr<const BoosterInfoRow> info = BoosterInfoTable::Find(kind)) {
        if (engine::Text* name = Find<engine::Text>(node, "Name")) name->SetText(info->name);
        if (engine::Text* hint = Find<engine::Text>(node, "Hint")) hint->SetText(BoosterInfoTable::OneLine(info->description));
    }
    if (engine::Text* price = Find<engine::Text>(node, "BtnBuy/Price")) price->SetText(std::to_string(ShopData::BoosterPrice));
    if (ButtonBase* buy = cell->btnBuy.Get()) buy->AddListener(ButtonBase::Action(cell.Get(), &ShopBoosterItemView::Buy));
    cell->UpdateUI();
    return cell;
}

// Maps a kind to its own preference. Add has the same list of cases, and a new kind must be
// entered in both. A value outside the enumerators, which a cast from a layout number can produce,
// counts as 0.
int ShopBoosterItemView::Count(BoosterType kind) {
    switch (kind) {
        case BoosterType::DestroyBall: return PrefData::BoosterDestruct();
        case BoosterType::LevelUp: return PrefData::BoosterLevelup();
        case BoosterType::Reroll: return PrefData::BoosterReroll();
        case BoosterType::BiggestPop: return PrefData::BoosterBiggest();
        case BoosterType::Change: return PrefData::BoosterChange();
        case BoosterType::Hammer: return PrefData::BoosterHammer();
        case BoosterType::Split: return PrefData::BoosterSplit();
    }
    return 0;
}

void ShopBoosterItemView::Add(BoosterType kind, int amount) {
    // Summed in 64 bits because an int overflow would be undefined. With 2147483647 owned, adding
    // 1 gives 2147483648, which the clamp brings back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(Count(kind)) + amount;
    const int value = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    switch (kind) {
        case BoosterType::DestroyBall: PrefData::SetBoosterDestruct(value); return;
        case BoosterType::LevelUp: PrefData::SetBoosterLevelup(value); return;
        case BoosterType::Reroll: PrefData::SetBoosterReroll(value); return;
        case BoosterType::BiggestPop: PrefData::SetBoosterBiggest(value); return;
        case BoosterType::Change: PrefData::SetBoosterChange(value); return;
        case BoosterType::Hammer: PrefData::SetBoosterHammer(value); return;
        case BoosterType::Split: PrefData::SetBoosterSplit(value); return;
    }
}

void ShopBoosterItemView::UpdateUI() {
    if (engine::Text* count = txtCount.Get()) count->SetText("x" + std::to_string(Count(type)));
}

// The count is saved before the redraw, since UpdateUI reads it back: with 2 owned, a purchase
// stores 3 and the label becomes "x3".
void ShopBoosterItemView::Buy() {
    if (!CoinBalance::TrySpend(ShopData::BoosterPrice)) {
        ShopPanel::OpenShopAndFocusCoinOnLive();
        return;
    }
    Add(type, 1);
    UpdateUI();
}

void ShopBoosterItemView::OnCloned(const engine::CloneMap& map) {
    btnBuy = map.Map(btnBuy);
    txtCount = map.Map(txtCount);
}

// --- free coin pack -----------------------------------------------------------------------------------

engine::Ref<ShopFreeCoinPackView> ShopFreeCoinPackView::Attach(engine::SceneObject& node, std::string where,
                                                              std::string reason) {
    engine::Ref<ShopFreeCoinPackView> cell = node.AddComponent<ShopFreeCoinPackView>();
    // Replace returns the rewarded button that takes the place of the layout's plain one. If the
    // node has no "BtnWatch", btnWatch stays empty and no reward action is bound.
    if (engine::SceneObject* watch = Node(node, "BtnWatch"))
        cell->btnWatch = RewardedAdButton::Replace(*watch, AdTag{std::move(where), std::move(reason)});
    cell->imgIcon = Find<engine::Image>(node, "Icon");
    cell->txtPackName = Find<engine::Text>(node, "Name");
    cell->txtDes = Find<engine::Text>(node, "Left");
    cell->txtReward = Find<engine::Text>(node, "Reward");
    if (RewardedAdButton* watch = cell->btnWatch.Get())
        watch->AddRewardedAction(ButtonBase::Action(cell.Get(), &ShopFreeCoinPackView::Buy));
    return cell;
}

void ShopFreeCoinPackView::UpdateUI(const ShopCoinItemData& pack) {
    // Buy passes model itself, so this can be a self-assignment, which leaves the strings and the
    // reward as they are.
    model = pack;
    if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(pack.IconSprite());
    if (engine::Text* name = txtPackName.Get()) name->SetText(pack.PackName);
    // The number left drives both the label and the button: 3 left shows "3/5" with the button on,
    // 0 left shows "0/5" with it off.
    const int left = PrefData::CurrentCoinFree();
    if (engine::Text* des = txtDes.Get()) des->SetText(std::to_string(left) + "/" + std::to_string(PrefData::kMaxCoinFree));
    if (engine::Text* reward = txtReward.Get()) reward->SetText(std::to_string(pack.Reward));
    Meta::Views::SetButtonEnabled(btnWatch.Get(), left > 0);
}

// The number left is read again, because the button's state dates from the last UpdateUI. The
// reward comes from model, so before the first UpdateUI it would be 0. With 1 pack left and a
// reward of 100, this adds 100 coins, stores 0, and the redraw disables the button.
void ShopFreeCoinPackView::Buy() {
    const int left = PrefData::CurrentCoinFree();
    if (left <= 0) return;
    (void)CoinBalance::Add(model.Reward);
    PrefData::SetCurrentCoinFree(left - 1);
    UpdateUI(model);
}

void ShopFreeCoinPackView::OnCloned(const engine::CloneMap& map) {
    btnWatch = map.Map(btnWatch);
    imgIcon = map.Map(imgIcon);
    txtPackName = map.Map(txtPackName);
    txtDes = map.Map(txtDes);
    txtReward = map.Map(txtReward);
}

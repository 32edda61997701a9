/*
 * Assembles the shop panel from its layout, keeps track of the one live panel, and scrolls to the
 * coin section on request. Build creates the cells and places the native ad; UpdateUI later
 * redraws what may have changed. OnCreate and OnDestroy maintain a static slot, through which the
 * static entry point finds the panel, so that a cell short of coins needs no pointer to it.
 */
#include "meta/shop/ShopPanel.h"

#include "ads/native/NativePanel.h"

#include "data/prefs/BoosterType.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/common/Seam.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/shop/CurrencyInfo.h"
#include "meta/shop/ShopItemViews.h"

namespace {

// Returned by reference, because OnCreate and OnDestroy assign to the slot.
engine::Ref<ShopPanel>& LiveSlot() {
    static engine::Ref<ShopPanel> live;
    return live;
}

// The native ad card, last in the list under the coin packs (the list grows by its height).
engine::Ref<Nimbo::AdsSystem::NativePanel> PlaceNativeAd(engine::SceneObject& content) {
    engine::RectTransform* list = content.GetComponent<engine::RectTransform>();
    if (list == nullptr) return {};
    const engine::Ref<Nimbo::AdsSystem::NativePanel> card = Nimbo::AdsSystem::NativePanel::Build(*list);
    engine::RectTransform* rect = card != nullptr ? card->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return {};
    constexpr float kGap = 30.0f;
    // The card goes below the list's present height, and the list then grows to hold it. With a
    // height of 1000 and a card of 200, top is 1030 and the new height is 1260. Each call adds to
    // the height, so it belongs in Build and not in UpdateUI.
    const float top = list->SizeDelta().y + kGap;
    // Anchors and pivot all sit at the top centre, so the negative offset below measures from the
    // list's top edge down to the card's top edge.
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -top});
    list->SetSizeDelta({list->SizeDelta().x, top + rect->SizeDelta().y + kGap});
    return card;
}

}  // namespace

// Only a layout that cannot be built gives an empty result; any other missing part just leaves its
// field empty, and the later methods check for that.
engine::Ref<ShopPanel> ShopPanel::Build(engine::RectTransform& parent, engine::Ref<ShopData> shop) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<ShopPanel> panel = o->AddComponent<ShopPanel>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->model = std::move(shop);
    if (engine::SceneObject* counter = Meta::Views::Node(*o, "Header/Coins")) panel->currency = CurrencyInfo::Attach(*counter);
    if (engine::SceneObject* list = Meta::Views::Node(*o, "List")) panel->scrollTabSpecial = Meta::Views::VerticalScroll(*list);
    if (engine::SceneObject* pack = Meta::Views::Node(*o, "List/Viewport/Content/FreeCoins"))
        panel->freeCoin = ShopFreeCoinPackView::Attach(*pack);
    const std::vector<int> types =
        Meta::Views::Ints(Meta::Views::LayoutValues(kLayout, "List/Viewport/Content/Boosters"), "types");
    // Value i belongs to the node "Booster" + i, so types[2] goes to "Booster2". A missing node is
    // skipped without shifting the kinds of the cells after it.
    for (size_t i = 0; i < types.size(); ++i) {
        engine::SceneObject* cell = Meta::Views::Node(*o, "List/Viewport/Content/Boosters/Booster" + std::to_string(i));
        if (cell != nullptr) panel->boosters.push_back(ShopBoosterItemView::Attach(*cell, static_cast<BoosterType>(types[i])));
    }
    if (engine::SceneObject* content = Meta::Views::Node(*o, "List/Viewport/Content"))
        panel->nativeAd = PlaceNativeAd(*content);
    panel->AddEvent();
    return panel;
}

void ShopPanel::OnCreate() {
    UIBase::OnCreate();
    LiveSlot() = engine::Ref<ShopPanel>(this);
}

void ShopPanel::OnDestroy() {
    // Compares ids so that a panel destroyed after its successor was created does not clear the
    // successor's entry.
    if (LiveSlot().Id() == Id()) LiveSlot() = nullptr;
    UIBase::OnDestroy();
}

// A panel already being destroyed may still be in the slot until OnDestroy runs, so it is treated
// as absent.
ShopPanel* ShopPanel::Live() {
    ShopPanel* panel = LiveSlot().Get();
    return panel != nullptr && !panel->IsDestroying() ? panel : nullptr;
}

void ShopPanel::OpenShopAndFocusCoinOnLive() {
    if (ShopPanel* panel = Live()) {
        panel->OpenShopAndFocusCoin();
        return;
    }
    Nimbo::Seam<SceneLink>::Get().OpenStore();
}

void ShopPanel::AddEvent() {}

void ShopPanel::UpdateUI() {
    // Each opening asks for a fresh native ad.
    if (Nimbo::AdsSystem::NativePanel* card = nativeAd.Get()) {
        // Switched off first so that switching it on is a real change even when the card was
        // already active.
        card->Owner().SetActive(false);
        card->Owner().SetActive(true);
    }
    UpdateFreeCoinPack();
    for (const engine::Ref<ShopBoosterItemView>& cell : boosters)
        if (ShopBoosterItemView* c = cell.Get()) c->UpdateUI();
}

void ShopPanel::UpdateFreeCoinPack() {
    ShopFreeCoinPackView* pack = freeCoin.Get();
    const ShopData* shop = model.Get();
    if (pack != nullptr && shop != nullptr) pack->UpdateUI(shop->Coin.Free);
}

// Position 0 is the bottom of the list, where the coin section is. At 0.6 the list glides down to
// 0; at 0.05 it is near enough and stays put.
void ShopPanel::FocusCoin() {
    engine::ScrollRect* scroll = scrollTabSpecial.Get();
    if (scroll == nullptr || scroll->VerticalNormalizedPosition() <= kFocusAbove) return;
    (void)engine::Tweens::To(
        *scroll, [](engine::ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](engine::ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }, 0.0f, kFocusSeconds);
}

void ShopPanel::OpenShopAndFocusCoin() {
    if (!Opening) Nimbo::Seam<SceneLink>::Get().OpenStore();
    FocusCoin();
}

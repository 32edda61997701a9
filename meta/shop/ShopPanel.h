#pragma once
// ShopPanel: the merge scene's full-screen shop (the toolbar's store tab): the coin counter, the booster
// offers (500 coins each) and, at the end of its list, the coin section with the free coin pack. Each
// opening refreshes the free pack and brings the toolbar back in front.
//
// OpenShopAndFocusCoin: where every purchase without enough coins leads (and the coin counters outside a
// game): the store tab when the shop is not open, then the list scrolled to the coin section (a tween of
// 0.2 s when it is more than a tenth away). The live panel is reached with OpenShopAndFocusCoinOnLive.
//
// Built from "UI/Layouts/Merge/Shop Panel"; the booster cells' kinds are the layout's values. Main thread
// only.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "meta/shop/ShopData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class CurrencyInfo;
class ShopBoosterItemView;
class ShopFreeCoinPackView;

namespace Nimbo::AdsSystem {
class NativePanel;
}  // namespace Nimbo::AdsSystem

class ShopPanel final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Shop Panel";
    static constexpr float kFocusSeconds = 0.2f;
    static constexpr float kFocusAbove = 0.1f;

    engine::Ref<CurrencyInfo> currency;
    engine::Ref<engine::ScrollRect> scrollTabSpecial;
    engine::Ref<ShopFreeCoinPackView> freeCoin;
    std::vector<engine::Ref<ShopBoosterItemView>> boosters;
    engine::Ref<ShopData> model;
    // The native ad card under the coin packs (ads/native/NativePanel.h), on while the shop is open.
    engine::Ref<Nimbo::AdsSystem::NativePanel> nativeAd;

    static engine::Ref<ShopPanel> Build(engine::RectTransform& parent, engine::Ref<ShopData> model);
    // The live shop panel of the scene, or null.
    static ShopPanel* Live();
    // OpenShopAndFocusCoin on the live panel; without one, only the store tab is asked for.
    static void OpenShopAndFocusCoinOnLive();

    void AddEvent() override;
    void UpdateUI() override;
    void UpdateFreeCoinPack();
    void FocusCoin();
    void OpenShopAndFocusCoin();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

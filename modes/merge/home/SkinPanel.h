#pragma once
// SkinPanel: the skins popup (a stacked popup of the merge HUD; opening it closes every other stacked
// popup): two tabs, ball styles and backgrounds, each listing one shop cell per shop entry in the shop's
// order (the cell at index i is the entry of Id i), with the coin counter. It always opens on the ball
// styles; the selected item shows the selection frame, and selecting another moves the frame. Built from
// "UI/Layouts/Merge/Skin Panel" with a "UI/Layouts/Merge/Shop Skin Cell" per entry. Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "meta/shop/ShopData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

class ButtonBase;
class CurrencyInfo;
class ShopBackgroundItemView;
class ShopObjectItemView;
class TabButton;

class SkinPanel final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Skin Panel";
    static constexpr const char* kCellLayout = "UI/Layouts/Merge/Shop Skin Cell";

    engine::Ref<CurrencyInfo> currency;
    engine::Ref<TabButton> tabObject;
    engine::Ref<engine::SceneObject> tabObjectGroup;
    std::vector<engine::Ref<ShopObjectItemView>> objectItems;
    engine::Ref<TabButton> tabBackground;
    engine::Ref<engine::SceneObject> tabBackgroundGroup;
    std::vector<engine::Ref<ShopBackgroundItemView>> backgroundItems;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<ShopData> model;
    engine::Ref<ShopObjectItemView> currentBallItemSelect;
    engine::Ref<ShopBackgroundItemView> currentBackgroundItemSelect;

    static engine::Ref<SkinPanel> Build(engine::RectTransform& parent, engine::Ref<ShopData> model);

    void AddEvent() override;
    void UpdateUI() override;
    void OpenTabObject();
    void OpenTabBackground();
    void OnSelectShopBallItem(ShopObjectItemView& item);
    void OnSelectShopBackgroundItem(ShopBackgroundItemView& item);
};

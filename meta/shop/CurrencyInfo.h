#pragma once
// CurrencyInfo: the coin counter of the merge scene's panels. It shows the coin balance, redraws and
// flashes (red and 1.2 times larger for 0.1 s and back) on every event 101, and its coin icon is where
// coin flights on its panel land. A tap runs onGotoShop: by default the more-coins popup during a merge
// game, else the shop's coin section (ShopPanel::OpenShopAndFocusCoin). A change while the flash plays
// redraws the number without restarting the flash.
//
// Setup() once its parts are set (the panel's builder): binds the tap, follows event 101, and takes the
// default onGotoShop when none was set. It shows the balance again each time it becomes active and stops
// following 101 when destroyed. Main thread only.
#include <functional>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;

class CurrencyInfo final : public engine::Component {
public:
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kFlashScale = 1.2f;

    engine::Ref<ButtonBase> btnCoin;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::RectTransform> coinIcon;
    std::function<void()> onGotoShop;

    // A counter on `node`: "CoinIcon" (the landing point), "Amount" (the label), and the node's own
    // ButtonBase as the tap; set up at once. Null when `node` has no label.
    static engine::Ref<CurrencyInfo> Attach(engine::SceneObject& node);

    void Setup();
    void UpdateCoinText();
    void Effect();
    void OpenShop();
    bool IsFlashing() const { return colorTween_.IsPlaying(); }
    // The coin icon's object (the target of coin flights), or none.
    engine::Ref<engine::SceneObject> CoinTarget() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void DefaultGotoShop();

    engine::Tween colorTween_;
    engine::Tween scaleTween_;
    bool listening_ = false;
};

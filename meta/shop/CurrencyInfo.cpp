/*
 * Keeps a coin label equal to the saved balance and turns a tap into a way to get more coins.
 * Attach finds the parts by name and calls Setup, which subscribes to the balance event. From then
 * on both the event and activation go through UpdateCoinText, which writes the number and then
 * asks Effect for the flash. listening_ records the subscription, so a second Setup does not add
 * it again.
 */
#include "meta/shop/CurrencyInfo.h"

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/shop/ShopPanel.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/Constant.h"

namespace {

const engine::Color kFlashColor{1.0f, 0.18f, 0.18f, 1.0f};

}  // namespace

engine::Ref<CurrencyInfo> CurrencyInfo::Attach(engine::SceneObject& node) {
    // Looked up before the component is added, so a node without a label is left unchanged.
    engine::Text* amount = Meta::Views::Find<engine::Text>(node, "Amount");
    if (amount == nullptr) return {};
    engine::Ref<CurrencyInfo> counter = node.AddComponent<CurrencyInfo>();
    counter->txtCoin = amount;
    counter->coinIcon = Meta::Views::Find<engine::RectTransform>(node, "CoinIcon");
    counter->btnCoin = node.GetComponent<ButtonBase>();
    counter->Setup();
    return counter;
}

void CurrencyInfo::Setup() {
    if (ButtonBase* button = btnCoin.Get()) button->AddListener(ButtonBase::Action(this, &CurrencyInfo::OpenShop));
    if (!listening_) {
        Qv::EventDispatcher::Instance().AddListener(
            Constant::OnCashChanged, Qv::EventDispatcher::SimpleCallback(this, &CurrencyInfo::UpdateCoinText));
        listening_ = true;
    }
    if (!onGotoShop) onGotoShop = [this] { DefaultGotoShop(); };
    UpdateCoinText();
}

void CurrencyInfo::DefaultGotoShop() {
    SceneLink& hud = Nimbo::Seam<SceneLink>::Get();
    if (hud.IsPlaying()) {
        hud.OpenMoreCoinPopup();
        return;
    }
    ShopPanel::OpenShopAndFocusCoinOnLive();
}

void CurrencyInfo::OnEnable() {
    UpdateCoinText();
}

void CurrencyInfo::OnDestroy() {
    // The callback is built anew from the same object and method, which is how the dispatcher
    // finds the one to remove. HasInstance comes first so that Instance() is not called when no
    // dispatcher exists.
    if (listening_ && Qv::EventDispatcher::HasInstance())
        Qv::EventDispatcher::Instance().RemoveListener(
            Constant::OnCashChanged, Qv::EventDispatcher::SimpleCallback(this, &CurrencyInfo::UpdateCoinText));
    listening_ = false;
}

void CurrencyInfo::OnCloned(const engine::CloneMap& map) {
    btnCoin = map.Map(btnCoin);
    txtCoin = map.Map(txtCoin);
    coinIcon = map.Map(coinIcon);
    // The default action captures the original's this, so a copy of it would act for the wrong
    // counter. Cleared, it is made again by Setup on the clone.
    onGotoShop = nullptr;
    listening_ = false;
}

void CurrencyInfo::UpdateCoinText() {
    engine::Text* text = txtCoin.Get();
    if (text == nullptr) return;
    text->SetText(std::to_string(PrefData::Cash()));
    Effect();
}

void CurrencyInfo::Effect() {
    engine::Text* text = txtCoin.Get();
    if (text == nullptr || !Owner().ActiveInHierarchy()) return;
    // The yoyo returns to the colour it started from. Starting again in mid-flash would take a
    // reddish colour as that start and leave the label tinted.
    if (colorTween_.IsActive() && colorTween_.IsPlaying()) return;
    colorTween_.Kill();
    scaleTween_.Kill();
    colorTween_ = engine::Tweens::To(*text, &engine::Text::GetColor, &engine::Text::SetColor, kFlashColor, kFlashSeconds)
                      .SetLoops(2, engine::LoopType::Yoyo);
    scaleTween_ = engine::Tweens::Scale(text->GetTransform(), kFlashScale, kFlashSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void CurrencyInfo::OpenShop() {
    if (onGotoShop) onGotoShop();
}

engine::Ref<engine::SceneObject> CurrencyInfo::CoinTarget() const {
    const engine::RectTransform* icon = coinIcon.Get();
    return icon != nullptr ? engine::Ref<engine::SceneObject>(&icon->Owner()) : engine::Ref<engine::SceneObject>();
}

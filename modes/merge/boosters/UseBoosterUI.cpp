/*
 * Builds the booster popup from its layout, fills it for one booster and turns a tap into a
 * payment followed by the effect. Build binds the widgets and then the listeners; SetBoosterType
 * picks which frame is shown. The ways to pay all go through BoosterFlow::Use with UseBooster as
 * the callback, so the effect and the close request live in one place. UpdateUI and Close are a
 * pair: what the first pauses and switches in the ads, the second puts back.
 */
#include "modes/merge/boosters/UseBoosterUI.h"

#include <memory>
#include <string>

#include "shell/TimeManager.h"
#include "meta/common/BoosterInfo.h"
#include "meta/common/GameAds.h"
#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "meta/common/RewardedAdButton.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "shell/flows/BoosterFlow.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/Constant.h"

using Nimbo::UI::LayoutBuilder;

// Gives an empty reference when the layout cannot be loaded. The paths must match the layout: the
// BtnWatch, NormalFrame and AdsFrame nodes are dereferenced at once and have to exist, while the
// buttons, texts and icon are tested for null where they are used.
engine::Ref<UseBoosterUI> UseBoosterUI::Build(engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    // The watch button is a rewarded-ad button: it takes the place of the layout's plain one.
    engine::SceneObject& watch = o.GetTransform().Find("Content/AdsFrame/BtnWatch")->Owner();
    engine::Ref<UseBoosterUI> popup = o.AddComponent<UseBoosterUI>();
    popup->Group = o.GetComponent<engine::CanvasGroup>();
    popup->btnCancel = LayoutBuilder::Find<ButtonBase>(o, "Content/NormalFrame/BtnCancel");
    popup->btnConfirm = LayoutBuilder::Find<ButtonBase>(o, "Content/NormalFrame/BtnConfirm");
    popup->btnWatch = RewardedAdButton::Replace(watch, MergeHudData::Current().booster);
    popup->btnCoin = LayoutBuilder::Find<ButtonBase>(o, "Content/AdsFrame/BtnCoin");
    popup->btnClose = LayoutBuilder::Find<ButtonBase>(o, "Content/BtnClose");
    popup->txtTitle = LayoutBuilder::Find<engine::Text>(o, "Content/Title");
    popup->txtBoosterName = LayoutBuilder::Find<engine::Text>(o, "Content/Header/Name");
    popup->imgIcon = LayoutBuilder::Find<engine::Image>(o, "Content/Icon");
    popup->normalFrame = &o.GetTransform().Find("Content/NormalFrame")->Owner();
    // The label shows the same constant that OnConfirmByCoin charges, so the price shown and the
    // price paid change together.
    if (engine::Text* price = LayoutBuilder::Find<engine::Text>(o, "Content/AdsFrame/BtnCoin/Price"))
        price->SetText(std::to_string(Constant::BoosterCost));
    popup->adsFrame = &o.GetTransform().Find("Content/AdsFrame")->Owner();
    // Has to follow the bindings above: AddEvent skips a button that is still null, so an earlier
    // call would attach nothing.
    popup->AddEvent();
    return popup;
}

void UseBoosterUI::AddEvent() {
    if (ButtonBase* b = btnCancel.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
    if (ButtonBase* b = btnConfirm.Get()) b->AddListener(ButtonBase::Action(this, &UseBoosterUI::OnConfirm));
    // The reward is hooked here, not the tap: a tap only starts the ad.
    if (RewardedAdButton* b = btnWatch.Get())
        b->AddRewardedAction(ButtonBase::Action(this, &UseBoosterUI::OnWatched));
    if (ButtonBase* b = btnCoin.Get()) b->AddListener(ButtonBase::Action(this, &UseBoosterUI::OnConfirmByCoin));
}

// One count decides both frames, so exactly one is active: with 1 owned the confirm frame shows,
// with 0 the ad and coin frame. The count is read only here, so a later change needs another call.
void UseBoosterUI::SetBoosterType(BoosterType type) {
    boosterType = type;
    const bool owned = BoosterController::Owned(type) > 0;
    if (engine::SceneObject* frame = normalFrame.Get()) frame->SetActive(owned);
    if (engine::SceneObject* frame = adsFrame.Get()) frame->SetActive(!owned);
    // What it does, its name and its icon: the booster table's, as on the bar and in the shop.
    const std::shared_ptr<const BoosterInfoRow> info = BoosterInfoTable::Find(type);
    // A booster without a table row gets empty texts, so those of the booster shown before do not
    // linger.
    if (engine::Text* title = txtTitle.Get()) title->SetText(info != nullptr ? info->description : std::string());
    if (engine::Text* name = txtBoosterName.Get()) name->SetText(info != nullptr ? info->name : std::string());
    if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(BoosterInfoTable::Icon(type));
}

void UseBoosterUI::UpdateUI() {
    Nimbo::Seam<GameAds>::Get().HideAllCollapsibleBanner();
    Nimbo::Seam<GameAds>::Get().ShowMRec();
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = true;
}

void UseBoosterUI::OnConfirm() {
    // Stops a second tap before the flow can take another booster.
    if (!Opening) return;
    (void)BoosterFlow::Use(boosterType, BoosterFlow::Way::Owned, 0, [this] { UseBooster(); });
}

void UseBoosterUI::OnConfirmByCoin() {
    if (!Opening) return;
    const BoosterFlow::Result paid =
        BoosterFlow::Use(boosterType, BoosterFlow::Way::Coins, Constant::BoosterCost, [this] { UseBooster(); });
    // The popup stays open beneath the more-coins popup, so the player can return to the same
    // offer.
    if (paid == BoosterFlow::Result::NotEnoughCoins) {
        if (HUD* hud = HUD::TryInstance()) hud->OpenMoreCoinPopup();
    }
}

void UseBoosterUI::OnWatched() {
    (void)BoosterFlow::Use(boosterType, BoosterFlow::Way::WatchedAd, 0, [this] { UseBooster(); });
}

void UseBoosterUI::UseBooster() {
    // Only an open popup pays and acts: a tap during the fade-out neither takes a second booster nor
    // sends a close request that nothing answers (which would arm the quit window).
    if (!Opening) return;
    BoosterController::ApplyEffect(boosterType);
    OnClose();
}

// Clears the pause set by UpdateUI and redraws the bar, whose count may just have dropped by one.
// Without a HUD only the redraw is skipped; the ads are still switched back.
void UseBoosterUI::Close() {
    UIBase::Close();
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
    if (HUD::Initialized()) {
        if (GameUI* game = HUD::Instance()->Game.Get()) {
            if (BoosterController* bar = game->boosterController.Get()) bar->UpdateUI();
        }
    }
    Nimbo::Seam<GameAds>::Get().HideAllMRec();
    Nimbo::Seam<GameAds>::Get().ShowCollapsibleBanner();
}

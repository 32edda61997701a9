/*
 * Reveals granted rewards one after another and, on closing, sends coins flying to a counter.
 * SetData stores the rewards and makes enough rows, UpdateUI starts the timed Reveal routine, and
 * Close ends it. SetData therefore has to come before UpdateUI. Rows are kept and reused between
 * openings.
 */
#include "modes/merge/home/RewardPopup.h"

#include <algorithm>

#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/HUD.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/qv/PoolExtensions.h"
#include "meta/claims/NotificationUI.h"
#include "meta/claims/RewardItemView.h"
#include "meta/common/MetaViews.h"
#include "meta/shop/CurrencyInfo.h"
#include "meta/shop/ShopPanel.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

namespace {

constexpr float kBeforeTitleSeconds = 0.3f;
constexpr float kTitleFadeSeconds = 0.2f;
constexpr float kAfterTitleSeconds = 0.5f;
constexpr float kRowSeconds = 0.2f;
constexpr float kBeforeCloseSeconds = 1.0f;
constexpr float kRowSpacing = 30.0f;

// Reveal turns this on at its start and off at its end; Close turns it off when the reveal is cut
// short.
void Block(bool status) {
    if (HUD* hud = HUD::TryInstance()) hud->Ignore(status);
}

}  // namespace

engine::Ref<RewardPopup> RewardPopup::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<RewardPopup> popup = o->AddComponent<RewardPopup>();
    popup->Group = o->GetComponent<engine::CanvasGroup>();
    popup->title = Find<engine::Text>(*o, "Content/Title");
    if (engine::SceneObject* g = Node(*o, "Content/Glow")) popup->glow = engine::Ref<engine::SceneObject>(g);
    if (engine::SceneObject* c = Node(*o, "Content/Container")) popup->container = engine::Ref<engine::SceneObject>(c);
    popup->btnClose = Find<ButtonBase>(*o, "Content/BtnClose");
    // If the row layout cannot be loaded, the template stays empty, EnsureRows adds nothing and
    // the popup opens without rows.
    if (engine::Ref<Nimbo::UI::UiLayout> row = Nimbo::UI::UiLayout::Load(kRowLayout)) {
        engine::Ref<engine::SceneObject> shape = engine::SceneObject::CreateTemplate("Reward Row");
        Nimbo::UI::LayoutBuilder::BuildInto(*row, *shape);
        popup->rowTemplate = Meta::Views::AttachRewardCell(*shape);
    }
    popup->AddEvent();
    return popup;
}

void RewardPopup::AddEvent() {
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
}

// Only ever grows the list: with 2 rows and a count of 5 it spawns 3, and a later count of 1 keeps
// all 5. Reveal hides the surplus.
void RewardPopup::EnsureRows(size_t count) {
    if (rowTemplate == nullptr || container == nullptr) return;
    while (items.size() < count) {
        engine::Ref<RewardItemView> row = Qv::PoolExtensions::Spawn(rowTemplate, container);
        // Stops on a failed spawn; otherwise the loop would never reach its count.
        if (row == nullptr) return;
        items.push_back(row);
    }
}

void RewardPopup::SetData(const std::vector<ItemClaim>& rewards, int multiplier) {
    multi = multiplier;
    model = rewards;
    EnsureRows(model.size());
}

void RewardPopup::SetData(const ItemClaim& reward, int multiplier) {
    multi = multiplier;
    EnsureRows(1);
    model = {reward};
}

void RewardPopup::UpdateUI() {
    // Ends a reveal still under way, so two routines never drive the same rows.
    StopRoutines("RewardReveal");
    revealing_ = StartRoutine(Reveal(), "RewardReveal");
}

engine::Routine RewardPopup::Reveal() {
    Block(true);
    Meta::Views::SetAlpha(title.Get(), 0.0f);
    Show(glow, false);
    Show(btnClose, false);
    for (const engine::Ref<RewardItemView>& row : items) Show(row, false);
    // The shown rows sit side by side, centred.
    const size_t shown = std::min(model.size(), items.size());
    for (size_t i = 0; i < shown; ++i) {
        engine::RectTransform* rect = items[i].IsAlive() ? items[i]->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        const float width = rect->SizeDelta().x;
        // Three rows 200 wide make 3 * 200 + 2 * 30 = 660, which puts their centres at -230, 0 and
        // 230. With nothing to show the loop is not entered, so `shown - 1` cannot wrap.
        const float total = static_cast<float>(shown) * width + static_cast<float>(shown - 1) * kRowSpacing;
        rect->SetAnchoredPosition({-total * 0.5f + width * 0.5f + static_cast<float>(i) * (width + kRowSpacing), 0.0f});
    }
    co_await engine::WaitSeconds{kBeforeTitleSeconds};
    // Not awaited: the 0.2 second fade plays inside the 0.5 second wait that follows.
    if (engine::Text* t = title.Get()) (void)Meta::Views::FadeAlpha(*t, 1.0f, kTitleFadeSeconds);
    co_await engine::WaitSeconds{kAfterTitleSeconds};
    Show(glow, true);
    for (size_t i = 0; i < shown; ++i) {
        if (RewardItemView* row = items[i].Get()) {
            row->UpdateUI(model[i], multi);
            row->PlayEffect();
        }
        // Each reward adds 0.2 seconds; with three, the close button appears after 0.3 + 0.5 + 0.6
        // + 1.0 = 2.4 seconds.
        co_await engine::WaitSeconds{kRowSeconds};
    }
    co_await engine::WaitSeconds{kBeforeCloseSeconds};
    Show(btnClose, true);
    Block(false);
}

void RewardPopup::Close() {
    UIBase::Close();
    // A stopped routine never reaches its own Block(false), so the HUD would stay blocked without
    // this one.
    if (revealing_.IsRunning()) {
        StopRoutines("RewardReveal");
        Block(false);
    }
    const bool coins = std::any_of(model.begin(), model.end(), [](const ItemClaim& r) { return r.Type == RewardType::Coin; });
    if (!coins) return;
    NotificationUI* notice = NotificationUI::TryInstance();
    if (notice == nullptr) return;
    engine::Ref<engine::SceneObject> target;
    // An open shop takes the coins, otherwise the home panel does. An open shop without a counter
    // leaves the target empty, with no fallback to home.
    if (const ShopPanel* shop = ShopPanel::Live(); shop != nullptr && shop->Opening) {
        if (const CurrencyInfo* counter = shop->currency.Get()) target = counter->CoinTarget();
    } else if (const HUD* hud = HUD::TryInstance()) {
        if (const HomePanel* home = hud->Home.Get())
            if (const CurrencyInfo* counter = home->currencyInfo.Get()) target = counter->CoinTarget();
    }
    notice->MoveCash(target);
}

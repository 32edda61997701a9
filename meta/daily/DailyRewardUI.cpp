/*
 * Turns the shared DailyRewardData model into widgets and sends button presses back to it. Build
 * instantiates the layout, collects its nodes into one view per day and connects the buttons;
 * UpdateUI then redraws everything from the model and the saved day index, keeping no progress of
 * its own. Both claim buttons end in Claim, which differs between them only by the multiplier. The
 * resting positions of reward slots and claim buttons are read once in Build, because UpdateUI
 * later moves those same nodes.
 */
#include "meta/daily/DailyRewardUI.h"

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/claims/RewardConfigData.h"
#include "meta/common/GameAds.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/common/RewardedAdButton.h"
#include "ui/panel/ButtonBase.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

// Each day node is searched for Rewards/Reward0 and Rewards/Reward1, so a higher count needs
// matching nodes in the layout.
constexpr int kRewardSlots = 2;

engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
    return object != nullptr ? engine::Ref<engine::SceneObject>(object) : engine::Ref<engine::SceneObject>();
}

}  // namespace

// The saved index is the next day to claim, so its meaning depends on claimable. With index 2 and
// claimable, views 0 and 1 carry the claimed mark, view 2 is highlighted and the rest are locked.
// Right after that claim the index is 3 and claimable is false: views 0 to 2 are marked, and view
// 3 is locked until it may be claimed.
void DailyRewardItemView::UpdateUI(const DailyRewardDayInfo& info, bool claimable) {
    const int c = PrefData::DailyCurrentDay();
    Show(frameSelected, index == c && claimable);
    Show(getIt, index == c && claimable);
    Show(ovelay, index < c);
    Show(lockGroup, index > c || (index == c && !claimable));
    const bool single = info.rewards.size() == 1;
    for (size_t k = 0; k < icon.size(); ++k) {
        engine::Image* image = icon[k].Get();
        const bool used = k < info.rewards.size();
        if (image != nullptr) {
            // The icon's parent is the slot node, so switching it off hides the icon and the
            // amount together.
            if (engine::Transform* slot = image->Owner().GetTransform().Parent()) {
                slot->Owner().SetActive(used);
                // A lone reward sits in the middle of the day.
                if (auto* rect = slot->Owner().GetComponent<engine::RectTransform>(); rect != nullptr && k < slotX.size())
                    rect->SetAnchoredPosition({single ? 0.0f : slotX[k], rect->AnchoredPosition().y});
            }
            if (used) image->SetSprite(RewardConfigData::GetRewardIcon(info.rewards[k].Type));
        }
        if (k < txtAmount.size())
            if (engine::Text* amount = txtAmount[k].Get(); amount != nullptr && used)
                amount->SetText(Meta::Views::AmountText(info.rewards[k].Amount));
    }
}

// The references must be redirected to the copy's own nodes, or updating a cloned day would change
// the original's widgets. The index and slot positions are plain values and need no mapping.
void DailyRewardItemView::OnCloned(const engine::CloneMap& map) {
    frameSelected = map.Map(frameSelected);
    ovelay = map.Map(ovelay);
    getIt = map.Map(getIt);
    lockGroup = map.Map(lockGroup);
    for (engine::Ref<engine::Image>& i : icon) i = map.Map(i);
    for (engine::Ref<engine::Text>& t : txtAmount) t = map.Map(t);
}

// Returns an empty reference when the layout cannot be built.
engine::Ref<DailyRewardUI> DailyRewardUI::Build(engine::RectTransform& parent, engine::Ref<DailyRewardData> data) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    const runtime::Json* values = Meta::Views::LayoutValues(kLayout, "Content");
    engine::Ref<RewardedAdButton> x2;
    if (engine::SceneObject* node = Node(*o, "Content/BtnClaimX2"))
        x2 = RewardedAdButton::Replace(*node, AdTag{Meta::Views::Text(values, "where", "daily_reward"),
                                                    Meta::Views::Text(values, "reason", "claim_x2")});
    engine::Ref<DailyRewardUI> panel = o->AddComponent<DailyRewardUI>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->model = std::move(data);
    // Views are numbered from 0 and nodes from 1, so Day1 gets index 0. The first missing number
    // ends the search: with Day1, Day2 and Day4 present, only two views are made.
    for (int i = 0;; ++i) {
        engine::SceneObject* day = Node(*o, "Content/Days/Day" + std::to_string(i + 1));
        if (day == nullptr) break;
        engine::Ref<DailyRewardItemView> view = day->AddComponent<DailyRewardItemView>();
        view->index = i;
        view->frameSelected = RefOf(Node(*day, "Frame"));
        view->ovelay = RefOf(Node(*day, "Overlay"));
        view->getIt = RefOf(Node(*day, "GetIt"));
        view->lockGroup = RefOf(Node(*day, "Lock"));
        // Each pass adds one element to all three lists even when a node is missing, so position k
        // means the same slot in each of them. UpdateUI tests for the empty references.
        for (int k = 0; k < kRewardSlots; ++k) {
            const std::string slot = "Rewards/Reward" + std::to_string(k);
            view->icon.emplace_back(Find<engine::Image>(*day, slot + "/Icon"));
            view->txtAmount.emplace_back(Find<engine::Text>(*day, slot + "/Amount"));
            const auto* rect = Find<engine::RectTransform>(*day, slot);
            view->slotX.push_back(rect != nullptr ? rect->AnchoredPosition().x : 0.0f);
        }
        panel->Items.push_back(view);
    }
    panel->btnClaim = Find<ButtonBase>(*o, "Content/BtnClaim");
    panel->btnClose = Find<ButtonBase>(*o, "Content/BtnClose");
    panel->btnClaimX2 = x2;
    // Must be read before the first UpdateUI, which may already have moved the button to the
    // middle.
    if (const auto* rect = Find<engine::RectTransform>(*o, "Content/BtnClaim")) panel->claimX = rect->AnchoredPosition().x;
    if (const auto* rect = Find<engine::RectTransform>(*o, "Content/BtnClaimX2")) panel->claimX2X = rect->AnchoredPosition().x;
    panel->effect = RefOf(Node(*o, "Content/Effect"));
    // Runs after the button references are set, since AddEvent skips empty ones and such a button
    // would stay without a handler.
    panel->AddEvent();
    return panel;
}

void DailyRewardUI::AddEvent() {
    if (ButtonBase* b = btnClaim.Get()) b->AddListener(ButtonBase::Action(this, &DailyRewardUI::ClaimReward));
    if (RewardedAdButton* b = btnClaimX2.Get()) b->AddRewardedAction(ButtonBase::Action(this, &DailyRewardUI::ClaimX2Reward));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
}

// Safe to repeat after any model change, as each widget is set for both outcomes. Without a model
// every day is hidden and claiming is disabled.
void DailyRewardUI::UpdateUI() {
    Nimbo::Seam<GameAds>::Get().ShowMRec();
    const DailyRewardData* data = model.Get();
    const bool claimable = data != nullptr && data->Claimable;
    // A view shows a day of the track; one past the track's end is not shown (it would be an empty box).
    for (size_t k = 0; k < Items.size(); ++k) {
        DailyRewardItemView* view = Items[k].Get();
        if (view == nullptr) continue;
        const bool day = data != nullptr && k < data->rewards.size();
        view->Owner().SetActive(day);
        if (day) view->UpdateUI(data->rewards[k], claimable);
    }
    Meta::Views::SetButtonEnabled(btnClaim.Get(), claimable);
    // The midpoint of the two designer positions: with claimX at -150 and claimX2X at 150, the
    // lone button sits at 0.
    if (auto* rect = btnClaim.IsAlive() ? btnClaim->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({claimable ? claimX : (claimX + claimX2X) * 0.5f, rect->AnchoredPosition().y});
    if (engine::Text* label = btnClaim.IsAlive() ? Find<engine::Text>(btnClaim->Owner(), "Label") : nullptr)
        label->SetText(claimable ? "CLAIM" : "COLLECTED");
    Show(btnClaimX2, claimable);
    Show(effect, true);
}

void DailyRewardUI::ClaimReward() {
    Claim(1);
}

void DailyRewardUI::ClaimX2Reward() {
    Claim(2);
}

void DailyRewardUI::Claim(int multi) {
    DailyRewardData* data = model.Get();
    // A second press (or an ad that ends after a claim) finds nothing to claim and shows nothing.
    if (data == nullptr || !data->Claimable) return;
    // Past the end of the track there is no entry, and the popup stays open with nothing paid.
    const DailyRewardDayInfo* today = data->CurrentEntry();
    if (today == nullptr) return;
    // A copy, so the list handed on does not depend on the model while the popup closes and the
    // claim advances the day.
    const std::vector<ItemClaim> rewards = today->rewards;
    OnClose();
    // The list goes out with unmultiplied amounts and the same multiplier that ClaimReward
    // applies, so the two must stay equal: 100 coins with multi 2 pays 200.
    Nimbo::Seam<SceneLink>::Get().OpenRewardPopup(rewards, multi);
    data->ClaimReward(multi);
}

// Undoes what UpdateUI switched on, the MRec ad and the effect, so neither outlasts the popup.
void DailyRewardUI::Close() {
    UIBase::Close();
    Nimbo::Seam<GameAds>::Get().HideAllMRec();
    Show(effect, false);
}

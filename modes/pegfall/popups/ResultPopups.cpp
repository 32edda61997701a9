/*
 * Builds the mode's popups from layouts and runs what happens on them: the goal intro, two win
 * screens, the out-of-moves screen and the pause menu. Each Build finds the controls by path and
 * wires the buttons; an Open with arguments stores them and queues the popup, and OnOpened fills
 * it in. Timed sequences run as named routines. The flag acting_ is shared by the button handlers:
 * it lets one action through per opening, and UpdateUI clears it for the next.
 */
#include "modes/pegfall/popups/ResultPopups.h"

#include <cmath>
#include <string>

#include "data/prefs/CoinBalance.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/extensions/RichTextExtension.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/items/GameItemTable.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "meta/money/MoneyDI.h"
#include "meta/money/MoneyDisplayer.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "modes/pegfall/goals/GoalManager.h"
#include "shell/flows/ReviveFlow.h"
#include "shell/flows/RewardedAd.h"
#include "shell/popups/PopupRouter.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"
#include "ui/popups/PopupOverlayAll.h"
#include "ui/progress/MultiplierClock.h"
#include "ui/progress/Progressor.h"

namespace Pegfall {
namespace {

using MoneyDisplayerSystem::MoneyDisplayer;
using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::MultiplierClockSystem::MultiplierCellSimple;
using Nimbo::UI::MultiplierClockSystem::MultiplierClock;

// The popup T on the layout at `path` under `parent`, transparent until opened; none when the layout
// does not load (it logged why).
template <class T>
engine::Ref<T> BuildFrom(std::string_view path, engine::RectTransform& parent) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(path);
    if (layout == nullptr) return {};
    const engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    const engine::Ref<T> popup = o.AddComponent<T>();
    // A group that the layout already carries is reused; one is added only when there is none.
    popup->Group = o.GetComponent<engine::CanvasGroup>();
    if (popup->Group == nullptr) popup->Group = o.AddComponent<engine::CanvasGroup>();
    // Invisible and letting touches through, so that a popup that is built but not yet open does
    // not block the screen behind it.
    popup->Group->SetAlpha(0.0f);
    popup->Group->SetBlocksRaycasts(false);
    return popup;
}

// A missing button is logged but does not fail the build: the callers test for null before adding
// a listener, and Show and ScaleIn skip it.
ButtonBase* Button(engine::SceneObject& root, std::string_view path) {
    ButtonBase* button = LayoutBuilder::Find<ButtonBase>(root, path);
    if (button == nullptr) engine::Log::Error(std::string("Pegfall popups: no button at ") + std::string(path));
    return button;
}

// Turns a plain text of the layout into a live coin counter. Without that text the result is null,
// and PlusEffect then does nothing.
MoneyDisplayer* CoinCounter(engine::SceneObject& root, std::string_view path) {
    engine::Text* text = LayoutBuilder::Find<engine::Text>(root, path);
    if (text == nullptr) return nullptr;
    const engine::Ref<MoneyDisplayer> counter = text->Owner().AddComponent<MoneyDisplayer>();
    counter->textAmount = engine::Ref<engine::Text>(text);
    counter->moneyType = DataSystem::Money::MoneyType::Coin;
    return counter.Get();
}

void PlusEffect(const engine::Ref<MoneyDisplayer>& counter, const engine::Ref<engine::Text>& from) {
    MoneyDisplayer* display = counter.Get();
    const engine::Text* text = from.Get();
    if (display != nullptr && text != nullptr) display->ShowPlusEffect(text->Owner());
}

void ScaleIn(const engine::Ref<ButtonBase>& button, float seconds) {
    ButtonBase* b = button.Get();
    if (b == nullptr) return;
    b->Owner().SetActive(true);
    // Starts from nothing and grows to full size. The tween ignores the time scale, so the button
    // still appears when the game is slowed or stopped.
    b->GetTransform().SetLocalScale(engine::Vector3::Zero());
    (void)engine::Tweens::Scale(b->GetTransform(), 1.0f, seconds).SetIgnoreTimeScale();
}

}  // namespace

// ---- shared ----

void PegfallPopup::OpenQueued() {
    if (PopupRouter* hub = router.Get()) {
        hub->Queue(*this);
    } else {
        Open();
    }
}

// The same fallback as OpenQueued: without a router the popup opens directly.
void PegfallPopup::OpenStacked() {
    if (PopupRouter* hub = router.Get()) {
        (void)hub->Stack(*this);
    } else {
        Open();
    }
}

// A popup that the router holds, queued or stacked, has to leave through the router so that its
// bookkeeping stays right. One that was opened directly is closed here, and only while it is open.
void PegfallPopup::SimpleClose() {
    PopupRouter* hub = router.Get();
    if (hub != nullptr && (hub->IsQueued(this) || hub->IsStacked(this))) {
        hub->PhysicBack(*this);
    } else if (Opening) {
        Close();
    }
}

// The gate for actions that end the popup. It refuses when the popup is not open or an action has
// already been taken, so a double tap on Next, or Home right after Next, runs one action only. The
// result tells whether the action was let through.
bool PegfallPopup::Accept(const Action& action) {
    if (acting_ || !Opening) return false;
    // Set before the call, so that an action that leads back here is refused too.
    acting_ = true;
    Invoke(action);
    return true;
}

// Releases the gate before OnOpened, so that a popup used a second time accepts buttons again.
void PegfallPopup::UpdateUI() {
    acting_ = false;
    OnOpened();
}

void PegfallPopup::Show(const engine::Ref<ButtonBase>& button, bool shown) {
    if (ButtonBase* b = button.Get()) {
        b->Owner().SetActive(shown);
        // Scale is reset as well, because ScaleIn sets a button to zero size and it could
        // otherwise stay small at the next opening.
        b->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

// ---- the goal intro ----

engine::Ref<PopupIntroGoalManager> PopupIntroGoalManager::Build(engine::RectTransform& parent) {
    const engine::Ref<PopupIntroGoalManager> popup = BuildFrom<PopupIntroGoalManager>(kLayout, parent);
    if (popup == nullptr) return {};
    popup->GoalUiContainer = LayoutBuilder::Find<engine::RectTransform>(popup->Owner(), "Content/Goals");
    // The container becomes a row once, at build time; OnOpened only fills it.
    if (engine::RectTransform* goals = popup->GoalUiContainer.Get()) GoalManager::MakeRow(*goals, kCellSpacing);
    return popup;
}

void PopupIntroGoalManager::Open(const std::vector<GoalData>& listGoalData) {
    // Kept as a copy, since a queued popup may open later, and the cells are built only then.
    ListGoalData = listGoalData;
    OpenQueued();
}

// Rebuilds the row from scratch, so that opening the popup again does not add a second set of
// cells to the first.
void PopupIntroGoalManager::OnOpened() {
    for (const engine::Ref<GoalUI>& cell : listGoalUI)
        if (GoalUI* alive = cell.Get()) engine::Destroy(&alive->Owner());
    // Cleared even if the container is missing, so that the list holds no destroyed cells.
    listGoalUI.clear();
    engine::RectTransform* container = GoalUiContainer.Get();
    if (container == nullptr) return;
    for (const GoalData& goal : ListGoalData) {
        const engine::Ref<GoalUI> cell = GoalUI::Build(goal, *container);
        // A goal whose cell cannot be built is left out, and the others are still shown.
        if (cell == nullptr) continue;
        cell->GetTransform().SetLocalScale({kCellScale, kCellScale, 1.0f});
        listGoalUI.push_back(cell);
    }
}

// ---- the win ----

engine::Ref<PopupWinCampaignModeManager> PopupWinCampaignModeManager::Build(engine::RectTransform& parent) {
    const engine::Ref<PopupWinCampaignModeManager> popup = BuildFrom<PopupWinCampaignModeManager>(kLayout, parent);
    if (popup == nullptr) return {};
    engine::SceneObject& o = popup->Owner();
    popup->coinDisplayer = engine::Ref<MoneyDisplayer>(CoinCounter(o, "Content/Coins/Amount"));
    popup->textCoinReward = LayoutBuilder::Find<engine::Text>(o, "Content/Reward/Amount");
    popup->buttonMultiReward = Button(o, "Content/BtnMultiReward");
    popup->textCoinRewardAddition = LayoutBuilder::Find<engine::Text>(o, "Content/BtnMultiReward/Label");
    popup->buttonNoMultiReward = Button(o, "Content/BtnNoThanks");
    popup->buttonHome = Button(o, "Content/BtnHome");
    // The multiplier row is optional. Without it rewardMultiplier stays empty, and
    // CalculateAdditionReward counts with a multiplier of 1, which means no extra coins.
    if (engine::RectTransform* clock = LayoutBuilder::Find<engine::RectTransform>(o, "Content/Multiplier")) {
        // Hidden until OpenTimeline shows it. With autoRunWhenActive off, showing the row does not
        // start the needle; that takes the explicit Run.
        clock->Owner().SetActive(false);
        const engine::Ref<Nimbo::UI::ProgressSystem::Progressor> progress =
            clock->Owner().AddComponent<Nimbo::UI::ProgressSystem::Progressor>();
        const engine::Ref<MultiplierClock> needleClock = clock->Owner().AddComponent<MultiplierClock>();
        needleClock->progressor = progress;
        needleClock->autoRunWhenActive = false;
        popup->needle = LayoutBuilder::Find<engine::RectTransform>(o, "Content/Multiplier/Needle");
        const runtime::Json* cells = Nimbo::UI::UiLayout::Load(kLayout)->Values("Content/Multiplier");
        for (int index = 0; index < clock->GetTransform().ChildCount(); ++index) {
            engine::Transform* child = clock->GetTransform().Child(index);
            // A starts-with test: only children whose name begins with Cell become multiplier
            // cells, so the needle in the same row is passed over.
            if (child->Owner().Name().rfind("Cell", 0) != 0) continue;
            const engine::Ref<MultiplierCellSimple> cell = child->Owner().AddComponent<MultiplierCellSimple>();
            if (engine::Transform* selected = child->Find("Selected")) cell->selectedUI = engine::Ref<engine::SceneObject>(&selected->Owner());
            // The cell's numbers are looked up in the layout under the child's own name. A row
            // [0.2, 0.4, 3] gives fromProgress 0.2, toProgress 0.4 and multiplierValue 3; an entry
            // that is not a number falls back to 0, 0 or 1. A cell without a proper row keeps its
            // defaults and still joins the clock.
            const runtime::Json* row = cells != nullptr ? cells->Find(child->Owner().Name()) : nullptr;
            if (row != nullptr && row->IsArray() && row->Size() == 3) {
                cell->fromProgress = row->Items()[0].TryFloat().value_or(0.0f);
                cell->toProgress = row->Items()[1].TryFloat().value_or(0.0f);
                cell->multiplierValue = row->Items()[2].TryFloat().value_or(1.0f);
            }
            needleClock->listCell.push_back(cell);
        }
        popup->rewardMultiplier = needleClock;
    }
    // The listeners hold a Ref and look the popup up at each click, so a click that comes after
    // the popup is gone does nothing.
    if (ButtonBase* b = popup->buttonHome.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (PopupWinCampaignModeManager* self = p.Get()) (void)self->Accept(self->backToHome);
    }));
    if (ButtonBase* b = popup->buttonNoMultiReward.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (PopupWinCampaignModeManager* self = p.Get()) (void)self->Accept(self->nextLevel);
    }));
    if (ButtonBase* b = popup->buttonMultiReward.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (PopupWinCampaignModeManager* self = p.Get()) self->MultiReward_OnClick();
    }));
    return popup;
}

void PopupWinCampaignModeManager::Open(int coinReward) {
    // Stored before queueing, because OpenTimeline reads it once the popup really opens.
    originalCoinReward = coinReward;
    OpenQueued();
}

void PopupWinCampaignModeManager::ButtonReplay_OnClick() {
    (void)Accept(replayLevel);
}

// The coins due on top of the base reward, which OpenTimeline has already paid: (multiplier - 1)
// times the reward, rounded up. Multiplier 2.5 on 25 coins gives 37.5, so 38. The small amount
// taken off keeps rounding noise just above a whole number from adding a coin, and a true whole
// survives it: 3 on 50 gives 99.999999, rounded up to 100. A multiplier of 1 or less gives 0.
int PopupWinCampaignModeManager::CalculateAdditionReward() const {
    const MultiplierClock* clock = rewardMultiplier.Get();
    const float multiplier = clock != nullptr ? clock->GetCurrentMultiValue() : 1.0f;
    const double extra = std::ceil(static_cast<double>(multiplier - 1.0f) * static_cast<double>(originalCoinReward) - 1e-6);
    return extra > 0.0 ? static_cast<int>(extra) : 0;
}

void PopupWinCampaignModeManager::OnOpened() {
    // An earlier run is stopped first, as two timelines side by side would each pay the reward.
    StopRoutines("Win");
    (void)StartRoutine(OpenTimeline(), "Win");
}

void PopupWinCampaignModeManager::OnUpdate() {
    const MultiplierClock* clock = rewardMultiplier.Get();
    // Only while the clock runs: once it stops, the label and the needle keep their last state,
    // which is what the player chose.
    if (clock != nullptr && clock->IsRunning) {
        if (engine::Text* text = textCoinRewardAddition.Get()) text->SetText("▶ Get +" + std::to_string(CalculateAdditionReward()));
        if (engine::RectTransform* arrow = needle.Get()) {
            const engine::RectTransform* row = arrow->ParentRect();
            const float width = row != nullptr ? row->Width() : 0.0f;
            const float progress = clock->progressor != nullptr ? clock->progressor->Progress() : 0.0f;
            // Progress 0 to 1 is spread over the row's width around the anchor: in a row 400 wide,
            // 0.25 puts the needle at -100, 0.5 at 0 and 1 at 200.
            arrow->SetAnchoredPosition({(progress - 0.5f) * width, arrow->AnchoredPosition().y});
        }
    }
}

// Counts the reward up, pays it, then starts the multiplier and brings in the buttons one step at
// a time. No button is shown before the payment, so a click cannot cut the sequence short and lose
// the base reward.
engine::Routine PopupWinCampaignModeManager::OpenTimeline() {
    if (MultiplierClock* clock = rewardMultiplier.Get()) {
        clock->StopRun();
        clock->Owner().SetActive(false);
    }
    Show(buttonMultiReward, false);
    Show(buttonNoMultiReward, false);
    Show(buttonHome, false);
    if (engine::Text* text = textCoinReward.Get()) {
        const engine::Tween count = RichTextExtension::DoTextNumber(*text, 0, originalCoinReward, kCountSeconds).SetEase(engine::Ease::Linear);
        // The payment below waits for the count to finish, so the balance rises after the number
        // has reached its full value.
        co_await count.WaitForCompletion();
    }
    (void)DataSystem::Money::MoneyDI::Coin().Plus(originalCoinReward, "win_campaign_mode", "win_reward");
    PlusEffect(coinDisplayer, textCoinReward);
    co_await engine::WaitRealSeconds{kClockDelaySeconds};
    if (MultiplierClock* clock = rewardMultiplier.Get()) {
        clock->Owner().SetActive(true);
        clock->Run();
    }
    Show(buttonMultiReward, true);
    // The bonus button stands alone for a moment before the two ways to leave without it appear.
    co_await engine::WaitRealSeconds{kButtonsDelaySeconds};
    Show(buttonNoMultiReward, true);
    Show(buttonHome, true);
}

// Takes the gate by hand instead of through Accept, because nextLevel may run only after the ad
// and the payment, at the end of the timeline.
void PopupWinCampaignModeManager::MultiReward_OnClick() {
    if (acting_ || !Opening) return;
    acting_ = true;
    // The opening routine may still be waiting to show the last two buttons, and they must not
    // appear during the ad.
    StopRoutines("Win");
    (void)StartRoutine(MultiRewardTimeline(), "Multi Reward");
}

// Stops the needle, waits for the ad's answer, then either pays the extra and goes on to the next
// level or puts the popup back as it was.
engine::Routine PopupWinCampaignModeManager::MultiRewardTimeline() {
    // Stopped before the ad, so that the multiplier read afterwards is the one the needle stood on
    // at the click.
    if (MultiplierClock* clock = rewardMultiplier.Get()) clock->StopRun();
    // Empty means no answer yet, which is not the same as an answer of false. It is shared because
    // the ad's callback may come after this routine has been stopped.
    auto finished = std::make_shared<std::optional<bool>>();
    ShellFlows::WatchRewarded(AdTag{"popup_win_campaign_mode", "multi_reward"},
                              [finished](bool watched) { *finished = watched; });
    // (A named wait: a closure in the co_await operand is not kept alive reliably by g++ 12.)
    engine::WaitUntil answered([finished] { return finished->has_value(); });
    co_await answered;
    if (!**finished) {
        // Nothing paid: the needle swings again and every button works.
        if (MultiplierClock* clock = rewardMultiplier.Get()) clock->Run();
        // Shown here because the click stopped the opening routine, possibly before it got to
        // these two.
        Show(buttonNoMultiReward, true);
        Show(buttonHome, true);
        acting_ = false;
        co_return;
    }
    const int extra = CalculateAdditionReward();
    (void)DataSystem::Money::MoneyDI::Coin().Plus(extra);
    PlusEffect(coinDisplayer, textCoinRewardAddition);
    ::UI::PopupOverlayAll::Show();
    co_await engine::WaitRealSeconds{kMultiRewardSeconds};
    ::UI::PopupOverlayAll::Hide();
    // Called directly: acting_ is still set from the click, so Accept would refuse.
    Invoke(nextLevel);
}

// ---- the win inside the league ----

engine::Ref<PopupWinCampaignModeWithTrophyLeagueManager> PopupWinCampaignModeWithTrophyLeagueManager::Build(
    engine::RectTransform& parent) {
    const engine::Ref<PopupWinCampaignModeWithTrophyLeagueManager> popup =
        BuildFrom<PopupWinCampaignModeWithTrophyLeagueManager>(kLayout, parent);
    if (popup == nullptr) return {};
    engine::SceneObject& o = popup->Owner();
    popup->coinDisplayer = engine::Ref<MoneyDisplayer>(CoinCounter(o, "Content/Coins/Amount"));
    popup->buttonClaim = Button(o, "Content/BtnClaim");
    popup->buttonHome = Button(o, "Content/BtnHome");
    popup->buttonNextLevel = Button(o, "Content/BtnNextLevel");
    popup->textCoinRewardAmount = LayoutBuilder::Find<engine::Text>(o, "Content/Rewards/Coin/Amount");
    popup->textTrophyRewardAmount = LayoutBuilder::Find<engine::Text>(o, "Content/Rewards/Trophy/Amount");
    // The icon comes from the item table, by the same item id that ClaimTimeline adds to the
    // inventory.
    if (engine::Image* icon = LayoutBuilder::Find<engine::Image>(o, "Content/Rewards/Trophy/Icon"))
        icon->SetSprite(GameItemSystem::GameItemTable::GetIcon(TrophyLeagueSystem::TrophyLeagueDI::trophy_item_id));
    if (engine::Transform* list = o.GetTransform().Find("Content/List"))
        popup->trophyLeagueLeaderboard = TrophyLeagueSystem::Screens::BuildLeaderboard(
            list->Owner(), "Popup Win Campaign Mode With Trophy League",
            Nimbo::UI::UiLayout::Load(kLayout)->Values("Content/List"));
    // Claiming takes the gate and hides its own button, so the rewards can be claimed only once
    // per opening. The gate stays closed through the whole timeline, which ends by calling
    // backToHome itself.
    if (ButtonBase* b = popup->buttonClaim.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        PopupWinCampaignModeWithTrophyLeagueManager* self = p.Get();
        if (self == nullptr || self->acting_ || !self->Opening) return;
        self->acting_ = true;
        Show(self->buttonClaim, false);
        (void)self->StartRoutine(self->ClaimTimeline(), "Claim");
    }));
    if (ButtonBase* b = popup->buttonHome.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->backToHome);
    }));
    if (ButtonBase* b = popup->buttonNextLevel.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->nextLevel);
    }));
    return popup;
}

void PopupWinCampaignModeWithTrophyLeagueManager::Open(int coinReward, int trophyReward) {
    // Both amounts wait here until the popup opens; the labels and the claim read the same two
    // values.
    coinAmount = coinReward;
    trophyAmount = trophyReward;
    OpenQueued();
}

// Fills the leaderboard ahead of time. OnOpened refreshes it again, so skipping this call costs no
// data.
void PopupWinCampaignModeWithTrophyLeagueManager::Preload() {
    if (auto* list = trophyLeagueLeaderboard.Get()) list->UpdateUI();
    engine::Log::Info("Preload Trophy League Leaderboard");
}

void PopupWinCampaignModeWithTrophyLeagueManager::OnOpened() {
    if (engine::Text* text = textCoinRewardAmount.Get()) text->SetText(std::to_string(coinAmount));
    if (engine::Text* text = textTrophyRewardAmount.Get()) text->SetText(std::to_string(trophyAmount));
    if (auto* list = trophyLeagueLeaderboard.Get()) {
        list->UpdateUI();
        // Dragging is locked so that the player's row stays in view while it climbs; ClaimTimeline
        // unlocks it at the end.
        list->SetActiveScrollDrag(false);
        list->ScrollToPlayer();
    }
    Show(buttonHome, false);
    Show(buttonNextLevel, false);
    Show(buttonClaim, true);
}

// Grants both rewards first and animates afterwards, so what is paid does not depend on the
// leaderboard being there or holding a row for the player.
engine::Routine PopupWinCampaignModeWithTrophyLeagueManager::ClaimTimeline() {
    ::UI::PopupOverlayAll::Show();
    (void)DataSystem::Money::MoneyDI::Coin().Plus(coinAmount);
    (void)GameItemSystem::InventoryDI::Add(TrophyLeagueSystem::TrophyLeagueDI::trophy_item_id, static_cast<std::int64_t>(trophyAmount));
    PlusEffect(coinDisplayer, textCoinRewardAmount);
    if (auto* list = trophyLeagueLeaderboard.Get()) {
        if (TrophyLeagueSystem::LeaderboardCellUI* player = list->GetCellUiPlayer()) {
            // Only the row's own figure is raised here, to match the trophies just added to the
            // inventory: a row at 120 with a reward of 5 shows 125 and is then moved to its new
            // place.
            player->progressData.trophy += trophyAmount;
            player->SetTextTrophyAmount(player->progressData.trophy);
            co_await engine::WaitRealSeconds{1.0f};
            list->DoReOrderCellUIPlayer();
            engine::WaitUntil reordered([ref = trophyLeagueLeaderboard] {
                const auto* alive = ref.Get();
                // A leaderboard that has gone counts as finished, or the wait would never end.
                return alive == nullptr || !alive->IsReOrderingCellUiPlay();
            });
            co_await reordered;
        }
        // Looked up again, since the list may have gone during the waits.
        if (auto* alive = trophyLeagueLeaderboard.Get()) alive->SetActiveScrollDrag(true);
    }
    ::UI::PopupOverlayAll::Hide();
    co_await engine::WaitRealSeconds{kHomeDelaySeconds};
    Invoke(backToHome);
}

// ---- out of moves ----

namespace UI {

engine::Ref<PopupLoseByOutOfMoves> PopupLoseByOutOfMoves::Build(engine::RectTransform& parent) {
    const engine::Ref<PopupLoseByOutOfMoves> popup = BuildFrom<PopupLoseByOutOfMoves>(kLayout, parent);
    if (popup == nullptr) return {};
    engine::SceneObject& o = popup->Owner();
    popup->buttonHome = Button(o, "Content/BtnHome");
    popup->buttonReplay = Button(o, "Content/BtnReplay");
    popup->buttonSkipLevel = Button(o, "Content/BtnSkip");
    popup->buttonReviveByCoin = Button(o, "Content/BtnReviveByCoin");
    popup->buttonReviveByAds = Button(o, "Content/BtnReviveByAds");
    popup->buttonNoRevive = Button(o, "Content/BtnNoRevive");
    popup->textTitle = LayoutBuilder::Find<engine::Text>(o, "Content/Header/Title");
    popup->textRevivePriceCoin = LayoutBuilder::Find<engine::Text>(o, "Content/BtnReviveByCoin/Label");
    // The label is written from the same constant that ReviveByCoin checks and charges, so the
    // price shown and the price paid agree.
    if (engine::Text* price = popup->textRevivePriceCoin.Get()) price->SetText("Revive  ● " + std::to_string(REVIVE_PRICE_COIN));
    if (ButtonBase* b = popup->buttonHome.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->backToHome);
    }));
    if (ButtonBase* b = popup->buttonReplay.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->replayLevel);
    }));
    // Skip and the revive buttons have handlers of their own instead of a plain Accept, because an
    // ad, a price or the popup's phase decides whether their action may run.
    if (ButtonBase* b = popup->buttonSkipLevel.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) self->SkipLevel();
    }));
    if (ButtonBase* b = popup->buttonReviveByCoin.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) self->ReviveByCoin();
    }));
    if (ButtonBase* b = popup->buttonReviveByAds.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) self->ReviveByAds();
    }));
    if (ButtonBase* b = popup->buttonNoRevive.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) self->NoRevive();
    }));
    return popup;
}

void PopupLoseByOutOfMoves::Open(bool allowSkip) {
    allowSkipLevel = allowSkip;
    OpenQueued();
}

// Puts the popup back in its first phase, where reviving is offered. Both flags are cleared here
// because a previous opening may have left them set.
void PopupLoseByOutOfMoves::OnOpened() {
    secondPhase_ = false;
    adOnItsWay_ = false;
    StopRoutines("Lose");
    (void)StartRoutine(OpenTimeline(), "Lose");
}

// Offers the two ways to revive at once and the way to decline only after a delay. Home, replay
// and skip stay hidden until the player declines.
engine::Routine PopupLoseByOutOfMoves::OpenTimeline() {
    if (engine::Text* title = textTitle.Get()) title->SetText("Out of moves!");
    Show(buttonHome, false);
    Show(buttonReplay, false);
    Show(buttonSkipLevel, false);
    Show(buttonReviveByCoin, true);
    Show(buttonReviveByAds, true);
    Show(buttonNoRevive, false);
    co_await engine::WaitRealSeconds{kNoReviveDelaySeconds};
    // The check keeps the decline button from coming back once the second phase has begun.
    if (!secondPhase_) Show(buttonNoRevive, true);
}

// Moves from the revive offer to the failed screen: the revive buttons go, and home, replay and
// skip grow in. This holds until the next opening, since secondPhase_ makes both revive handlers
// refuse.
void PopupLoseByOutOfMoves::NoRevive() {
    if (acting_ || secondPhase_ || !Opening) return;
    secondPhase_ = true;
    StopRoutines("Lose");
    if (engine::Text* title = textTitle.Get()) title->SetText("Level failed");
    Show(buttonReviveByCoin, false);
    Show(buttonReviveByAds, false);
    Show(buttonNoRevive, false);
    ScaleIn(buttonHome, kScaleInSeconds);
    ScaleIn(buttonReplay, kScaleInSeconds);
    ScaleIn(buttonSkipLevel, kScaleInSeconds);
}

// Pays for a revive with coins. The gate is closed only once the payment starts, so a refusal by
// canRevive or a short balance leaves every button working.
void PopupLoseByOutOfMoves::ReviveByCoin() {
    if (acting_ || secondPhase_ || adOnItsWay_ || !Opening) return;
    // An unset canRevive counts as permission. It is asked before the balance, so no coins are
    // offered for a revive that could not happen.
    if (canRevive && !canRevive()) return;
    if (CoinBalance::Balance() < REVIVE_PRICE_COIN) {
        (void)Shared::PopupMoreCoinEmbedManager::SimpleStaticOpen();
        return;
    }
    // Closed before paying, so that a second tap cannot pay twice, and opened again below when the
    // result is anything but Revived.
    acting_ = true;
    // The callback holds its own copy of the action, so it does not depend on the popup still
    // being there.
    const Action pay = revive;
    if (ReviveFlow::Revive(ReviveFlow::Way::Coins, REVIVE_PRICE_COIN, [pay] { Invoke(pay); }) != ReviveFlow::Result::Revived)
        acting_ = false;
}

// Starts the revive ad. Until the flow reports its result, adOnItsWay_ refuses a second ad, a coin
// revive and a level skip, while acting_ stays open because nothing has been decided yet.
void PopupLoseByOutOfMoves::ReviveByAds() {
    if (acting_ || secondPhase_ || adOnItsWay_ || !Opening) return;
    adOnItsWay_ = true;
    const engine::Ref<PopupLoseByOutOfMoves> self(this);
    ReviveFlow::WatchAdAndRevive(
        AdTag{"popup_lose_by_out_of_move", "revive_from_out_of_move"},
        [self] {
            PopupLoseByOutOfMoves* popup = self.Get();
            // Asked again after the ad: while it ran, the popup may have gone, another action may
            // have been taken, or reviving may no longer be allowed.
            if (popup == nullptr || popup->acting_ || (popup->canRevive && !popup->canRevive())) return;
            popup->acting_ = true;
            Invoke(popup->revive);
        },
        [self](ReviveFlow::Result) {
            // Runs for any result, so a failed or abandoned ad leaves the revive buttons usable.
            if (PopupLoseByOutOfMoves* popup = self.Get()) popup->adOnItsWay_ = false;
        });
}

// Skips the level in return for an ad, in the second phase only. An ad that is not finished
// changes nothing, and the player may try again or pick another button.
void PopupLoseByOutOfMoves::SkipLevel() {
    if (acting_ || !secondPhase_ || adOnItsWay_ || !Opening) return;
    adOnItsWay_ = true;
    const engine::Ref<PopupLoseByOutOfMoves> self(this);
    ShellFlows::WatchRewarded(AdTag{"popup_lose_by_out_of_move", "skip_level"}, [self](bool finished) {
        PopupLoseByOutOfMoves* popup = self.Get();
        if (popup == nullptr) return;
        popup->adOnItsWay_ = false;
        // Goes through Accept, so the skip is dropped if the popup has closed or another action
        // came first.
        if (finished) (void)popup->Accept(popup->skipLevel);
    });
}

}  // namespace UI

// ---- pause ----

engine::Ref<PopupPauseManager> PopupPauseManager::Build(engine::RectTransform& parent) {
    const engine::Ref<PopupPauseManager> popup = BuildFrom<PopupPauseManager>(kLayout, parent);
    if (popup == nullptr) return {};
    engine::SceneObject& o = popup->Owner();
    popup->buttonHome = Button(o, "Content/BtnHome");
    popup->buttonResume = Button(o, "Content/BtnResume");
    popup->buttonReplay = Button(o, "Content/BtnReplay");
    // The three choices all go through Accept, so the first click decides and later ones are
    // ignored until the popup is opened again.
    if (ButtonBase* b = popup->buttonHome.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->onClickHome);
    }));
    if (ButtonBase* b = popup->buttonResume.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->onClickResume);
    }));
    if (ButtonBase* b = popup->buttonReplay.Get()) b->AddListener(ButtonBase::Action([p = popup] {
        if (auto* self = p.Get()) (void)self->Accept(self->onClickReplay);
    }));
    return popup;
}

}  // namespace Pegfall

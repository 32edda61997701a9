/*
 * Shows the reward for the player's final rank in an ended league, lets the player claim it, and
 * then hands over to the rank-group window. Configure stores the layout's nodes in the controller,
 * and OnCloned redirects those references in a copy. Opening stores the group and rank, fills the
 * reward row from TrophyLeagueRewardTable and starts OpenTimeline, which hides the claim button
 * until the entrance has played. ClaimReward passes the same stored pair to TrophyLeagueDI, so the
 * items shown and the items paid are looked up by the same key.
 */
#include "meta/league/PopupTrophyLeagueClaimRewardManager.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemViews.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/PopupAllRankGroupManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueTables.h"
#include "runtime/CompositeFormat.h"
#include "runtime/Json.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTemplates.h"

namespace TrophyLeagueSystem {

namespace {

constexpr std::string_view kScreen = "Popup Trophy League Claim Reward";
constexpr float kPanelSeconds = 0.35f;
constexpr float kItemsSeconds = 0.5f;
// The squash and the return take 0.2 + 0.3 = 0.5 s, equal to kItemsSeconds, so the scaling ends
// together with the move. OpenTimeline waits for the move alone; a longer sum would let the claim
// button appear while the items are still changing shape.
constexpr float kSquashSeconds = 0.2f;
constexpr float kUnsquashSeconds = 0.3f;
const engine::Vector3 kSquash{0.8f, 1.2f, 1.0f};

// The paths must match the node names in the layout. The code that uses these references later
// tests them for null, so an absent node costs its own part of the popup and not the whole window.
void Configure(engine::SceneObject& root) {
    engine::Ref<PopupTrophyLeagueClaimRewardManager> c = root.AddComponent<PopupTrophyLeagueClaimRewardManager>();
    c->buttonClaimReward = Screens::Find<engine::Button>(root, "Content/BtnClaim", kScreen, "button");
    c->finishedWithRankPanel = Screens::Node(root, "Content/Finished", kScreen);
    c->textFinishedWithRank = Screens::Find<engine::Text>(root, "Content/Finished/Text", kScreen, "text");
    c->rewardUiContainer = Screens::Find<engine::RectTransform>(root, "Content/Rewards", kScreen, "rectangle");
    c->finishedWithRankPanel_StartPoint = Screens::Node(root, "Content/FinishedStart", kScreen);
    c->finishedWithRankPanel_EndPoint = Screens::Node(root, "Content/FinishedEnd", kScreen);
    c->rewardUiContainer_StartPoint = Screens::Node(root, "Content/RewardsStart", kScreen);
    c->rewardUiContainer_EndPoint = Screens::Node(root, "Content/RewardsEnd", kScreen);
    if (engine::SceneObject* cell = Screens::Node(root, "Content/Templates/RewardItem", kScreen)) {
        engine::Ref<GameItemSystem::UI::GameItemUI> view = cell->AddComponent<GameItemSystem::UI::GameItemUI>();
        view->imageIcon = Screens::Find<engine::Image>(*cell, "Icon", kScreen, "image");
        view->textAmount = Screens::Find<engine::Text>(*cell, "Amount", kScreen, "text");
        // The layout may override the amount format. Without a layout, without values for the
        // cell, or with a value that is not a string, the view keeps the format it was constructed
        // with.
        if (const engine::Ref<Nimbo::UI::UiLayout> layout =
                Nimbo::UI::UiLayout::Load(PopupTrophyLeagueClaimRewardManager::kLayoutPath))
            if (const runtime::Json* values = layout->Values("Content/Templates/RewardItem"))
                if (const runtime::Json* format = values->Find("amountFormat"); format != nullptr && format->IsString())
                    view->amountFormat = format->Text();
        c->rewardUiTemplate = view;
    }
    if (engine::RectTransform* rewards = c->rewardUiContainer.Get()) Screens::AddRowLayout(rewards->Owner(), 40.0f);
}

// Registration happens as a side effect of initialising this constant; its value carries no
// information that the controller uses.
const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupTrophyLeagueClaimRewardManager::kWindowPath, std::string(PopupTrophyLeagueClaimRewardManager::kLayoutPath),
    Configure);

}  // namespace

void PopupTrophyLeagueClaimRewardManager::OnAwake() {
    (void)kTemplate;
    if (engine::Button* button = buttonClaimReward.Get())
        button->OnClick().AddListener(
            engine::ButtonClickedEvent::Listener(this, &PopupTrophyLeagueClaimRewardManager::ClaimReward));
}

// The fields still refer to the source's objects after a copy. Each one has to be mapped here, so
// a new Ref field also needs a line, or the copy would drive the source's nodes.
void PopupTrophyLeagueClaimRewardManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    buttonClaimReward = map.Map(buttonClaimReward);
    finishedWithRankPanel = map.Map(finishedWithRankPanel);
    textFinishedWithRank = map.Map(textFinishedWithRank);
    rewardUiContainer = map.Map(rewardUiContainer);
    rewardUiTemplate = map.Map(rewardUiTemplate);
    finishedWithRankPanel_StartPoint = map.Map(finishedWithRankPanel_StartPoint);
    finishedWithRankPanel_EndPoint = map.Map(finishedWithRankPanel_EndPoint);
    rewardUiContainer_StartPoint = map.Map(rewardUiContainer_StartPoint);
    rewardUiContainer_EndPoint = map.Map(rewardUiContainer_EndPoint);
}

void PopupTrophyLeagueClaimRewardManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    playerRankGroup = TrophyLeagueDI::PlayerRankGroup();
    playerRank = TrophyLeagueDI::CalculatePlayerRank();
    if (engine::Text* text = textFinishedWithRank.Get()) text->SetText(runtime::Format(kFinishedFormat, playerRank));
    // ClaimReward leaves the button non-interactive, so a window that is opened again has to
    // enable it here.
    if (engine::Button* button = buttonClaimReward.Get()) button->SetInteractable(true);

    if (engine::RectTransform* container = rewardUiContainer.Get()) {
        engine::Transform& t = container->GetTransform();
        // Cells from an earlier opening are removed first, or rewards would pile up. Counting down
        // keeps the remaining indices valid even if a child leaves the list at once, and
        // deactivating hides it even if destruction comes later.
        for (int i = t.ChildCount() - 1; i >= 0; --i) {
            engine::SceneObject& child = t.Child(i)->Owner();
            child.SetActive(false);
            engine::Destroy(&child);
        }
        const GameItemSystem::UI::GameItemUI* model = rewardUiTemplate.Get();
        // A group and rank without a reward row leave the container empty; the rest of the window
        // still opens.
        const TrophyLeagueRewardTable::RowRef row = TrophyLeagueRewardTable::GetRowByIdWithLog(playerRankGroup, playerRank);
        if (model != nullptr && row) {
            for (const std::shared_ptr<GameItemSystem::GameItemData>& item : row->ListReward()) {
                const engine::Ref<engine::SceneObject> copy =
                    engine::SceneObject::Clone(model->Owner(), engine::CloneOptions::Under(&container->Owner()));
                if (copy == nullptr) continue;
                copy->SetActive(true);
                if (GameItemSystem::UI::GameItemUI* view = copy->GetComponent<GameItemSystem::UI::GameItemUI>()) {
                    // The item has to be set before UpdateUI, which draws the view from it.
                    view->gameItemData = item;
                    view->UpdateUI();
                }
            }
        }
    }
    // Ends a timeline left from an earlier opening, so that two of them never move the same panel
    // and toggle the same button.
    StopAllRoutines();
    if (Owner().ActiveInHierarchy()) (void)StartRoutine(OpenTimeline(), "OpenTimeline");
}

// Puts everything in its starting state before the first wait, then runs the steps one after
// another. A step whose nodes are absent is skipped without a wait, and the claim button is still
// shown at the end.
engine::Routine PopupTrophyLeagueClaimRewardManager::OpenTimeline() {
    engine::SceneObject* panel = finishedWithRankPanel.Get();
    engine::RectTransform* container = rewardUiContainer.Get();
    if (panel != nullptr && finishedWithRankPanel_StartPoint != nullptr)
        panel->GetTransform().SetPosition(finishedWithRankPanel_StartPoint->GetTransform().Position());
    if (container != nullptr) {
        if (rewardUiContainer_StartPoint != nullptr)
            container->GetTransform().SetPosition(rewardUiContainer_StartPoint->GetTransform().Position());
        container->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
    if (engine::Button* button = buttonClaimReward.Get()) button->Owner().SetActive(false);

    {
        // The condition holds its own Ref and also ends the wait when the window no longer exists;
        // otherwise the routine would wait for an opening that can't come.
        const engine::Ref<Nimbo::WindowSystem::Window> w = window;
        engine::WaitUntil opened([w] {
            const Nimbo::WindowSystem::Window* x = w.Get();
            return x == nullptr || x->IsOpened();
        });
        co_await opened;
    }
    if (panel != nullptr && finishedWithRankPanel_EndPoint != nullptr) {
        const engine::Tween slide =
            engine::Tweens::Move(panel->GetTransform(), finishedWithRankPanel_EndPoint->GetTransform().Position(), kPanelSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetIgnoreTimeScale();
        co_await slide.WaitForCompletion();
    }
    if (container != nullptr && rewardUiContainer_EndPoint != nullptr) {
        engine::Transform& t = container->GetTransform();
        const engine::Tween move = engine::Tweens::Move(t, rewardUiContainer_EndPoint->GetTransform().Position(), kItemsSeconds)
                                       .SetEase(engine::Ease::InOutBack)
                                       .SetIgnoreTimeScale();
        // The scale starts from zero, set above, grows to 0.8 wide by 1.2 high and settles at 1.
        // It runs alongside the move because nothing waits between the two.
        engine::Sequence squash = engine::Tweens::NewSequence();
        squash.Append(engine::Tweens::Scale(t, kSquash, kSquashSeconds))
            .Append(engine::Tweens::Scale(t, 1.0f, kUnsquashSeconds))
            .SetIgnoreTimeScale();
        co_await move.WaitForCompletion();
    }
    if (engine::Button* button = buttonClaimReward.Get()) button->Owner().SetActive(true);
}

// Claims first and closes afterwards, using the values stored at opening. Once the claim has run,
// the saved group and trophies belong to the next league and could no longer tell which reward was
// due.
void PopupTrophyLeagueClaimRewardManager::ClaimReward() {
    if (engine::Button* button = buttonClaimReward.Get()) {
        if (!button->Interactable()) return;
        button->SetInteractable(false);
    }
    const std::optional<LeagueClaim> claim = TrophyLeagueDI::ClaimLeagueReward(playerRankGroup, playerRank);
    SimpleClose();
    // No claim means that no ended league was waiting, so there is no group change to show and the
    // window just closes. A claim without a reward row still continues to the rank groups.
    if (!claim) return;
    if (PopupAllRankGroupManager* groups =
            PopupAllRankGroupManager::StaticOpenAndChangeRankGroup(claim->oldRankGroup, claim->newRankGroup))
        groups->SimpleOpen();
}

}  // namespace TrophyLeagueSystem

/*
 * Shows the rank groups with a movable mark and, when the window opens, plays either a pulse or a
 * change of group. Configure adds the controller and the cells to the layout's nodes, and the
 * OnCloned methods point a clone's references at its own nodes. OpenAndChangeRankGroup only
 * records a change; Window_OnOpen consumes it and starts one of two routines. Both place the mark
 * a frame later and wait for the window to be open before animating it.
 */
#include "meta/league/PopupAllRankGroupManager.h"

#include <string>

#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueTables.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTemplates.h"

namespace TrophyLeagueSystem {

namespace {

constexpr std::string_view kScreen = "Popup All Rank Group";
constexpr float kMarkScale = 1.2f;
constexpr float kPulseSeconds = 0.25f;
constexpr float kChangeSeconds = 0.35f;

void Configure(engine::SceneObject& root) {
    engine::Ref<PopupAllRankGroupManager> c = root.AddComponent<PopupAllRankGroupManager>();
    c->buttonContinue = Screens::Find<engine::Button>(root, "Content/BtnContinue", kScreen, "button");
    c->descriptionPanel = Screens::Node(root, "Content/Description", kScreen);
    c->markCurrent = Screens::Node(root, "Content/Groups/Mark", kScreen);
    // Runs from the highest group down, so with six groups g goes from 5 to 0 and listCellUI
    // starts with the highest. The node's name is the enum name of the group.
    for (int32_t g = kRankGroupCount - 1; g >= 0; --g) {
        const auto group = static_cast<RankGroup>(g);
        const std::string path = "Content/Groups/" + Nimbo::DataTableSystem::EnumName(group);
        engine::SceneObject* cellNode = Screens::Node(root, path, kScreen);
        // A group without a node is logged by Node and gets no cell; CellOf then returns null for
        // it.
        if (cellNode == nullptr) continue;
        engine::Ref<RankGroupCellUI> cell = cellNode->AddComponent<RankGroupCellUI>();
        cell->rankGroup = group;
        cell->textName = Screens::Find<engine::Text>(*cellNode, "Name", kScreen, "text");
        cell->iconContainer = Screens::Node(*cellNode, "Icon", kScreen);
        cell->imageCupIcon = Screens::Find<engine::Image>(*cellNode, "Icon/Cup", kScreen, "image");
        // Looked up directly and not through Node, so a cell without a line is accepted and logs
        // nothing.
        if (engine::Transform* line = cellNode->GetTransform().Find("Line")) cell->line = &line->Owner();
        c->listCellUI.push_back(cell);
    }
}

// The initializer is run for its effect: it registers the layout and Configure under the window's
// path during static initialization.
const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupAllRankGroupManager::kWindowPath, std::string(PopupAllRankGroupManager::kLayoutPath), Configure);

}  // namespace

// ---- cells ----

void RankGroupCellUI::OnCloned(const engine::CloneMap& map) {
    textName = map.Map(textName);
    iconContainer = map.Map(iconContainer);
    imageCupIcon = map.Map(imageCupIcon);
    line = map.Map(line);
}

void RankGroupCellUI::UpdateUI() {
    const TrophyLeagueRankGroupTable::RowRef row = TrophyLeagueRankGroupTable::GetRowByIdWithLog(rankGroup);
    // Without a table row the cell keeps the name, cup and scale it had.
    if (!row) return;
    if (engine::Text* text = textName.Get()) {
        text->SetText(row->name);
        text->SetColor(row->textColor);
    }
    if (engine::Image* image = imageCupIcon.Get()) image->SetSprite(row->CupIcon());
    // The scale is computed from one and not from the current scale, so repeated refreshes do not
    // add up. A group with value 2 gets 1 + 0.05 * 2 = 1.10.
    if (engine::SceneObject* icon = iconContainer.Get())
        icon->GetTransform().SetLocalScale(
            engine::Vector3::One() * (1.0f + kIconGrowthPerGroup * static_cast<float>(static_cast<int32_t>(rankGroup))));
}

// ---- the window ----

PopupAllRankGroupManager* PopupAllRankGroupManager::StaticOpenAndChangeRankGroup(RankGroup oldGroup, RankGroup newGroup) {
    PopupAllRankGroupManager* controller = GetWindow();
    if (controller != nullptr) controller->OpenAndChangeRankGroup(oldGroup, newGroup);
    return controller;
}

// Nothing is played here. A second call before the next open replaces the first, so only the
// latest change is shown.
void PopupAllRankGroupManager::OpenAndChangeRankGroup(RankGroup oldGroup, RankGroup newGroup) {
    oldRankGroup = oldGroup;
    newRankGroup = newGroup;
    changeRankGroup = true;
}

void PopupAllRankGroupManager::OnAwake() {
    (void)kTemplate;
    if (engine::Button* button = buttonContinue.Get())
        button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupAllRankGroupManager::Continue));
}

void PopupAllRankGroupManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    buttonContinue = map.Map(buttonContinue);
    descriptionPanel = map.Map(descriptionPanel);
    // Taken by reference, so the vector's own entries are replaced and keep their order.
    for (engine::Ref<RankGroupCellUI>& cell : listCellUI) cell = map.Map(cell);
    markCurrent = map.Map(markCurrent);
}

void PopupAllRankGroupManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    const RankGroup player = TrophyLeagueDI::PlayerRankGroup();
    for (const engine::Ref<RankGroupCellUI>& cell : listCellUI) {
        if (RankGroupCellUI* c = cell.Get()) {
            c->IsCurrent = c->rankGroup == player;
            c->UpdateUI();
        }
    }
    // Shown again at every open, so a change cut short can never leave the window without its way out.
    if (engine::Button* button = buttonContinue.Get()) button->Owner().SetActive(true);
    if (engine::SceneObject* description = descriptionPanel.Get()) description->SetActive(true);
    // Ends a timeline left from an earlier open, so that two routines do not work on the same mark
    // and button.
    StopAllRoutines();
    // Returns before the flag is read, so a pending change is kept for a later open.
    if (!Owner().ActiveInHierarchy()) return;
    if (changeRankGroup) {
        // Cleared before the routine starts, so the next open plays the normal timeline even if
        // this one is cut short.
        changeRankGroup = false;
        (void)StartRoutine(ChangeTimeline(oldRankGroup, newRankGroup), "ChangeTimeline");
    } else {
        (void)StartRoutine(NormalTimeline(), "NormalTimeline");
    }
}

RankGroupCellUI* PopupAllRankGroupManager::CellOf(RankGroup group) const {
    for (const engine::Ref<RankGroupCellUI>& cell : listCellUI)
        if (RankGroupCellUI* c = cell.Get(); c != nullptr && c->rankGroup == group) return c;
    return nullptr;
}

// Copies the cell's position as it is now, so the cells must be laid out first. With no mark or no
// cell for the group, the mark stays where it is.
void PopupAllRankGroupManager::PutMarkOn(RankGroup group) {
    engine::SceneObject* mark = markCurrent.Get();
    const RankGroupCellUI* cell = CellOf(group);
    if (mark != nullptr && cell != nullptr) mark->GetTransform().SetPosition(cell->GetTransform().Position());
}

engine::Routine PopupAllRankGroupManager::WaitOpened() {
    const engine::Ref<Nimbo::WindowSystem::Window> w = window;
    // The condition holds its own reference to the window and also ends when that turns null, so
    // the wait cannot hang on a window that is gone.
    engine::WaitUntil opened([w] {
        const Nimbo::WindowSystem::Window* x = w.Get();
        return x == nullptr || x->IsOpened();
    });
    co_await opened;
}

engine::Routine PopupAllRankGroupManager::NormalTimeline() {
    co_await engine::NextFrame{};
    PutMarkOn(TrophyLeagueDI::PlayerRankGroup());
    co_await WaitOpened();
    engine::SceneObject* mark = markCurrent.Get();
    if (mark == nullptr) co_return;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(mark->GetTransform(), kMarkScale, kPulseSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Scale(mark->GetTransform(), 1.0f, kPulseSeconds).SetEase(engine::Ease::Linear))
        .SetIgnoreTimeScale();
}

engine::Routine PopupAllRankGroupManager::ChangeTimeline(RankGroup from, RankGroup to) {
    const auto show = [this](bool on) {
        if (engine::Button* button = buttonContinue.Get()) button->Owner().SetActive(on);
        if (engine::SceneObject* description = descriptionPanel.Get()) description->SetActive(on);
    };
    show(false);
    co_await engine::NextFrame{};
    PutMarkOn(from);
    co_await WaitOpened();
    engine::SceneObject* mark = markCurrent.Get();
    const RankGroupCellUI* target = CellOf(to);
    if (mark != nullptr) {
        engine::Transform& t = mark->GetTransform();
        {
            const engine::Tween grow =
                engine::Tweens::Scale(t, kMarkScale, kChangeSeconds).SetEase(engine::Ease::OutBack).SetIgnoreTimeScale();
            co_await grow.WaitForCompletion();
        }
        // Without a cell for the new group the move is skipped, and the mark grows and shrinks in
        // place.
        if (target != nullptr) {
            const engine::Tween move = engine::Tweens::Move(t, target->GetTransform().Position(), kChangeSeconds)
                                           .SetEase(engine::Ease::Linear)
                                           .SetIgnoreTimeScale();
            co_await move.WaitForCompletion();
        }
        {
            const engine::Tween shrink =
                engine::Tweens::Scale(t, 1.0f, kChangeSeconds).SetEase(engine::Ease::InBack).SetIgnoreTimeScale();
            co_await shrink.WaitForCompletion();
        }
    }
    // Outside the mark test, so the button and description also come back when there is no mark to
    // animate.
    show(true);
}

void PopupAllRankGroupManager::Continue() {
    SimpleClose();
}

}  // namespace TrophyLeagueSystem

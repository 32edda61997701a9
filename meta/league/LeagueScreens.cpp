/*
 * Turns loaded layouts into working league screens by looking up nodes by path, adding components
 * to them and filling in their references. The public builders check their required nodes before
 * adding components and give up with an empty or false result, each missing node or component
 * having been logged by Node or Find. BuildLeaderboard makes the list and its four row templates;
 * BuildHomeControls and BuildModeCardControls share BuildControls and differ in the layout and the
 * open-league button. No state is kept between calls; callers get references to what was built.
 */
#include "meta/league/LeagueScreens.h"

#include <string>

#include "data/tables/HtmlColor.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "meta/league/ButtonOpenTrophyLeague.h"
#include "meta/league/ButtonOpenTrophyMultiplier.h"
#include "meta/league/LeaderboardCellUI.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "meta/league/TrophyLeagueRankGroupVisualLoader.h"
#include "meta/league/TrophyLeagueTimeDisplayer.h"
#include "meta/league/TrophyMultiplierRunningMarkAtButtonPlay.h"
#include "meta/common/IconSprites.h"
#include "runtime/Json.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/popups/ExpirationTimeDisplayer.h"

namespace TrophyLeagueSystem::Screens {

namespace {

using engine::Ref;
using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::UiLayout;

constexpr std::string_view kCoinIcon = "Database/Game Item/Icon/coin";
constexpr std::string_view kBoosterIcon = "Database/Game Item/Icon/booster_helicopter";
constexpr float kDefaultRowSpacing = 12.0f;

// A null object, a missing key and a value that TryFloat cannot read all end in the fallback, so a
// layout may leave the number out.
float NumberOr(const runtime::Json* values, std::string_view key, float fallback) {
    if (values == nullptr) return fallback;
    const runtime::Json* value = values->Find(key);
    return value != nullptr ? value->TryFloat().value_or(fallback) : fallback;
}

// Takes only strings that HtmlColor can parse; a missing key, a number or a malformed string gives
// the fallback, so a bad colour changes the look of a row but does not stop the build.
engine::Color ColorOr(const runtime::Json* colors, std::string_view key, engine::Color fallback) {
    if (colors == nullptr) return fallback;
    const runtime::Json* value = colors->Find(key);
    if (value == nullptr || !value->IsString()) return fallback;
    return Nimbo::DataTableSystem::HtmlColor::TryParse(value->Text()).value_or(fallback);
}

// A stack of rows: children take the container's width and keep their heights.
Ref<engine::VerticalLayoutGroup> AddStack(engine::SceneObject& object, float spacing, bool controlHeight) {
    Ref<engine::VerticalLayoutGroup> stack = object.AddComponent<engine::VerticalLayoutGroup>();
    stack->SetSpacing(spacing);
    stack->SetChildControlWidth(true);
    // True lets the stack set its children's heights, as for the zones inside the content; false
    // leaves them alone, as for the rows inside a zone.
    stack->SetChildControlHeight(controlHeight);
    stack->SetChildForceExpandWidth(true);
    // Spare height is not shared out, so a short list keeps its rows together at the top instead
    // of spreading them.
    stack->SetChildForceExpandHeight(false);
    stack->SetChildAlignment(engine::TextAnchor::UpperCenter);
    return stack;
}

// One row template under `templates`, wired to its nodes.
Ref<LeaderboardCellUI> BuildRowTemplate(const UiLayout& layout, engine::RectTransform& templates, std::string name,
                                        engine::Color color, std::string_view screen) {
    // Each call builds the layout afresh, so the four templates are separate objects and one can
    // be coloured without touching the others.
    engine::RectTransform& rect = *LayoutBuilder::Build(layout, templates);
    engine::SceneObject& row = rect.Owner();
    row.SetName(std::move(name));
    if (engine::Image* background = row.GetComponent<engine::Image>()) background->SetColor(color);
    Ref<LeaderboardCellUI> cell = row.AddComponent<LeaderboardCellUI>();
    // A missing node is logged and leaves its field null; the row is still returned, and
    // LeaderboardCellUI skips null widgets when it refreshes.
    cell->textRank = Find<engine::Text>(row, "Rank", screen, "text");
    cell->textName = Find<engine::Text>(row, "Name", screen, "text");
    cell->imageTrophyIcon = Find<engine::Image>(row, "TrophyIcon", screen, "image");
    cell->textTrophyAmount = Find<engine::Text>(row, "TrophyAmount", screen, "text");
    cell->rewardPanel = Find<engine::RectTransform>(row, "Reward", screen, "rectangle");
    cell->coinReward = Node(row, "Reward/Coin", screen);
    cell->textCoinAmount = Find<engine::Text>(row, "Reward/Coin/Amount", screen, "text");
    cell->boosterReward = Node(row, "Reward/Booster", screen);
    cell->textBoosterAmount = Find<engine::Text>(row, "Reward/Booster/Amount", screen, "text");
    // The coin and booster icons do not depend on the racer or the rank, so they are set once on
    // the template and the cell keeps no field for them.
    if (engine::Image* icon = Find<engine::Image>(row, "Reward/Coin/Icon", screen, "image"))
        icon->SetSprite(Meta::IconSprites::Load(kCoinIcon));
    if (engine::Image* icon = Find<engine::Image>(row, "Reward/Booster/Icon", screen, "image"))
        icon->SetSprite(Meta::IconSprites::Load(kBoosterIcon));
    // Lines the coin and booster parts up with a gap of 6 inside the panel whose width
    // LeaderboardCellUI::UpdateUI sets.
    if (engine::RectTransform* reward = cell->rewardPanel.Get()) AddRowLayout(reward->Owner(), 6.0f);
    return cell;
}

}  // namespace

// Paths are relative to root, with a slash between levels. The error is logged here, so a caller
// has to handle null but need not report it again.
engine::SceneObject* Node(engine::SceneObject& root, std::string_view path, std::string_view screen) {
    engine::Transform* t = root.GetTransform().Find(path);
    if (t == nullptr)
        engine::Log::Error(std::string(screen) + ": the layout has no \"" + std::string(path) + "\"");
    return t != nullptr ? &t->Owner() : nullptr;
}

void ReportMissingComponent(std::string_view screen, std::string_view path, std::string_view what) {
    engine::Log::Error(std::string(screen) + ": \"" + std::string(path) + "\" has no " + std::string(what));
}

void AddRowLayout(engine::SceneObject& object, float spacing) {
    Ref<engine::HorizontalLayoutGroup> row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    // Control and expansion are off on both axes, so the children keep the sizes they have from
    // their layout and only their positions are set.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
}

Ref<TrophyLeagueLeaderboard> BuildLeaderboard(engine::SceneObject& list, std::string_view screen,
                                              const runtime::Json* listValues) {
    // All the lookups and the load of the row layout run before the test below, so one attempt
    // logs every missing node and not just the first.
    engine::RectTransform* viewport = Find<engine::RectTransform>(list, "Viewport", screen, "rectangle");
    engine::RectTransform* content = Find<engine::RectTransform>(list, "Viewport/Content", screen, "rectangle");
    engine::RectTransform* up = Find<engine::RectTransform>(list, "Viewport/Content/ZoneUp", screen, "rectangle");
    engine::RectTransform* same = Find<engine::RectTransform>(list, "Viewport/Content/ZoneSame", screen, "rectangle");
    engine::RectTransform* down = Find<engine::RectTransform>(list, "Viewport/Content/ZoneDown", screen, "rectangle");
    engine::RectTransform* templates = Find<engine::RectTransform>(list, "Templates", screen, "rectangle");
    const Ref<UiLayout> rowLayout = UiLayout::Load(kRowLayout);
    // Nothing has been added to the list at this point, so a failed build leaves it without
    // half-wired components.
    if (viewport == nullptr || content == nullptr || up == nullptr || same == nullptr || down == nullptr ||
        templates == nullptr || rowLayout == nullptr)
        return {};

    // The same gap is used between the rows of a zone and between the zones themselves; a list
    // without a numeric "spacing" gets 12.
    const float spacing = NumberOr(listValues, "spacing", kDefaultRowSpacing);

    (void)viewport->Owner().AddComponent<engine::RectMask>();
    Ref<engine::ScrollRect> scroll = list.AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(engine::ScrollMovementType::Elastic);

    Ref<TrophyLeagueLeaderboard> board = list.AddComponent<TrophyLeagueLeaderboard>();
    board->scrollRect = scroll;
    // The content's stack goes in first and the zones follow as up, same, down, so index 0 is the
    // outer stack and 1 to 3 are the zones.
    board->listVerticalLayoutGroup.push_back(AddStack(content->Owner(), spacing, true));
    Ref<engine::ContentSizeFitter> fitter = content->Owner().AddComponent<engine::ContentSizeFitter>();
    // Makes the content as tall as its stacked zones need, which gives the scroll view its range.
    // Only the vertical fit is set, as the list does not scroll sideways.
    fitter->SetVerticalFit(engine::FitMode::PreferredSize);
    board->contentSizeFitter = fitter;
    for (engine::RectTransform* zone : {up, same, down})
        board->listVerticalLayoutGroup.push_back(AddStack(zone->Owner(), spacing, false));
    board->cellUiContainer_RankUp = up;
    board->cellUiContainer_NoChanges = same;
    board->cellUiContainer_RankDown = down;

    const runtime::Json* values = rowLayout->Values();
    // Without values or without "colors" this stays null, and ColorOr then makes all four
    // templates white.
    const runtime::Json* colors = values != nullptr ? values->Find("colors") : nullptr;
    // The templates are built under the Templates node and not in a zone, so they take no place in
    // the list themselves.
    board->cellUiTemplate_RankUp =
        BuildRowTemplate(*rowLayout, *templates, "Row Rank Up", ColorOr(colors, "rankUp", engine::Color::White()), screen);
    board->cellUiTemplate_NoChanges = BuildRowTemplate(*rowLayout, *templates, "Row No Changes",
                                                       ColorOr(colors, "noChanges", engine::Color::White()), screen);
    board->cellUiTemplate_RankDown = BuildRowTemplate(*rowLayout, *templates, "Row Rank Down",
                                                      ColorOr(colors, "rankDown", engine::Color::White()), screen);
    board->cellUiTemplate_Player =
        BuildRowTemplate(*rowLayout, *templates, "Row Player", ColorOr(colors, "player", engine::Color::White()), screen);
    return board;
}

// The path also serves as a prefix: for "Header" the cup is looked up at "Header/Cup" and the name
// at "Header/Name". The three loaders are added to the header node and point at these children,
// and only after both were found, so false means no loader was added.
bool BuildRankGroupHeader(engine::SceneObject& root, std::string_view path, std::string_view screen) {
    engine::SceneObject* header = Node(root, path, screen);
    if (header == nullptr) return false;
    const std::string at(path);
    engine::Image* cup = Find<engine::Image>(root, at + "/Cup", screen, "image");
    engine::Text* name = Find<engine::Text>(root, at + "/Name", screen, "text");
    if (cup == nullptr || name == nullptr) return false;
    Ref<Code::UI::TrophyLeagueRankGroupVisualLoader_CupIcon> cupView =
        header->AddComponent<Code::UI::TrophyLeagueRankGroupVisualLoader_CupIcon>();
    cupView->imageCupIcon = cup;
    Ref<Code::UI::TrophyLeagueRankGroupVisualLoader_Name> nameView =
        header->AddComponent<Code::UI::TrophyLeagueRankGroupVisualLoader_Name>();
    nameView->textName = name;
    Ref<Code::UI::TrophyLeagueRankGroupVisualLoader_TextColor> colorView =
        header->AddComponent<Code::UI::TrophyLeagueRankGroupVisualLoader_TextColor>();
    colorView->listTextComp.emplace_back(name);
    return true;
}

Ref<TrophyLeagueTimeDisplayer> BuildLeagueCountdown(engine::SceneObject& root, std::string_view path,
                                                    std::string_view screen) {
    // The countdown component sits on the text's own object. A missing text gives an empty
    // reference, which BuildControls hands on in its result.
    engine::Text* text = Find<engine::Text>(root, path, screen, "text");
    if (text == nullptr) return {};
    Ref<TrophyLeagueTimeDisplayer> countdown = text->Owner().AddComponent<TrophyLeagueTimeDisplayer>();
    countdown->textTime = text;
    return countdown;
}

namespace {

// The controls of the layout at `path` under `parent`; with `leagueButton`, its "BtnLeague" (with "Cup") is
// an open-league button showing the group's cup.
HomeControls BuildControls(engine::RectTransform& parent, std::string_view path, std::string_view kScreen,
                           bool leagueButton) {
    // Loaded before anything is created, so a layout that does not load leaves the parent
    // untouched.
    const Ref<UiLayout> layout = UiLayout::Load(path);
    if (layout == nullptr) return {};
    engine::SceneObject& root = LayoutBuilder::Build(*layout, parent)->Owner();
    // Wired while inactive, so every component is created (and first refreshes) with its fields set.
    root.SetActive(false);
    HomeControls controls;
    controls.root = &root;

    // Without leagueButton the two lookups are skipped, so a mode card layout that has no
    // BtnLeague logs no error for it. Both pointers are then null and may only be used under the
    // same flag.
    engine::Button* league = leagueButton ? Find<engine::Button>(root, "BtnLeague", kScreen, "button") : nullptr;
    engine::Image* cup = leagueButton ? Find<engine::Image>(root, "BtnLeague/Cup", kScreen, "image") : nullptr;
    engine::Button* multiplier = Find<engine::Button>(root, "Multiplier/Button", kScreen, "button");
    engine::SceneObject* mark = Node(root, "RunningMark", kScreen);
    engine::SceneObject* card = Node(root, "RunningMark/Card", kScreen);
    // The card is needed twice, as an object and as a canvas group; a card node without the group
    // is logged and fails the whole build.
    engine::CanvasGroup* cardGroup = Find<engine::CanvasGroup>(root, "RunningMark/Card", kScreen, "canvas group");
    engine::SceneObject* countdownPanel = Node(root, "RunningMark/Countdown", kScreen);
    engine::Text* countdownText = Find<engine::Text>(root, "RunningMark/Countdown/Time", kScreen, "text");
    if ((leagueButton && (league == nullptr || cup == nullptr)) || multiplier == nullptr || mark == nullptr ||
        card == nullptr || cardGroup == nullptr || countdownPanel == nullptr || countdownText == nullptr) {
        // The root already hangs under the parent, so it is destroyed to leave no inactive remains
        // there. A fresh struct is returned because controls already refers to the root.
        engine::Destroy(&root);
        return {};
    }

    if (leagueButton) {
        controls.openLeague = league->Owner().AddComponent<ButtonOpenTrophyLeague>();
        controls.openLeague->button = league;
        Ref<Code::UI::TrophyLeagueRankGroupVisualLoader_CupIcon> cupView =
            league->Owner().AddComponent<Code::UI::TrophyLeagueRankGroupVisualLoader_CupIcon>();
        cupView->imageCupIcon = cup;
    }
    // Not part of the test above: when LeagueTime is missing, only countdown stays empty and the
    // other controls are still built.
    controls.countdown = BuildLeagueCountdown(root, "LeagueTime", kScreen);

    // Separate from the league countdown: this one sits on the text inside RunningMark and is
    // handed to the running mark, which is given its panel as well.
    Ref<::UI::ExpirationTimeDisplayer> multiplierCountdown = countdownText->Owner().AddComponent<::UI::ExpirationTimeDisplayer>();
    multiplierCountdown->textTime = countdownText;
    controls.runningMark = mark->AddComponent<TrophyMultiplierRunningMarkAtButtonPlay>();
    controls.runningMark->cardPivot = card;
    controls.runningMark->cardCanvasGroup = cardGroup;
    controls.runningMark->expirationTimeDisplayerPanel = countdownPanel;
    controls.runningMark->expirationTimeDisplayer = multiplierCountdown;
    controls.runningMark->buttonOpenTrophyMultiplier = &multiplier->Owner();

    // The button was found at "Multiplier/Button", so its parent is the Multiplier node. The
    // opener component goes there, while the running mark was handed the button's own object.
    engine::SceneObject* holder = multiplier->GetTransform().Parent() != nullptr ? &multiplier->GetTransform().Parent()->Owner() : nullptr;
    if (holder != nullptr) {
        controls.openMultiplier = holder->AddComponent<ButtonOpenTrophyMultiplier>();
        controls.openMultiplier->button = multiplier;
        // The link runs both ways, the mark knowing the button's object and the opener knowing the
        // mark, so the mark has to be created first.
        controls.openMultiplier->runningMarkAtButtonPlay = controls.runningMark;
    }
    // Has to stay after the last field assignment; activating earlier would let components start
    // with references still empty.
    root.SetActive(true);
    return controls;
}

}  // namespace

// Passing true makes BtnLeague and its Cup required: if either is missing, the multiplier controls
// are not built either.
HomeControls BuildHomeControls(engine::RectTransform& parent) {
    return BuildControls(parent, kHomeControlsLayout, "League Home Controls", true);
}

// Passing false means that a BtnLeague in this layout would be neither looked up nor wired.
HomeControls BuildModeCardControls(engine::RectTransform& card) {
    return BuildControls(card, kModeCardControlsLayout, "League Mode Card Controls", false);
}

}  // namespace TrophyLeagueSystem::Screens

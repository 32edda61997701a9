/*
 * Attaches the HUD's panel components to nodes found by path and fills in their references. Panels
 * that belong to the scene's layout are bound directly; the popups and dialogs are first built
 * from layouts of their own and bound only if that succeeded. The results go to the HUD, the pool
 * and the score panel, which must therefore exist before Build runs. The node paths are a contract
 * with the layout data: renaming a node there needs the same change here.
 */
#include "modes/blocks/scene/BreakHudPanels.h"

#include <string>
#include <string_view>

#include "ads/overlays/MRecClearance.h"
#include "data/json/JsonReader.h"
#include "data/tables/RecordInfo.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/blocks/board/BreakBooster.h"
#include "modes/blocks/board/GameOverDialog.h"
#include "modes/blocks/board/SecondChanceDialog.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/LayoutNodes.h"
#include "modes/blocks/scene/MaterPool.h"
#include "modes/blocks/scene/MenuGroup.h"
#include "modes/blocks/scene/ScoreGroup.h"
#include "runtime/Json.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode {

namespace {

using Nimbo::UI::LayoutBuilder;
using Ref = engine::Ref<engine::SceneObject>;

constexpr std::string_view kSecondChanceLayout = "UI/Layouts/Break/Second Chance Dialog";
constexpr std::string_view kGameOverLayout = "UI/Layouts/Break/Game Over Dialog";
constexpr std::string_view kBoosterPopupLayout = "UI/Layouts/Break/Booster Popup";
constexpr std::string_view kIntroductionLayout = "UI/Layouts/Break/Booster Introduction";

using LayoutNodes::At;
using LayoutNodes::Node;

// The layout at `path` built under `parent`, or null (logged) when it does not load.
engine::SceneObject* BuildPart(std::string_view path, const Ref& parent) {
    // A missing parent, or one without a rectangle, gives null with no log line from here; only a
    // layout that does not load is reported.
    engine::RectTransform* under = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (under == nullptr) return nullptr;
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(path);
    if (layout == nullptr) {
        engine::Log::Error("BreakScene: \"" + std::string(path) + "\" does not load; the board plays without it");
        return nullptr;
    }
    const engine::Ref<engine::RectTransform> built = LayoutBuilder::Build(*layout, *under);
    return built != nullptr ? &built->Owner() : nullptr;
}

// The booster popup and the revive offer show a medium rectangle at the bottom centre: their panel keeps
// clear of it.
void KeepClearOfMRec(engine::SceneObject& dialog) {
    // The component goes on the Content child rather than on the dialog's root; a dialog without
    // that child is left as it is.
    if (engine::Transform* content = dialog.GetTransform().Find("Content"))
        (void)content->Owner().AddComponent<Nimbo::AdsSystem::MRecClearance>();
}

// The revive offer's designer values (its layout's "values").
struct OfferValues {
    // This default holds when the layout does not load, has no values, or has values that are
    // refused.
    int revivePrice = UI::SecondChanceDialog::kDefaultRevivePrice;
};
// Describes the field to the JSON reader through TypeInfoOf; a new field has to be listed here as
// well to be read.
NIMBO_RECORD(OfferValues, revivePrice);

// Returns either the designer's values or the defaults, never a mix. The reader fills a separate
// object, which replaces the defaults only after it was read successfully and its price is not
// negative: a price of 0 is accepted, while -5 leaves the default in place.
OfferValues ReadOfferValues() {
    OfferValues values;
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kSecondChanceLayout);
    const runtime::Json* designer = layout != nullptr ? layout->Values() : nullptr;
    // A layout without values is not treated as damaged: the default price applies and nothing is
    // logged here.
    if (designer == nullptr) return values;
    Nimbo::JsonReader reader;
    OfferValues read;
    if (reader.Described(*designer, "values", Nimbo::DataTableSystem::TypeInfoOf<OfferValues>(), &read) &&
        read.revivePrice >= 0) {
        values = read;
    } else {
        engine::Log::Error("BreakScene: the revive offer's values are damaged (" + reader.Error() + "); the price stays " +
                           std::to_string(values.revivePrice));
    }
    return values;
}

// Paths start at the scene's root, not at the HUD object, hence the repeated prefix. The normal
// and the new-best group each have a score text of their own, so both are bound.
void BindScore(const engine::SceneObject& root, UI::ScoreGroup& score) {
    score.groupNormal = Node(root, "HUD/ScorePanel/Normal");
    score.groupNewBest = Node(root, "HUD/ScorePanel/NewBest");
    score.textNormal = At<engine::Text>(root, "HUD/ScorePanel/Normal/Score");
    score.textNewBest = At<engine::Text>(root, "HUD/ScorePanel/NewBest/Score");
    score.textBest = At<engine::Text>(root, "HUD/ScorePanel/Best/Value");
    score.textLevel = At<engine::Text>(root, "HUD/ScorePanel/Level/Text");
    score.textProgress = At<engine::Text>(root, "HUD/ScorePanel/Level/Progress/Text");
    score.barProgress = At<engine::RectTransform>(root, "HUD/ScorePanel/Level/Progress/Fill");
}

// The controller is added to the HUD's own object, while its buttons, icons and amounts are looked
// up from the scene's root.
void BindBar(const engine::SceneObject& root, engine::SceneObject& hudObject) {
    engine::Ref<BreakBoosterController> bar = hudObject.AddComponent<BreakBoosterController>();
    bar->btnClear = At<ButtonBase>(root, "HUD/BoosterBar/BtnClear");
    bar->btnSeperate = At<ButtonBase>(root, "HUD/BoosterBar/BtnSplit");
    bar->imgIconBooster1 = At<engine::Image>(root, "HUD/BoosterBar/BtnClear/Icon");
    bar->imgIconBooster2 = At<engine::Image>(root, "HUD/BoosterBar/BtnSplit/Icon");
    bar->txtClearAmount = At<engine::Text>(root, "HUD/BoosterBar/BtnClear/Badge/Amount");
    bar->txtSeperateAmount = At<engine::Text>(root, "HUD/BoosterBar/BtnSplit/Badge/Amount");
    // Both boosters refer to the same template node, so a change to that node affects the clear
    // and the split effect alike.
    bar->clearBoosterEffect = Node(root, "Templates/BoosterEff");
    bar->splitBoosterEffect = Node(root, "Templates/BoosterEff");
}

// Paths here start at the popup's own root, because the popup comes from a separate layout.
void BindPopup(engine::SceneObject& popupObject, BreakModeHUD& hud) {
    engine::Ref<BreakUseBoosterUI> popup = popupObject.AddComponent<BreakUseBoosterUI>();
    // The canvas group is expected on the popup's root object itself, not on a child.
    popup->Group = engine::Ref<engine::CanvasGroup>(popupObject.GetComponent<engine::CanvasGroup>());
    popup->btnWatch = At<ButtonBase>(popupObject, "Content/BtnWatch");
    popup->btnCoin = At<ButtonBase>(popupObject, "Content/BtnCoin");
    popup->btnClose = At<ButtonBase>(popupObject, "Content/BtnClose");
    popup->txtTitle = At<engine::Text>(popupObject, "Content/Title");
    popup->txtBoosterName = At<engine::Text>(popupObject, "Content/Header/Name");
    popup->imgIcon = At<engine::Image>(popupObject, "Content/Icon");
    // The order is clear, then split, the same as imgIconBooster1 and imgIconBooster2 in BindBar;
    // the numbering has to agree between the two.
    popup->icon1 = At<engine::Image>(popupObject, "Pictures/Clear");
    popup->icon2 = At<engine::Image>(popupObject, "Pictures/Split");
    // Reached only when the popup was built, so a reader of this reference has to allow for it
    // being unset.
    hud.breakUseBoosterUI = popup;
}

// Follows BindPopup, with paths from the introduction's own root. The hand and the container are
// looked up directly under that root, outside Content, so changes to Content do not carry over to
// them.
void BindIntroduction(engine::SceneObject& introObject, BreakModeHUD& hud) {
    engine::Ref<BreakBoosterIntroduction> intro = introObject.AddComponent<BreakBoosterIntroduction>();
    intro->Group = engine::Ref<engine::CanvasGroup>(introObject.GetComponent<engine::CanvasGroup>());
    intro->txtBoosterName = At<engine::Text>(introObject, "Content/Name");
    intro->txtBoosterDes = At<engine::Text>(introObject, "Content/Description");
    intro->imgBoosterIcon = At<engine::Image>(introObject, "Content/Icon");
    intro->btnClose = At<ButtonBase>(introObject, "Content/BtnClose");
    intro->hand = Node(introObject, "Hand");
    intro->booster1Icon = At<engine::Image>(introObject, "Pictures/Clear");
    intro->booster2Icon = At<engine::Image>(introObject, "Pictures/Split");
    intro->container = Node(introObject, "Container");
    hud.boosterIntro = intro;
}

void BindSecondChance(engine::SceneObject& dialogObject) {
    engine::Ref<UI::SecondChanceDialog> dialog = dialogObject.AddComponent<UI::SecondChanceDialog>();
    dialog->coins = Node(dialogObject, "Content/Coins");
    dialog->btnReviveByCoin = At<ButtonBase>(dialogObject, "Content/BtnReviveByCoin");
    dialog->btnReviveByAds = At<ButtonBase>(dialogObject, "Content/BtnReviveByAds");
    dialog->btnNoThanks = At<ButtonBase>(dialogObject, "Content/BtnNoThanks");
    dialog->txtPrice = At<engine::Text>(dialogObject, "Content/BtnReviveByCoin/Price");
    // Loads the revive layout once more for its values, since BuildPart returns only the built
    // object. The price is set once, when the template is bound.
    dialog->revivePrice = ReadOfferValues().revivePrice;
}

// The buttons are children of the dialog's root, outside Header and Main, so changing the canvas
// group of either leaves the buttons as they are.
void BindGameOver(engine::SceneObject& dialogObject) {
    engine::Ref<UI::GameOverDialog> dialog = dialogObject.AddComponent<UI::GameOverDialog>();
    dialog->curScore = At<engine::Text>(dialogObject, "Main/Score");
    dialog->newBestText = At<engine::Text>(dialogObject, "Header/Title");
    dialog->newBestTag = Node(dialogObject, "Header/NewBestTag");
    dialog->btnAgain = At<ButtonBase>(dialogObject, "BtnAgain");
    dialog->btnHome = At<ButtonBase>(dialogObject, "BtnHome");
    dialog->headerGroup = At<engine::CanvasGroup>(dialogObject, "Header");
    dialog->mainGroup = At<engine::CanvasGroup>(dialogObject, "Main");
}

}  // namespace

// Binds the parts of the scene's own layout first, then builds the four separate ones. Each of
// those four is independent: one that fails to build is skipped and the rest go on.
void BreakHudPanels::Build(const engine::SceneObject& root, BreakModeHUD& hud, MaterPool& pool, UI::ScoreGroup& score) {
    BindScore(root, score);
    engine::SceneObject& hudObject = hud.Owner();
    engine::Ref<UI::MenuGroup> menu = hudObject.AddComponent<UI::MenuGroup>();
    menu->btnSettingOpen = Node(root, "HUD/TopBar/BtnSetting");
    menu->groupScore = Node(root, "HUD/ScorePanel");
    BindBar(root, hudObject);

    // The popup and the introduction are built as children of the HUD. The introduction comes
    // second, so as the later sibling it draws above the popup.
    const Ref hudRef(&hudObject);
    if (engine::SceneObject* popup = BuildPart(kBoosterPopupLayout, hudRef)) {
        BindPopup(*popup, hud);
        KeepClearOfMRec(*popup);
    }
    if (engine::SceneObject* intro = BuildPart(kIntroductionLayout, hudRef)) BindIntroduction(*intro, hud);

    // Both dialogs are built under the hidden templates node, and each is entered in the pool only
    // after its references are bound, so the pool is never given a half-bound template. When a
    // layout does not load, its pool entry is not set here.
    const Ref templates = Node(root, "Templates");
    if (engine::SceneObject* offer = BuildPart(kSecondChanceLayout, templates)) {
        BindSecondChance(*offer);
        KeepClearOfMRec(*offer);
        pool.SecondChanceDialog = Ref(offer);
    }
    if (engine::SceneObject* over = BuildPart(kGameOverLayout, templates)) {
        BindGameOver(*over);
        pool.GameOverDialog = Ref(over);
    }
}

}  // namespace BreakMode

/*
 * Builds the skins popup from its layout and keeps its two lists, ball styles and backgrounds, in
 * step with the shop data. Build binds the layout's nodes by path, makes the cells under the two
 * groups and attaches the listeners last. Opening goes through UpdateUI to the ball tab; a tab
 * method switches the groups, reads the stored selection from the preferences and hands the shop
 * entries to the cells. A cell reports a selection through the callback it was given, and the
 * panel then moves its current reference and turns off the previous frame. Cells and shop entries
 * are matched by position, so both lists must keep the same order.
 */
#include "modes/merge/home/SkinPanel.h"

#include <algorithm>
#include <string>

#include "data/prefs/PrefData.h"
#include "data/tables/HtmlColor.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/common/MetaViews.h"
#include "meta/shop/CurrencyInfo.h"
#include "meta/shop/ShopItemViews.h"
#include "runtime/Json.h"
#include "ui/panel/ButtonSetting.h"

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

namespace {

// The grid's designer values ("columns", "cellWidth", "cellHeight", "spacingX", "spacingY").
struct Grid {
    // Place divides by this and takes the remainder, so it must stay at 1 or more; the constructor
    // enforces that.
    int columns = 3;
    float width = 280.0f, height = 390.0f, spacingX = 40.0f, spacingY = 40.0f;

    // A fractional column count is cut to a whole number and then raised to at least 1: 3.9 gives
    // 3 columns, 0 or -2 gives 1.
    explicit Grid(const runtime::Json* values)
        : columns(std::max(1, static_cast<int>(Meta::Views::Number(values, "columns", 3.0f)))),
          width(Meta::Views::Number(values, "cellWidth", 280.0f)),
          height(Meta::Views::Number(values, "cellHeight", 390.0f)),
          spacingX(Meta::Views::Number(values, "spacingX", 40.0f)),
          spacingY(Meta::Views::Number(values, "spacingY", 40.0f)) {}

    // Cell `i`'s place, rows from the top, each row centred.
    engine::Vector2 Place(size_t i) const {
        // With the default values, cell 4 falls in column 1 of row 1. A row is 3 * 280 + 2 * 40 =
        // 920 wide, so x = -460 + 140 + 320 = 0 and y = -195 - 430 = -625.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The width is that of a full row even when the last one is partly filled: a lone cell 3
        // sits at x = -320, under cell 0, not in the middle.
        const float rowWidth = static_cast<float>(columns) * width + static_cast<float>(columns - 1) * spacingX;
        return {-rowWidth * 0.5f + width * 0.5f + static_cast<float>(column) * (width + spacingX),
                -height * 0.5f - static_cast<float>(row) * (height + spacingY)};
    }
};

// The cell layout under `group`, placed as cell `i` of the grid; its root, or null.
engine::SceneObject* PlaceCell(engine::SceneObject& group, const Grid& grid, size_t i) {
    // A group without a RectTransform gives null just as a cell layout that does not build, so the
    // caller has one failure to test.
    engine::RectTransform* parent = group.GetComponent<engine::RectTransform>();
    engine::SceneObject* cell = parent != nullptr ? Meta::Views::Build(SkinPanel::kCellLayout, *parent) : nullptr;
    if (cell == nullptr) return nullptr;
    cell->SetName("Cell" + std::to_string(i));
    if (engine::RectTransform* rect = cell->GetComponent<engine::RectTransform>()) {
        // Place measures from the group's top centre to the cell's centre. Anchors and pivot must
        // match that, or the grid would shift by part of a cell.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(grid.Place(i));
    }
    return cell;
}

// The designer's name of entry `i` ("names" of the group's values), on the cell's "Name" label.
void NameCell(engine::SceneObject& cell, const runtime::Json* values, size_t i) {
    // With no label, no list of names or a list shorter than the entries, the text from the cell
    // layout stays.
    engine::Text* label = Find<engine::Text>(cell, "Name");
    const runtime::Json* names = values != nullptr ? values->Find("names") : nullptr;
    if (label != nullptr && names != nullptr && i < names->Size()) label->SetText(names->Items()[i].Text());
}

bool IsNew(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

engine::Ref<TabButton> Tab(engine::SceneObject& node, engine::Color select, engine::Color unselect) {
    // The plain button goes at once, not at a later point, so that the node does not hold two
    // buttons when the TabButton is added.
    if (ButtonBase* plain = node.GetComponent<ButtonBase>()) engine::DestroyImmediate(plain);
    engine::Ref<TabButton> tab = node.AddComponent<TabButton>();
    tab->buttonType = ButtonType::Tab;
    if (engine::Graphic* image = node.GetComponent<engine::Image>()) tab->graphic.emplace_back(image);
    tab->onSelectColor = select;
    tab->onUnselectColor = unselect;
    return tab;
}

engine::Color ColorValue(const runtime::Json* values, std::string_view key, engine::Color fallback) {
    // A text that does not parse as a colour yields the fallback, so a bad layout value does not
    // stop the panel from being built.
    const std::optional<engine::Color> color =
        Nimbo::DataTableSystem::HtmlColor::TryParse(Meta::Views::Text(values, key));
    return color ? *color : fallback;
}

}  // namespace

// Returns null when the panel layout does not build. With a null `shop` the panel still gets its
// tabs, close button and coin counter, but no cells.
engine::Ref<SkinPanel> SkinPanel::Build(engine::RectTransform& parent, engine::Ref<ShopData> shop) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    const runtime::Json* values = Meta::Views::LayoutValues(kLayout);
    const engine::Color select = ColorValue(values, "tabSelect", engine::Color{0.18f, 0.55f, 0.9f, 1.0f});
    const engine::Color unselect = ColorValue(values, "tabUnselect", engine::Color::Gray());
    engine::Ref<SkinPanel> panel = o->AddComponent<SkinPanel>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->model = shop;
    // A node the layout lacks leaves its reference null; the methods below test for that before
    // use.
    if (engine::SceneObject* coins = Node(*o, "Content/Coins")) panel->currency = CurrencyInfo::Attach(*coins);
    if (engine::SceneObject* tab = Node(*o, "Content/TabObject")) panel->tabObject = Tab(*tab, select, unselect);
    if (engine::SceneObject* tab = Node(*o, "Content/TabBackground")) panel->tabBackground = Tab(*tab, select, unselect);
    panel->btnClose = Find<ButtonBase>(*o, "Content/BtnClose");
    engine::SceneObject* balls = Node(*o, "Content/ObjectGroup");
    engine::SceneObject* backgrounds = Node(*o, "Content/BackgroundGroup");
    if (balls != nullptr) panel->tabObjectGroup = engine::Ref<engine::SceneObject>(balls);
    if (backgrounds != nullptr) panel->tabBackgroundGroup = engine::Ref<engine::SceneObject>(backgrounds);
    if (const ShopData* data = shop.Get()) {
        if (balls != nullptr) {
            const runtime::Json* grid = Meta::Views::LayoutValues(kLayout, "Content/ObjectGroup");
            const std::vector<int> fresh = Meta::Views::Ints(grid, "newIds");
            // Cell i is appended for entry i, which is what lets the tab methods use one index for
            // both lists.
            for (size_t i = 0; i < data->Object.Items.size(); ++i) {
                engine::SceneObject* cell = PlaceCell(*balls, Grid(grid), i);
                // Stopping, rather than skipping one cell, keeps the positions aligned: if cell 2
                // were skipped, entry 3 would be shown by cell 2 of the list.
                if (cell == nullptr) break;
                // The "New" mark is looked up by the entry's Id, while the name on the next line
                // goes by position in the grid's list.
                Show(Node(*cell, "New"), IsNew(fresh, data->Object.Items[i].Id));
                NameCell(*cell, grid, i);
                panel->objectItems.push_back(ShopObjectItemView::Attach(*cell));
            }
        }
        if (backgrounds != nullptr) {
            const runtime::Json* grid = Meta::Views::LayoutValues(kLayout, "Content/BackgroundGroup");
            const std::vector<int> fresh = Meta::Views::Ints(grid, "newIds");
            // Backgrounds follow the same rule as the ball styles: one cell per entry, in order,
            // ending at the first cell that cannot be built.
            for (size_t i = 0; i < data->Background.Items.size(); ++i) {
                engine::SceneObject* cell = PlaceCell(*backgrounds, Grid(grid), i);
                if (cell == nullptr) break;
                Show(Node(*cell, "New"), IsNew(fresh, data->Background.Items[i].Id));
                NameCell(*cell, grid, i);
                panel->backgroundItems.push_back(ShopBackgroundItemView::Attach(*cell));
            }
        }
    }
    // AddEvent skips null references, so it has to run after the tabs and the close button have
    // been bound.
    panel->AddEvent();
    return panel;
}

void SkinPanel::AddEvent() {
    if (TabButton* tab = tabObject.Get()) tab->AddListener(ButtonBase::Action(this, &SkinPanel::OpenTabObject));
    if (TabButton* tab = tabBackground.Get()) tab->AddListener(ButtonBase::Action(this, &SkinPanel::OpenTabBackground));
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
}

void SkinPanel::UpdateUI() {
    OpenTabObject();
}

// Switches to the ball styles, then refreshes the cells from the shop data, so coming back to the
// tab also picks up changes made since.
void SkinPanel::OpenTabObject() {
    if (TabButton* tab = tabObject.Get()) tab->SetColor(true);
    if (TabButton* tab = tabBackground.Get()) tab->SetColor(false);
    Show(tabObjectGroup, true);
    Show(tabBackgroundGroup, false);
    // The tabs and groups have already been switched here, so without shop data the tabs still
    // respond and only the refresh is left out.
    const ShopData* data = model.Get();
    if (data == nullptr) return;
    const int current = PrefData::BallStyleIndex();
    // Cleared first, so that a stored index without a cell leaves no selection instead of the old
    // one. With 5 cells, -1 and 5 are both logged and 4 is the last that matches.
    currentBallItemSelect = nullptr;
    if (current >= 0 && static_cast<size_t>(current) < objectItems.size()) {
        currentBallItemSelect = objectItems[static_cast<size_t>(current)];
    } else {
        engine::Log::Error("SkinPanel: the selected ball style " + std::to_string(current) + " has no cell");
    }
    // Bounded by both lists, because there are fewer cells than entries when Build stopped early.
    // The current cell is set before this loop, so a callback during the refresh compares against
    // the right one.
    for (size_t k = 0; k < objectItems.size() && k < data->Object.Items.size(); ++k)
        if (ShopObjectItemView* cell = objectItems[k].Get())
            cell->UpdateUI(data->Object.Items[k], [this](ShopObjectItemView& item) { OnSelectShopBallItem(item); });
}

// Mirror of OpenTabObject with its own stored index and current cell; switching tabs leaves the
// ball selection untouched.
void SkinPanel::OpenTabBackground() {
    if (TabButton* tab = tabObject.Get()) tab->SetColor(false);
    if (TabButton* tab = tabBackground.Get()) tab->SetColor(true);
    Show(tabObjectGroup, false);
    Show(tabBackgroundGroup, true);
    const ShopData* data = model.Get();
    if (data == nullptr) return;
    const int current = PrefData::CurrentBackground();
    currentBackgroundItemSelect = nullptr;
    if (current >= 0 && static_cast<size_t>(current) < backgroundItems.size()) {
        currentBackgroundItemSelect = backgroundItems[static_cast<size_t>(current)];
    } else {
        engine::Log::Error("SkinPanel: the selected background " + std::to_string(current) + " has no cell");
    }
    // The same double bound as for the ball styles: entries without a cell are left out.
    for (size_t k = 0; k < backgroundItems.size() && k < data->Background.Items.size(); ++k)
        if (ShopBackgroundItemView* cell = backgroundItems[k].Get())
            cell->UpdateUI(data->Background.Items[k],
                           [this](ShopBackgroundItemView& item) { OnSelectShopBackgroundItem(item); });
}

void SkinPanel::OnSelectShopBallItem(ShopObjectItemView& item) {
    // Selecting the current cell again must stop here, or the line below would turn off the frame
    // of the cell that stays selected.
    if (currentBallItemSelect.Id() == item.Id()) return;
    // Going from cell 2 to cell 5 turns off the frame of 2 and remembers 5; turning on the frame
    // of 5 is not done here. With no current cell there is nothing to turn off.
    if (ShopObjectItemView* previous = currentBallItemSelect.Get()) previous->TurnOffSelectFrame();
    currentBallItemSelect = engine::Ref<ShopObjectItemView>(&item);
}

void SkinPanel::OnSelectShopBackgroundItem(ShopBackgroundItemView& item) {
    // Compares with the background selection alone, as the two tabs keep separate current cells.
    if (currentBackgroundItemSelect.Id() == item.Id()) return;
    if (ShopBackgroundItemView* previous = currentBackgroundItemSelect.Get()) previous->TurnOffSelectFrame();
    currentBackgroundItemSelect = engine::Ref<ShopBackgroundItemView>(&item);
}

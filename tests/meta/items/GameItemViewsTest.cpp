// The small item views: an amount label that follows the inventory, an item cell, and the fly effect
// whose cells show an item's icon.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/items/GameItemEmissionAndFlyEffectUI.h"
#include "meta/items/GameItemTable.h"
#include "meta/items/GameItemViews.h"
#include "meta/items/InventoryDI.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

using GameItemSystem::InventoryDI;
using GameItemSystem::UI::GameItemAmountDisplayer;
using GameItemSystem::UI::GameItemUI;

// Puts small item views under one canvas and checks what they show against the inventory and the
// item table. The amount label is read once after a frame and then straight after inventory calls,
// the cell changes only through explicit UpdateUI calls, and the fly effect is played and then
// stepped until its cells have landed. The canvas is made in SetUp once the base fixture is up,
// and the views are created as its children.
class GameItemViewsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        canvas_ = engine::RectTransform::Create("Canvas");
        (void)canvas_->Owner().AddComponent<engine::Canvas>();
    }
    engine::Ref<engine::Text> Label(const char* name) {
        return engine::RectTransform::Create(name, &canvas_->Owner())->Owner().AddComponent<engine::Text>();
    }
    // Time advances in fixed steps of 1/60 s, so a frame count stands for an exact duration
    // whatever the machine's speed.
    void Step(int frames = 1) { E().StepFrames(frames, 1.0 / 60.0); }

    engine::Ref<engine::RectTransform> canvas_;
};

TEST_F(GameItemViewsTest, AnAmountLabelFollowsItsItem) {
    InventoryDI::SetAmount("trophy", std::int64_t{12});
    const engine::Ref<engine::Text> label = Label("Trophies");
    engine::Ref<GameItemAmountDisplayer> shown = label->Owner().AddComponent<GameItemAmountDisplayer>();
    // The fields can only be filled in after AddComponent has returned, so the text is first read
    // after a frame has run with the id, target and format in place.
    shown->id = "trophy";
    shown->textAmount = label;
    shown->textAmountFormat = "x{0}";
    Step();
    EXPECT_EQ(label->GetText(), "x12");
    // No frame runs between this call and the check, so the label has to be rewritten during the
    // call itself: 12 + 3 gives "x15".
    InventoryDI::PlusAmount("trophy", std::int64_t{3});
    EXPECT_EQ(label->GetText(), "x15");
    InventoryDI::SetAmount("spin_ticket", std::int64_t{2});
    EXPECT_EQ(label->GetText(), "x15") << "another item's change";
    // The label and its displayer sit on the same object, so both go at once. The PlusAmount that
    // follows has no expectation of its own; it passes by not failing.
    engine::DestroyImmediate(&label->Owner());
    InventoryDI::PlusAmount("trophy", std::int64_t{1});  // a destroyed label is no longer written
}

TEST_F(GameItemViewsTest, AnItemCellShowsItsData) {
    const engine::Ref<engine::Text> label = Label("Amount");
    engine::Ref<engine::Image> icon = label->Owner().AddComponent<engine::Image>();
    engine::Ref<GameItemUI> cell = label->Owner().AddComponent<GameItemUI>();
    cell->imageIcon = icon;
    cell->textAmount = label;
    cell->id = "coin";
    // Without data the cell answers with its own id field. After UpdateUI with data, both Id() and
    // the field give the data's id, so "coin" is replaced.
    EXPECT_EQ(cell->Id(), "coin");
    cell->UpdateUI();  // no data yet: nothing changes
    EXPECT_EQ(label->GetText(), "");
    cell->gameItemData = GameItemTable::CreateDataInstance(kGold);
    // The fraction is cut off, not rounded: 7.8 is shown as 7.
    cell->gameItemData->SetAmount(runtime::Decimal::Parse("7.8"));
    cell->amountFormat = "{0} gold";
    cell->UpdateUI();
    EXPECT_EQ(cell->Id(), kGold);
    EXPECT_EQ(cell->id, kGold);
    EXPECT_EQ(label->GetText(), "7 gold");
    cell->gameItemData = GameItemTable::CreateDataInstance("trophy");
    cell->UpdateUI();
    EXPECT_EQ(cell->Icon(), GameItemTable::GetIcon("trophy"));
}

TEST_F(GameItemViewsTest, ItemCellsFlyWithTheItemsIcon) {
    const engine::Ref<engine::SceneObject> cellTemplate = engine::SceneObject::CreateTemplate("Cell");
    (void)cellTemplate->AddComponent<engine::RectTransform>();
    (void)cellTemplate->AddComponent<engine::Image>();
    engine::Ref<engine::RectTransform> area = engine::RectTransform::Create("Fly", &canvas_->Owner());
    area->Stretch();
    engine::Ref<Nimbo::UI::GameItemEmissionAndFlyEffectUI> effect =
        area->Owner().AddComponent<Nimbo::UI::GameItemEmissionAndFlyEffectUI>();
    effect->cellTemplate = cellTemplate;
    const engine::Ref<engine::RectTransform> from = engine::RectTransform::Create("From", &canvas_->Owner());
    const engine::Ref<engine::RectTransform> to = engine::RectTransform::Create("To", &canvas_->Owner());
    int landed = 0;
    effect->Play(
        "trophy", from->Owner(), to->Owner(), 3, [&landed](std::int64_t) { ++landed; }, nullptr);
    const engine::Transform& cells = area->Owner().GetTransform();
    // Checked before any frame is stepped, so Play has to create its three cells under the
    // effect's own object right away.
    ASSERT_EQ(cells.ChildCount(), 3);
    for (int i = 0; i < cells.ChildCount(); ++i)
        EXPECT_EQ(cells.Child(i)->Owner().GetComponent<engine::Image>()->GetSprite(),
                  GameItemTable::GetIcon("trophy"));
    // 90 frames of 1/60 s make 1.5 s, by which time the callback must have run three times in
    // total.
    Step(90);
    EXPECT_EQ(landed, 3);
}

}  // namespace
}  // namespace meta::test

// Canvas sorting: layer start orders, renumbering as windows stack and reopen, canvases that are never
// sorted, the raycast following the orders, and a missing database.
#include "engine/ui/EventSystem.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/window/WindowSorting.h"

namespace ui::test {
namespace {

using Nimbo::WindowSystem::WindowSortingDatabase;

// Order reads the number given to the window's canvas. Windows made with the fixture's defaults
// number from 55, the start of layer 2.
class WindowSortingTest : public UiKitTest {
protected:
    static int Order(const engine::Ref<Window>& w) { return w->GetComponent<engine::Canvas>()->SortingOrder(); }
};

TEST_F(WindowSortingTest, LayerStartOrdersOfTheShippedDatabase) {
    WindowSortingDatabase& db = WindowSortingDatabase::Instance();
    // The layers start 25 apart, which leaves a band of orders for the windows of each one.
    EXPECT_EQ(db.GetStartOrderInLayer(0), 5);
    EXPECT_EQ(db.GetStartOrderInLayer(1), 30);
    EXPECT_EQ(db.GetStartOrderInLayer(2), 55);
    EXPECT_EQ(db.GetStartOrderInLayer(3), 80);
    EXPECT_EQ(db.GetLayerIdByName("Front All"), 3);
    // An unknown id gives index -1, and the start order falls back to 0 with an error in the log,
    // so callers get a usable number instead of a failure.
    EXPECT_EQ(db.GetLayerIndexById(7), -1);
    EXPECT_EQ(db.GetStartOrderInLayer(7), 0);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Không tìm thấy index với window sorting layer id: 7"));
}

TEST_F(WindowSortingTest, StackingAndReopeningRenumber) {
    engine::Ref<Window> first = MakeWindow("First");
    engine::Ref<Window> second = MakeWindow("Second");
    first->OpenImmediate();
    EXPECT_EQ(Order(first), 55);
    second->OpenImmediate();
    EXPECT_EQ(Order(first), 55);
    EXPECT_EQ(Order(second), 56);
    // Closing takes the window out of the stack and reopening appends it at the end. The numbers
    // are then given again from 55, so second drops from 56 to 55 and first gets 56.
    first->CloseImmediate();
    first->OpenImmediate();
    EXPECT_EQ(Order(second), 55);
    EXPECT_EQ(Order(first), 56);
}

TEST_F(WindowSortingTest, LayersNumberApartAndPastTheCapacity) {
    engine::Ref<Window> bar = MakeWindow("Bar");
    // Chosen before the open, because the order is assigned when the window opens.
    bar->sortingConfig.windowSortingLayerId = 1;
    bar->OpenImmediate();
    EXPECT_EQ(Order(bar), 30);
    std::vector<engine::Ref<Window>> popups;
    // Consecutive numbers from 55 put the last of 22 popups at 55 + 21 = 76. The bar keeps 30,
    // since opening windows in one layer does not renumber another.
    for (int i = 0; i < 22; ++i) {
        popups.push_back(MakeWindow("P" + std::to_string(i)));
        popups.back()->OpenImmediate();
    }
    EXPECT_EQ(Order(popups.front()), 55);
    EXPECT_EQ(Order(popups.back()), 76);  // no upper bound: into the next layer's range
    EXPECT_EQ(Order(bar), 30);
}

TEST_F(WindowSortingTest, ClosedWindowsAreNotCountedAndDestroyedOnesLeave) {
    engine::Ref<Window> a = MakeWindow("A");
    engine::Ref<Window> b = MakeWindow("B");
    engine::Ref<Window> c = MakeWindow("C");
    a->OpenImmediate();
    b->OpenImmediate();
    b->CloseImmediate();  // its object is inactive: left out of the numbering
    // a held 55 and b held 56. One is now destroyed and the other inactive, so c must skip both
    // and take the first number of the layer.
    engine::DestroyImmediate(&a->Owner());
    c->OpenImmediate();
    EXPECT_EQ(Order(c), 55);
}

TEST_F(WindowSortingTest, NestedCanvasWithoutItsOwnSortingIsNeverRenumbered) {
    // The host carries a canvas so that the window's canvas is nested, the situation in which its
    // override flag decides whether it sorts by itself.
    engine::Ref<engine::RectTransform> host = engine::RectTransform::Create("Host");
    (void)host->Owner().AddComponent<engine::Canvas>();
    engine::Ref<Window> nested = MakeWindow("Nested", Anim::None, &host->Owner());
    engine::Canvas* canvas = nested->GetComponent<engine::Canvas>();
    canvas->SetOverrideSorting(false);
    canvas->SetSortingOrder(3);
    nested->OpenImmediate();
    EXPECT_EQ(canvas->SortingOrder(), 3);
    // The flag is read when the window opens, so the window is closed and reopened before the new
    // order, 55, is expected.
    canvas->SetOverrideSorting(true);
    nested->CloseImmediate();
    nested->OpenImmediate();
    EXPECT_EQ(canvas->SortingOrder(), 55);
}

TEST_F(WindowSortingTest, TheTopWindowTakesTheTouch) {
    engine::Ref<Window> first = MakeWindow("First", Anim::None);
    engine::Ref<Window> second = MakeWindow("Second", Anim::None);
    second->OpenImmediate();
    first->OpenImmediate();  // opened last: on top although made first
    Step();
    // Both windows have to cover this point for the test to mean anything: the front hit then
    // shows that open order decides, not creation order.
    const auto hits = engine::EventSystem::Current()->RaycastAll({540, 960});
    ASSERT_FALSE(hits.empty());
    const engine::Canvas* top = hits.front().canvas.Get();
    EXPECT_EQ(top, first->GetComponent<engine::Canvas>());
}

TEST_F(WindowSortingTest, MissingDatabaseIsReported) {
    config_.resourcesRoot = dataDir_ / "empty resources";
    // The changed resource root takes effect through the restart. Instance then still returns a
    // usable database, only with no layers in it, and each start order falls back to 0.
    ResetEngine();
    WindowSortingDatabase& db = WindowSortingDatabase::Instance();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "Cannot found Window Sorting Database at path: Nimbo/WindowSystem/Window Sorting "
                              "Database.asset"));
    EXPECT_TRUE(db.listWindowSortingLayerData.empty());
    EXPECT_EQ(db.GetStartOrderInLayer(2), 0);
}

TEST_F(WindowSortingTest, MalformedDatabaseTexts) {
    std::string error;
    // The error names the second of the two entries, index 1, as that is where the id repeats. A
    // refused text gives null and leaves the reason in error.
    EXPECT_EQ(WindowSortingDatabase::FromJson(R"({"listWindowSortingLayerData": [{"id": 1}, {"id": 1}]})", error),
              nullptr);
    EXPECT_EQ(error, "listWindowSortingLayerData[1].id: layer id 1 is used twice");
    EXPECT_EQ(WindowSortingDatabase::FromJson(R"({"activeWindowCapacityPerLayer": -2})", error), nullptr);
    EXPECT_EQ(error, "activeWindowCapacityPerLayer: expected a whole number of 0 or more");
    auto db = WindowSortingDatabase::FromJson(
        R"({"activeWindowCapacityPerLayer": 10, "listWindowSortingLayerData": [{"id": 4, "spacingStart": 2}, {"id": 9}]})",
        error);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetStartOrderInLayer(4), 2);
    // The next start is the previous start plus the capacity plus the layer's own spacing: 2 + 10
    // + 5 = 17, where 5 is the spacing used when spacingStart is left out.
    EXPECT_EQ(db->GetStartOrderInLayer(9), 17);
}

}  // namespace
}  // namespace ui::test

// Layout groups and the content size fitter: placement, sizes, and when rebuilds happen.
#include <gtest/gtest.h>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

// The child's top-left corner relative to the parent's top-left corner (y down), and its size.
Rect Placement(const RectTransform& parent, const RectTransform& child) {
    const Vector3 parentTopLeft = parent.GetWorldCorners()[1];
    const auto c = child.GetWorldCorners();
    return {c[1].x - parentTopLeft.x, parentTopLeft.y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

void ExpectPlacement(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.width, expected.width, kEps) << what;
    EXPECT_NEAR(actual.height, expected.height, kEps) << what;
}

TEST_F(UiTest, VerticalListWithFitterGrowsWithItsRowsAndRebuildsWhenARowHides) {
    Ref<RectTransform> list =
        UiBuilder::CreateRect("List", Root(), RectDef{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {300, 10}});
    Ref<VerticalLayoutGroup> group = list->Owner().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 5});
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(false);  // rows keep their own heights
    Ref<ContentSizeFitter> fitter = list->Owner().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    std::vector<Ref<RectTransform>> rows;
    for (float h : {40.0f, 60.0f, 50.0f})
        rows.push_back(UiBuilder::CreateRect("Row", *list, RectDef{{}, {}, {}, {}, {0, h}}));

    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    EXPECT_NEAR(list->Height(), 20 + 40 + 4 + 60 + 4 + 50 + 5, kEps);
    ExpectPlacement(Placement(*list, *rows[0]), {10, 20, 280, 40}, "row 0: padded, width controlled");
    ExpectPlacement(Placement(*list, *rows[1]), {10, 64, 280, 60}, "row 1");
    ExpectPlacement(Placement(*list, *rows[2]), {10, 128, 280, 50}, "row 2");

    // Deactivating a row is picked up at the next frame's update without an explicit rebuild.
    rows[1]->Owner().SetActive(false);
    Step();
    EXPECT_NEAR(list->Height(), 20 + 40 + 4 + 50 + 5, kEps);
    ExpectPlacement(Placement(*list, *rows[2]), {10, 64, 280, 50}, "row 2 moved up");

    // Game code that moves a row while the layout's inputs stay the same is left alone.
    rows[2]->SetAnchoredPosition(rows[2]->AnchoredPosition() + Vector2{0, 30});
    Step();
    ExpectPlacement(Placement(*list, *rows[2]), {10, 34, 280, 50}, "moved by hand, kept");

    // Switched off, the layout keeps its last placement.
    group->SetEnabled(false);
    rows[1]->Owner().SetActive(true);
    Step();
    ExpectPlacement(Placement(*list, *rows[2]), {10, 34, 280, 50}, "layout off");
}

TEST_F(UiTest, HorizontalRowSharesSurplusByFlexibleSize) {
    Ref<RectTransform> row = UiBuilder::CreateRect("Row", Root(), RectDef{{}, {}, {}, {}, {500, 100}});
    Ref<HorizontalLayoutGroup> group = row->Owner().AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    std::vector<Ref<RectTransform>> cells;
    for (float flexible : {0.0f, 1.0f, 3.0f}) {
        Ref<RectTransform> cell = UiBuilder::CreateRect("Cell", *row);
        Ref<LayoutElement> element = cell->Owner().AddComponent<LayoutElement>();
        element->SetPreferredWidth(60);
        element->SetFlexibleWidth(flexible);
        cells.push_back(cell);
    }
    Step();
    // 500 - (3 x 60 + 2 x 10) = 300 surplus: flexible 1 takes 75, flexible 3 takes 225.
    ExpectPlacement(Placement(*row, *cells[0]), {0, 0, 60, 100}, "fixed");
    ExpectPlacement(Placement(*row, *cells[1]), {70, 0, 135, 100}, "flexible 1");
    ExpectPlacement(Placement(*row, *cells[2]), {215, 0, 285, 100}, "flexible 3");
}

TEST_F(UiTest, GridFillsRowsFromTheStartCorner) {
    Ref<RectTransform> grid = UiBuilder::CreateRect("Grid", Root(), RectDef{{}, {}, {}, {}, {330, 500}});
    Ref<GridLayoutGroup> layout = grid->Owner().AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 5});
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    std::vector<Ref<RectTransform>> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(UiBuilder::CreateRect("Cell", *grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    // Three columns (320) fit in 330; five cells make two rows; the block is centred: 5 on each side.
    ExpectPlacement(Placement(*grid, *cells[0]), {5, 0, 100, 50}, "cell 0");
    ExpectPlacement(Placement(*grid, *cells[2]), {225, 0, 100, 50}, "cell 2");
    ExpectPlacement(Placement(*grid, *cells[3]), {5, 55, 100, 50}, "cell 3");

    layout->SetStartCorner(GridCorner::UpperRight);
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    Step();
    // Two columns (210) in 330: 60 on each side; filled from the right.
    ExpectPlacement(Placement(*grid, *cells[0]), {170, 0, 100, 50}, "cell 0 rightmost");
    ExpectPlacement(Placement(*grid, *cells[1]), {60, 0, 100, 50}, "cell 1");
    ExpectPlacement(Placement(*grid, *cells[4]), {170, 110, 100, 50}, "cell 4, third row");
}

TEST_F(UiTest, AspectRatioFitterKeepsTheRatioInEveryMode) {
    struct Case {
        AspectMode mode;
        Vector2 expectedSize;
    };
    // Parent 400 x 300, own rectangle starts at 200 x 100, ratio 1200 / 628 (a banner texture).
    const float ratio = 1200.0f / 628.0f;
    for (const Case c : {Case{AspectMode::WidthControlsHeight, {200, 200 / ratio}},
                         Case{AspectMode::HeightControlsWidth, {100 * ratio, 100}},
                         Case{AspectMode::FitInParent, {400, 400 / ratio}},
                         Case{AspectMode::EnvelopeParent, {300 * ratio, 300}}}) {
        Ref<RectTransform> parent =
            UiBuilder::CreateRect("Parent", Root(), RectDef{{}, {}, {}, {}, {400, 300}});
        Ref<RectTransform> rect =
            UiBuilder::CreateRect("Fitted", *parent, RectDef{{}, {}, {}, {}, {200, 100}});
        Ref<AspectRatioFitter> fitter = rect->Owner().AddComponent<AspectRatioFitter>();
        fitter->SetAspectRatio(ratio);
        fitter->SetMode(c.mode);
        EXPECT_NEAR(rect->Width(), c.expectedSize.x, kEps) << static_cast<int>(c.mode);
        EXPECT_NEAR(rect->Height(), c.expectedSize.y, kEps) << static_cast<int>(c.mode);
        if (c.mode == AspectMode::FitInParent) {
            // A later change of the parent is followed at the next update.
            parent->SetSizeDelta({200, 300});
            Step();
            EXPECT_NEAR(rect->Width(), 200, kEps);
            EXPECT_NEAR(rect->Height(), 200 / ratio, kEps);
        }
        Destroy(&parent->Owner());
        Step();
    }
}

}  // namespace
}  // namespace engine::test

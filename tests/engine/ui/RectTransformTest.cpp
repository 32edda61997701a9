// Rect geometry: anchors, pivot, size delta and anchored position against the parent's rectangle, and
// what each change keeps.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Checks how a rectangle is derived from its parent's rectangle and what stays fixed when either
// one changes. A table-driven test builds a 400 x 300 panel with one child per row and compares
// the child's local rectangle, local position and two world corners. Two further tests change live
// transforms step by step, so their later expectations build on the calls before them. World
// figures rest on the fixture's 1000 x 2000 screen and overlay canvas at scale 1, where the centre
// is (500, 1000).
constexpr float kEps = 1e-3f;

// Each axis is checked with EXPECT, so a miss in x still lets y and the rest of the test run; the
// label tells which quantity was off.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// The expected rect is relative to the child's own pivot, while localPosition runs from the
// parent's pivot to the child's. Rows list sizeDelta before anchored, the reverse of the order
// RectDef is filled in below.
struct GeometryCase {
    const char* name;
    Vector2 parentPivot;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;              // expected local rectangle
    Vector2 localPosition;  // expected Transform local position
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing row would be printed as raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

// UiTest already brings the GoogleTest base class, so only the parameter interface is mixed in;
// TestWithParam would add a second base.
class RectGeometryTest : public UiTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(RectGeometryTest, RectLocalPositionAndWorldCorners) {
    const GeometryCase& c = GetParam();
    // A 400 x 300 panel centred on the screen (world = screen pixels on this overlay canvas).
    Ref<RectTransform> panel = UiBuilder::CreateRect(
        "Panel", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, c.parentPivot, {}, {400, 300}});
    // The last two RectDef fields are the anchored position and then the size delta, so the row's
    // members are passed in swapped order here.
    Ref<RectTransform> child = UiBuilder::CreateRect(
        "Child", *panel, RectDef{c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta});

    const Rect r = child->GetRect();
    EXPECT_NEAR(r.x, c.rect.x, kEps);
    EXPECT_NEAR(r.y, c.rect.y, kEps);
    EXPECT_NEAR(r.width, c.rect.width, kEps);
    EXPECT_NEAR(r.height, c.rect.height, kEps);
    // Local position is the anchor point measured from the parent's pivot, plus the anchored
    // position. For top_left_corner the anchor lies at (-200, 150) from the centred pivot, and
    // adding (5, -5) gives (-195, 145).
    ExpectNear(child->GetTransform().LocalPosition().XY(), c.localPosition, "local position");
    ExpectNear(child->AnchoredPosition(), c.anchored, "anchored position read back");

    const Vector2 panelWorld = panel->GetTransform().Position().XY();
    // The panel has centred anchors and no anchored offset, so its pivot lands on the screen
    // centre whichever parentPivot the row picks; what moves with the row is the panel's rectangle
    // around that point.
    ExpectNear(panelWorld, {500, 1000}, "panel pivot at the screen centre");
    const auto corners = child->GetWorldCorners();
    // Adds up the chain panel pivot, child pivot, rectangle minimum. For top_left_corner that is
    // (500 - 195 + 0, 1000 + 145 - 40) = (305, 1105), and the opposite corner is 50 x 40 further,
    // at (355, 1145).
    const Vector2 bottomLeft = panelWorld + c.localPosition + c.rect.Position();
    ExpectNear(corners[0].XY(), bottomLeft, "bottom-left");
    ExpectNear(corners[2].XY(), bottomLeft + c.rect.Size(), "top-right");
}

// Size is the anchor span plus the size delta, and the rectangle's minimum is minus pivot times
// size: stretched_inset gets 400 - 20 by 300 - 10, starting at (-190, -145). In the partial
// stretch the parent's pivot is on its right edge, so the parent spans x from -400 to 0 and the
// 0.25 anchor falls at -300. Row names become test name suffixes, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RectGeometryTest,
                         ::testing::Values(GeometryCase{"pinned_centre",
                                                        {0.5f, 0.5f},
                                                        {0.5f, 0.5f},
                                                        {0.5f, 0.5f},
                                                        {0.5f, 0.5f},
                                                        {100, 50},
                                                        {10, 20},
                                                        {-50, -25, 100, 50},
                                                        {10, 20}},
                                           GeometryCase{"stretched_inset",
                                                        {0.5f, 0.5f},
                                                        {0, 0},
                                                        {1, 1},
                                                        {0.5f, 0.5f},
                                                        {-20, -10},
                                                        {0, 0},
                                                        {-190, -145, 380, 290},
                                                        {0, 0}},
                                           GeometryCase{"top_left_corner",
                                                        {0.5f, 0.5f},
                                                        {0, 1},
                                                        {0, 1},
                                                        {0, 1},
                                                        {50, 40},
                                                        {5, -5},
                                                        {0, -40, 50, 40},
                                                        {-195, 145}},
                                           GeometryCase{"bottom_strip",
                                                        {0.5f, 0.5f},
                                                        {0, 0},
                                                        {1, 0},
                                                        {0.5f, 0},
                                                        {0, 60},
                                                        {0, 10},
                                                        {-200, 0, 400, 60},
                                                        {0, -140}},
                                           GeometryCase{"parent_pivot_bottom_left",
                                                        {0, 0},
                                                        {1, 1},
                                                        {1, 1},
                                                        {1, 1},
                                                        {30, 30},
                                                        {0, 0},
                                                        {-30, -30, 30, 30},
                                                        {400, 300}},
                                           GeometryCase{"parent_pivot_right_partial_stretch",
                                                        {1, 0.5f},
                                                        {0.25f, 0},
                                                        {0.75f, 1},
                                                        {0, 0},
                                                        {0, 0},
                                                        {0, 0},
                                                        {0, 0, 200, 300},
                                                        {-300, -150}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Steps run in sequence on two children: A has coinciding anchors, so its size delta is its size,
// while B is stretched, so its size delta is the difference from the panel's size.
TEST_F(UiTest, OffsetsFollowAnchoredPositionSizeAndPivot) {
    Ref<RectTransform> panel = UiBuilder::CreateRect(
        "Panel", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300}});
    Ref<RectTransform> a =
        UiBuilder::CreateRect("A", *panel, RectDef{{0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 40}});
    // The minimum offset is the anchored position minus pivot times size delta: (5 - 0, -5 - 40).
    // Adding the size delta (50, 40) gives the maximum, (55, -5).
    ExpectNear(a->OffsetMin(), {5, -45}, "offset min");
    ExpectNear(a->OffsetMax(), {55, -5}, "offset max");

    // Moving the corners: the opposite corner stays.
    a->SetOffsetMin({0, -100});
    ExpectNear(a->OffsetMax(), {55, -5}, "max kept");
    // With the maximum held at (55, -5) and the minimum now at (0, -100), the size is 55 - 0 by -5
    // + 100.
    ExpectNear(a->SizeDelta(), {55, 95}, "size grew");
    a->SetOffsetMax({60, 0});
    ExpectNear(a->OffsetMin(), {0, -100}, "min kept");
    // Starts from the minimum set above, so the size is 60 - 0 by 0 + 100; the rectangle can be
    // compared directly because the anchors coincide.
    ExpectNear(a->GetRect().Size(), {60, 100}, "size");

    Ref<RectTransform> b =
        UiBuilder::CreateRect("B", *panel, RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -10}});
    // Each offset is measured from its own anchor corner. A size delta of (-20, -10) around a
    // middle pivot moves the minimum in by (10, 5) and the maximum by (-10, -5).
    ExpectNear(b->OffsetMin(), {10, 5}, "stretched offset min");
    ExpectNear(b->OffsetMax(), {-10, -5}, "stretched offset max");

    // The anchors stay stretched over the panel's 400 units, so a width of 300 has to be stored as
    // a delta of 300 - 400 = -100.
    b->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_NEAR(b->Width(), 300, kEps);
    EXPECT_NEAR(b->SizeDelta().x, -100, kEps);
    // Pinning to the left edge collapses both horizontal anchors to 0, which drops the stretch;
    // from then on the width no longer depends on the panel's.
    b->SetInsetAndSizeFromParentEdge(RectEdge::Left, 10, 80);
    EXPECT_EQ(b->AnchorMin().x, 0.0f);
    EXPECT_EQ(b->AnchorMax().x, 0.0f);
    EXPECT_NEAR(b->Width(), 80, kEps);
    EXPECT_NEAR(b->GetWorldCorners()[0].x, 500 - 200 + 10, kEps) << "left edge 10 in from the panel's";
}

// Builds panel, fill and corner as a chain of three, so a resize of the panel has to pass through
// the stretched middle one to reach the grandchild. The steps share state: later figures use the
// 600 x 500 size and the moved pivot.
TEST_F(UiTest, ParentChangesKeepChildrenAnchoredAndStretchTheirSizes) {
    Ref<RectTransform> panel = UiBuilder::CreateRect(
        "Panel", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300}});
    Ref<RectTransform> fill = UiBuilder::CreateRect("Fill", *panel);
    fill->Stretch();
    Ref<RectTransform> corner =
        UiBuilder::CreateRect("Corner", *fill, RectDef{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}});
    Ref<RectTransform> pinned = UiBuilder::CreateRect(
        "Pinned", *panel, RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {10, 10}});

    panel->SetSizeDelta({600, 500});
    ExpectNear(fill->GetRect().Size(), {600, 500}, "stretched child follows");
    ExpectNear(corner->AnchoredPosition(), {-10, -10}, "grandchild keeps its anchored position");
    // The panel's half size is now 300 x 250, so its top-right corner is at (800, 1250); the
    // corner's pivot is its own top-right, 10 in from there, at (790, 1240).
    ExpectNear(corner->GetWorldCorners()[2].XY(), Vector2{500 + 300 - 10, 1000 + 250 - 10},
               "and sits in the new corner");
    ExpectNear(pinned->AnchoredPosition(), {50, 0}, "pinned child keeps its anchored position");

    // A pivot change keeps the panel's anchored position, so the rectangle moves around the pivot.
    panel->SetPivot({0, 0});
    ExpectNear(panel->GetWorldCorners()[0].XY(), {500, 1000}, "bottom-left now at the old centre");
    ExpectNear(pinned->AnchoredPosition(), {50, 0}, "children keep theirs");
    // The panel now spans (500, 1000) to (1100, 1500). Its centre, the anchor of the pinned child,
    // is (800, 1250), and the kept offset of 50 puts the child at (850, 1250).
    ExpectNear(pinned->GetTransform().Position().XY(), {500 + 300 + 50, 1000 + 250},
               "relative to the moved centre");

    // Moving the Transform directly reads back through the anchored position.
    Transform& t = pinned->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vector3{7, 3, 0});
    ExpectNear(pinned->AnchoredPosition(), {57, 3}, "transform move");

    // Re-parenting keeping the world placement keeps the world corners.
    const auto before = pinned->GetWorldCorners();
    // The corners must be captured before this call, since the anchored position is measured
    // against another parent afterwards. The flag asks for the world placement to be kept.
    pinned->GetTransform().SetParent(&corner->GetTransform(), true);
    const auto after = pinned->GetWorldCorners();
    // Comparing all four corners covers position and size together, where a single point would
    // miss a rectangle resized by the new parent.
    for (size_t i = 0; i < 4; ++i) ExpectNear(after[i].XY(), before[i].XY(), "corner kept");
    EXPECT_EQ(pinned->ParentRect(), corner.Get());
}

}  // namespace
}  // namespace engine::test

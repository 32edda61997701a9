// Scroll views: normalised positions from the content and viewport rectangles, dragging, inertia and
// the elastic edge.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Checks a scroll view in three ways: positions set and read back, finger drags with their
// aftermath, and changes made while the view rests. Vertical position 1 is the top of the content
// and 0 the bottom, measured over the part that does not fit in the view. The table-driven tests
// build a new view per row, while the drag tests share a fixture that records reported positions.
// The resting tests take their expected values from a second scroll view attached to the same
// content and viewport.
struct RoundTripCase {
    const char* name;
    Vector2 contentSize;
    float contentScale;
    Vector2 set;
    Vector2 expected;  // read back
};
// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollRoundTripTest : public UiTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ScrollRoundTripTest, SetThenReadBack) {
    const RoundTripCase& c = GetParam();
    Ref<ScrollRect> scroll = UiBuilder::CreateScrollView(
        "Scroll", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 600}}, c.contentSize);
    // The scale is applied after the view was built, so the reads below must measure the scaled
    // content: 1000 x 2000 at 0.5 counts as 500 x 1000, which leaves 100 x 400 to scroll.
    scroll->Content()->GetTransform().SetLocalScale({c.contentScale, c.contentScale, 1});
    // A fresh view shows the content's top-left corner.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    // Content that fits in the 600 high view has no range to scroll and reads 0 instead of 1.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.contentSize.y * c.contentScale > 600 ? 1.0f : 0.0f,
                1e-4f);

    // Read back without a frame in between, so a value beyond the ends, such as 1.2, is still
    // there before any spring could pull it in.
    scroll->SetNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.expected.x, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.expected.y, 1e-4f);
}

// The row names become part of the test names, where GoogleTest accepts only unique names of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollRoundTripTest,
    ::testing::Values(RoundTripCase{"quarter", {1000, 2000}, 1, {0.25f, 0.75f}, {0.25f, 0.75f}},
                      RoundTripCase{"ends", {1000, 2000}, 1, {1, 0}, {1, 0}},
                      RoundTripCase{"out_of_range_kept", {1000, 2000}, 1, {-0.1f, 1.2f}, {-0.1f, 1.2f}},
                      RoundTripCase{"scaled_content", {1000, 2000}, 0.5f, {0.5f, 0.25f}, {0.5f, 0.25f}},
                      RoundTripCase{"content_smaller_than_view", {200, 300}, 1, {0.7f, 0.7f}, {0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Content of 400 x 2000 in a 400 x 600 view: nothing to scroll sideways and 1400 units vertically,
// the divisor in the expected positions.
class ScrollDragTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll_ = UiBuilder::CreateScrollView(
            "Scroll", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 600}}, {400, 2000});
        scroll_->SetHorizontal(false);
        scroll_->OnValueChanged().AddListener([this](Vector2 p) { reported_.push_back(p.y); });
    }
    // Grows as the content moves up: 0 at the top of the list, 1400 at its end.
    float Y() const { return scroll_->Content()->AnchoredPosition().y; }
    Ref<ScrollRect> scroll_;
    std::vector<float> reported_;
};

TEST_F(ScrollDragTest, DragMovesTheContentThenInertiaCarriesItOn) {
    Down(0, {500, 1000});
    Move(0, {510, 1050});  // past the threshold: the drag begins here, the content has not moved yet
    EXPECT_TRUE(scroll_->IsDragging());
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    // 1150 - 1050 = 100: the distance counts from where the drag began, not from the press at
    // 1000, which would give 150.
    Move(0, {510, 1150});
    EXPECT_NEAR(Y(), 100.0f, 1e-3f) << "follows the finger, vertically only";
    EXPECT_NEAR(scroll_->Content()->AnchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f - 100.0f / 1400.0f, 1e-4f);
    EXPECT_GT(scroll_->Velocity().y, 0.0f);
    // Stops the test here if nothing was reported, since back() on an empty vector is undefined.
    ASSERT_FALSE(reported_.empty());
    EXPECT_NEAR(reported_.back(), 1.0f - 100.0f / 1400.0f, 1e-4f);

    Up(0);
    EXPECT_FALSE(scroll_->IsDragging());
    // Sampled after the release, so the comparison below sees only movement made without a finger.
    const float afterRelease = Y();
    const float speed = scroll_->Velocity().y;
    Step();
    EXPECT_GT(Y(), afterRelease) << "inertia";
    EXPECT_LT(scroll_->Velocity().y, speed) << "slowing down";

    scroll_->StopMovement();
    const float stopped = Y();
    Step(5);
    // Compared exactly: after the stop not even a tiny remainder of speed may move the content.
    EXPECT_EQ(Y(), stopped);
}

TEST_F(ScrollDragTest, PulledPastTheTopItStretchesLessAndSpringsBack) {
    Down(0, {500, 1000});
    Move(0, {500, 980});
    Move(0, {500, 780});  // 200 down from where the drag began, past the top edge
    const float pulled = Y();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "elastic: the content lags the finger past its bounds";
    Up(0);
    // Long enough for the spring to settle; the 0.5 units still allowed are about 0.0004 of the
    // 1400 range, inside the tolerance of the position check below.
    Step(60);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-3f);

    // Clamped never goes past.
    scroll_->SetMovementType(ScrollMovementType::Clamped);
    Down(0, {500, 1000});
    Move(0, {500, 980});
    Move(0, {500, 780});
    // Checked while the finger is still down, so the limit must hold during the drag and not
    // merely after the release.
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    Up(0);
}

// A view at rest remembers its bounds; each way its content or view can change while it rests must still
// move it, report it and read back as a view that never saw the old bounds would.
struct RestChangeCase {
    const char* name;
    // Plain function pointers accept only lambdas without captures, so each case reaches the
    // viewport and content through the view it is given.
    void (*prepare)(ScrollRect&);  // before the view comes to rest (null: nothing)
    void (*change)(ScrollRect&);
};
void PrintTo(const RestChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollAtRestTest : public UiTest, public ::testing::WithParamInterface<RestChangeCase> {
protected:
    // What a scroll view of the same content and viewport, created now, reads.
    static Vector2 FreshPosition(const ScrollRect& scroll) {
        // The probe has no remembered bounds, so it must measure the rectangles as they are now.
        // It borrows the viewport and content of the tested view and is destroyed at once, before
        // a later frame could let two scroll views act on the same content.
        Ref<RectTransform> probe = RectTransform::Create("Probe");
        Ref<ScrollRect> fresh = probe->Owner().AddComponent<ScrollRect>();
        fresh->SetViewport(scroll.Viewport());
        fresh->SetContent(scroll.Content());
        const Vector2 position = fresh->NormalizedPosition();
        DestroyImmediate(&probe->Owner());
        return position;
    }
};

TEST_P(ScrollAtRestTest, ChangeWhileAtRestIsSeen) {
    const RestChangeCase& c = GetParam();
    Ref<ScrollRect> scroll = UiBuilder::CreateScrollView(
        "Scroll", Root(), RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 600}}, {1000, 2000});
    std::vector<Vector2> reported;
    scroll->OnValueChanged().AddListener([&reported](Vector2 p) { reported.push_back(p); });
    if (c.prepare != nullptr) c.prepare(*scroll);
    // Away from every edge, with 350 of the 1400 units still below the view, so no spring is at
    // work while the view comes to rest.
    scroll->SetNormalizedPosition({0.25f, 0.25f});
    Step(5);
    const Vector2 before = scroll->NormalizedPosition();
    // Drops the reports caused by the setup, so whatever is in the list afterwards comes from the
    // change.
    reported.clear();

    c.change(*scroll);
    Step();
    const Vector2 fresh = FreshPosition(*scroll);
    // Guards the table: a change that left the position as it was would let the comparisons below
    // pass without proving anything.
    ASSERT_GT(std::fabs(fresh.x - before.x) + std::fabs(fresh.y - before.y), 1e-3f)
        << "the case changes nothing";
    ASSERT_FALSE(reported.empty()) << "the change is reported";
    EXPECT_NEAR(reported.back().x, fresh.x, 1e-4f);
    EXPECT_NEAR(reported.back().y, fresh.y, 1e-4f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), fresh.x, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), fresh.y, 1e-4f);

    // Whatever the change left past an edge springs back, as a fresh view would see it.
    Step(120);
    // Measured again because the spring may have moved the content since the first probe.
    const Vector2 settled = FreshPosition(*scroll);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), settled.x, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), settled.y, 1e-4f);
    // Agreement with the probe is not enough, as both could read a place past the edge; the
    // content must also have come back into range.
    EXPECT_GE(settled.y, -1e-3f);
    EXPECT_LE(settled.y, 1.0f + 1e-3f);
}

RectTransform& ViewportOf(ScrollRect& s) {
    return *s.Viewport();
}
RectTransform& ContentOf(ScrollRect& s) {
    return *s.Content();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollAtRestTest,
    ::testing::Values(RestChangeCase{"content_resized", nullptr,
                                     [](ScrollRect& s) {
                                         // The vertical range shrinks from 1400 to 100 units.
                                         ContentOf(s).SetSizeDelta({1000, 700});
                                     }},
                      RestChangeCase{"content_moved_by_its_transform", nullptr,
                                     [](ScrollRect& s) {
                                         Transform& moved = ContentOf(s).GetTransform();
                                         // Moves the content through its plain transform rather
                                         // than its anchored position. With 350 units left below
                                         // the view, going up 900 puts it 550 past the bottom
                                         // edge, so it also has to spring back.
                                         moved.SetLocalPosition(moved.LocalPosition() + Vector3{0, 900, 0});
                                     }},
                      RestChangeCase{"content_scaled", nullptr,
                                     [](ScrollRect& s) {
                                         ContentOf(s).GetTransform().SetLocalScale({0.5f, 0.5f, 1});
                                     }},
                      RestChangeCase{
                          "content_reparented", nullptr,
                          [](ScrollRect& s) {
                              Ref<RectTransform> elsewhere = UiBuilder::CreateRect(
                                  "Elsewhere", *s.GetComponent<RectTransform>(),
                                  RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -150}, {400, 600}});
                              // The content now hangs under a parent set off from the centre, so
                              // its place changes by way of the parent rather than by an edit of
                              // its own position.
                              ContentOf(s).GetTransform().SetParent(&elsewhere->GetTransform(), false);
                          }},
                      // Content pinned at the viewport's centre: growing the viewport moves no transform.
                      RestChangeCase{"viewport_grown_nothing_moved",
                                     [](ScrollRect& s) {
                                         // Runs before the starting position is set, so that
                                         // position is already computed with the centred anchors
                                         // and pivot.
                                         ContentOf(s).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                                         ContentOf(s).SetPivot({0.5f, 0.5f});
                                     },
                                     [](ScrollRect& s) {
                                         ViewportOf(s).SetSizeDelta({0, 400});
                                     }},
                      RestChangeCase{"viewport_replaced", nullptr,
                                     [](ScrollRect& s) {
                                         // A 200 x 300 viewport leaves 800 x 1700 to scroll where
                                         // the old one left 600 x 1400, though the content itself
                                         // is untouched.
                                         Ref<RectTransform> other = UiBuilder::CreateRect(
                                             "Other", *s.GetComponent<RectTransform>(),
                                             RectDef{
                                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 300}});
                                         s.SetViewport(other.Get());
                                     }},
                      RestChangeCase{"content_resized_back_past_the_edge", nullptr,
                                     [](ScrollRect& s) {
                                         // Shorter than the 600 high view, so there is no vertical
                                         // range left to divide by, while 600 units remain
                                         // sideways.
                                         ContentOf(s).SetSizeDelta({1000, 300});
                                     }},
                      RestChangeCase{"velocity_set", nullptr,
                                     [](ScrollRect& s) {
                                         // No rectangle changes here; the view has to leave its
                                         // rest because of the speed alone and move in the next
                                         // frame.
                                         s.SetVelocity({0, 800});
                                     }},
                      // The content outside the viewport: the viewport moving is not seen by the content.
                      RestChangeCase{"viewport_moved_with_the_content_elsewhere",
                                     [](ScrollRect& s) {
                                         Ref<RectTransform> elsewhere = UiBuilder::CreateRect(
                                             "Elsewhere", *s.GetComponent<RectTransform>(),
                                             RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 600}});
                                         ContentOf(s).GetTransform().SetParent(&elsewhere->GetTransform(), false);
                                     },
                                     [](ScrollRect& s) {
                                         Transform& moved = ViewportOf(s).GetTransform();
                                         // The viewport rises 300 while the content stays, so 650
                                         // instead of 350 units lie below it and the position goes
                                         // from 0.25 to about 0.46.
                                         moved.SetLocalPosition(moved.LocalPosition() + Vector3{0, 300, 0});
                                     }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::test
